"""The town's people, for tools/make_levels.py: the standing and the seated person's templates, their clips and
animator controller, the effects their reactions show, and where a level puts them.

A person is a capsule on its feet (its rotation frozen) holding a model of simple meshes: three alternative bodies
in the game's colours, all with the same bones, of which one shows. Each bone is a mesh; the ragdoll follows the
same bones when the person is knocked over. At scale 1 a body is 1.2 units tall; people pop in at 1.5.
"""
import math
import random

SKIN = ["#F2C9A0", "#C68B59", "#8D5524"]
BODIES = [
    # shirt, trousers, hair, shoes
    ("#E63946", "#3D5A80", "#4A3222", "#2B2D42"),
    ("#4FB3A9", "#2B2D42", "#1E1E1E", "#5C4033"),
    ("#FFD166", "#B48AE0", "#B5651D", "#3D3D3D"),
]
BONES = [
    # name, parent path below the body, local position
    ("Hips", "", (0, 0.62, 0)),
    ("Spine", "Hips", (0, 0.08, 0)),
    ("Head", "Hips/Spine", (0, 0.32, 0)),
    ("UpperArm_L", "Hips/Spine", (-0.17, 0.27, 0)),
    ("LowerArm_L", "Hips/Spine/UpperArm_L", (0, -0.22, 0)),
    ("UpperArm_R", "Hips/Spine", (0.17, 0.27, 0)),
    ("LowerArm_R", "Hips/Spine/UpperArm_R", (0, -0.22, 0)),
    ("UpperLeg_L", "Hips", (-0.08, -0.04, 0)),
    ("LowerLeg_L", "Hips/UpperLeg_L", (0, -0.28, 0)),
    ("UpperLeg_R", "Hips", (0.08, -0.04, 0)),
    ("LowerLeg_R", "Hips/UpperLeg_R", (0, -0.28, 0)),
]
SHOWN_SCALE = 1.5
SEAT_HEIGHT = 0.45
STANDING = "People/Standing"
SEATED = "People/Seated"
EFFECT_COLOURS = {"Laughter": ["#FFE45C", "#FFFFFF"], "Angry": ["#FF4B3E", "#FF9A3C"], "Disappointed": ["#5AA9E6", "#A5D8FF"]}


def _node(name, position=(0, 0, 0), rotation=None, components=None, children=None, **extra):
    n = {"name": name, "transform": {"position": [round(v, 3) for v in position]}}
    if rotation:
        n["transform"]["rotation"] = list(rotation)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    n.update(extra)
    return n


def _mesh(mesh, size, color, center=(0, 0, 0)):
    r = {"type": "MeshRenderer", "mesh": mesh, "size": list(size), "material": {"color": color}}
    if any(center):
        r["center"] = list(center)
    return r


def _bone_meshes(bone, shirt, trousers, hair, shoes, skin):
    """What a bone shows, and any extra pieces it carries (hair, shoes)."""
    if bone == "Hips":
        return [_mesh("bevelbox", (0.26, 0.16, 0.16), trousers, (0, 0.02, 0))], []
    if bone == "Spine":
        return [_mesh("bevelbox", (0.28, 0.3, 0.17), shirt, (0, 0.15, 0))], []
    if bone == "Head":
        return [_mesh("sphere", (0.22, 0.24, 0.22), skin, (0, 0.12, 0))], [
            _node("Hair", (0, 0.2, -0.01), components=[_mesh("sphere", (0.24, 0.14, 0.24), hair)])]
    if bone.startswith("UpperArm"):
        return [_mesh("capsule", (0.09, 0.24, 0.09), shirt, (0, -0.11, 0))], []
    if bone.startswith("LowerArm"):
        return [_mesh("capsule", (0.08, 0.24, 0.08), skin, (0, -0.11, 0))], []
    if bone.startswith("UpperLeg"):
        return [_mesh("capsule", (0.12, 0.3, 0.12), trousers, (0, -0.14, 0))], []
    return [_mesh("capsule", (0.11, 0.3, 0.11), trousers, (0, -0.15, 0))], [
        _node("Shoe", (0, -0.29, 0.03), components=[_mesh("bevelbox", (0.12, 0.06, 0.18), shoes)])]


def _body(index):
    shirt, trousers, hair, shoes = BODIES[index]
    skin = SKIN[index % len(SKIN)]
    made = {}
    for name, parent, position in BONES:
        meshes, extras = _bone_meshes(name, shirt, trousers, hair, shoes, skin)
        made[name] = _node(name, position, components=meshes, children=list(extras))
    for name, parent, _ in BONES:
        if parent:
            made[parent.split("/")[-1]].setdefault("children", []).append(made[name])
    return dict(_node("Body_%d" % index, children=[made["Hips"]]), active=False)


# ---- clips: rotations (degrees) of the bones, the same on every body ----

def _track(bone, keys, prop="Rotation"):
    """keys: axis -> [[time, value], ...] for one bone of every body."""
    path = next(p for n, p, _ in BONES if n == bone)
    path = (path + "/" if path else "") + bone
    tracks = []
    for b in range(len(BODIES)):
        t = {"path": "Body_%d/%s" % (b, path), "property": prop}
        t.update(keys)
        tracks.append(t)
    return tracks


def _swing(a, b, length):
    """From a to b and back over the clip, flat at the ends."""
    return [[0, a, 0, 0], [length / 2, b, 0, 0], [length, a, 0, 0]]


def clips():
    c = {}
    c["Idle"] = (2.0, _track("Spine", {"z": _swing(-2, 2, 2.0)}) + _track("UpperArm_L", {"z": _swing(-6, -3, 2.0)})
                 + _track("UpperArm_R", {"z": _swing(6, 3, 2.0)}))
    c["Idle_Look"] = (3.0, _track("Head", {"y": [[0, 0, 0, 0], [0.8, 30, 0, 0], [2.2, -30, 0, 0], [3.0, 0, 0, 0]]})
                      + _track("UpperArm_L", {"z": [[0, -5]]}) + _track("UpperArm_R", {"z": [[0, 5]]}))
    # Holding its belly and rocking back.
    c["Laughter"] = (0.6, _track("Spine", {"x": _swing(-4, -14, 0.6)}) + _track("Head", {"x": _swing(-8, -20, 0.6)})
                     + _track("UpperArm_L", {"x": [[0, -25]], "z": [[0, -10]]}) + _track("UpperArm_R", {"x": [[0, -25]], "z": [[0, 10]]})
                     + _track("LowerArm_L", {"x": [[0, -70]]}) + _track("LowerArm_R", {"x": [[0, -70]]}))
    # Fists up, shaking them.
    c["Angry"] = (0.5, _track("Spine", {"x": [[0, 8]]}) + _track("Head", {"x": _swing(6, 12, 0.5)})
                  + _track("UpperArm_L", {"x": _swing(-55, -70, 0.5), "z": [[0, -25]]})
                  + _track("UpperArm_R", {"x": _swing(-70, -55, 0.5), "z": [[0, 25]]})
                  + _track("LowerArm_L", {"x": [[0, -95]]}) + _track("LowerArm_R", {"x": [[0, -95]]}))
    # Slumped, head down, shaking it slowly.
    c["Disappointed"] = (2.0, _track("Spine", {"x": [[0, 18]]}) + _track("Head", {"x": [[0, 25]], "y": _swing(-12, 12, 2.0)})
                         + _track("UpperArm_L", {"x": [[0, 6]], "z": [[0, -2]]}) + _track("UpperArm_R", {"x": [[0, 6]], "z": [[0, 2]]}))
    # On a seat: hips down to the seat's top, thighs forwards, shins down, hands on the lap.
    hips_y = (SEAT_HEIGHT + 0.04) / SHOWN_SCALE
    c["Sitting_Idle"] = (3.0, _track("Hips", {"y": [[0, round(hips_y, 3)]]}, "Position")
                         + _track("UpperLeg_L", {"x": [[0, -84]]}) + _track("UpperLeg_R", {"x": [[0, -84]]})
                         + _track("LowerLeg_L", {"x": [[0, 84]]}) + _track("LowerLeg_R", {"x": [[0, 84]]})
                         + _track("Spine", {"x": _swing(-2, 3, 3.0)}) + _track("Head", {"y": _swing(-15, 15, 3.0)})
                         + _track("UpperArm_L", {"x": [[0, -30]]}) + _track("UpperArm_R", {"x": [[0, -30]]})
                         + _track("LowerArm_L", {"x": [[0, -45]]}) + _track("LowerArm_R", {"x": [[0, -45]]}))
    return {name: {"type": "AnimationClip", "name": name, "length": length, "loop": True, "tracks": tracks}
            for name, (length, tracks) in c.items()}


REACTIONS = [("Laughter", "Laughter"), ("Angry", "Angry"), ("Disappointed", "Disappointed")]


def controller():
    """Idle, a look round and the three reactions in turn; a person starts anywhere in the round (its random
    clip), so a crowd never reacts all at once. A seated person stays seated."""
    round_trip = [("Idle", 2.0), ("Laughter", 2.5 / 0.6), ("Idle_Look", 1.0), ("Angry", 2.5 / 0.5), ("Idle_Again", 1.5),
                  ("Disappointed", 1.25)]
    states = []
    for k, (name, exit_time) in enumerate(round_trip):
        clip = "Idle" if name == "Idle_Again" else name
        nxt = round_trip[(k + 1) % len(round_trip)][0]
        states.append({"name": name, "clip": "Animations/People/" + clip,
                       "transitions": [{"to": nxt, "hasExitTime": True, "exitTime": round(exit_time, 3), "duration": 0.25}]})
    states.append({"name": "Sitting_Idle", "clip": "Animations/People/Sitting_Idle"})
    return {"type": "AnimatorController", "defaultState": "Idle", "states": states}


def effects():
    """Small bursts over a reacting person's head: sparkles for laughter, hot puffs for anger, drops for
    disappointment (two kinds each, one picked at random)."""
    made = {}
    for reaction, colours in EFFECT_COLOURS.items():
        for k, colour in enumerate(colours):
            rising = reaction != "Disappointed"
            made["%s_%d" % (reaction, k + 1)] = _node("%s_%d" % (reaction, k + 1), components=[{
                "type": "ParticleSystem", "playOnAwake": False, "duration": 0.6, "startLifetime": [0.5, 0.9],
                "startSpeed": [0.6, 1.6] if rising else [0.2, 0.6], "startSize": [0.12, 0.24] if k == 0 else [0.18, 0.3],
                "startColor": colour + "FF", "endColor": colour + "00", "sizeOverLifetime": [1, 0.4],
                "gravity": -0.15 if rising else 0.6, "bursts": [{"time": 0, "count": 10}, {"time": 0.3, "count": 6}],
                "shape": "Sphere", "shapeRadius": 0.25, "blend": "Additive" if reaction == "Laughter" else "Alpha",
                "maxParticles": 20}])
    return made


def person(seated):
    """The standing person (a capsule body on its feet) or the seated one (the same without a body: its bench's
    bouncer gives it one when it is thrown; its ragdoll's hips are laid out so the bench can name them)."""
    clips_named = ["Animations/People/" + n for n in ("Idle", "Idle_Look", "Laughter", "Angry", "Disappointed")]
    components = []
    if not seated:
        components.append({"type": "Rigidbody", "mass": 60, "constraints": "FreezeRotation", "drag": 0.5})
    components += [
        {"type": "CapsuleCollider", "radius": 0.25, "height": 1.8, "center": [0, 0.9, 0], "friction": 0.8},
        {"type": "RagdollController", "rig": "Model", "layer": "Ragdoll"},
        {"type": "PuppetBehaviour", "ragdoll": {"ref": "", "component": "RagdollController"},
         "animator": {"ref": "Model", "component": "Animator"}},
        {"type": "PuppetActivator", "_puppetBehaviour": {"ref": "", "component": "PuppetBehaviour"}},
        {"type": "PuppetReactionHandler", "m_animator": {"ref": "Model", "component": "Animator"},
         "m_reactions": [{"m_name": name, "m_type": kind,
                          "m_particleSystemTemplate": [{"template": "Effects/People/%s_%d" % (name, k + 1)} for k in range(2)]}
                         for name, kind in REACTIONS],
         "m_puppetBehaviour": {"ref": "", "component": "PuppetBehaviour"}, "m_puppetParent": "", "m_reactionParent": ""},
    ]
    model = _node("Model", components=[
        {"type": "Animator", "controller": "Animators/Person"},
        {"type": "RandomizeCharacter", "Animator": {"ref": "Model", "component": "Animator"}, "Animations": clips_named,
         "Characters": ["Model/Body_%d" % b for b in range(len(BODIES))]},
    ], children=[_body(b) for b in range(len(BODIES))])
    children = [model]
    if seated:
        children.append(dict(_node("Ragdoll", children=[_node("Hips", components=[{"type": "Rigidbody", "mass": 8}])]),
                             active=False))
    return _node("Person", components=components, children=children, layer="Puppet")


def assets():
    """Every file of the people, by path under assets/ (without .json)."""
    files = {STANDING: person(False), SEATED: person(True), "Animators/Person": controller()}
    for name, clip in clips().items():
        files["Animations/People/" + name] = clip
    for name, effect in effects().items():
        files["Effects/People/" + name] = effect
    return files


# ---- placing people in a level ----

def people_count(level_id, levels):
    """10 on the first level, rising to 40 on the last (seated ones included)."""
    return int(round(10 + 30 * (level_id - 1) / max(1, levels - 1)))


def seated_count(level_id):
    return 1 + level_id // 5


def place(lv, levels, clearance, is_free, bounds):
    """People standing round the buildings (a step or two off a face, looking out) and a few sitting on benches of
    their own, all clear of the buildings, the hazards, the props and the vehicle's start. Returns the nodes of
    the level's "People" group."""
    rng = random.Random(9000 + lv.id)
    seats = seated_count(lv.id)
    wanted = people_count(lv.id, levels) - seats  # standing
    spots = []
    x0, z0, x1, z1 = bounds

    def fits(x, z, room):
        return (clearance(x, z) >= room and is_free(x, z) and math.hypot(x, z) > 8
                and x0 + 3 < x < x1 - 3 and z0 + 3 < z < z1 - 3
                and all(math.hypot(x - sx, z - sz) > 1.4 for sx, sz, _ in spots))

    footprints = list(lv.footprints)
    tries = 0
    while len(spots) < wanted + seats and tries < 4000 and footprints:
        tries += 1
        bx, bz, w, d, yaw = footprints[tries % len(footprints)]
        face = rng.randrange(4)
        a = math.radians(yaw)
        along = rng.uniform(-0.45, 0.45)
        out = rng.uniform(1.4, 3.2)
        lx, lz = [(along * w, d / 2 + out), (along * w, -d / 2 - out), (w / 2 + out, along * d), (-w / 2 - out, along * d)][face]
        # the building's frame to the world's (a yaw turns +z towards +x)
        x = bx + lx * math.cos(a) + lz * math.sin(a)
        z = bz - lx * math.sin(a) + lz * math.cos(a)
        seated = len(spots) >= wanted
        if not fits(x, z, 2.0 if seated else 1.2):
            continue
        # facing away from the building, give or take
        facing = math.degrees(math.atan2(x - bx, z - bz)) + rng.uniform(-40, 40)
        spots.append((x, z, (seated, round(facing % 360, 1))))
    people = []
    for k, (x, z, (seated, facing)) in enumerate(spots):
        if seated:
            people.append(_bench_with_sitter(lv, k, x, z, facing))
        else:
            people.append({"template": STANDING, "name": "Person_%d" % k,
                           "transform": {"position": [round(x, 3), 0, round(z, 3)], "rotation": [0, facing, 0]}})
    return people


def _bench_with_sitter(lv, k, x, z, yaw):
    """A bench someone sits on: a light body the vehicle shoves about, the person a child of it. Knocked two units
    away, hit hard or reached by a blast, the bench throws the person off."""
    name = "Bench_%d" % k
    path = "People/" + name
    sitter = path + "/Person"
    return _node(name, (x, 0, z), (0, yaw, 0), tag="Destructible", components=[
        {"type": "Rigidbody", "mass": 25},
        {"type": "BoxCollider", "size": [1.6, SEAT_HEIGHT, 0.55], "center": [0, SEAT_HEIGHT / 2, -0.1]},
        _mesh("bevelbox", (1.6, 0.1, 0.55), "#B07A4A", (0, SEAT_HEIGHT - 0.05, -0.1)),
        {"type": "PuppetBouncer",
         "_ragdollRig": {"ref": sitter, "component": "RagdollController"},
         "_puppetBehaviour": {"ref": sitter, "component": "PuppetBehaviour"},
         "_puppetAnimator": {"ref": sitter + "/Model", "component": "Animator"},
         "_puppetBouncePoint": {"ref": sitter + "/Ragdoll/Hips", "component": "Rigidbody"},
         "_puppetParent": sitter, "_parentTo": "People", "_bouncerObject": path,
         "_puppetCollider": {"ref": sitter, "component": "CapsuleCollider"},
         "_activator": {"ref": sitter, "component": "PuppetActivator"}},
    ], children=[
        _node("LegLeft", (-0.65, 0, -0.1), components=[_mesh("box", (0.1, SEAT_HEIGHT - 0.1, 0.45), "#6E7681", (0, (SEAT_HEIGHT - 0.1) / 2, 0))]),
        _node("LegRight", (0.65, 0, -0.1), components=[_mesh("box", (0.1, SEAT_HEIGHT - 0.1, 0.45), "#6E7681", (0, (SEAT_HEIGHT - 0.1) / 2, 0))]),
        _node("Back", (0, SEAT_HEIGHT, -0.35), (-10, 0, 0), components=[_mesh("bevelbox", (1.6, 0.45, 0.08), "#B07A4A", (0, 0.22, 0))]),
        {"template": SEATED, "name": "Person", "transform": {"position": [0, 0, 0.05]}},
    ])
