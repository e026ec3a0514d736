#!/usr/bin/env python3
"""Writes the city builder's models and its catalogue.

    python3 tools/make_city.py            # writes them all
    python3 tools/make_city.py --check    # fails when a committed file differs from what this writes

For every building of the catalogue (Building_1 to Building_11) and each of its three variations:
  assets/CityBuilder/<Key>_Normal.json       the finished building on its plot (3D, procedural meshes)
  assets/CityBuilder/<Key>_CardObject.json   its picture on a card (UI images, a front view of the same masses)
and for every building:
  assets/CityBuilder/<Building>_Damaged.json the ruin a plot shows in the city view until it is bought.
And the city builder's templates: CityBuilder/Plot.json (a plot), CityBuilder/BuildingCard.json (a card),
CityBuilder/CityBuilder.json (the manager, both modes, the placement lot and the city view's scenery, placed in
the demolition mode's scene) and CBViewController.json (the card screen).
Also assets/Assets/BuildingsDatabase.json: the cost rows in force and the eleven sets the catalogue's reset
makes from them (the game recomputes the sets from the cost rows when the asset loads, so the two cannot drift).

A model stands on the plot's pad: its origin is the middle of the pad's top, its front faces -z (the side the
cameras look from) and it keeps within 10 x 10 m. Every model is a list of masses (blocks with roofs and
details), so that the 3D model and the card's picture are drawn from the same description.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "assets", "CityBuilder")
CATALOGUE = os.path.join(ROOT, "assets", "Assets", "BuildingsDatabase.json")
META = os.path.join(ROOT, "assets", "Files", "metaData")

BUILDINGS = 11
VARIATIONS = 3
SLOT_STEP = 150

GLASS = "#8FC9EC"
GLASS_DARK = "#4F7FA8"
DOOR = "#8A5A3C"
TRIM = "#FFF7EA"
ROOF_RED = "#D9534F"
ROOF_GREY = "#7A828C"
ROOF_BROWN = "#9C6B4E"
GREEN = "#5DB85C"
GREEN_DARK = "#3E9A4A"
TRUNK = "#8A5A3C"
CONCRETE = "#B9B2A6"
RUBBLE = "#9D968B"
STEEL = "#8A939E"
ORANGE = "#F28C28"


def r3(values):
    return [round(v, 3) for v in values]


def renderer(mesh, size, color, emission=0.0, texture=None, shadows=True, texture_scale=None):
    material = {"color": color}
    if emission:
        material["emission"] = emission
    if texture:
        material["texture"] = texture
    if texture_scale:
        material["textureScale"] = list(texture_scale)
    r = {"type": "MeshRenderer", "mesh": mesh, "size": r3(size), "material": material}
    if not shadows:
        r["castShadows"] = False
    return r


class Model:
    """A 3D model as named parts, and the same masses as front-view shapes for the card."""

    def __init__(self, name):
        self.name = name
        self.parts = []
        self.shapes = []  # (depth, order, shape) drawn back to front
        self.count = 0

    def part(self, stem, mesh, size, position, color, rotation=None, **look):
        self.count += 1
        node = {"name": "%s_%d" % (stem, self.count), "transform": {"position": r3(position)}}
        if rotation:
            node["transform"]["rotation"] = r3(rotation)
        node["components"] = [renderer(mesh, size, color, **look)]
        self.parts.append(node)

    def shape(self, z, kind, x0, y0, x1, y1, color, **extra):
        self.shapes.append((z, len(self.shapes), dict(kind=kind, x0=x0, y0=y0, x1=x1, y1=y1, color=color, **extra)))

    # ---- masses ----

    def block(self, x, z, w, d, h, color, y=0.0, windows=True):
        """A body; with windows it is the window-banded building mesh, otherwise a plain box."""
        mesh = "building" if windows else "box"
        self.part("Block", mesh, (w, h, d), (x, y + h / 2, z), color)
        self.shape(z - d / 2, "rect", x - w / 2, y, x + w / 2, y + h, color, radius=0.12)
        if windows:
            self.windows(x, z - d / 2, w, y, h)

    def windows(self, x, front, w, y, h):
        storeys = max(1, int(round(h / 3.0)))
        storey = h / storeys
        columns = max(1, int(w / 2.4))
        cell = w / columns
        for floor in range(storeys):
            for column in range(columns):
                cx = x - w / 2 + cell * (column + 0.5)
                bottom = y + storey * floor + storey * 0.38
                self.shape(front - 0.01, "rect", cx - cell * 0.28, bottom, cx + cell * 0.28, bottom + storey * 0.42,
                           GLASS if (floor + column) % 3 else "#BFE3F7", radius=0.06)

    def gable(self, x, z, w, d, h, color, y):
        """A pitched roof over a w x d body whose top is at y; the ridge runs along x."""
        self.part("Roof", "wedge", (w + 0.4, h, d / 2 + 0.2), (x, y + h / 2, z - d / 4 - 0.1), color)
        self.part("Roof", "wedge", (w + 0.4, h, d / 2 + 0.2), (x, y + h / 2, z + d / 4 + 0.1), color, rotation=(0, 180, 0))
        # Seen from the front the roof is a triangle standing on the body, drawn just behind it.
        self.shape(z - d / 2 + 0.05, "gable", x - w / 2 - 0.2, y, x + w / 2 + 0.2, y + h, color)

    def cone(self, x, z, w, d, h, color, y, seen_width=None):
        self.part("Spire", "cone", (w, h, d), (x, y + h / 2, z), color)
        half = (seen_width or w) / 2
        self.shape(z - d / 2 + 0.05, "gable", x - half, y, x + half, y + h, color)

    def dome(self, x, z, w, h, color, y):
        self.part("Dome", "sphere", (w, h * 2, w), (x, y, z), color)
        self.shape(z - w / 2, "circle", x - w / 2, y - h, x + w / 2, y + h, color)

    def slab(self, x, z, w, d, t, color, y):
        """A flat plate: a roof edge, a balcony, a canopy."""
        self.part("Slab", "box", (w, t, d), (x, y + t / 2, z), color)
        self.shape(z - d / 2, "rect", x - w / 2, y, x + w / 2, y + t, color, radius=0.05)

    def door(self, x, front, w, h, color=DOOR):
        self.part("Door", "box", (w, h, 0.12), (x, h / 2 + 0.05, front - 0.06), color)
        self.shape(front - 0.05, "rect", x - w / 2, 0.05, x + w / 2, h, color, radius=0.08)

    def shopfront(self, x, front, w, h=2.4):
        self.part("Shopfront", "box", (w, h, 0.1), (x, h / 2 + 0.1, front - 0.05), GLASS_DARK, emission=0.15)
        self.shape(front - 0.04, "rect", x - w / 2, 0.1, x + w / 2, h, GLASS_DARK, radius=0.06)

    def awning(self, x, front, w, y, color):
        """A striped canopy over a shop window, sloping down towards the street."""
        self.part("Awning", "wedge", (w, 0.7, 1.3), (x, y + 0.35, front - 0.65), color, texture="stripes",
                  texture_scale=(4, 1))
        self.shape(front - 1.3, "stripes", x - w / 2, y, x + w / 2, y + 0.7, color)

    def sign(self, x, front, w, y, color):
        self.part("Sign", "bevelbox", (w, 0.9, 0.25), (x, y + 0.45, front - 0.13), color, emission=0.35)
        self.shape(front - 0.2, "rect", x - w / 2, y, x + w / 2, y + 0.9, color, radius=0.3)

    def chimney(self, x, z, y, h=1.6):
        self.part("Chimney", "box", (0.7, h, 0.7), (x, y + h / 2, z), "#B5654A")
        self.shape(z - 0.35, "rect", x - 0.35, y, x + 0.35, y + h, "#B5654A", radius=0.05)

    def clock(self, x, front, y, size):
        self.part("Clock", "cylinder", (size, size, 0.2), (x, y, front - 0.1), TRIM, rotation=(90, 0, 0), emission=0.2)
        self.part("Hand", "box", (0.12, size * 0.36, 0.05), (x, y + size * 0.14, front - 0.22), "#1B2440")
        self.shape(front - 0.2, "circle", x - size / 2, y - size / 2, x + size / 2, y + size / 2, TRIM)
        self.shape(front - 0.25, "rect", x - 0.06, y, x + 0.06, y + size * 0.32, "#1B2440", radius=0)

    def antenna(self, x, z, y, h):
        self.part("Antenna", "cylinder", (0.18, h, 0.18), (x, y + h / 2, z), STEEL)
        self.part("Beacon", "sphere", (0.45, 0.45, 0.45), (x, y + h, z), "#FF5A5A", emission=0.8)
        self.shape(z, "rect", x - 0.09, y, x + 0.09, y + h, STEEL, radius=0)
        self.shape(z - 0.1, "circle", x - 0.25, y + h - 0.25, x + 0.25, y + h + 0.25, "#FF5A5A")

    def tree(self, x, z, s=1.0):
        self.part("Trunk", "cylinder", (0.3 * s, 1.4 * s, 0.3 * s), (x, 0.7 * s, z), TRUNK)
        self.part("Crown", "sphere", (1.9 * s, 2.0 * s, 1.9 * s), (x, 2.1 * s, z), GREEN)
        self.shape(z - 0.9 * s, "rect", x - 0.12 * s, 0, x + 0.12 * s, 1.4 * s, TRUNK, radius=0)
        self.shape(z - 1.0 * s, "circle", x - 0.95 * s, 1.1 * s, x + 0.95 * s, 3.1 * s, GREEN)

    def hedge(self, x, z, w, d):
        self.part("Hedge", "bevelbox", (w, 0.8, d), (x, 0.4, z), GREEN_DARK)
        self.shape(z - d / 2, "rect", x - w / 2, 0, x + w / 2, 0.8, GREEN_DARK, radius=0.3)

    def umbrella(self, x, z, color):
        self.part("Pole", "cylinder", (0.1, 2.2, 0.1), (x, 1.1, z), TRIM)
        self.part("Shade", "cone", (2.2, 0.7, 2.2), (x, 2.4, z), color, texture="stripes")
        self.part("Table", "cylinder", (0.9, 0.08, 0.9), (x, 0.75, z), TRIM)
        self.shape(z, "rect", x - 0.05, 0, x + 0.05, 2.2, TRIM, radius=0)
        self.shape(z - 1.1, "circle", x - 1.1, 2.05, x + 1.1, 2.75, color)

    def lamp(self, x, z):
        self.part("Lamp", "cylinder", (0.14, 3.2, 0.14), (x, 1.6, z), "#5A6270")
        self.part("Light", "sphere", (0.4, 0.4, 0.4), (x, 3.3, z), "#FFE8A3", emission=0.9)

    def template(self):
        return {"name": self.name, "children": self.parts}

    def picture(self):
        return card_picture(self.name, self.shapes)


# ---- the buildings: one function per building, taking the variation (1 small, 2 medium, 3 large) ----

def cottage(m, v):
    wall, roof = "#F6D365", ROOF_RED
    if v == 1:
        m.block(0, 0.5, 6, 5, 3.2, wall)
        m.gable(0, 0.5, 6, 5, 2.2, roof, 3.2)
        m.chimney(1.6, 1.2, 3.6)
        m.door(0, -2.0, 1.1, 2.0)
        m.hedge(-3.6, -3.4, 2.6, 0.8)
        m.tree(3.8, 2.8, 0.9)
    elif v == 2:
        m.block(-0.8, 0.6, 6.4, 5.4, 3.4, wall)
        m.gable(-0.8, 0.6, 6.4, 5.4, 2.4, roof, 3.4)
        m.block(3.6, 1.0, 2.6, 4.2, 2.6, "#F9E4A0")
        m.gable(3.6, 1.0, 2.6, 4.2, 1.4, ROOF_BROWN, 2.6)
        m.chimney(-2.6, 1.4, 4.0)
        m.door(-0.8, -2.1, 1.2, 2.1)
        m.hedge(0, -3.8, 8.5, 0.7)
        m.tree(-4.0, 3.6, 1.0)
    else:
        m.block(-1.0, 0.8, 7.0, 6.0, 6.2, wall)
        m.gable(-1.0, 0.8, 7.0, 6.0, 2.8, roof, 6.2)
        m.block(3.9, 0.2, 2.6, 4.6, 2.8, "#E8E2D6", windows=False)
        m.slab(3.9, 0.2, 2.9, 4.9, 0.25, ROOF_GREY, 2.8)
        m.part("GarageDoor", "box", (2.0, 2.0, 0.1), (3.9, 1.05, -2.15), "#C8CED6", texture="stripes")
        m.shape(-2.2, "rect", 2.9, 0.05, 4.9, 2.05, "#C8CED6", radius=0.05)
        m.chimney(-3.4, 1.6, 6.8)
        m.door(-1.0, -2.2, 1.2, 2.2)
        m.hedge(-1.2, -3.9, 7.0, 0.7)
        m.tree(-4.2, 3.9, 1.1)
        m.tree(4.2, 3.9, 0.9)


def corner_shop(m, v):
    wall, awning = "#7FB5E6", "#E84A5F"
    w, h = [(6, 3.6), (7.5, 6.4), (8.5, 9.4)][v - 1]
    m.block(0, 0.5, w, 6, h, wall)
    m.shopfront(0, -2.5, w - 1.2)
    m.awning(0, -2.5, w - 0.6, 2.6, awning)
    m.sign(0, -2.5, w * 0.6, h - 1.0 if v > 1 else 3.45, "#FFD166")
    if v == 3:
        m.slab(0, 0.5, w + 0.3, 6.3, 0.3, TRIM, h)
        m.block(2.2, 1.6, 2.0, 2.0, 1.4, "#B9C2CC", y=h + 0.3, windows=False)
    m.lamp(-w / 2 - 0.8, -3.6)
    m.tree(w / 2 + 0.4, 3.4, 0.8)


def cafe(m, v):
    wall, shade = "#F4A259", "#4FB3A9"
    m.block(0, 1.0, [5.5, 6.5, 8.0][v - 1], 5.0, [3.4, 3.8, 7.0][v - 1], wall)
    width = [5.5, 6.5, 8.0][v - 1]
    height = [3.4, 3.8, 7.0][v - 1]
    m.shopfront(0, -1.5, width - 1.4)
    m.awning(0, -1.5, width - 0.4, 2.6, shade)
    m.sign(0, -1.5, 3.2, height - 0.95 if v == 3 else height - 0.3, "#FFFFFF")
    if v >= 2:
        m.umbrella(-2.6, -3.8, shade)
        m.umbrella(2.6, -3.8, "#F2C14E")
    else:
        m.umbrella(0, -3.8, shade)
    if v == 3:
        m.slab(0, -2.2, width, 1.6, 0.25, TRIM, 3.6)
    m.hedge(-4.2, 1.0, 0.8, 4.5)


def townhouses(m, v):
    colours = ["#E57A9B", "#9CCB6B", "#B48AE0"]
    count = v
    width = 3.2
    start = -(count - 1) * width / 2
    for i in range(count):
        x = start + i * width
        h = 7.2 + (i % 2) * 1.6
        m.block(x, 0.6, width, 6.0, h, colours[i])
        m.gable(x, 0.6, width, 6.0, 1.6, ROOF_GREY, h)
        m.door(x, -2.4, 1.0, 2.1, "#1B2440")
    m.tree(start - width / 2 - 1.2, -2.6, 0.9)
    m.hedge(0, -3.8, count * width, 0.6)


def bakery(m, v):
    wall = "#FFE0B5"
    w, d = [(6.5, 5.5), (8.0, 6.0), (9.4, 7.0)][v - 1]
    m.block(0, 0.5, w, d, 3.8, wall)
    m.gable(0, 0.5, w, d, 2.4 + 0.3 * v, ROOF_BROWN, 3.8)
    m.shopfront(-0.8, 0.5 - d / 2, w * 0.5)
    m.door(w * 0.3, 0.5 - d / 2, 1.1, 2.2)
    m.awning(-0.8, 0.5 - d / 2, w * 0.55, 2.6, "#F28C6B")
    m.chimney(w / 2 - 1.0, 1.2, 4.6, 2.0)
    if v >= 2:
        m.sign(-0.8, 0.5 - d / 2, 3.0, 3.0, "#F28C6B")
    if v == 3:
        m.block(0, 0.5, 3.0, 3.0, 2.2, wall, y=6.4, windows=False)
        m.gable(0, 0.5, 3.0, 3.0, 1.2, ROOF_BROWN, 8.6)
    m.tree(-w / 2 - 0.6, 3.0, 0.8)


def apartments(m, v):
    wall = ["#4FB3A9", "#5CC8D7", "#9CCB6B"][v - 1]
    h = [9.0, 15.0, 21.0][v - 1]
    w = [7.0, 8.0, 9.0][v - 1]
    m.block(0, 0.8, w, 7.0, h, wall)
    for floor in range(1, int(h / 3)):
        m.slab(0, -2.95, w - 1.0, 0.8, 0.18, TRIM, floor * 3.0)
    m.door(0, 0.8 - 3.5, 1.4, 2.3, "#1B2440")
    m.block(-w / 2 + 1.4, 2.0, 1.6, 1.6, 1.6, "#B9C2CC", y=h, windows=False)
    m.hedge(-w / 2 + 0.6, -4.0, 2.4, 0.7)
    m.hedge(w / 2 - 0.6, -4.0, 2.4, 0.7)


def clock_tower(m, v):
    wall = "#E9DCC3"
    base_w = [5.0, 5.5, 6.0][v - 1]
    tower_h = [8.0, 12.0, 17.0][v - 1]
    m.block(0, 0.6, base_w + 3.0, 5.5, 3.6, "#F2C14E")
    m.gable(0, 0.6, base_w + 3.0, 5.5, 1.6, ROOF_RED, 3.6)
    m.block(0, 0.9, 3.2, 3.2, tower_h, wall, windows=False)
    m.clock(0, 0.9 - 1.6, tower_h - 1.8, 2.2)
    m.cone(0, 0.9, 4.0, 4.0, 3.0 + 0.5 * v, ROOF_RED, tower_h, seen_width=3.2)
    m.door(0, 0.6 - 2.75, 1.4, 2.4)
    if v == 3:
        m.tree(-4.6, -2.8, 1.0)
        m.tree(4.6, -2.8, 1.0)


def office_tower(m, v):
    glass = "#6FA8DC"
    h = [12.0, 18.0, 24.0][v - 1]
    m.block(0, 0.8, 7.0, 7.0, h, glass)
    m.slab(0, 0.8, 7.4, 7.4, 0.4, TRIM, h)
    if v >= 2:
        m.block(0, 0.8, 4.6, 4.6, 3.0 + v, "#8FB9E3", y=h + 0.4)
    m.part("Canopy", "box", (4.0, 0.25, 1.6), (0, 3.0, 0.8 - 4.3), TRIM)
    m.shape(-4.4, "rect", -2.0, 2.9, 2.0, 3.15, TRIM, radius=0.05)
    m.door(0, 0.8 - 3.5, 2.2, 2.6, GLASS_DARK)
    if v == 3:
        m.antenna(1.2, 0.8, h + 0.4 + 6.0, 4.0)
    m.lamp(-4.4, -3.8)
    m.lamp(4.4, -3.8)


def hotel(m, v):
    wall = "#EF8FB5"
    w = [7.5, 8.5, 9.5][v - 1]
    h = [6.5, 12.5, 18.5][v - 1]
    m.block(0, 1.0, w, 6.0, h, wall)
    m.slab(0, 1.0, w + 0.3, 6.3, 0.3, TRIM, h)
    m.sign(0, -2.0, w * 0.55, h - 1.2, "#FFD166")
    m.part("Canopy", "box", (3.6, 0.25, 2.0), (0, 2.8, -3.0), "#1B2440")
    m.shape(-4.0, "rect", -1.8, 2.7, 1.8, 2.95, "#1B2440", radius=0.05)
    m.door(0, -2.0, 1.8, 2.5, GLASS_DARK)
    m.tree(-w / 2 - 0.2, -3.6, 0.8)
    m.tree(w / 2 + 0.2, -3.6, 0.8)
    if v == 3:
        m.dome(0, 1.0, 3.0, 1.4, "#F2C14E", h + 0.3)


def fire_station(m, v):
    wall = "#E8553F"
    bays = v
    w = 3.0 * bays + 1.6
    m.block(0, 0.8, w, 6.5, 4.6, wall, windows=False)
    m.slab(0, 0.8, w + 0.3, 6.8, 0.3, TRIM, 4.6)
    start = -(bays - 1) * 1.5
    for i in range(bays):
        x = start + i * 3.0
        m.part("Bay", "box", (2.4, 3.0, 0.1), (x, 1.6, 0.8 - 3.3), "#F4F1E8", texture="stripes")
        m.shape(-2.6, "rect", x - 1.2, 0.1, x + 1.2, 3.1, "#F4F1E8", radius=0.05)
    m.sign(0, 0.8 - 3.25, w * 0.5, 3.45, "#FFFFFF")
    m.block(w / 2 - 1.2, 2.2, 2.2, 2.2, 7.0 + v, "#C94A3A")
    m.slab(w / 2 - 1.2, 2.2, 2.6, 2.6, 0.3, TRIM, 7.0 + v)


def skyscraper(m, v):
    glass = ["#5CC8D7", "#7FB5E6", "#B48AE0"][v - 1]
    tiers = [(8.0, 10.0), (6.4, 8.0), (4.8, 6.0)][: v]
    y = 0.0
    for w, h in tiers:
        m.block(0, 0.8, w, w, h + 2 * v, glass, y=y)
        y += h + 2 * v
        m.slab(0, 0.8, w + 0.3, w + 0.3, 0.3, TRIM, y)
        y += 0.3
    m.antenna(0, 0.8, y, 3.0 + v)
    m.door(0, 0.8 - 4.0, 2.4, 2.8, GLASS_DARK)
    m.lamp(-4.6, -4.0)


BUILDING_STYLES = [cottage, corner_shop, cafe, townhouses, bakery, apartments, clock_tower, office_tower, hotel,
                   fire_station, skyscraper]
# Each building's ruin takes the main colour of its finished variations.
RUIN_COLOURS = ["#F6D365", "#7FB5E6", "#F4A259", "#E57A9B", "#FFE0B5", "#4FB3A9", "#E9DCC3", "#6FA8DC",
                "#EF8FB5", "#E8553F", "#5CC8D7"]


def ruin(building):
    """What is left of the building: broken walls, rubble, a beam or two and a fence round the site."""
    m = Model("Building_%d_Damaged" % building)
    wall = RUIN_COLOURS[building - 1]
    # Broken wall stumps round a footprint, each a different height.
    stumps = [(-3.0, -2.4, 2.2, 0.5, 2.6), (-0.6, -2.4, 2.4, 0.5, 1.4), (2.1, -2.4, 1.8, 0.5, 2.0),
              (-3.3, 0.4, 0.5, 5.0, 3.2), (3.2, 0.8, 0.5, 4.2, 1.6), (-1.4, 3.0, 3.2, 0.5, 2.2),
              (2.0, 3.0, 2.2, 0.5, 0.9)]
    for i, (x, z, w, d, h) in enumerate(stumps):
        m.part("Wall", "box", (w, h, d), (x, h / 2, z), wall)
        m.part("Break", "box", (w * 0.6, 0.5, d + 0.02), (x + (0.3 if i % 2 else -0.3), h - 0.2, z), CONCRETE,
               rotation=(0, 0, 12 if i % 2 else -14))
    heap = [(0.2, 0.6, 2.6, 1.0, 2.2, 0, 8, 0), (-1.2, 1.2, 1.6, 0.8, 1.4, 10, 30, 6), (1.4, 1.6, 1.8, 0.9, 1.2, -8, 55, 4),
            (0.4, -0.6, 1.2, 0.6, 1.0, 6, 20, -10), (-1.8, -0.8, 1.0, 0.5, 0.9, 0, 70, 12),
            (1.8, -0.2, 1.1, 0.7, 0.8, 14, 10, 0)]
    for x, z, w, h, d, rx, ry, rz in heap:
        colour = RUBBLE if (rx + ry) % 20 < 10 else wall
        m.part("Rubble", "box", (w, h, d), (x, h / 2 - 0.05, z), colour, rotation=(rx, ry, rz))
    m.part("Beam", "box", (0.35, 0.35, 5.0), (-0.6, 1.1, 0.8), STEEL, rotation=(22, 35, 0))
    m.part("Beam", "box", (0.35, 0.35, 4.0), (1.2, 0.8, 1.6), STEEL, rotation=(-15, -60, 0))
    # A site fence along the front and sides, with striped barriers and cones.
    for x in (-4.4, -2.2, 2.2, 4.4):
        m.part("Post", "cylinder", (0.12, 1.2, 0.12), (x, 0.6, -4.2), "#5A6270")
    m.part("Barrier", "box", (2.4, 0.35, 0.1), (-3.3, 0.85, -4.2), "#F4F1E8", texture="stripes")
    m.part("Barrier", "box", (2.4, 0.35, 0.1), (3.3, 0.85, -4.2), "#F4F1E8", texture="stripes")
    for x, z in ((-0.8, -4.4), (0.8, -4.5), (4.5, -1.5)):
        m.part("Cone", "cone", (0.5, 0.75, 0.5), (x, 0.375, z), ORANGE)
    return m.template()


# ---- the card's picture: the masses seen from the front, as UI images ----

PICTURE_SIZE = (300.0, 250.0)  # reference pixels of the card's model box


def card_picture(name, shapes):
    xs = [s["x0"] for _, _, s in shapes] + [s["x1"] for _, _, s in shapes]
    ys = [s["y1"] for _, _, s in shapes]
    left, right, top = min(xs), max(xs), max(ys)
    width = max(right - left, 1.0)
    scale = min(PICTURE_SIZE[0] / width, PICTURE_SIZE[1] / max(top, 1.0))
    middle = (left + right) / 2
    children = [image_node("Ground", (-PICTURE_SIZE[0] / 2 - 10, -8), (PICTURE_SIZE[0] + 20, 14), "#7CC46A", radius=7)]
    for _, _, s in sorted(shapes, key=lambda item: (-item[0], item[1])):
        x0 = (s["x0"] - middle) * scale
        x1 = (s["x1"] - middle) * scale
        y0 = s["y0"] * scale
        y1 = s["y1"] * scale
        w, h = x1 - x0, y1 - y0
        if s["kind"] == "rect":
            children.append(image_node("Part", (x0, y0), (w, h), s["color"], radius=s["radius"] * scale))
        elif s["kind"] == "circle":
            children.append(image_node("Part", (x0, y0), (w, h), s["color"], sprite="Circle"))
        elif s["kind"] == "stripes":
            stripes = max(3, int(round(w / 22)))
            step = w / stripes
            for i in range(stripes):
                colour = s["color"] if i % 2 == 0 else "#FFFFFF"
                children.append(image_node("Stripe", (x0 + i * step, y0), (step + 0.5, h), colour, radius=0))
        elif s["kind"] == "gable":
            children.append(gable_node(x0, y0, w, h, s["color"]))
    return {"name": name,
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                            "anchoredPosition": [0, 14], "sizeDelta": [PICTURE_SIZE[0], PICTURE_SIZE[1]]}],
            "children": number(children)}


def gable_node(x0, y0, w, h, color):
    """A roof seen from the front, w wide and h high: a square turned by 45 degrees and squashed to the roof's
    pitch, standing on the eaves line. Its lower half lies behind the body, which is drawn after it."""
    side = w / math.sqrt(2)
    square = image_node("Square", (0, 0), (side, side), color, radius=0)
    square["components"][0]["anchorMin"] = [0.5, 0.5]
    square["components"][0]["anchorMax"] = [0.5, 0.5]
    square["components"][0]["pivot"] = [0.5, 0.5]
    square["transform"] = {"rotation": [0, 0, 45]}
    return {"name": "Roof",
            "transform": {"scale": [1, round(h / (w / 2), 4), 1]},
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                            "pivot": [0.5, 0.5], "anchoredPosition": [round(x0 + w / 2, 1), round(y0, 1)],
                            "sizeDelta": [1, 1]}],
            "children": [square]}


def image_node(stem, origin, size, color, radius=0.0, sprite="Rounded"):
    image = {"type": "Image", "sprite": sprite if radius > 0.5 or sprite != "Rounded" else "None", "color": color,
             "raycastTarget": False}
    if image["sprite"] == "Rounded":
        image["cornerRadius"] = round(radius, 1)
    return {"name": stem,
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0, 0],
                            "anchoredPosition": [round(origin[0], 1), round(origin[1], 1)],
                            "sizeDelta": [round(max(size[0], 1), 1), round(max(size[1], 1), 1)]},
                           image]}


def number(children):
    for i, child in enumerate(children):
        child["name"] = "%s_%d" % (child["name"], i + 1)
    return children


# ---- the catalogue ----

def cost_rows():
    """The [BUILDING DATA] rows of the meta data file: the prices in force live in the asset, and are kept equal."""
    rows, inside = [], False
    with open(META) as f:
        for line in f:
            cells = [c.strip() for c in line.strip().split(",")]
            if cells[0] == "[BUILDING DATA]":
                inside = True
                continue
            if inside and cells[0] == "[END]":
                break
            if inside and cells[0].isdigit():
                rows.append({"VariationID": int(cells[0]), "BaseCost": int(cells[2]), "BaseReward": int(cells[3]),
                             "UnlockType": int(cells[4])})
    return rows


def catalogue():
    rows = cost_rows()
    by_variation = {row["VariationID"]: row for row in rows}
    sets = []
    for slot in range(BUILDINGS):
        records = []
        for v in range(1, VARIATIONS + 1):
            row = by_variation[v]
            records.append({"Name": "Building_%d" % (slot + 1), "Price": slot * SLOT_STEP + row["BaseCost"],
                            "Id": slot + 1, "VariationId": v, "Level": slot,
                            "Reward": slot * SLOT_STEP + row["BaseReward"], "UnlockType": row["UnlockType"]})
        sets.append({"Id": slot + 1, "Level": slot, "Buildings": records})
    return {"type": "BuildingsDatabase", "CostConfigs": rows, "Buildings": sets}


# ---- the plot, the card, the card screen and the city builder's scenery ----

INK = "#1B2440"
WHITE = "#FFFFFF"
GO_GREEN = "#3CC46B"
AD_PURPLE = "#8C5CE6"
PAD = "#EDE6D8"
KERB = "#C9BFAE"
ASPHALT = "#6E7480"
LAWN = "#8CC665"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), position=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [left, bottom],
            "offsetMax": [-right, -top]}


def node(name, components=None, children=None, active=True, transform=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if transform:
        n["transform"] = transform
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def label(text, size, color=WHITE, outline=5, alignment=None, shadow=True):
    l = {"type": "Label", "text": text, "fontSize": size, "color": color, "wrap": False}
    if outline:
        l["outlineWidth"] = outline
        l["outlineColor"] = INK
    if shadow:
        l.update({"shadow": True, "shadowColor": "#00000059", "shadowOffset": [0, -5]})
    if alignment:
        l["alignment"] = alignment
    return l


def image(sprite, color, raycast=False, **extra):
    i = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    i.update(extra)
    return i


def box(name, size, position, color, mesh="box", shadows=True, **look):
    return node(name, [renderer(mesh, size, color, shadows=shadows, **look)], transform={"position": r3(position)})


def plot_template():
    """A plot: a paved pad whose top is the plot's origin, the building models' container, a dust burst for a
    building going up and a world-space sign with the placement button in front of the pad."""
    sign = node("Sign", [{"type": "Canvas", "renderMode": "WorldSpace"}, rect(size=(6.4, 1.7))], [
        node("Button", [stretch(), image("Rounded", GO_GREEN, raycast=True, cornerRadius=0.42, outlineWidth=0.1,
                                         outlineColor=WHITE), {"type": "Button"}], [
            node("Caption", [stretch((0.1, 0.08, 0.1, 0.08)), label("BUILD HERE", 0.8, outline=0, shadow=False)])])
    ], transform={"position": [0, 1.4, -6.2]})
    dust = node("Dust", [{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.5,
                          "bursts": [{"time": 0, "count": 60}], "shape": "Box", "boxSize": [9, 0.2, 9],
                          "startLifetime": [0.8, 1.4], "startSpeed": [1.5, 4], "startSize": [0.8, 1.6],
                          "sizeOverLifetime": [0.6, 1.8], "startColor": "#F4ECDCCC", "endColor": "#F4ECDC00",
                          "gravity": -0.05, "drag": 1.5}], transform={"position": [0, 0.3, 0]})
    return node("Plot", [{"type": "BuildingPlacer", "BuildingContainer": "Building",
                          "PlacementButton": {"ref": "Sign/Button", "component": "Button"},
                          "CanvasComp": {"ref": "Sign", "component": "Canvas"},
                          "RiseEffect": {"ref": "Dust", "component": "ParticleSystem"}}], [
        box("Kerb", (11.6, 1.0, 11.6), (0, -0.52, 0), KERB),
        box("Pad", (10.8, 1.0, 10.8), (0, -0.5, 0), PAD),
        node("Building"),
        dust,
        sign])


def currency_slot(name, kind, icon, anchor, pivot, x):
    view = "BrickView" if kind == "Brick" else "CashView"
    inner = name + "/" + kind
    return node(name, [rect(anchor, pivot=pivot, position=(x, -50), size=(300, 100))], [
        node(kind, [stretch(), image("Circle", "#1B2440B8", raycast=False, outlineWidth=5, outlineColor="#FFFFFF40"),
                    {"type": view, "_container": inner, "_text": inner + "/Amount"}], [
            node("Icon", [rect((0, 0.5), position=(30, 2), size=(116, 116)),
                          image(icon, WHITE, shadow=True, shadowColor="#00000055", shadowOffset=[0, -6])]),
            node("Amount", [stretch((92, 0, 20, 0)), label("0", 58, outline=4)])])])


def card_template():
    """A card of the footer: level badge, the building's picture, the cash it pays and the buy button, whose
    face shows the price in bricks, or the advert badge for a variation obtained by watching an advert."""
    price_face = node("Price", [stretch()], [
        node("Brick", [rect((0, 0.5), position=(24, 0), pivot=(0, 0.5), size=(70, 70)), image("Brick", WHITE)]),
        node("Amount", [stretch((96, 0, 16, 4)), label("0", 56, outline=4)])])
    advert_face = node("Advert", [stretch()], [
        node("Video", [rect((0, 0.5), position=(22, 0), pivot=(0, 0.5), size=(72, 72)), image("Video", WHITE)]),
        node("Free", [stretch((96, 0, 16, 4)), label("FREE", 50, outline=4)])], active=False)
    return node("BuildingCard", [
        rect((0.5, 0.5), position=(0, 0), size=(320, 470)),
        image("Rounded", WHITE, raycast=True, cornerRadius=36, shadow=True, shadowColor="#00000066",
              shadowOffset=[0, -10], outlineWidth=5, outlineColor="#FFD35A"),
        {"type": "BuildingCard", "BuyButton": {"ref": "Buy", "component": "Button"},
         "TextLevelCount": {"ref": "Level/Text", "component": "Label"},
         "TextReward": {"ref": "Reward/Amount", "component": "Label"},
         "TextBuildingPrice": {"ref": "Buy/Price/Amount", "component": "Label"},
         "BuildingContainer": "Model", "RV_Group": "Buy/Advert", "Unlocked_Group": "Buy/Price"}], [
        node("Sky", [rect((0.5, 1), pivot=(0.5, 1), position=(0, -14), size=(292, 292)),
                     image("Rounded", "#DDF0FF", cornerRadius=26)]),
        node("Model", [rect((0.5, 1), pivot=(0.5, 1), position=(0, -24), size=(300, 280))]),
        node("Level", [rect((0.5, 1), pivot=(0.5, 0.5), position=(0, -14), size=(170, 52)),
                       image("Rounded", "#FF7A2F", cornerRadius=26, outlineWidth=4, outlineColor=WHITE)], [
            node("Text", [stretch((0, 2, 0, 0)), label("LEVEL 1", 30, outline=3, shadow=False)])]),
        node("Reward", [rect((0.5, 0), pivot=(0.5, 0), position=(0, 112), size=(260, 60))], [
            node("Cash", [rect((0, 0.5), pivot=(0, 0.5), position=(30, 0), size=(62, 62)), image("Cash", WHITE)]),
            node("Amount", [stretch((100, 0, 20, 0)), label("0", 46, color="#2E9E57", outline=0, shadow=False,
                                                            alignment="MiddleLeft")])]),
        node("Buy", [rect((0.5, 0), pivot=(0.5, 0), position=(0, 18), size=(270, 90)),
                     image("Rounded", GO_GREEN, raycast=True, cornerRadius=45, shadow=True, shadowOffset=[0, -6]),
                     {"type": "Button"}], [advert_face, price_face])])


def message(name, text, color):
    return node(name, [rect((0.5, 0.5), position=(0, 260), size=(900, 150)), {"type": "CanvasGroup"},
                       image("Rounded", color, cornerRadius=60, shadow=True, outlineWidth=6, outlineColor=WHITE),
                       {"type": "CBMessage"}], [
        node("Text", [stretch((20, 0, 20, 4)), label(text, 64, outline=5)])], active=False)


def screen_template():
    """The city builder's screen (view CBViewController): balances, back button, the footer of cards, the
    cancel button of a placement, the trackpad band under the top bar (clear of the plots' signs, which lie
    under the screen) and the two passing messages."""
    trackpad = node("Trackpad", [rect((0, 1), (1, 1), pivot=(0.5, 1), position=(0, -300), size=(0, 220)),
                                 image("None", "#00000000", raycast=True),
                                 {"type": "PointerEventTrigger",
                                  "onPointerDown": [{"target": "", "component": "CBViewController", "method": "OnMouseDragBegins"}],
                                  "onDrag": [{"target": "", "component": "CBViewController", "method": "OnMouseDragOverTrackpad"}],
                                  "onPointerUp": [{"target": "", "component": "CBViewController", "method": "OnMouseDragEnds"}]}])
    back = node("BackSlot", [rect((0, 1), pivot=(0, 1), position=(40, -190), size=(140, 140))], [
        node("Back", [stretch(), image("Circle", "#FF7A2F", raycast=True, shadow=True, shadowOffset=[0, -8],
                                      outlineWidth=6, outlineColor=WHITE), {"type": "Button"}], [
            node("Icon", [stretch((30, 30, 30, 30)), image("Home", WHITE)])])])
    footer = node("Footer", [rect((0, 0), (1, 0), pivot=(0.5, 0), position=(0, -700), size=(0, 610))], [
        node("Panel", [stretch((0, -60, 0, 0)), image("Rounded", "#1B2440CC", cornerRadius=56)]),
        node("Title", [rect((0.5, 1), pivot=(0.5, 1), position=(0, -14), size=(900, 80)),
                       label("PICK A BUILDING", 56, outline=4)]),
        node("Cards", [rect((0.5, 0), pivot=(0.5, 0), position=(0, 40), size=(1040, 470))])])
    cancel = node("Cancel", [rect((0.5, 0), pivot=(0.5, 0), position=(0, 640), size=(360, 110)),
                             image("Rounded", "#E8553F", raycast=True, cornerRadius=55, shadow=True,
                                   outlineWidth=5, outlineColor=WHITE), {"type": "Button"}], [
        node("Caption", [stretch((0, 0, 0, 4)), label("CANCEL", 54, outline=4)])], active=False)
    return node("CBViewController", [
        stretch(),
        {"type": "CBViewController", "_ViewRefs": {"ref": "", "component": "CBViewRefs"},
         "NoBricksTxt": "NoBricks", "NoAdTxt": "NoAd"},
        {"type": "CBViewRefs", "CardTemplate": {"template": "CityBuilder/BuildingCard"},
         "CardContainer": "Footer/Cards", "BackButton": {"ref": "BackSlot/Back", "component": "Button"},
         "CancelButton": {"ref": "Cancel", "component": "Button"}, "TrackpadObject": "Trackpad",
         "Footer": {"ref": "Footer", "component": "RectTransform"},
         "CashView": {"ref": "CashSlot/Cash", "component": "CashView"},
         "BrickView": {"ref": "BrickSlot/Brick", "component": "BrickView"}},
        {"type": "CBViewTransition", "_ViewRefs": {"ref": "", "component": "CBViewRefs"},
         "FooterInitialPosition": [0, -700], "FooterTransitionInPosition": [0, 0],
         "BackButtonInitialPosition": [-320, 0], "BackButtonTransitionInPosition": [0, 0]}], [
        trackpad,
        node("TopBar", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 300)), image("None", "#1B244033")]),
        currency_slot("BrickSlot", "Brick", "Brick", (0, 1), (0, 1), 40),
        currency_slot("CashSlot", "Cash", "Cash", (1, 1), (1, 1), -40),
        back,
        footer,
        cancel,
        message("NoBricks", "NOT ENOUGH BRICKS!", "#E8553F"),
        message("NoAd", "NO VIDEO RIGHT NOW", AD_PURPLE)])


def tree(name, x, z, s=1.0):
    return node(name, [], [
        box("Trunk", (0.5 * s, 1.6 * s, 0.5 * s), (0, 0.8 * s, 0), TRUNK, mesh="cylinder"),
        box("Crown", (2.6 * s, 2.8 * s, 2.6 * s), (0, 2.8 * s, 0), GREEN if (int(x) + int(z)) % 2 else GREEN_DARK,
            mesh="sphere")], transform={"position": [x, 0, z]})


def city_scenery():
    """The city view's own world (the level's is switched off while it is up): sky, sun, a lawn with a road
    along the plots' row (the plots stand 13 m apart towards -x), trees and lamps between them."""
    parts = [
        node("Sky", [{"type": "RenderSettings", "skyTopColor": "#4F95E8", "skyHorizonColor": "#F6E7C8",
                      "groundColor": "#9C8C70", "ambientSkyColor": "#B0CCEE", "ambientIntensity": 0.7,
                      "fog": True, "fogColor": "#EFE4CC", "fogStart": 90, "fogEnd": 260, "sunGlow": 0.45}]),
        node("Sun", [{"type": "Light", "color": "#FFF1D6", "intensity": 1.05, "shadows": True,
                      "shadowStrength": 0.7, "shadowDistance": 110}], transform={"position": [0, 30, 0],
                                                                              "rotation": [50, 35, 0]}),
        box("Lawn", (260, 1, 200), (-13, -0.5, 20), LAWN, shadows=False),
        box("Road", (150, 0.06, 7), (-13, 0.03, -10.5), ASPHALT, shadows=False),
        box("Kerb", (150, 0.14, 0.5), (-13, 0.07, -6.8), KERB, shadows=False),
        box("Pavement", (150, 0.1, 1.4), (-13, 0.05, -6.0), PAD, shadows=False),
        box("BackRoad", (150, 0.06, 6), (-13, 0.03, 12), ASPHALT, shadows=False),
    ]
    for i, x in enumerate(range(-58, 40, 8)):
        parts.append(box("Marking_%d" % (i + 1), (3, 0.02, 0.3), (x, 0.07, -10.5), "#F4F1E8", shadows=False,
                         emission=0.2))
    trees = [(6.5, 2), (-6.5, 3), (-19.5, 2.5), (-32.5, 3), (9, 8), (-4, 8.5), (-22, 8), (-37, 7), (14, -2),
             (-40, -1), (3, 20), (-15, 19), (-30, 21), (12, 17)]
    for i, (x, z) in enumerate(trees):
        parts.append(tree("Tree_%d" % (i + 1), x, z, 1.0 + 0.15 * (i % 3)))
    for i, x in enumerate((6.5, -6.5, -19.5, -32.5)):
        parts.append(node("Lamp_%d" % (i + 1), [], [
            box("Pole", (0.18, 3.6, 0.18), (0, 1.8, 0), "#5A6270", mesh="cylinder"),
            box("Light", (0.6, 0.4, 0.6), (0, 3.7, 0), "#FFE9A8", mesh="sphere", emission=0.8)],
            transform={"position": [x, 0, -6.6]}))
    return node("City", [], [node("Scenery", [], parts), node("Plots")], active=False)


def city_builder_root():
    """The city builder in the demolition mode's scene: its manager and both modes. The placement mode's lot
    lies in the level's world in front of the vehicle's start, where the building-placement camera looks."""
    plot = {"template": "CityBuilder/Plot"}
    return node("CityBuilder", [
        {"type": "CityBuilderManager"},
        {"type": "CBPlacementMode", "PlacerContainer": "Lot/Plots", "ParentGroup": "Lot", "BuildingPlacerTemplate": plot},
        {"type": "CBCityViewMode", "PlacerContainer": "City/Plots", "ParentGroup": "City", "BuildingPlacerTemplate": plot}], [
        node("Lot", [], [node("Plots")], active=False, transform={"position": [0, 0.12, 24]}),
        city_scenery()])


# ---- output ----

def dump(value):
    return json.dumps(value, indent=1) + "\n"


def files():
    out = {}
    for building in range(1, BUILDINGS + 1):
        for v in range(1, VARIATIONS + 1):
            key = "Building_%d_Variation_%d" % (building, v)
            model = Model(key + "_Normal")
            BUILDING_STYLES[building - 1](model, v)
            out[os.path.join(MODELS, key + "_Normal.json")] = dump(model.template())
            picture = model.picture()
            picture["name"] = key + "_CardObject"
            out[os.path.join(MODELS, key + "_CardObject.json")] = dump(picture)
        out[os.path.join(MODELS, "Building_%d_Damaged.json" % building)] = dump(ruin(building))
    out[CATALOGUE] = dump(catalogue())
    out[os.path.join(MODELS, "Plot.json")] = dump(plot_template())
    out[os.path.join(MODELS, "BuildingCard.json")] = dump(card_template())
    out[os.path.join(MODELS, "CityBuilder.json")] = dump(city_builder_root())
    out[os.path.join(ROOT, "assets", "CBViewController.json")] = dump(screen_template())
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in sorted(files().items()):
        if check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if stale:
        print("out of date (run tools/make_city.py):\n  " + "\n  ".join(os.path.relpath(p, ROOT) for p in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
