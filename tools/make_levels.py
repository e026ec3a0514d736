#!/usr/bin/env python3
"""Writes the demolition levels: assets/Environments/<id>.json for every level of the level table.

    python3 tools/make_levels.py            # regenerates all of them
    python3 tools/make_levels.py --check    # fails when a committed level differs from what this writes

Each level is laid out from a small plan (a street, a square, a riverside, a market...) with a seeded random
generator, so the same script always writes the same files. Levels grow in size and variety: the first ones have
a handful of small houses; later ones add towers, mesh-root blocks made of separate shards, props, coins and
structures that tip over when the vehicle comes near (a water tower, a chimney). Most levels also have hazards to
set off: explosive barrels beside buildings (level 7 has a cluster of them at the foot of a tower), electricity
boxes with wires strung between poles, and small breakable props (mailboxes, hydrants, signs, bins). Shop signs,
awnings and wall lamps hang on the fronts of houses that face the road (JointHook): they fall when their house
breaks, a barrel blows near them or the vehicle brushes under them.
Squares and tower crossings get a camera zone: driving into it lifts the camera to a bird's-eye view of the
level's watched things (each a GroupTarget; every zone hears every one of its level, so a level has one such zone).

The effect templates the hazards play (assets/Effects/Explosion.json and Sparks.json) are written here too, and
the town's people (tools/people.py): 10 on the first level rising to 40 on the last, standing round the buildings
and sitting on benches, with their templates, clips, animator and reaction effects.

The vehicle starts at the origin facing +z; the playing field lies ahead of it.
"""
import json
import math
import os
import random
import sys

import people

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Environments")
EFFECTS = os.path.join(ROOT, "assets", "Effects")
LEVEL_COUNT = 20

FACADES = ["#F28C6B", "#4FB3A9", "#F2C14E", "#7FB5E6", "#E57A9B", "#9CCB6B", "#B48AE0", "#F4A259",
           "#FF9F80", "#5CC8D7", "#FFD166", "#EF8FB5"]
ROAD = "#5C6169"
PAVEMENT = "#DCD6C8"
KERB = "#F2EEE6"
GRASS = "#8CC665"
WATER = "#4DA6E0"
WOOD = "#B07A4A"
METAL = "#8A939E"
CAR_COLOURS = ["#E63946", "#3FA7D6", "#F4F1E8", "#FAC05E", "#59CD90", "#8D99AE"]


def renderer(mesh, size, color, center=(0, 0, 0), emission=0.0, shadows=True, texture=None):
    material = {"color": color}
    if emission:
        material["emission"] = emission
    if texture:
        material["texture"] = texture
    r = {"type": "MeshRenderer", "mesh": mesh, "size": list(size), "material": material}
    if any(center):
        r["center"] = list(center)
    if not shadows:
        r["castShadows"] = False
    return r


def node(name, position=(0, 0, 0), rotation=None, components=None, children=None, tag=None, layer=None, scale=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    t = {"position": [round(v, 3) for v in position]}
    if rotation:
        t["rotation"] = list(rotation)
    if scale:
        t["scale"] = scale
    n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


class Level:
    def __init__(self, level_id):
        self.id = level_id
        self.rng = random.Random(1000 + level_id)
        # Scenery draws from its own sequence, so that adding some leaves the buildings where they were.
        self.decor = random.Random(5000 + level_id)
        self.ground = []
        self.buildings = []   # (node, controller kind)
        self.props = []
        self.coins = []
        self.structures = []
        self.hazards = []
        self.prop_spots = []
        self.footprints = []  # (x, z, width, depth, yaw) of everything a hazard must keep clear of
        self.zones = []
        self.houses = []      # (x, z, w, h, d, yaw) of the connected-cluster houses, for what hangs on them
        self.hooks = []
        # Hung fixtures draw from their own sequence too: the rest of the level stays as it was without them.
        self.fixtures = random.Random(9000 + level_id)
        self.people = []
        self.count = 0
        self.bounds = None    # (min x, min z, max x, max z): the town's edge, set by town_edge

    def name(self, stem):
        self.count += 1
        return "%s_%d" % (stem, self.count)

    def colour(self):
        return self.rng.choice(FACADES)

    # ---- ground decoration (no colliders: the scene's ground carries the vehicle) ----

    def road(self, x, z, width, length, along_z=True):
        size = (width, 0.06, length) if along_z else (length, 0.06, width)
        self.ground.append(node(self.name("Road"), (x, 0.03, z), components=[renderer("box", size, ROAD, shadows=False)]))
        marks = int(length // 6)
        for i in range(marks):
            offset = -length / 2 + 3 + i * 6
            pos = (x, 0.07, z + offset) if along_z else (x + offset, 0.07, z)
            msize = (0.25, 0.02, 2.2) if along_z else (2.2, 0.02, 0.25)
            self.ground.append(node(self.name("Mark"), pos, components=[renderer("box", msize, "#F4F1E8", shadows=False)]))

    def pavement(self, x, z, sx, sz):
        self.ground.append(node(self.name("Pavement"), (x, 0.06, z), components=[renderer("box", (sx, 0.12, sz), PAVEMENT, shadows=False)]))

    def square(self, x, z, sx, sz, color="#E9DCC3"):
        self.ground.append(node(self.name("Square"), (x, 0.05, z), components=[renderer("box", (sx, 0.1, sz), color, shadows=False, texture="checker")]))

    def river(self, x, z, width, length):
        self.ground.append(node(self.name("River"), (x, 0.02, z), components=[renderer("box", (width, 0.04, length), WATER, emission=0.15, shadows=False)]))
        for side in (-1, 1):
            self.ground.append(node(self.name("Bank"), (x + side * (width / 2 + 0.4), 0.15, z),
                                    components=[renderer("box", (0.8, 0.3, length), "#C9B896", shadows=False)]))

    # ---- buildings ----

    def house(self, x, z, w, h, d, yaw=0, color=None, shards=20):
        """A connected-cluster building: one body pre-fractured into shards that hold by their contacts."""
        color = color or self.colour()
        n = node(self.name("House"), (x, 0, z), (0, yaw, 0), tag="Destructible", layer="Destructable", components=[
            {"type": "Rigidbody", "mass": 500},
            {"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]},
            renderer("building", (w, h, d), color, center=(0, h / 2, 0)),
            {"type": "WreckRigid", "objectType": "ConnectedCluster", "simulationType": "Sleeping",
             "storeyHeight": 3, "columnWidth": max(2.5, min(w, d) / 2.2), "maxShards": shards},
            {"type": "BuildingAttributes"},
            {"type": "ConnectedClusterBuildingController"},
        ])
        self.buildings.append((n, "ConnectedClusterBuildingController"))
        self.footprints.append((x, z, w, d, yaw))
        self.houses.append((x, z, w, h, d, yaw))
        return n

    def tower(self, x, z, w, h, d, yaw=0):
        return self.house(x, z, w, h, d, yaw, shards=28)

    def block(self, x, z, cols, rows, storeys, yaw=0, cell=3.0):
        """A mesh-root building: separate shard blocks under one root, held together by the connectivity."""
        base = self.colour()
        trim = self.rng.choice([c for c in FACADES if c != base])
        children = []
        for s in range(storeys):
            for c in range(cols):
                for r in range(rows):
                    color = trim if s == storeys - 1 else base
                    px = (c - (cols - 1) / 2) * cell
                    pz = (r - (rows - 1) / 2) * cell
                    children.append(node("Shard_%d_%d_%d" % (s, c, r), (px, s * cell + cell / 2, pz), components=[
                        {"type": "BoxCollider", "size": [cell, cell, cell]},
                        renderer("building", (cell, cell, cell), color),
                    ]))
        n = node(self.name("Block"), (x, 0, z), (0, yaw, 0), tag="Destructible", layer="Destructable", components=[
            {"type": "Rigidbody", "mass": 600},
            {"type": "WreckRigid", "objectType": "MeshRoot", "simulationType": "Sleeping"},
            {"type": "BuildingAttributes"},
            {"type": "MeshRootBuildingController"},
        ], children=children)
        self.buildings.append((n, "MeshRootBuildingController"))
        self.footprints.append((x, z, cols * cell, rows * cell, yaw))
        return n

    # ---- structures that tip over when the vehicle comes near ----

    def falling_structure(self, kind, x, z, fall_yaw):
        """A water tower or a chimney: a body that rocks until the vehicle ("Player") enters the trigger round
        it, then tips over (towards fall_yaw) and breaks up late in the fall."""
        name = self.name(kind)
        path = "Buildings/" + name
        if kind == "WaterTower":
            body_components = [
                {"type": "Rigidbody", "mass": 300},
                {"type": "BoxCollider", "size": [3.4, 3.0, 3.4], "center": [0, 6.5, 0]},
                renderer("cylinder", (3.6, 3.0, 3.6), "#E8594F", center=(0, 6.5, 0)),
            ]
            legs = [node("Legs", components=[{"type": "BoxCollider", "size": [2.6, 5, 2.6], "center": [0, 2.5, 0]}],
                         children=[node("Leg_%d" % i, (lx, 0, lz), components=[renderer("cylinder", (0.3, 5, 0.3), METAL, center=(0, 2.5, 0))])
                                   for i, (lx, lz) in enumerate([(-1.1, -1.1), (1.1, -1.1), (-1.1, 1.1), (1.1, 1.1)])]),
                    node("Roof", (0, 8.3, 0), components=[renderer("cone", (3.9, 1.2, 3.9), "#F4F1E8")])]
            top = 8.0
        else:
            body_components = [
                {"type": "Rigidbody", "mass": 400},
                {"type": "BoxCollider", "size": [1.8, 15, 1.8], "center": [0, 7.5, 0]},
                renderer("cylinder", (1.8, 15, 1.8), "#C8553D", center=(0, 7.5, 0), texture="stripes"),
            ]
            legs = [node("Cap", (0, 15.2, 0), components=[renderer("cylinder", (2.2, 0.5, 2.2), "#F4F1E8")])]
            top = 15.0
        body_components += [
            {"type": "WreckRigid", "objectType": "Mesh", "simulationType": "Sleeping"},
            {"type": "BuildingAttributes"},
            {"type": "ConnectedClusterBuildingController"},
        ]
        body = node("Body", components=body_components, tag="Destructible", layer="Destructable", children=legs + [
            node("FallPose", (0, top, 0), (80, 0, 0)),
            node("IdlePose", (0, 0, 0), (1.5, 0, 1.0)),
        ])
        trigger = node("Trigger", (0, 1, 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 9]},
            {"type": "TriggerObject"},
        ])
        rig = node("Rig", components=[{
            "type": "DamageTrigger",
            "m_rigidbody": {"ref": path + "/Body", "component": "Rigidbody"},
            "m_wreckRigid": {"ref": path + "/Body", "component": "WreckRigid"},
            "m_triggerObject": {"ref": path + "/Trigger", "component": "TriggerObject"},
            "m_damagePoint": path + "/Body/FallPose",
            "m_idleRef": path + "/Body/IdlePose",
            "m_damageRadius": 5,
            "m_fallDuration": 2,
            "m_torqueCurve": [[0, 0, 0, 0], [1, 1, 2.4, 0]],
        }])
        n = node(name, (x, 0, z), (0, fall_yaw, 0), children=[body, trigger, rig])
        self.structures.append(n)
        self.buildings.append((None, name + "/Body"))
        self.footprints.append((x, z, 4, 4, 0))

    # ---- props: small things any damage breaks ----

    def prop(self, stem, x, z, size, color, yaw=0, mesh="bevelbox", mass=40):
        w, h, d = size
        self.prop_spots.append((x, z))
        n = node(self.name(stem), (x, 0, z), (0, yaw, 0), tag="Destructible", layer="Destructable", components=[
            {"type": "Rigidbody", "mass": mass},
            {"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]},
            renderer(mesh, (w, h, d), color, center=(0, h / 2, 0)),
            {"type": "WreckRigid", "simulationType": "Sleeping", "fragmentCount": 6},
            {"type": "BuildingAttributes", "_isProp": True},
        ])
        self.props.append(n)
        return n

    def fence(self, x, z, length, along_z=True):
        panels = int(length // 2)
        for i in range(panels):
            off = -length / 2 + 1 + i * 2
            px, pz = (x, z + off) if along_z else (x + off, z)
            self.prop("Fence", px, pz, (0.12, 1.0, 1.9) if along_z else (1.9, 1.0, 0.12), "#F4F1E8", mass=15)

    def kiosk(self, x, z, yaw=0):
        return self.prop("Kiosk", x, z, (2.2, 2.6, 2.2), self.rng.choice(["#FF6F61", "#3FA7D6", "#FAC05E"]), yaw, mass=120)

    def bench(self, x, z, yaw=0):
        return self.prop("Bench", x, z, (1.8, 0.6, 0.6), WOOD, yaw, mass=25)

    def crate(self, x, z):
        self.prop("Crate", x, z, (1.0, 1.0, 1.0), "#C98B4B", self.rng.uniform(0, 90), mesh="box", mass=20)

    def stall(self, x, z, yaw=0):
        self.prop("Stall", x, z, (2.6, 1.2, 1.6), self.rng.choice(["#FF8C69", "#7BC950", "#F9C74F", "#90BE6D"]), yaw, mass=60)
        self.ground.append(node(self.name("Awning"), (x, 2.3, z), (0, yaw, 0), components=[
            renderer("wedge", (2.8, 0.5, 1.8), self.rng.choice(["#FFFFFF", "#E63946", "#277DA1"]))]))

    def parked_car(self, x, z, yaw=0):
        """A car at the kerb: a prop like the others, so the blade shoves it aside and breaks it."""
        self.prop("Car", x, z, (1.9, 1.4, 4.2), self.decor.choice(CAR_COLOURS), yaw, mass=90)

    def tree(self, x, z):
        s = self.rng.uniform(0.85, 1.2)
        self.ground.append(node(self.name("Tree"), (x, 0, z), components=[renderer("cylinder", (0.35, 1.4 * s, 0.35), "#8A5A3C", center=(0, 0.7 * s, 0))],
                                children=[node("Crown", (0, 2.5 * s, 0), components=[renderer("sphere", (2.2 * s, 2.5 * s, 2.2 * s), self.rng.choice(["#4FA356", "#5DB864", "#6CC070"]))])]))

    def lamp(self, x, z):
        self.ground.append(node(self.name("Lamp"), (x, 0, z), components=[renderer("cylinder", (0.16, 4.4, 0.16), "#6E7681", center=(0, 2.2, 0))],
                                children=[node("Bulb", (0, 4.5, 0), components=[renderer("sphere", (0.45, 0.35, 0.45), "#FFF4C2", emission=0.9, shadows=False)])]))

    # ---- hazards: barrels, electricity boxes and wires, breakable props ----

    def clearance(self, x, z):
        """How far the point is from the nearest building's footprint (metres; negative inside one)."""
        best = 1e9
        for (bx, bz, w, d, yaw) in self.footprints:
            a = math.radians(yaw)
            dx, dz = x - bx, z - bz
            # into the building's frame (a yaw turns +z towards +x)
            lx = dx * math.cos(a) - dz * math.sin(a)
            lz = dx * math.sin(a) + dz * math.cos(a)
            ox, oz = abs(lx) - w / 2, abs(lz) - d / 2
            outside = math.hypot(max(ox, 0), max(oz, 0))
            best = min(best, outside if (ox > 0 or oz > 0) else max(ox, oz))
        return best

    def barrel(self, x, z):
        """An explosive barrel: a kinematic body with a touch trigger round it and the model as a child."""
        name = self.name("Barrel")
        path = "Hazards/" + name
        model = node("Model", components=[
            {"type": "BoxCollider", "size": [0.86, 1.25, 0.86], "center": [0, 0.625, 0]},
            renderer("cylinder", (0.9, 1.25, 0.9), "#D9362B", center=(0, 0.625, 0)),
        ], children=[
            node("HoopLow", (0, 0.3, 0), components=[renderer("cylinder", (0.94, 0.07, 0.94), "#8E1F18")]),
            node("HoopHigh", (0, 0.95, 0), components=[renderer("cylinder", (0.94, 0.07, 0.94), "#8E1F18")]),
            node("Lid", (0, 1.26, 0), components=[renderer("cylinder", (0.8, 0.03, 0.8), "#B02A21")]),
            node("Label", (0, 0.62, 0.44), components=[renderer("box", (0.42, 0.34, 0.02), "#FFD23F", emission=0.2)]),
            node("Mark", (0, 0.62, 0.455), (0, 0, 45), components=[renderer("box", (0.16, 0.16, 0.01), "#1E1E1E", shadows=False)]),
        ])
        self.hazards.append(node(name, (x, 0, z), (0, self.rng.uniform(0, 360), 0), tag="Interactable", components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "SphereCollider", "isTrigger": True, "radius": 1.0, "center": [0, 0.6, 0]},
            {"type": "AudioSource", "playOnAwake": False},
            {"type": "ExplosiveObject", "range": 6, "delay": 0.1, "force": 10, "upwardsModifier": 2,
             "damage": 300, "clip": "Audio/Explosion", "_ParticleEffect": {"template": "Effects/Explosion"},
             "_BarrelObject": path + "/Model", "_Audio": {"ref": path, "component": "AudioSource"}},
        ], children=[model]))

    def barrel_cluster(self, x, z, count):
        for k in range(count):
            angle = 2 * math.pi * k / count
            self.barrel(x + 1.1 * math.cos(angle), z + 1.1 * math.sin(angle))

    def pole(self, x, z, height=6.5):
        """A wooden pole with a cross-arm; decoration (the vehicle passes it), its top carries the wires."""
        self.ground.append(node(self.name("Pole"), (x, 0, z), components=[renderer("cylinder", (0.22, height, 0.22), "#7A5A3A", center=(0, height / 2, 0))],
                                children=[node("Arm", (0, height - 0.4, 0), components=[renderer("box", (1.4, 0.12, 0.12), "#6B4E32")])]))
        return (x, height - 0.3, z)

    def wire(self, ends, sag=0.6):
        """A lit cable through the ends, hanging a little between each pair: its points are children of the wire
        object and WireRenderer lays the line through them each frame."""
        name = self.name("Wire")
        path = "Hazards/" + name
        points = []
        for (a, b) in zip(ends, ends[1:]):
            for k in range(6):
                t = k / 6
                p = [a[i] + (b[i] - a[i]) * t for i in range(3)]
                p[1] -= sag * 4 * t * (1 - t)
                points.append(p)
        points.append(list(ends[-1]))
        children = [node("P%d" % i, tuple(p)) for i, p in enumerate(points)]
        self.hazards.append(node(name, components=[
            {"type": "LineRenderer", "startWidth": 0.05, "endWidth": 0.05, "startColor": "#2B2B30", "endColor": "#2B2B30", "lit": True},
            {"type": "WireRenderer", "m_lineRenderer": {"ref": path, "component": "LineRenderer"},
             "m_points": [path + "/P%d" % i for i in range(len(points))]},
        ], children=children))

    def electric_box(self, x, z, yaw=0, poles=()):
        """An electricity box: a cabinet whose trigger shocks the vehicle, sparks on top, wires to its poles."""
        name = self.name("ElectricBox")
        # The box's object sits at the cabinet's middle, where its sparks fly from; the cabinet hangs below it.
        self.hazards.append(node(name, (x, 1.0, z), (0, yaw, 0), tag="Interactable", components=[
            {"type": "BoxCollider", "size": [1.3, 1.9, 0.8], "center": [0, -0.05, 0]},
            {"type": "SphereCollider", "isTrigger": True, "radius": 2.0},
            # Only the machine sets a box off here: pieces of buildings that its shock throws would fall back into
            # its trigger and keep it going.
            {"type": "ElectricityBoxObject", "_ParticleEffect": {"template": "Effects/Sparks"},
             "_Range": 5, "_Delay": 0.1, "_ExplosionForce": 10, "_Tags": ["Player"]},
        ], children=[
            node("Cabinet", (0, -1.0, 0), components=[renderer("bevelbox", (1.3, 1.9, 0.8), "#6E8B74", center=(0, 0.95, 0))]),
            node("Door", (0, -0.05, 0.41), components=[renderer("box", (1.1, 1.6, 0.02), "#5E7A64")]),
            node("Sign", (0, 0.35, 0.43), (0, 0, 45), components=[renderer("box", (0.34, 0.34, 0.02), "#FFD23F", emission=0.3)]),
            node("Bolt", (0, 0.35, 0.445), (0, 0, 20), components=[renderer("box", (0.06, 0.26, 0.01), "#1E1E1E", shadows=False)]),
            node("Lamp", (0.45, 0.98, 0), components=[renderer("sphere", (0.16, 0.16, 0.16), "#FF5A3C", emission=0.9, shadows=False)]),
            node("Insulators", (0, 0.95, 0), components=[renderer("cylinder", (0.5, 0.12, 0.3), "#E8E2D0")]),
        ]))
        top = (x, 2.0, z)
        ends = [top] + [self.pole(px, pz) for (px, pz) in poles]
        if len(ends) > 1:
            self.wire(ends)

    def breakable(self, kind, x, z, yaw=0):
        """A prop that swaps its intact model for a broken one: the intact object (with the trigger) and the
        broken one (named after it with "_root", switched off) side by side in a group."""
        group = self.name("Breakable")
        name = "%s_%d" % (kind, self.count)
        path = "Hazards/%s/%s" % (group, name)
        intact, broken, size = BREAKABLES[kind]()
        self.hazards.append(node(group, (x, 0, z), (0, yaw, 0), children=[
            node(name, tag="Interactable", components=[
                {"type": "BoxCollider", "isTrigger": True, "size": [size[0] + 0.3, size[1], size[2] + 0.3], "center": [0, size[1] / 2, 0]},
                {"type": "BreakableObject", "_Solid": path, "_Broken": path + "_root"},
            ], children=intact),
            dict(node(name + "_root", children=broken), active=False),
        ]))

    def free(self, x, z, margin):
        """Whether a hazard fits here: `margin` clear of the buildings, away from the other hazards and props."""
        taken = [(h["transform"]["position"][0], h["transform"]["position"][2]) for h in self.hazards
                 if not h["name"].startswith("Wire")]
        return (self.clearance(x, z) >= margin and all(math.hypot(x - hx, z - hz) > 2.5 for hx, hz in taken)
                and all(math.hypot(x - px, z - pz) > 1.8 for px, pz in self.prop_spots))

    def scatter_props(self, spots):
        kinds = ["Mailbox", "Hydrant", "Sign", "Bin"]
        for k, (x, z) in enumerate(spots):
            if self.free(x, z, 1.0):
                self.breakable(kinds[(k + self.id) % len(kinds)], x, z, self.rng.choice([0, 90, 180, 270]))

    def barrels_by(self, count, margin=(1.3, 3.2)):
        """Barrels in front of the buildings nearest the road, on the side facing it."""
        placed = 0
        for (bx, bz, w, d, yaw) in sorted(self.footprints, key=lambda f: (abs(f[0]) - f[2] / 2, f[1])):
            if placed >= count or abs(bx) < 1:
                continue
            face = abs(bx) - w / 2
            for gap in (margin[0] + 0.5, margin[1]):
                x = math.copysign(face - gap, bx)
                if abs(x) > 4.2 and self.free(x, bz, margin[0]):
                    self.barrel(x, bz)
                    placed += 1
                    break
        return placed

    def box_with_wires(self, x, z, side):
        """An electricity box on the pavement with a line of poles along the road."""
        if not self.free(x, z, 5.5):
            return False
        self.electric_box(x, z, 90 if side < 0 else -90, poles=[(x + side * 0.6, z + 9), (x + side * 0.6, z + 18)])
        return True

    # ---- fixtures hung on the houses' fronts ----

    def hung_fixtures(self, most=4):
        """Signs, awnings and lamps on the fronts of houses facing the road (along +z at x = 0; a house on the
        road's line faces the start). Each hangs itself on its house when the level starts (JointHook on the
        layer "Destructable", within 2 m), so it must have that house and nothing else on the layer within reach;
        it keeps clear of the hazards and their wires."""
        kinds = ["ShopSign", "Awning", "WallLamp"]
        placed = 0
        for (hx, hz, w, h, d, yaw) in sorted(self.houses, key=lambda house: (house[1], house[0])):
            if placed >= most or yaw != 0 or h < 6 or self.fixtures.random() < 0.35:
                continue
            if abs(hx) < 1:
                normal, half, span = (0, -1), d / 2, w
            else:
                normal, half, span = (-math.copysign(1, hx), 0), w / 2, d
            slide = self.fixtures.uniform(-0.25, 0.25) * max(span - 3.2, 0)
            tangent = (-normal[1], normal[0])
            kind = kinds[(placed + self.id) % len(kinds)]
            out = FIXTURES[kind]["out"]
            x = hx + normal[0] * (half + out) + tangent[0] * slide
            z = hz + normal[1] * (half + out) + tangent[1] * slide
            if not self.fixture_fits(x, z, (hx, hz)):
                continue
            self.hung_fixture(kind, x, z, normal)
            placed += 1
        return placed

    def fixture_fits(self, x, z, own):
        """Whether a fixture here hangs on its own house alone and stays clear of hazards, wires and props."""
        others = [f for f in self.footprints if (f[0], f[1]) != own]
        saved, self.footprints = self.footprints, others
        clear = self.clearance(x, z) > 3.0
        self.footprints = saved
        points = []
        for hazard in self.hazards:
            hp = hazard["transform"]["position"]
            points.append((hp[0], hp[2]))
            for child in hazard.get("children", []) if hazard["name"].startswith("Wire") else []:
                cp = child["transform"]["position"]
                points.append((cp[0], cp[2]))
        points += self.prop_spots
        return clear and all(math.hypot(x - px, z - pz) > 3.5 for px, pz in points)

    def hung_fixture(self, kind, x, z, normal):
        """A fixture with a body, kinematic once hooked on, and a reach below it over the pavement: the vehicle
        driving into the reach knocks it down."""
        spec = FIXTURES[kind]
        name = self.name(kind)
        path = "Hooks/" + name
        yaw = math.degrees(math.atan2(normal[0], normal[1]))
        w, hgt, dpt = spec["size"]
        y = spec["height"]
        reach_top = y - hgt / 2 - 0.1
        # From the wall (0.4 m off it) out over the pavement, from knee height up to the fixture.
        reach_depth = 2.4
        reach = node("Reach", (0, 0.4 + (reach_top - 0.4) / 2 - y, -spec["out"] + 0.4 + reach_depth / 2),
                     layer="Ignore Raycast", components=[
                         {"type": "BoxCollider", "isTrigger": True, "size": [w + 0.6, reach_top - 0.4, reach_depth]},
                         {"type": "TriggerObject"}])
        children, hook = spec["make"](self, path)
        hook.update({"type": "JointHook", "_Trigger": {"ref": path + "/Reach", "component": "TriggerObject"},
                     "_Mask": 1 << 8})
        self.hooks.append(node(name, (x, y, z), (0, round(yaw, 3), 0), components=[
            {"type": "Rigidbody", "mass": spec["mass"]},
            {"type": "BoxCollider", "size": list(spec["size"])},
            hook,
        ], children=children + [reach]))

    # ---- camera zones ----

    def watch(self, n):
        """Makes a building or prop one of the things the level's camera zone frames."""
        n["components"].append({"type": "GroupTarget"})
        return n

    def birdseye_zone(self, x, z, sx, sz):
        """A zone over an open space: while the vehicle is inside, the camera looks down on it and the watched
        things. Its trigger is on the layer rays ignore, so that no ground or blade ray ever meets it."""
        name = self.name("CameraZone")
        path = "Zones/" + name
        self.zones.append(node(name, (x, 0, z), components=[
            {"type": "TargetGroupHandler", "m_Trigger": {"ref": path + "/Trigger", "component": "TriggerObject"}},
        ], children=[
            node("Trigger", (0, 3, 0), layer="Ignore Raycast", components=[
                {"type": "BoxCollider", "isTrigger": True, "size": [sx, 6, sz]},
                {"type": "TriggerObject"},
            ]),
        ]))

    # ---- coins ----

    def coin(self, x, z):
        name = self.name("Coin")
        path = "Coins/" + name
        self.coins.append(node(name, (x, 0, z), components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "SphereCollider", "isTrigger": True, "radius": 1.1, "center": [0, 1.2, 0]},
            {"type": "Collectible", "_Type": "Coin", "_CollectibleGO": path + "/Model", "_ParticleSystem": {"ref": path + "/Burst", "component": "ParticleSystem"},
             "_Clip": "Audio/Coin", "_CurveX": [[0, 0, 0, 0], [1, 1, 0, 0]], "_CurveY": [[0, 0, 2, 2], [1, 1, 0, 0]], "_CurveZ": [[0, 0], [1, 1]]},
        ], children=[
            node("Model", (0, 1.5, 0), components=[renderer("cylinder", (1.3, 0.28, 1.3), "#FFC83D", emission=0.25)],
                 children=[node("Face", (0, 0.0, 0), components=[renderer("cylinder", (0.9, 0.32, 0.9), "#FFE08A", emission=0.35, shadows=False)])],
                 rotation=(90, 0, 0)),
            node("Burst", (0, 1.5, 0), components=[{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.5,
                                                   "bursts": [{"time": 0, "count": 24}], "startColor": "#FFD75E", "endColor": "#FFD75E00",
                                                   "startSpeed": [3, 6], "startSize": [0.2, 0.4], "gravity": 0.6}]),
        ]))

    # ---- the template ----

    def template(self):
        children = [node("Ground", children=self.ground), node("Props", components=[{"type": "DebrisCleaner"}], children=self.props)]
        buildings = [b for b, _ in self.buildings if b is not None]
        children.append(node("Buildings", children=buildings + self.structures))
        children.append(node("Coins", children=self.coins))
        children.append(node("Hazards", children=self.hazards))
        if self.hooks:
            # What has fallen is cleared away with the debris when the city builder opens.
            children.append(node("Hooks", components=[{"type": "DebrisCleaner"}], children=self.hooks))
        if self.zones:
            children.append(node("Zones", children=self.zones))
        if self.people:
            children.append(node("People", children=self.people))
        refs = []
        for n, kind in self.buildings:
            if n is None:
                refs.append({"ref": "Buildings/" + kind, "component": "ConnectedClusterBuildingController"})
            else:
                refs.append({"ref": "Buildings/" + n["name"], "component": kind})
        coins = [{"ref": "Coins/" + c["name"], "component": "Collectible"} for c in self.coins]
        components = [{"type": "Environment", "_buildings": refs, "_coins": coins, "_TypeToLookFor": "Coin"}]
        if self.bounds:
            x0, z0, x1, z1 = self.bounds
            components.append({"type": "PlayArea", "_min": [x0, z0], "_max": [x1, z1], "_softMargin": EDGE_SOFT_MARGIN})
            components.append(camera_framing(x1 - x0))
        return {"name": "Environment_%d" % self.id, "components": components, "children": children}


# ---- breakable props: the intact parts, the broken pieces lying about and the size ----

def piece(name, position, rotation, size, color, mesh="box"):
    """A piece of a broken prop where it fell: drawn only, so that a street of broken props costs the physics
    nothing (the machine rolls over them)."""
    return node(name, position, rotation, components=[renderer(mesh, size, color)])


def mailbox():
    blue = "#2F6FD0"
    intact = [node("Post", components=[renderer("box", (0.12, 0.9, 0.12), "#4A4F57", center=(0, 0.45, 0))]),
              node("Box", (0, 1.15, 0), components=[renderer("bevelbox", (0.5, 0.5, 0.7), blue)]),
              node("Slot", (0, 1.25, 0.36), components=[renderer("box", (0.3, 0.05, 0.02), "#1E1E1E", shadows=False)])]
    broken = [piece("Box", (0.3, 0.25, 0.2), (90, 20, 0), (0.5, 0.5, 0.7), blue, "bevelbox"),
              piece("Post", (-0.2, 0.06, -0.1), (0, 30, 90), (0.12, 0.9, 0.12), "#4A4F57"),
              piece("Lid", (0.6, 0.03, -0.4), (0, 50, 0), (0.5, 0.06, 0.4), blue)]
    return intact, broken, (0.6, 1.45, 0.8)


def hydrant():
    red = "#E0413A"
    intact = [node("Body", components=[renderer("cylinder", (0.36, 0.8, 0.36), red, center=(0, 0.4, 0))]),
              node("Cap", (0, 0.86, 0), components=[renderer("sphere", (0.38, 0.26, 0.38), red)]),
              node("Nozzles", (0, 0.55, 0), components=[renderer("cylinder", (0.62, 0.14, 0.14), "#C9C2B6")], rotation=(0, 0, 90))]
    broken = [piece("Body", (0.45, 0.18, 0.1), (90, 0, 30), (0.36, 0.6, 0.36), red, "cylinder"),
              piece("Cap", (-0.35, 0.13, 0.3), (30, 10, 50), (0.38, 0.26, 0.38), red, "sphere"),
              piece("Stub", (0, 0.1, 0), (0, 0, 0), (0.36, 0.2, 0.36), red, "cylinder")]
    return intact, broken, (0.5, 1.0, 0.5)


def sign():
    intact = [node("Post", components=[renderer("cylinder", (0.1, 2.4, 0.1), "#8A939E", center=(0, 1.2, 0))]),
              node("Plate", (0, 2.3, 0.06), (0, 0, 45), components=[renderer("box", (0.6, 0.6, 0.04), "#F2F2F2")]),
              node("Border", (0, 2.3, 0.08), (0, 0, 45), components=[renderer("box", (0.5, 0.5, 0.02), "#E63946", shadows=False)])]
    broken = [piece("Post", (1.2, 0.05, 0), (0, 10, 90), (0.1, 2.4, 0.1), "#8A939E", "cylinder"),
              piece("Plate", (2.5, 0.03, 0.3), (90, 30, 0), (0.6, 0.6, 0.04), "#E63946")]
    return intact, broken, (0.6, 2.7, 0.3)


def trash_bin():
    green = "#3E8E5B"
    intact = [node("Bin", components=[renderer("cylinder", (0.6, 0.95, 0.6), green, center=(0, 0.48, 0))]),
              node("Lid", (0, 0.98, 0), components=[renderer("cylinder", (0.66, 0.08, 0.66), "#2E6B44")])]
    broken = [piece("Bin", (0.1, 0.3, 0.2), (90, 40, 0), (0.6, 0.95, 0.6), green, "cylinder"),
              piece("Lid", (-0.7, 0.05, 0.4), (8, 0, 6), (0.66, 0.08, 0.66), "#2E6B44", "cylinder"),
              piece("Rubbish", (0.8, 0.11, -0.3), (0, 25, 0), (0.3, 0.22, 0.25), "#D8D2C0")]
    return intact, broken, (0.7, 1.05, 0.7)


BREAKABLES = {"Mailbox": mailbox, "Hydrant": hydrant, "Sign": sign, "Bin": trash_bin}


# ---- fixtures hung on the houses: the parts they draw and their hook's objects ----
# In the fixture's frame +z points out of the wall; "out" is how far its middle stands off the wall, which keeps its
# body 0.2 m or more clear of the wall: touching, it would keep its house awake.

SIGN_COLOURS = ["#E63946", "#277DA1", "#F9C74F", "#43AA8B", "#F3722C"]


def shop_sign(lv, path):
    """A board on a bracket, standing out from the wall."""
    colour = lv.fixtures.choice(SIGN_COLOURS)
    parts = [node("Board", components=[renderer("bevelbox", (0.1, 0.75, 1.1), colour)]),
             node("Face", (0, 0, 0), components=[renderer("box", (0.12, 0.45, 0.8), "#F4F1E8", shadows=False)]),
             node("Bracket", (0, 0.48, -0.12), components=[renderer("box", (0.06, 0.06, 1.5), "#3A3F47")])]
    return parts, {}


def awning(lv, path):
    """A striped canopy over a shop front."""
    colour = lv.fixtures.choice(SIGN_COLOURS)
    # Drawn back to the wall; the body stands clear of it, so that the two never touch and the house can sleep.
    parts = [node("Canopy", (0, 0, -0.15), components=[renderer("wedge", (3.0, 0.45, 1.6), colour, texture="stripes")])]
    return parts, {}


def wall_lamp(lv, path):
    """A lamp on an arm: lit while it hangs, dark once it has fallen."""
    parts = [node("Arm", (0, 0.25, -0.25), components=[renderer("box", (0.06, 0.06, 0.6), "#3A3F47")]),
             node("Shade", (0, 0.12, 0), components=[renderer("cone", (0.42, 0.24, 0.42), "#3A3F47")]),
             node("Lit", (0, -0.08, 0), components=[renderer("sphere", (0.26, 0.26, 0.26), "#FFF4C2", emission=0.9, shadows=False)]),
             dict(node("Dark", (0, -0.08, 0), components=[renderer("sphere", (0.26, 0.26, 0.26), "#8A8478")]), active=False)]
    return parts, {"ObjectsToDisable": [path + "/Lit"], "ObjectsToEnable": [path + "/Dark"]}


FIXTURES = {
    "ShopSign": {"make": shop_sign, "size": (0.12, 0.75, 1.1), "out": 0.8, "height": 3.5, "mass": 15},
    "Awning": {"make": awning, "size": (3.0, 0.45, 1.3), "out": 0.85, "height": 2.9, "mass": 25},
    "WallLamp": {"make": wall_lamp, "size": (0.42, 0.5, 0.42), "out": 0.5, "height": 3.2, "mass": 6},
}


# ---- plans ----

def street(lv, length, spacing, sizes, start=14, both_sides=True, trees=True):
    """A main street along +z with houses on its sides."""
    lv.road(0, length / 2, 9, length + 10)
    for side in (-1, 1):
        lv.pavement(side * 6.2, length / 2, 3.4, length + 10)
    z = start
    while z < length:
        for side in ((-1, 1) if both_sides else (1,)):
            w = lv.rng.uniform(*sizes[0]); h = lv.rng.choice(sizes[1]); d = lv.rng.uniform(*sizes[2])
            lv.house(side * (8.5 + w / 2), z, w, h, d)
        if trees:
            lv.tree(-6.4, z + spacing / 2)
            lv.lamp(6.4, z + spacing / 2)
        # Cars stay clear of the street's end, where the tipping structures stand.
        if lv.decor.random() < 0.45 and z + spacing / 2 + 2.5 < length - 8:
            lv.parked_car(lv.decor.choice((-3.4, 3.4)), z + spacing / 2 + 2.5)
        z += spacing


def level_plan(lv):
    i = lv.id
    r = lv.rng
    # Early levels: a short lane with a few small houses straight ahead and beside the road.
    if i <= 3:
        lv.road(0, 20, 8, 46)
        for side in (-1, 1):
            lv.pavement(side * 5.5, 20, 3, 46)
            for k in range(4):
                lv.lamp(side * 5.2, 6 + k * 11)
        lv.square(0, 44, 24, 8, "#E9DCC3")
        for n in range(2 + i):
            side = -1 if n % 2 else 1
            lv.house(side * (7 + n % 3), 14 + n * 7, 6, 6 + 3 * (n % 2), 6)
        lv.house(0, 32 + 2 * i, 7, 6, 6)
        for k in range(5):
            lv.tree(-16 + k * 8, 50)
            lv.tree(-15, 6 + k * 9)
        if i >= 2:
            lv.fence(-4.8, 10, 8)
            lv.parked_car(3.0, 24 + 2 * i)
        if i == 3:
            lv.coin(0, 12)
            lv.coin(0, 20)
        return
    if i in (4, 9, 14):
        # A square: a paved plaza with a kiosk, benches and buildings round it.
        lv.road(0, 8, 9, 20)
        lv.square(0, 30, 30, 26)
        lv.watch(lv.kiosk(-4, 28))
        lv.watch(lv.kiosk(5, 33, 30))
        for b in range(4):
            lv.watch(lv.bench(-9 + b * 6, 20))
        n = 3 + i // 4
        for k in range(n):
            angle = math.pi * (k + 0.5) / n
            x = -math.cos(angle) * 19
            z = 30 + math.sin(angle) * 15
            if k % 3 == 1 and i >= 9:
                lv.block(x, z, 2, 2, 2 + i // 7, yaw=math.degrees(-angle) + 90)
            else:
                lv.house(x, z, r.uniform(6, 8), r.choice([6, 9, 12]), r.uniform(6, 8), yaw=math.degrees(-angle) + 90)
        if i >= 9:
            lv.falling_structure("Chimney", 9, 40, 200)
        for c in range(i // 3):
            lv.coin(-6 + c * 4, 24 + (c % 2) * 6)
        lv.birdseye_zone(0, 30, 24, 20)
        return
    if i in (5, 10, 15, 20):
        # A market street: stalls and crates along a lane, low blocks behind, towers at the end.
        length = 40 + i * 2
        lv.road(0, length / 2, 7, length + 10)
        for k in range(3 + i // 3):
            z = 10 + k * (length - 10) / (3 + i // 3)
            lv.stall(-4.6, z, 90)
            lv.stall(4.6, z + 2, -90)
            lv.crate(-5.6, z + 1.5)
        for k in range(2 + i // 5):
            z = 14 + k * 12
            lv.block(-10.5, z, 2, 2, 2 + (k % 2))
            lv.house(11, z, r.uniform(5, 6.5), r.choice([6, 9, 12]), r.uniform(6, 8))
        for k in range(1 + i // 10):
            lv.tower(-6 + k * 12, length + 4, 7, 18 + 3 * k, 7)
        if i >= 10:
            lv.falling_structure("WaterTower", 0, length - 6, 0)
        for c in range(2 + i // 5):
            lv.coin(0, 12 + c * 9)
        return
    if i in (6, 11, 16):
        # A riverside: a quay with houses along a river, a little bridge, trees.
        length = 50 + i * 2
        lv.river(16, length / 2, 10, length + 20)
        lv.road(0, length / 2, 9, length + 10)
        lv.pavement(6.5, length / 2, 4, length + 10)
        lv.fence(8.8, length / 2, length - 8)
        z = 12
        while z < length:
            lv.house(-10, z, r.uniform(6, 8), r.choice([9, 12, 15]), r.uniform(6, 8))
            if i >= 11 and int(z) % 3 == 0:
                lv.block(-20, z + 3, 2, 2, 2)
            lv.tree(5.8, z + 4)
            z += 10
        lv.ground.append(node(lv.name("Bridge"), (16, 0.5, length / 2), components=[renderer("bevelbox", (12, 0.6, 5), "#C9B896")]))
        if i >= 11:
            lv.falling_structure("WaterTower", -4, length + 2, 180)
        for c in range(i // 4):
            lv.coin(-2 + (c % 2) * 4, 16 + c * 8)
        return
    if i in (7, 12, 17):
        # Towers: tall buildings round a crossing, low blocks between them.
        lv.road(0, 30, 9, 70)
        lv.road(0, 30, 9, 60, along_z=False)
        for k, (x, z) in enumerate([(-12, 16), (12, 18), (-12, 44), (12, 44), (0, 60)][: 3 + i // 6]):
            lv.watch(lv.tower(x, z, 8, 18 + 3 * (k % 3) + i // 2, 8))
        for k in range(1 + i // 6):
            lv.block(-26 + k * 14, 30 + (k % 2) * 12 - 6, 2, 2, 2 + k % 2)
        for k in range(2):
            lv.kiosk(-5.5, 8 + k * 40)
            lv.bench(5.5, 12 + k * 30, 90)
        if i >= 12:
            lv.falling_structure("Chimney", 22, 52, 250)
        for c in range(i // 4):
            lv.coin((-1) ** c * 2, 10 + c * 7)
        lv.birdseye_zone(0, 30, 14, 20)
        return
    # Streets: houses on both sides, a block here and there, props on the pavements.
    length = 40 + i * 3
    street(lv, length, 10, ((6, 8), [6, 9, 12, 12 + i // 2], (6, 8)))
    for k in range(i // 4):
        lv.block(-22, 14 + k * 14, 2, 3, 2 + k % 2)
        lv.block(22, 20 + k * 14, 2, 2, 3)
    for k in range(3):
        lv.bench(-6.5, 18 + k * 12, 90)
        lv.crate(6.5, 16 + k * 13)
    if i >= 8:
        lv.falling_structure("WaterTower", -4, length + 6, 180)
    if i >= 13:
        lv.falling_structure("Chimney", 12, length + 10, 230)
    for c in range(i // 4):
        lv.coin((-1) ** c * 2, 12 + c * 8)


# ---- the town's edge ----

EDGE_MARGIN = 12       # m of open street between the outermost building and the edge
EDGE_BEHIND_START = 9  # m behind the vehicle's start (it starts at the origin facing +z)
EDGE_SOFT_MARGIN = 3   # m inside the edge where the push back begins
HEDGE = "#3F8F4A"
OUTER_GRASS = "#74AE55"
INNER_GRASS = "#9ACF6C"
EDGE_TREE_SPACING = 7


def town_bounds(lv):
    """The rectangle the vehicle keeps to: every building with a margin, and the start with room behind it."""
    reach = [(x, z, math.hypot(w, d) / 2) for x, z, w, d, _ in lv.footprints]  # any yaw stays within this
    xs0 = [x - r for x, _, r in reach] + [-EDGE_MARGIN]
    xs1 = [x + r for x, _, r in reach] + [EDGE_MARGIN]
    zs0 = [z - r for _, z, r in reach] + [-EDGE_BEHIND_START]
    zs1 = [z + r for _, z, r in reach] + [EDGE_MARGIN]
    return (math.floor(min(xs0) - EDGE_MARGIN), math.floor(min(min(zs0) - EDGE_MARGIN, -EDGE_BEHIND_START)),
            math.ceil(max(xs1) + EDGE_MARGIN), math.ceil(max(zs1) + EDGE_MARGIN))


def town_edge(lv):
    """A kerb round the town, a hedge behind it and a row of trees beyond: the edge is seen from afar, and the
    play area keeps the vehicle inside it. The trees are all of one size, so they draw as one instanced batch."""
    lv.bounds = town_bounds(lv)
    x0, z0, x1, z1 = lv.bounds
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    # Darker meadow beyond the edge, a lighter lawn inside it: the town reads as a place with an end.
    lv.ground.append(node(lv.name("Meadow"), (cx, 0.005, cz), components=[
        renderer("box", (w + 70, 0.01, d + 70), OUTER_GRASS, shadows=False)]))
    lv.ground.append(node(lv.name("Lawn"), (cx, 0.02, cz), components=[
        renderer("box", (w, 0.02, d), INNER_GRASS, shadows=False)]))
    for (px, pz, sx, sz) in [(cx, z0, w + 1.2, 0.6), (cx, z1, w + 1.2, 0.6), (x0, cz, 0.6, d + 1.2), (x1, cz, 0.6, d + 1.2)]:
        lv.ground.append(node(lv.name("Kerb"), (px, 0.15, pz), components=[renderer("box", (sx, 0.3, sz), KERB, shadows=False)]))
        hx = px + (1.8 if px == x1 and sx < 1 else -1.8 if px == x0 and sx < 1 else 0)
        hz = pz + (1.8 if pz == z1 and sz < 1 else -1.8 if pz == z0 and sz < 1 else 0)
        lv.ground.append(node(lv.name("Hedge"), (hx, 0.6, hz), components=[
            renderer("bevelbox", (sx + (3.6 if sx > 1 else 1.4), 1.2, sz + (3.6 if sz > 1 else 1.4)), HEDGE)]))
    for k in range(int(w // EDGE_TREE_SPACING) + 1):
        x = x0 + k * EDGE_TREE_SPACING
        edge_tree(lv, x, z0 - 5)
        edge_tree(lv, x, z1 + 5)
    for k in range(int(d // EDGE_TREE_SPACING) + 1):
        z = z0 + k * EDGE_TREE_SPACING
        edge_tree(lv, x0 - 5, z)
        edge_tree(lv, x1 + 5, z)


# ---- the play camera's framing ----

CHASE_OFFSET = (0, 16.5, -15)  # the chase camera's own offset (assets/Cameras/CrushwellCameras.json)
CHASE_LOOK_AHEAD = 9
FRAMING_NARROW = 50            # m: a town this wide or narrower keeps the camera's own framing up close
FRAMING_WIDE = 80              # m: from this width on the framing is the widest
FRAMING_PULL_BACK = 1.45       # how much further the camera sits while no building stands near
FRAMING_PULL_FROM = 14         # m to the nearest standing building where the pull back begins
FRAMING_PULL_TO = 32           # m where it is whole


def camera_framing(width):
    """The chase camera for a town this wide: the portrait frame is narrow, so in the wider towns it sits a
    little higher and further back, and it pulls back while the nearest building still standing is far off, so
    that the machine and what is left stay in view together."""
    grow = min(max((width - FRAMING_NARROW) / (FRAMING_WIDE - FRAMING_NARROW), 0.0), 1.0)
    near = (0, round(CHASE_OFFSET[1] + 3.5 * grow, 2), round(CHASE_OFFSET[2] - 3.0 * grow, 2))
    far = (0, round(near[1] * FRAMING_PULL_BACK, 2), round(near[2] * FRAMING_PULL_BACK, 2))
    return {"type": "LevelFraming", "_followOffset": list(near), "_pullBackOffset": list(far),
            "_pullBackFrom": FRAMING_PULL_FROM, "_pullBackTo": FRAMING_PULL_TO,
            "_lookAhead": round(CHASE_LOOK_AHEAD + 3 * grow, 2)}


def edge_tree(lv, x, z):
    lv.ground.append(node(lv.name("EdgeTree"), (x, 0, z), components=[renderer("cylinder", (0.4, 1.6, 0.4), "#8A5A3C", center=(0, 0.8, 0))],
                          children=[node("Crown", (0, 2.9, 0), components=[renderer("sphere", (2.8, 3.2, 2.8), "#4FA356")])]))


def hazard_plan(lv):
    """Something to set off on most levels: barrels by the buildings, an electricity box with its wires where
    there is room for its shock, breakable props on the pavements."""
    i = lv.id
    if i <= 3:
        lv.scatter_props([(4.7, 9), (-4.7, 17), (4.7, 25), (-4.7, 31)][: 2 + i // 2])
        if i >= 2 and lv.free(7.6, 8.9, 1.3):
            lv.barrel(7.6, 8.9)  # before the first house's front
        return
    if i in (4, 9, 14):
        lv.scatter_props([(-7, 12), (7, 14), (-12, 22), (12, 22), (0, 18)])
        lv.barrels_by(1)
        if i >= 9:
            lv.box_with_wires(7.5, 6, 1)
        return
    if i in (5, 10, 15, 20):
        lv.scatter_props([(2.2, 6), (-2.2, 30), (2.2, 44)])
        lv.barrels_by(2)
        if i >= 10:
            lv.box_with_wires(-5.5, 3, -1)
        return
    if i in (6, 11, 16):
        lv.scatter_props([(5.2, 10), (5.2, 24), (5.2, 38), (-4.8, 18)])
        lv.barrels_by(1 + i // 8)
        lv.box_with_wires(5.5, 3, 1)
        return
    if i in (7, 12, 17):
        if i == 7:
            # The barrel level: a cluster at the foot of the first tower, within its range.
            lv.barrel_cluster(-5.7, 16, 4)
        else:
            lv.barrels_by(1)
            lv.box_with_wires(6, 3, 1)
        lv.scatter_props([(5.3, 24), (-5.3, 36), (5.3, 50)])
        return
    lv.scatter_props([(-6.4, 24), (6.4, 28), (-6.4, 40), (6.4, 46)])
    lv.barrels_by(2)
    lv.box_with_wires(6.2, 3, 1)


def effect_templates():
    """The explosion (flash, fireball, smoke, thrown debris, embers) and the shock's sparks with their arcs."""
    def system(name, position=(0, 0, 0), rotation=None, children=None, **fields):
        return node(name, position, rotation, components=[dict({"type": "ParticleSystem", "playOnAwake": False}, **fields)],
                    children=children)

    explosion = system(
        "Explosion", duration=0.3, startLifetime=[0.3, 0.6], startSpeed=[3, 7], startSize=[1.2, 2.4],
        startColor="#FF9A3CA6", endColor="#C0301000", sizeOverLifetime=[0.8, 2.2], gravity=-0.15, drag=2.8,
        bursts=[{"time": 0, "count": 26}], shape="Sphere", shapeRadius=0.6, blend="Additive", maxParticles=40,
        children=[
            system("Flash", (0, 0.8, 0), duration=0.1, startLifetime=[0.12, 0.2], startSpeed=[0, 0], startSize=[6, 7],
                   startColor="#FFF1C8E6", endColor="#FFC46A00", sizeOverLifetime=[0.6, 1.3], bursts=[{"time": 0, "count": 2}],
                   shape="Point", blend="Additive", maxParticles=2),
            system("Core", (0, 0.7, 0), duration=0.2, startLifetime=[0.5, 0.9], startSpeed=[1.5, 4], startSize=[1.2, 2.2],
                   startColor="#FFB347F2", endColor="#4A2A1E00", sizeOverLifetime=[0.7, 2.0], gravity=-0.2, drag=2.0,
                   bursts=[{"time": 0, "count": 18}], shape="Sphere", shapeRadius=0.5, maxParticles=24),
            system("Smoke", (0, 0.6, 0), (-90, 0, 0), duration=0.5, startDelay=0.08, startLifetime=[1.8, 3.4], startSpeed=[1.5, 4.5],
                   startSize=[1.6, 3.0], startColor="#4A4440D9", endColor="#8C857D00", sizeOverLifetime=[0.8, 3.2],
                   gravity=-0.06, drag=1.2, bursts=[{"time": 0, "count": 36}], rateOverTime=24, shape="Hemisphere",
                   shapeRadius=1.0, maxParticles=80),
            system("Debris", (0, 0.5, 0), (-90, 0, 0), duration=0.1, startLifetime=[1.2, 2.0], startSpeed=[7, 15],
                   startSize=[0.14, 0.34], startColor="#2B2522FF", endColor="#3A302AB0", gravity=1.0, drag=0.2,
                   bursts=[{"time": 0, "count": 34}], shape="Cone", shapeAngle=55, shapeRadius=0.4, maxParticles=40),
            system("Embers", (0, 0.6, 0), (-90, 0, 0), duration=0.2, startLifetime=[0.6, 1.4], startSpeed=[5, 12],
                   startSize=[0.08, 0.18], startColor="#FFB347FF", endColor="#FF5A1E00", gravity=0.5, drag=0.5,
                   bursts=[{"time": 0, "count": 40}], shape="Cone", shapeAngle=65, blend="Additive", maxParticles=50),
        ])
    arcs = []
    for k in range(3):
        arcs.append(node("Arc%d" % (k + 1), components=[
            {"type": "LineRenderer", "startWidth": 0.2, "endWidth": 0.07, "startColor": "#F2FAFFFF", "endColor": "#6FC3FFE6"},
            {"type": "ElectricArc", "_Line": {"ref": "Arc%d" % (k + 1), "component": "LineRenderer"}, "_Reach": 2.4,
             "_Lifetime": 0.7 + 0.15 * k, "_Flicker": 0.05 + 0.01 * k},
        ]))
    sparks = system(
        "Sparks", duration=0.5, startLifetime=[0.2, 0.55], startSpeed=[3, 9], startSize=[0.06, 0.16],
        startColor="#EAF7FFFF", endColor="#4AA8FF00", sizeOverLifetime=[1, 0.3], gravity=1.1,
        bursts=[{"time": 0, "count": 50}, {"time": 0.25, "count": 30}], shape="Sphere", shapeRadius=0.3,
        blend="Additive", maxParticles=100,
        children=[system("Glow", duration=0.1, startLifetime=[0.2, 0.3], startSpeed=[0, 0], startSize=[2.6, 3.2],
                         startColor="#9FD6FFCC", endColor="#4AA8FF00", bursts=[{"time": 0, "count": 2}], shape="Point",
                         blend="Additive", maxParticles=2)] + arcs)
    return {"Explosion": explosion, "Sparks": sparks}


PREVIEW_LEVEL = 12  # a barrel at the foot of a tower and an electricity box near the start


def preview_scene(name, camera, look_at, explode_after, shock_after):
    """A preview of the hazards' effects in a level of the game (its template), seen from a fixed camera, with a
    machine parked by the electricity box; HazardPreview sets off the level's barrel by the tower and the box
    on a timetable. `--scene PreviewExplosion --max-seconds 0.75 --screenshot out.png` shows the blast."""
    level = Level(PREVIEW_LEVEL)
    level_plan(level)
    hazard_plan(level)
    barrel = [h for h in level.hazards if h["name"].startswith("Barrel")][-1]
    box = next(h for h in level.hazards if h["name"].startswith("ElectricBox"))
    dx, dy, dz = [look_at[i] - camera[i] for i in range(3)]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    objects = [
        {"name": "Sky", "components": [{"type": "RenderSettings", "skyTopColor": "#4F95E8", "skyHorizonColor": "#F4E6C8",
                                        "groundColor": "#9C8C70", "ambientSkyColor": "#A8C4E8", "ambientIntensity": 0.62,
                                        "fogColor": "#EDE3CC", "fogStart": 50, "fogEnd": 200, "sunGlow": 0.45}]},
        {"name": "Sun", "transform": {"position": [0, 20, 0], "rotation": [48, 35, 0]},
         "components": [{"type": "Light", "color": "#FFF1D6", "intensity": 1.05, "shadowStrength": 0.8, "shadowDistance": 80}]},
        {"name": "Ground", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5, 30]},
         "components": [{"type": "BoxCollider", "size": [300, 1, 300]}],
         "children": [{"name": "Grass", "transform": {"position": [0, 0.5, 0]},
                       "components": [renderer("plane", (300, 1, 300), GRASS)]}]},
        {"name": "Camera", "tag": "MainCamera",
         "transform": {"position": list(camera), "rotation": [round(pitch, 2), round(yaw, 2), 0]},
         "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 300, "clearFlags": "Sky"},
                        {"type": "AudioListener"}]},
        {"template": "Environments/%d" % PREVIEW_LEVEL, "name": "Street"},
        {"template": "Vehicles/0", "name": "Vehicle", "transform": {"position": [3.0, 0.05, 2.6], "rotation": [0, 15, 0]}},
        {"name": "Preview", "components": [{
            "type": "HazardPreview", "_Barrel": {"ref": "Street/Hazards/" + barrel["name"], "component": "ExplosiveObject"},
            "_Box": {"ref": "Street/Hazards/" + box["name"], "component": "ElectricityBoxObject"},
            "_ExplodeAfter": explode_after, "_ShockAfter": shock_after}]},
    ]
    return {"name": name, "objects": objects}


def preview_people_scene():
    """People round the barrel at the foot of the preview level's tower, one of them on a bench: the blast throws
    the sitter off and brings the tower's front down on the others. `--scene PreviewPeople --max-seconds 3
    --screenshot out.png` shows them."""
    scene = preview_scene("PreviewPeople", (3.0, 4.2, 5.0), (-5.5, 1.2, 15.5), 2.0, 600)
    crowd = [{"template": people.STANDING, "name": "Person_%d" % k,
              "transform": {"position": list(at), "rotation": [0, yaw, 0]}}
             for k, (at, yaw) in enumerate([((-4.4, 0, 13.6), 150), ((-3.6, 0, 17.4), 200), ((-2.4, 0, 15.2), 240),
                                            ((-5.2, 0, 19.6), 170), ((-1.6, 0, 12.0), 210)])]
    crowd.append(people._bench_with_sitter(None, 9, -3.2, 11.0, 215))
    scene["objects"].append({"name": "People", "children": crowd})
    return scene


def write_json(path, value, check, differs):
    text = json.dumps(value, separators=(",", ":")) + "\n"
    if check:
        old = open(path).read() if os.path.exists(path) else ""
        if old != text:
            differs.append(path)
    else:
        with open(path, "w") as f:
            f.write(text)


def write_levels(check=False):
    os.makedirs(OUT, exist_ok=True)
    differs = []
    for level_id in range(1, LEVEL_COUNT + 1):
        lv = Level(level_id)
        level_plan(lv)
        hazard_plan(lv)
        lv.hung_fixtures()
        town_edge(lv)
        lv.people = people.place(lv, LEVEL_COUNT, lv.clearance, lambda x, z: lv.free(x, z, -1e9), lv.bounds)
        write_json(os.path.join(OUT, "%d.json" % level_id), lv.template(), check, differs)
        kinds = [h["name"].split("_")[0] for h in lv.hazards]
        print("level %2d: %2d buildings, %2d props, %d coins, %d barrels, %d boxes, %d breakables, %d hung" % (
            level_id, len(lv.buildings), len(lv.props), len(lv.coins), kinds.count("Barrel"),
            kinds.count("ElectricBox"), kinds.count("Breakable"), len(lv.hooks)) + ", %d people, bounds %s" % (
                len(lv.people), lv.bounds))
    scenes = os.path.join(ROOT, "assets", "Scenes")
    write_json(os.path.join(scenes, "PreviewExplosion.json"),
               preview_scene("PreviewExplosion", (0.5, 5.0, 4.0), (-6.2, 2.0, 16.0), 0.5, 60), check, differs)
    write_json(os.path.join(scenes, "PreviewShock.json"),
               preview_scene("PreviewShock", (-2.0, 5.0, -9.0), (2.0, 1.0, 3.0), 60, 0.5), check, differs)
    write_json(os.path.join(scenes, "PreviewPeople.json"), preview_people_scene(), check, differs)
    os.makedirs(EFFECTS, exist_ok=True)
    for name, template in effect_templates().items():
        write_json(os.path.join(EFFECTS, name + ".json"), template, check, differs)
    for path, value in people.assets().items():
        full = os.path.join(ROOT, "assets", path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        write_json(full, value, check, differs)
    if differs:
        print("not as generated: " + ", ".join(differs), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(write_levels("--check" in sys.argv))
