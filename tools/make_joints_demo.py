#!/usr/bin/env python3
"""Writes the joints demo (Scenes/JointsDemo.json, `crushwell --scene JointsDemo`): the arcade rig, whose wheels
are hinge-jointed bodies turned by joint motors and steered by joint springs, drives down a test course over speed
bumps that sink on sliders, past the slider examples (a sliding gate, a hydraulic lift, a fork lift and a turning
sign) that the same keyboard axes move. Run it from the repository root after changing the course."""

from content_files import write

YELLOW = "#F2B632"
DARK = "#3A3F47"
STEEL = "#8D99A6"
RED = "#D9534F"

WHEEL_RADIUS = 0.45
WHEEL_WIDTH = 0.35
TRACK_HALF = 0.95
AXLE_HALF = 1.0
RIG_HEIGHT = 0.8


def box(name, position, size, color, mass=None, layer=None, children=None, extra=None, mesh="box"):
    components = []
    if mass is not None:
        components.append({"type": "Rigidbody", "mass": mass})
    components.append({"type": "BoxCollider", "size": size})
    components.append({"type": "MeshRenderer", "mesh": mesh, "size": size, "material": {"color": color}})
    components += extra or []
    node = {"name": name, "transform": {"position": position}, "components": components}
    if layer:
        node["layer"] = layer
    if children:
        node["children"] = children
    return node


def scenery():
    return [
        {"name": "Sky", "components": [{"type": "RenderSettings", "skyTopColor": "#4F95E8",
                                        "skyHorizonColor": "#F4E6C8", "groundColor": "#9C8C70",
                                        "ambientSkyColor": "#A8C4E8", "ambientIntensity": 0.62,
                                        "fogColor": "#EDE3CC", "fogStart": 50, "fogEnd": 200, "sunGlow": 0.45}]},
        {"name": "Sun", "transform": {"position": [0, 20, 0], "rotation": [48, 35, 0]},
         "components": [{"type": "Light", "color": "#FFF1D6", "intensity": 1.05, "shadowStrength": 0.8,
                         "shadowDistance": 80}]},
        {"name": "Ground", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5, 60]},
         "components": [{"type": "BoxCollider", "size": [200, 1, 200]}],
         "children": [{"name": "Grass", "transform": {"position": [0, 0.5, 0]},
                       "components": [{"type": "MeshRenderer", "mesh": "plane", "size": [200, 1, 200],
                                       "material": {"color": "#8CC665"}}]}]},
        {"name": "Track", "transform": {"position": [0, 0.01, 60]},
         "components": [{"type": "MeshRenderer", "mesh": "box", "size": [7, 0.02, 130],
                         "material": {"color": "#5C6169"}}]},
    ]


def wheel_body(name, x, z, connected, drive, steer_joint=None):
    hinge = {"type": "HingeJoint", "connectedBody": connected, "axis": [1, 0, 0]}
    controller = {"type": "WheelController", "m_Joint": {"ref": name, "component": "HingeJoint"},
                  "m_Drive": drive, "m_Steer": steer_joint is not None, "m_MaxSteerAngle": 28}
    if steer_joint:
        controller["m_SteerJoint"] = {"ref": steer_joint, "component": "HingeJoint"}
    return {"name": name, "transform": {"position": [x, WHEEL_RADIUS, z]},
            "components": [{"type": "Rigidbody", "mass": 20, "angularDrag": 0.05},
                           {"type": "SphereCollider", "radius": WHEEL_RADIUS, "friction": 1.2},
                           {"type": "MeshRenderer", "mesh": "wheel",
                            "size": [WHEEL_WIDTH, 2 * WHEEL_RADIUS, 2 * WHEEL_RADIUS],
                            "material": {"color": DARK}},
                           hinge, controller]}


def steering_knuckle(name, x, z):
    """The front wheels turn on a knuckle that a sprung hinge about y joins to the chassis."""
    return {"name": name, "transform": {"position": [x, WHEEL_RADIUS, z]},
            "components": [{"type": "Rigidbody", "mass": 8},
                           {"type": "BoxCollider", "size": [0.1, 0.1, 0.1]},
                           {"type": "HingeJoint", "connectedBody": "Rig", "axis": [0, 1, 0], "useLimits": True,
                            "useSpring": True, "spring": {"spring": 6000, "damper": 300, "targetPosition": 0}}]}


def rig():
    chassis = box("Rig", [0, RIG_HEIGHT, 0], [1.3, 0.5, 2.6], YELLOW, mass=300, mesh="bevelbox", children=[
        {"name": "Cab", "transform": {"position": [0, 0.55, -0.3]},
         "components": [{"type": "MeshRenderer", "mesh": "cab", "size": [1.1, 0.7, 1.1],
                        "material": {"color": YELLOW}}]},
        {"name": "COM", "transform": {"position": [0, -0.35, 0]}},
        {"name": "ChaseCamera", "transform": {"position": [0, 4.2, -9.5], "rotation": [18, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 55}]},
    ], extra=[{"type": "AVPVehicleController",
               "m_Wheels": [{"ref": n, "component": "WheelController"}
                            for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")],
               "m_rigidbody": {"ref": "Rig", "component": "Rigidbody"}, "m_COM": "Rig/COM",
               "m_force": 500, "m_targetVelocity": 500, "m_brakeStrength": 5}])
    chassis["tag"] = "Player"  # what hooks and triggers answer to
    parts = [chassis,
             steering_knuckle("KnuckleFL", -TRACK_HALF, AXLE_HALF),
             steering_knuckle("KnuckleFR", TRACK_HALF, AXLE_HALF),
             wheel_body("WheelFL", -TRACK_HALF, AXLE_HALF, "KnuckleFL", False, "KnuckleFL"),
             wheel_body("WheelFR", TRACK_HALF, AXLE_HALF, "KnuckleFR", False, "KnuckleFR"),
             wheel_body("WheelRL", -TRACK_HALF, -AXLE_HALF, "Rig", True),
             wheel_body("WheelRR", TRACK_HALF, -AXLE_HALF, "Rig", True)]
    return parts


def speed_bump(index, z):
    """A bump on a slider: it stands 0.25 m proud and sinks under a wheel, its spring lifting it again."""
    name = f"Bump_{index}"
    return box(name, [0, 0.15, z], [5, 0.3, 0.7], RED, mass=40, extra=[
        {"type": "SliderJoint", "axis": [0, 1, 0], "useLimits": True,
         "limits": {"Lower": -0.25, "Upper": 0, "Bounciness": 0, "ContactDistance": 0},
         "useSpring": True, "spring": {"Spring": 2500, "Damper": 250, "TargetPosition": 0}}])


def slider_examples():
    gate_post = box("GatePost", [-7, 1.2, 30], [0.4, 2.4, 0.4], STEEL)
    gate = box("Gate", [-5.5, 1.0, 30], [3, 1.6, 0.15], RED, mass=60, extra=[
        {"type": "SliderJoint", "axis": [1, 0, 0], "useLimits": True,
         "limits": {"Lower": -2.5, "Upper": 0}},
        {"type": "SlidingDoorController", "sliderJoint": {"ref": "Gate", "component": "SliderJoint"},
         "motorVelocity": 1.5, "motorForce": 4000, "brakeForce": 20000}])
    lift = box("LiftPlatform", [6.5, 0.25, 18], [2.5, 0.2, 2.5], STEEL, mass=80, extra=[
        {"type": "SliderJoint", "axis": [0, 1, 0], "useLimits": True, "limits": {"Lower": 0, "Upper": 2}},
        {"type": "HydraulicCylinderController", "sliderJoint": {"ref": "LiftPlatform", "component": "SliderJoint"},
         "motorVelocity": 0.8, "motorForce": 8000, "brakeForce": 30000}])
    mast_base = box("ForkLiftBase", [7, 0.4, 44], [1.6, 0.8, 2.2], YELLOW, mesh="bevelbox")
    mast = box("ForkLiftMast", [7, 2.0, 45.2], [1.2, 2.4, 0.2], DARK, mass=60, extra=[
        {"type": "ConfigurableJoint", "anchor": [0, -1.2, 0], "axis": [1, 0, 0],
         "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked", "angularXMotion": "Limited",
         "angularYMotion": "Locked", "angularZMotion": "Locked",
         "lowAngularXLimit": {"limit": -12}, "highAngularXLimit": {"limit": 12}}])
    fork = box("ForkLiftFork", [7, 0.6, 45.8], [1.0, 0.12, 1.0], STEEL, mass=30, extra=[
        {"type": "SliderJoint", "connectedBody": "ForkLiftMast", "axis": [0, 1, 0], "useLimits": True,
         "limits": {"Lower": 0, "Upper": 2}},
        {"type": "ForkLiftController", "forkJoint": {"ref": "ForkLiftFork", "component": "SliderJoint"},
         "forkMotorVelocity": 0.6, "forkMotorForce": 3000, "forkMotorBrakeForce": 20000,
         "mastJoint": {"ref": "ForkLiftMast", "component": "ConfigurableJoint"},
         "mastMotorVelocity": 10, "mastMotorForce": 4000, "mastMotorBrakeForce": 20000}])
    sign = {"name": "TurningSign", "transform": {"position": [-6, 3.5, 56]},
            "components": [{"type": "MeshRenderer", "mesh": "box", "size": [2.4, 1.2, 0.12],
                            "material": {"color": YELLOW}},
                           {"type": "RotationController", "speed": 45}]}
    sign_post = box("SignPost", [-6, 1.45, 56], [0.25, 2.9, 0.25], STEEL)
    return [gate_post, gate, lift, mast_base, mast, fork, sign_post, sign]


def hanging_sign(x, z):
    """A shop sign hooked to the wall beside the road: the rig passing under it knocks it down."""
    wall = box("ShopWall", [x - 1.2, 2.5, z], [1.0, 5.0, 4.0], "#E9DCC3", layer="Destructable")
    sign = {"name": "HangingSign", "transform": {"position": [x + 0.3, 3.6, z]},
            "components": [{"type": "Rigidbody", "mass": 15},
                           {"type": "BoxCollider", "size": [1.6, 0.8, 0.12]},
                           {"type": "MeshRenderer", "mesh": "bevelbox", "size": [1.6, 0.8, 0.12],
                            "material": {"color": RED}},
                           {"type": "JointHook", "_Trigger": {"ref": "HangingSign/Reach", "component": "TriggerObject"},
                            "_Mask": 1 << 8}],
            "children": [{"name": "Reach", "transform": {"position": [2.8, -2.6, 0]}, "layer": "Ignore Raycast",
                          "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6.0, 2.0, 2.0]},
                                         {"type": "TriggerObject"}]}]}
    return [wall, sign]


def demo_scene():
    objects = scenery() + rig()
    objects.append({"name": "Bumps", "children": [speed_bump(i, z) for i, z in enumerate((12, 24, 38, 52, 66))]})
    objects += slider_examples()
    objects += hanging_sign(-3.6, 17)
    return {"name": "JointsDemo", "objects": objects}


def main():
    write("Scenes/JointsDemo.json", demo_scene())


if __name__ == "__main__":
    main()
