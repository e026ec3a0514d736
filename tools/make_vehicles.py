#!/usr/bin/env python3
"""Writes the vehicle templates (assets/Vehicles/<id>.json) and their tuning copies (assets/Assets/Vehicles/).

Each vehicle is built from the same parts: a root body with the controller, the contact handler, the sounds and
the dirt effects; colliders under "Colliders" (the blade's carries the collision relay, the tracks or wheels the
ground contacts); the visible machine under "Body", whose "Chassis" bobs while idling, with one blade and one
set of tracks or wheels per upgrade level (0 to 3). Run it from the repository root after changing a vehicle.
"""
from content_files import write
DESTRUCTABLE_MASK = 1 << 8
# The blade frame looks ahead from this height (its ray must meet walls, not skim the ground).
FRAME_HEIGHT = 0.8


def lowered(children):
    """Children authored from the ground, placed under a frame that stands FRAME_HEIGHT up."""
    for child in children:
        child["transform"]["position"][1] -= FRAME_HEIGHT
    return children


def node(name, position=None, rotation=None, scale=None, components=None, children=None, layer=None, active=None,
         tag=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(kind, size, color, center=None, texture=None, texture_scale=None, emission=None, shadows=True):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    if texture_scale:
        m["textureScale"] = texture_scale
    if emission:
        m["emission"] = emission
    c = {"type": "MeshRenderer", "mesh": kind, "size": size, "material": m}
    if center:
        c["center"] = center
    if not shadows:
        c["castShadows"] = False
    return c


def part(name, kind, size, color, position, rotation=None, **kwargs):
    return node(name, position=position, rotation=rotation, components=[mesh(kind, size, color, **kwargs)])


# ---- Shared pieces ----

def dust(name, position):
    return node(name, position=position, rotation=[-70, 0, 0], components=[{
        "type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
        "startLifetime": [0.6, 1.1], "startSpeed": [1.2, 2.6], "startSize": [0.5, 1.0],
        "startColor": "#C9B28ECC", "endColor": "#D8C8A800", "sizeOverLifetime": [0.7, 2.2], "gravity": -0.05,
        "drag": 1.5, "rateOverTime": 24, "shape": "Cone", "shapeAngle": 35, "shapeRadius": 0.3,
        "maxParticles": 60}])


def trail(track_x, width):
    def ribbon(name, x):
        return node(name, position=[x, 0.04, 0], components=[{
            "type": "TrailRenderer", "time": 3, "minVertexDistance": 0.35, "startWidth": width, "endWidth": width,
            "startColor": "#6B5A4473", "endColor": "#6B5A4400", "alignment": "Flat"}])
    return node("Trail", active=False, children=[ribbon("L", -track_x), ribbon("R", track_x)])


def shock_effects():
    """What crawls over the machine when a box shocks it: blue-white sparks over the body and three arcs that
    crackle while the sparks fly. Switched on by the shock, left on; the sparks play again at each shock."""
    sparks = node("Sparks", position=[0, 1.2, 0], components=[{
        "type": "ParticleSystem", "duration": 1.4, "looping": False, "playOnAwake": False,
        "startLifetime": [0.15, 0.45], "startSpeed": [3, 8], "startSize": [0.08, 0.2],
        "startColor": "#E8F6FFFF", "endColor": "#5AB4FF00", "sizeOverLifetime": [1, 0.3], "gravity": 1.2,
        "bursts": [{"time": 0, "count": 60}], "rateOverTime": 90, "shape": "Box", "boxSize": [2.6, 1.6, 3.6],
        "blend": "Additive", "maxParticles": 220}])
    arcs = []
    for i, (x, y, z) in enumerate([(-0.8, 1.6, 0.6), (0.9, 1.2, -0.8), (0.0, 2.0, 1.4)]):
        arcs.append(node("Arc%d" % (i + 1), position=[x, y, z], components=[
            {"type": "LineRenderer", "startWidth": 0.18, "endWidth": 0.06, "startColor": "#F2FAFFFF",
             "endColor": "#6FC3FFE6"},
            {"type": "ElectricArc", "_Line": {"ref": "Shock/Arc%d" % (i + 1), "component": "LineRenderer"},
             "_Sparks": {"ref": "Shock/Sparks", "component": "ParticleSystem"}, "_Reach": 1.8,
             "_Flicker": 0.06 + 0.01 * i}]))
    return node("Shock", active=False, children=[sparks] + arcs)


def config_refs(prefix):
    return {"_gameConfig_a": f"Assets/Vehicles/{prefix}_GameConfig_A",
            "_gameConfig_b": f"Assets/Vehicles/{prefix}_GameConfig_B",
            "_cwGameConfig_a": "Assets/Vehicles/CrushwellGameConfig_A",
            "_cwGameConfig_b": "Assets/Vehicles/CrushwellGameConfig_B"}


def root(vid, name, prefix, mass, colliders, body, effects, trail_node, anchor_z):
    controller = {"type": "VehicleController", "_id": vid, **config_refs(prefix),
                  "_upgradeController": {"ref": "Body", "component": "VehicleUpgradeController"},
                  "_vehicleAudioController": {"ref": "", "component": "VehicleAudio"},
                  "_carTransform": "", "_rigidbody": {"ref": "", "component": "Rigidbody"}}
    interaction = {"type": "VehicleInteraction",
                   "_gameConfigsA": f"Assets/Vehicles/{prefix}_GameConfig_A",
                   "_gameConfigsB": f"Assets/Vehicles/{prefix}_GameConfig_B",
                   "_BladeCollision": {"ref": "Colliders/Blade", "component": "CollisionObject"}}
    skid = {"type": "VehicleSkidMarks", "rb": {"ref": "", "component": "Rigidbody"}, "trailRendererObject": "Trail",
            "vehicleController": {"ref": "", "component": "VehicleController"}, "container": "TrailAnchor",
            "Body": "Body", "stuckEffects": [{"ref": f"Effects/{e['name']}", "component": "ParticleSystem"}
                                             for e in effects]}
    return node(name, tag="Player", layer="Vehicle", components=[
        {"type": "Rigidbody", "mass": mass, "drag": 0.3, "angularDrag": 3},
        controller, interaction,
        {"type": "VehicleAudio", "_audioSource": {"ref": "", "component": "AudioSource"}},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.5},
        skid,
        {"type": "VehicleAnimationController", "_mainBody": "Body/Chassis"},
        {"type": "ElectricityInteraction", "InteractionType": "Electricity", "EffectsParent": "Shock",
         "Effects": [{"ref": "Shock/Sparks", "component": "ParticleSystem"}], "Duration": 3, "Clip": "Audio/Shock"},
    ], children=[
        node("Colliders", layer="Vehicle", children=colliders),
        body,
        node("TrailAnchor", position=[0, 0, anchor_z]),
        trail_node,
        node("Effects", children=effects),
        shock_effects(),
    ])


def collider_node(name, collider, position=None, extra=None):
    # Triggers in the town (coins, structures that tip over) know the vehicle by the tag of the collider
    # that enters them.
    components = [collider] + (extra or [])
    return node(name, position=position, layer="Vehicle", tag="Player", components=components)


def blade_variant(level, width, height, color, steel, arm_z, z, with_teeth, with_bolts):
    """One blade level: a frame that gives way when something is right in front, carrying blade and arms."""
    frame_children = [
        part("Blade", "blade", [width, height, 0.62], color, [0, height * 0.5 + 0.12, 0]),
        part("ArmL", "box", [0.24, 0.28, arm_z], color, [-width * 0.36, 0.9, -arm_z * 0.5 - 0.1], [-12, 0, 0]),
        part("ArmR", "box", [0.24, 0.28, arm_z], color, [width * 0.36, 0.9, -arm_z * 0.5 - 0.1], [-12, 0, 0]),
        part("Ram", "cylinder", [0.16, 1.2, 0.16], "#9AA1AA", [0, 1.55, -0.55], [60, 0, 0]),
    ]
    if with_teeth:
        n = 7
        for i in range(n):
            x = -width * 0.42 + i * (width * 0.84) / (n - 1)
            frame_children.append(part(f"Tooth{i}", "wedge", [0.16, 0.22, 0.34], steel, [x, 0.13, 0.28],
                                       [0, 0, 0]))
    if with_bolts:
        for i, x in enumerate([-width * 0.3, 0, width * 0.3]):
            frame_children.append(part(f"Rib{i}", "box", [0.14, height * 0.8, 0.1], steel,
                                       [x, height * 0.5 + 0.12, -0.18]))
    return node(f"Blade_{level}", active=(level == 0), position=[0, 0, z], components=[
        {"type": "BulldozerPushFrame", "_pushFrame": f"Body/Fronts/Blade_{level}/Frame", "_layer": DESTRUCTABLE_MASK}
    ], children=[node("Frame", position=[0, FRAME_HEIGHT, 0], children=lowered(frame_children))])


def track_variant(level, track_x, width, height, length, belt_color, rim_color, rollers):
    def belt(name, x):
        return node(name, position=[x, height * 0.5, 0], components=[
            mesh("track", [width, height, length], belt_color, texture="tread", texture_scale=[0.6, 1])])

    children = [belt("TrackL", -track_x), belt("TrackR", track_x)]
    for side, x in (("L", -track_x), ("R", track_x)):
        children.append(part(f"Guard{side}", "bevelbox", [width + 0.08, 0.16, length * 0.78], rim_color,
                             [x, height + 0.03, 0]))
        for i in range(rollers):
            z = -length * 0.32 + i * (length * 0.64) / max(rollers - 1, 1)
            children.append(part(f"Roller{side}{i}", "wheel", [width + 0.04, height * 0.46, height * 0.46],
                                 rim_color, [x + (0.02 if x > 0 else -0.02), height * 0.36, z]))
    return node(f"Tracks_{level}", active=(level == 0), components=[
        {"type": "Tread", "_leftRenderer": {"ref": f"Body/Wheels/Tracks_{level}/TrackL", "component": "MeshRenderer"},
         "_rightRenderer": {"ref": f"Body/Wheels/Tracks_{level}/TrackR", "component": "MeshRenderer"}}
    ], children=children)


# ---- Vehicle 0: the tracked yellow bulldozer ----

def bulldozer():
    yellow, dark, steel, glass = "#FFC21A", "#3A3D42", "#B8BEC6", "#9FD3F0"
    track_x = 1.15
    chassis = node("Chassis", children=[
        part("Hull", "bevelbox", [2.0, 1.05, 3.0], yellow, [0, 1.35, -0.25]),
        part("Engine", "bevelbox", [1.7, 0.55, 1.2], "#F2B400", [0, 2.05, 0.55]),
        part("Grille", "box", [1.4, 0.4, 0.06], dark, [0, 2.0, 1.16]),
        part("Cab", "cab", [1.6, 1.35, 1.5], yellow, [0, 2.55, -0.75]),
        part("Roof", "bevelbox", [1.75, 0.14, 1.65], yellow, [0, 3.28, -0.75]),
        part("Beacon", "cylinder", [0.22, 0.2, 0.22], "#FF7A1A", [0.55, 3.45, -0.95], emission=0.8),
        part("Exhaust", "cylinder", [0.16, 0.95, 0.16], "#44474D", [0.62, 2.6, 0.8]),
        part("Counterweight", "bevelbox", [1.9, 0.7, 0.45], dark, [0, 1.15, -1.95]),
        part("LampL", "sphere", [0.2, 0.16, 0.1], "#FFF3C4", [-0.7, 2.1, 1.2], emission=0.9, shadows=False),
        part("LampR", "sphere", [0.2, 0.16, 0.1], "#FFF3C4", [0.7, 2.1, 1.2], emission=0.9, shadows=False),
        part("StripeL", "box", [0.04, 0.18, 2.6], dark, [-1.01, 1.55, -0.25]),
        part("StripeR", "box", [0.04, 0.18, 2.6], dark, [1.01, 1.55, -0.25]),
    ])
    fronts = node("Fronts", children=[
        blade_variant(0, 3.3, 1.35, yellow, steel, 1.3, 2.55, False, False),
        blade_variant(1, 3.45, 1.45, yellow, steel, 1.35, 2.6, True, False),
        blade_variant(2, 3.6, 1.6, "#FFB000", steel, 1.4, 2.65, True, True),
        blade_variant(3, 3.8, 1.75, "#FF8F1F", "#D9DEE4", 1.45, 2.7, True, True),
    ])
    wheels = node("Wheels", children=[
        track_variant(0, track_x, 0.7, 1.05, 3.7, dark, "#5A5F66", 3),
        track_variant(1, track_x, 0.74, 1.08, 3.75, dark, "#8A9099", 4),
        track_variant(2, track_x, 0.78, 1.1, 3.8, "#2E3136", "#E0A800", 4),
        track_variant(3, track_x + 0.04, 0.82, 1.14, 3.9, "#26292D", "#FF8F1F", 5),
    ])
    body = node("Body", components=[{"type": "VehicleUpgradeController",
                                     "_fronts": [f"Body/Fronts/Blade_{i}" for i in range(4)],
                                     "_wheels": [f"Body/Wheels/Tracks_{i}" for i in range(4)]}],
                children=[chassis, fronts, wheels])
    colliders = [
        collider_node("Hull", {"type": "BoxCollider", "size": [2.1, 1.3, 3.4], "center": [0, 1.35, -0.3]}),
        collider_node("Cab", {"type": "BoxCollider", "size": [1.6, 1.2, 1.5], "center": [0, 2.55, -0.75]}),
        collider_node("Blade", {"type": "BoxCollider", "size": [3.4, 1.4, 0.55], "center": [0, 0.85, 0]},
                      position=[0, 0, 2.6], extra=[{"type": "CollisionObject"}]),
        collider_node("TrackL", {"type": "CapsuleCollider", "radius": 0.45, "height": 3.6, "direction": 2,
                                 "center": [0, 0.45, 0], "friction": 0.35},
                      position=[-track_x, 0, 0], extra=[{"type": "WheelController"}]),
        collider_node("TrackR", {"type": "CapsuleCollider", "radius": 0.45, "height": 3.6, "direction": 2,
                                 "center": [0, 0.45, 0], "friction": 0.35},
                      position=[track_x, 0, 0], extra=[{"type": "WheelController"}]),
    ]
    effects = [dust("DustL", [-track_x, 0.25, -1.8]), dust("DustR", [track_x, 0.25, -1.8])]
    return root(0, "Bulldozer", "Dozer", 6000, colliders, body, effects, trail(track_x, 0.7), -1.6)


# ---- Vehicle 1: the wheeled loader ----

def loader_wheels(level, tyre, hub, radius, width):
    positions = [(-1.2, 1.45), (1.2, 1.45), (-1.2, -1.35), (1.2, -1.35)]
    wheels, paths = [], []
    for i, (x, z) in enumerate(positions):
        name = f"Wheel{i}"
        spin = node("Spin", children=[
            node("Tyre", components=[mesh("wheel", [width, radius * 2, radius * 2], tyre)]),
            part("Hub", "cylinder", [radius * 0.9, 0.08, radius * 0.9], hub, [0.5 * width * (1 if x > 0 else -1),
                                                                            0, 0], [0, 0, 90]),
        ])
        wheels.append(node(name, position=[x, radius, z], components=[
            {"type": "Suspension", "m_rayHeight": 1.0, "m_rayDistance": 1.0 + radius + 0.6, "m_wheelRadius": radius,
             "m_root": "", "m_offset": 1.0 + radius}], children=[spin]))
        paths.append(f"Body/Wheels/Wheels_{level}/{name}/Spin")
    return node(f"Wheels_{level}", active=(level == 0), components=[
        {"type": "Wheel", "_axis": [1, 0, 0], "wheelTransforms": paths}], children=wheels)


def loader_bucket(level, width, color, steel, with_teeth):
    frame = [
        part("Bucket", "blade", [width, 1.3, 0.9], color, [0, 0.78, 0.05]),
        part("Floor", "box", [width * 0.96, 0.1, 0.9], steel, [0, 0.16, -0.05]),
        part("BoomL", "box", [0.22, 0.26, 2.2], color, [-0.85, 1.35, -1.1], [-22, 0, 0]),
        part("BoomR", "box", [0.22, 0.26, 2.2], color, [0.85, 1.35, -1.1], [-22, 0, 0]),
        part("Link", "cylinder", [0.14, 1.7, 0.14], "#9AA1AA", [0, 1.5, -0.6], [70, 0, 0]),
    ]
    if with_teeth:
        for i in range(6):
            x = -width * 0.42 + i * width * 0.84 / 5
            frame.append(part(f"Tooth{i}", "wedge", [0.15, 0.18, 0.3], steel, [x, 0.14, 0.5]))
    return node(f"Bucket_{level}", active=(level == 0), position=[0, 0, 2.75], components=[
        {"type": "BulldozerPushFrame", "_pushFrame": f"Body/Fronts/Bucket_{level}/Frame", "_layer": DESTRUCTABLE_MASK}
    ], children=[node("Frame", position=[0, FRAME_HEIGHT, 0], children=lowered(frame))])


def loader():
    yellow, dark, steel = "#FFCB2E", "#34373C", "#B8BEC6"
    chassis = node("Chassis", children=[
        part("Front", "bevelbox", [1.8, 0.8, 1.8], yellow, [0, 1.35, 0.95]),
        part("Joint", "cylinder", [0.6, 0.7, 0.6], dark, [0, 1.3, 0]),
        part("Rear", "bevelbox", [2.0, 1.0, 2.3], yellow, [0, 1.45, -1.25]),
        part("Hood", "bevelbox", [1.8, 0.5, 1.4], "#F2B400", [0, 2.15, -1.7]),
        part("Cab", "cab", [1.55, 1.35, 1.4], yellow, [0, 2.55, -0.3]),
        part("Roof", "bevelbox", [1.7, 0.14, 1.55], yellow, [0, 3.28, -0.3]),
        part("Beacon", "cylinder", [0.2, 0.2, 0.2], "#FF7A1A", [-0.5, 3.45, -0.45], emission=0.8),
        part("Exhaust", "cylinder", [0.15, 0.9, 0.15], "#44474D", [0.6, 2.7, -1.9]),
        part("Counterweight", "bevelbox", [2.0, 0.6, 0.4], dark, [0, 1.1, -2.5]),
        part("FenderFL", "bevelbox", [0.75, 0.12, 1.2], dark, [-1.2, 1.75, 1.45]),
        part("FenderFR", "bevelbox", [0.75, 0.12, 1.2], dark, [1.2, 1.75, 1.45]),
        part("FenderRL", "bevelbox", [0.75, 0.12, 1.2], dark, [-1.2, 1.75, -1.35]),
        part("FenderRR", "bevelbox", [0.75, 0.12, 1.2], dark, [1.2, 1.75, -1.35]),
        part("LampL", "sphere", [0.2, 0.16, 0.1], "#FFF3C4", [-0.6, 1.6, 1.86], emission=0.9, shadows=False),
        part("LampR", "sphere", [0.2, 0.16, 0.1], "#FFF3C4", [0.6, 1.6, 1.86], emission=0.9, shadows=False),
    ])
    fronts = node("Fronts", children=[
        loader_bucket(0, 3.0, yellow, steel, False),
        loader_bucket(1, 3.15, yellow, steel, True),
        loader_bucket(2, 3.3, "#FFB000", steel, True),
        loader_bucket(3, 3.5, "#FF8F1F", "#D9DEE4", True),
    ])
    wheels = node("Wheels", children=[
        loader_wheels(0, "#2B2D31", "#E0A800", 0.72, 0.6),
        loader_wheels(1, "#2B2D31", "#C7CCD3", 0.75, 0.65),
        loader_wheels(2, "#25272B", "#FF8F1F", 0.78, 0.7),
        loader_wheels(3, "#1F2124", "#F2F2F2", 0.82, 0.75),
    ])
    body = node("Body", components=[{"type": "VehicleUpgradeController",
                                     "_fronts": [f"Body/Fronts/Bucket_{i}" for i in range(4)],
                                     "_wheels": [f"Body/Wheels/Wheels_{i}" for i in range(4)]}],
                children=[chassis, fronts, wheels])
    colliders = [
        collider_node("Hull", {"type": "BoxCollider", "size": [2.0, 1.2, 4.6], "center": [0, 1.5, -0.2]}),
        collider_node("Cab", {"type": "BoxCollider", "size": [1.5, 1.2, 1.4], "center": [0, 2.6, -0.3]}),
        collider_node("Blade", {"type": "BoxCollider", "size": [3.1, 1.3, 0.8], "center": [0, 0.8, 0]},
                      position=[0, 0, 2.8], extra=[{"type": "CollisionObject"}]),
    ]
    for i, (x, z) in enumerate([(-1.2, 1.45), (1.2, 1.45), (-1.2, -1.35), (1.2, -1.35)]):
        colliders.append(collider_node(f"Wheel{i}", {"type": "SphereCollider", "radius": 0.72,
                                                     "center": [0, 0.72, 0], "friction": 0.35},
                                       position=[x, 0, z], extra=[{"type": "WheelController"}]))
    effects = [dust("DustL", [-1.2, 0.2, -2.0]), dust("DustR", [1.2, 0.2, -2.0])]
    return root(1, "WheelLoader", "Loader", 5000, colliders, body, effects, trail(1.2, 0.6), -1.9)


# ---- Vehicle 2: the heavy dozer ----

def heavy_dozer():
    orange, dark, steel = "#F29A1A", "#2F3236", "#B8BEC6"
    track_x = 1.45
    chassis = node("Chassis", children=[
        part("Hull", "bevelbox", [2.5, 1.3, 3.6], orange, [0, 1.6, -0.3]),
        part("Engine", "bevelbox", [2.1, 0.7, 1.5], "#E08A10", [0, 2.5, 0.65]),
        part("Grille", "box", [1.8, 0.5, 0.06], dark, [0, 2.45, 1.42]),
        part("Cab", "cab", [1.9, 1.5, 1.7], orange, [0, 3.1, -0.9]),
        part("Roof", "bevelbox", [2.1, 0.16, 1.9], orange, [0, 3.92, -0.9]),
        part("Beacon", "cylinder", [0.26, 0.24, 0.26], "#FF4A1A", [0.7, 4.1, -1.2], emission=0.8),
        part("ExhaustL", "cylinder", [0.2, 1.2, 0.2], "#44474D", [0.85, 3.2, 0.9]),
        part("Ripper", "bevelbox", [1.4, 0.4, 0.6], dark, [0, 1.3, -2.45]),
        part("RipperTooth", "box", [0.22, 1.1, 0.3], steel, [0, 0.75, -2.75], [20, 0, 0]),
        part("LampL", "sphere", [0.24, 0.18, 0.1], "#FFF3C4", [-0.85, 2.6, 1.45], emission=0.9, shadows=False),
        part("LampR", "sphere", [0.24, 0.18, 0.1], "#FFF3C4", [0.85, 2.6, 1.45], emission=0.9, shadows=False),
        part("StripeL", "box", [0.04, 0.22, 3.2], dark, [-1.26, 1.85, -0.3]),
        part("StripeR", "box", [0.04, 0.22, 3.2], dark, [1.26, 1.85, -0.3]),
    ])
    fronts = node("Fronts", children=[
        blade_variant(0, 4.0, 1.7, orange, steel, 1.5, 3.05, False, True),
        blade_variant(1, 4.15, 1.8, orange, steel, 1.55, 3.1, True, True),
        blade_variant(2, 4.3, 1.95, "#E67E00", steel, 1.6, 3.15, True, True),
        blade_variant(3, 4.5, 2.1, "#D94F1A", "#D9DEE4", 1.65, 3.2, True, True),
    ])
    wheels = node("Wheels", children=[
        track_variant(0, track_x, 0.85, 1.3, 4.4, dark, "#5A5F66", 4),
        track_variant(1, track_x, 0.9, 1.32, 4.45, dark, "#8A9099", 5),
        track_variant(2, track_x, 0.94, 1.35, 4.5, "#2A2C30", "#F29A1A", 5),
        track_variant(3, track_x + 0.05, 1.0, 1.4, 4.6, "#222428", "#D94F1A", 6),
    ])
    body = node("Body", components=[{"type": "VehicleUpgradeController",
                                     "_fronts": [f"Body/Fronts/Blade_{i}" for i in range(4)],
                                     "_wheels": [f"Body/Wheels/Tracks_{i}" for i in range(4)]}],
                children=[chassis, fronts, wheels])
    colliders = [
        collider_node("Hull", {"type": "BoxCollider", "size": [2.6, 1.6, 4.0], "center": [0, 1.65, -0.35]}),
        collider_node("Cab", {"type": "BoxCollider", "size": [1.9, 1.4, 1.7], "center": [0, 3.1, -0.9]}),
        collider_node("Blade", {"type": "BoxCollider", "size": [4.1, 1.75, 0.6], "center": [0, 1.0, 0]},
                      position=[0, 0, 3.1], extra=[{"type": "CollisionObject"}]),
        collider_node("TrackL", {"type": "CapsuleCollider", "radius": 0.55, "height": 4.3, "direction": 2,
                                 "center": [0, 0.55, 0], "friction": 0.35},
                      position=[-track_x, 0, 0], extra=[{"type": "WheelController"}]),
        collider_node("TrackR", {"type": "CapsuleCollider", "radius": 0.55, "height": 4.3, "direction": 2,
                                 "center": [0, 0.55, 0], "friction": 0.35},
                      position=[track_x, 0, 0], extra=[{"type": "WheelController"}]),
    ]
    effects = [dust("DustL", [-track_x, 0.3, -2.2]), dust("DustR", [track_x, 0.3, -2.2])]
    return root(2, "HeavyDozer", "Heavy", 9000, colliders, body, effects, trail(track_x, 0.85), -2.0)


# ---- Tuning: A copies drive by force, B copies by velocity change ----

TUNING = {
    # prefix: (max speed, power, turn speed, damage)
    "Dozer": (11.5, 520, 7.5, 25),
    "Loader": (13.5, 600, 7.0, 22),
    "Heavy": (9.5, 440, 6.0, 34),
}


def game_config(prefix, copy):
    speed, power, turn, damage = TUNING[prefix]
    if copy == "A":
        speed *= 0.95
    return {"type": "GameConfig", "VehicleMaxSpeed": round(speed, 2), "VehiclePower": power, "VehicleGrip": 150,
            "VehicleTurnSpeed": turn, "VehicleMaxSpeedToTurn": 1, "VehicleTracksSpeedMultiplier": 1,
            "VehicleDamageAmount": damage, "VehicleStayDamageDelay": 1, "VehicleStayDamageAmount": 12,
            "VehicleMaxTotalSpeed": 30, "VehicleMaxTotalDamage": 1300}


def main():
    write("Vehicles/0.json", bulldozer())
    write("Vehicles/1.json", loader())
    write("Vehicles/2.json", heavy_dozer())
    for prefix in TUNING:
        for copy in ("A", "B"):
            write(f"Assets/Vehicles/{prefix}_GameConfig_{copy}.json", game_config(prefix, copy))
    for copy in ("A", "B"):
        write(f"Assets/Vehicles/CrushwellGameConfig_{copy}.json",
              {"type": "CrushwellGameConfig", "BricksInitialAmount": 0, "UpgradePowerMultiplier": 1,
               "UpgradeSpeedMultiplier": 1, "UpgradeBrickMultiplier": 50})


if __name__ == "__main__":
    main()
