#!/usr/bin/env python3
"""Writes the game's 3D models to assets/models/ as glTF 2.0 binaries (.glb).

Everything is modelled here from lofted sections, lathes, ellipsoids and boxes; nothing is
imported. Metres, +y up, +z forward, origin on the ground under the footprint's centre.
Standard library only and deterministic, so the committed files can be checked:

  tools/make_models.py            rewrite assets/models/
  tools/make_models.py --check    fail when a committed model differs from what this script writes
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_check  # noqa: E402
import career_town  # noqa: E402
import make_parking_scene as parking  # noqa: E402
import make_enemy_scenes as enemy  # noqa: E402
import make_timed_parking_scenes as timed_parking  # noqa: E402
import make_world_textures  # noqa: E402
from model_kit import (GlbWriter, Material, Mesh, Node, clamp, compose,  # noqa: E402
                       ground_ao, keyed, lerp, rot_x, rot_y, rot_z, scaling, sweep_rings,
                       translate)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "models")

M = Material
MATERIALS = {m.name: m for m in [
    # Cars. `paint` is multiplied by the scene's colour or livery, so it stays near white.
    M("paint", (240, 240, 240), metallic=0.2, roughness=0.3),
    M("glass", (22, 28, 36), metallic=0.0, roughness=0.05, alpha=0.82),
    M("chrome", (235, 235, 240), metallic=1.0, roughness=0.12),
    M("tyre", (28, 28, 30), roughness=0.9),
    M("rim", (200, 202, 208), metallic=1.0, roughness=0.25),
    M("light_head", (245, 245, 235), metallic=0.0, roughness=0.05),
    M("light_brake", (170, 14, 18), roughness=0.15),
    M("light_indicator", (235, 130, 20), roughness=0.15),
    M("trim", (20, 20, 22), roughness=0.6),
    M("interior", (44, 34, 30), roughness=0.85),
    M("taxi_sign", (250, 200, 30), roughness=0.4),
    # Decorations.
    M("ribbon", (250, 175, 200), roughness=0.35),
    M("petal_pink", (245, 150, 185), roughness=0.6),
    M("petal_white", (250, 250, 246), roughness=0.6),
    M("flower_heart", (250, 205, 60), roughness=0.6),
    M("leaf", (60, 130, 60), roughness=0.7),
    # People.
    M("skin", (232, 186, 150), roughness=0.6),
    M("hair", (60, 38, 24), roughness=0.7),
    M("hair_grey", (150, 150, 150), roughness=0.7),
    M("eye", (25, 25, 30), roughness=0.3),
    M("dress", (250, 250, 248), roughness=0.5),
    M("veil", (255, 255, 255), roughness=0.4, alpha=0.55),
    M("suit", (28, 28, 34), roughness=0.6),
    M("shirt", (245, 245, 245), roughness=0.6),
    M("shoe", (20, 18, 18), roughness=0.4),
    M("robe", (60, 62, 110), roughness=0.7),
    M("folder", (150, 30, 40), roughness=0.5),
    M("jeans", (60, 80, 120), roughness=0.8),
    # Buildings and places.
    M("wall_brick", (170, 88, 66), roughness=0.9),
    M("wall_render", (236, 226, 204), roughness=0.9),
    M("wall_blue", (170, 196, 222), roughness=0.9),
    M("wall_pink", (244, 186, 206), roughness=0.9),
    M("wall_white", (246, 244, 238), roughness=0.8),
    M("wall_shop", (222, 208, 170), roughness=0.9),
    M("concrete", (178, 178, 172), roughness=0.95),
    M("roof_tile", (160, 66, 48), roughness=0.8),
    M("roof_slate", (74, 80, 92), roughness=0.7),
    M("roof_flat", (110, 110, 112), roughness=0.95),
    M("frame", (246, 246, 240), roughness=0.5),
    M("window", (70, 98, 128), metallic=0.3, roughness=0.08),
    M("door", (120, 66, 34), roughness=0.6),
    M("awning_red", (200, 50, 50), roughness=0.8),
    M("awning_green", (60, 140, 80), roughness=0.8),
    M("awning_pink", (236, 110, 160), roughness=0.8),
    M("sign", (250, 250, 250), roughness=0.5),
    M("sign_blue", (40, 110, 200), roughness=0.5),
    M("sign_red", (210, 40, 40), roughness=0.5),
    M("metal", (150, 155, 160), metallic=0.8, roughness=0.4),
    M("brush", (40, 120, 230), roughness=0.9),
    M("gold", (230, 180, 70), metallic=1.0, roughness=0.3),
    # Props and scenery.
    M("bark", (104, 72, 46), roughness=0.9),
    M("foliage", (74, 138, 66), roughness=0.8),
    M("foliage_dark", (44, 100, 56), roughness=0.8),
    M("wood", (168, 120, 76), roughness=0.8),
    M("paint_white", (240, 240, 236), roughness=0.6),
    M("cone_orange", (245, 110, 20), roughness=0.6),
    M("stripe_white", (245, 245, 245), roughness=0.5),
    M("stripe_red", (210, 30, 30), roughness=0.5),
    M("kerb", (196, 194, 188), roughness=0.95),
    # Ground: the colour stays white, the world texture gives it.
    M("road", (255, 255, 255), roughness=0.85, texture="road_lanes"),
    M("asphalt", (255, 255, 255), roughness=0.9, texture="asphalt"),
    M("zebra", (255, 255, 255), roughness=0.85, texture="road_zebra"),
    M("pavement", (255, 255, 255), roughness=0.9, texture="pavement"),
    M("grass", (255, 255, 255), roughness=1.0, texture="grass"),
    M("hill", (108, 146, 104), roughness=1.0),
    M("hill_far", (140, 164, 150), roughness=1.0),
    M("skyline", (158, 168, 186), roughness=1.0),
]}


# ---- writing ---------------------------------------------------------------------------------

MODELS = {}


def model(fn):
    """Registers a model builder: fn() -> (root Node, ambient occlusion function)."""
    MODELS[fn.__name__] = fn
    return fn


def picture(name, made={}):
    """A world texture's PNG, made once per run."""
    if name not in made:
        made[name] = make_world_textures.producers()[name]()
    return made[name]


def encode(name):
    root, ao = MODELS[name]()
    root.name = name
    return GlbWriter(MATERIALS, ao, picture).encode(root)


# ---- cars ------------------------------------------------------------------------------------


class CarShape:
    """A car body lofted from cross-sections along z.

    Each section is a rounded lower body up to the belt line and a glasshouse above it whose
    height falls to nothing over the bonnet and the boot, so one smooth surface carries the
    bonnet, the windscreen, the roof and the rear window. Curves are keyed by z.
    """

    HALF = 13  # points on the right half of a section, bottom centre to top centre

    def __init__(self, length, half_width, top, belt, bottom, wheels, arch, tumble=0.2,
                 glass_zones=(), screen=(), rear_screen=(), corner=0.35):
        self.length, self.half_width = length, half_width
        self.top, self.belt, self.bottom = top, belt, bottom
        self.wheels, self.arch, self.tumble, self.corner = wheels, arch, tumble, corner
        self.glass_zones, self.screen, self.rear_screen = glass_zones, screen, rear_screen

    def hw(self, z):
        end = clamp((abs(z) - (self.length / 2 - self.corner)) / self.corner)
        return self.half_width * (1 - 0.1 * end * end)

    def yb(self, z):
        y = keyed(self.bottom, z)
        for wz in self.wheels:
            dz = z - wz
            if abs(dz) < self.arch[1]:
                y = max(y, self.arch[0] + math.sqrt(self.arch[1] ** 2 - dz * dz))
        return y

    def half(self, z):
        hw, yb, yl, yt = self.hw(z), self.yb(z), keyed(self.belt, z), keyed(self.top, z)
        h = yl - yb
        rc, rs = min(0.08, 0.3 * h), min(0.07, 0.3 * h)
        x7 = hw - rs
        pts = [(0.0, yb), (hw - rc - 0.05, yb), (hw - rc * 0.3, yb + rc * 0.3), (hw, yb + rc),
               (hw + 0.01, yb + 0.55 * h), (hw, yl - rs), (hw - rs * 0.35, yl - rs * 0.3),
               (x7, yl)]
        gh = max(0.0, yt - yl - 0.03)
        s = clamp(gh / 0.12)
        rw = lerp(x7, hw - self.tumble, s)
        crown = lambda f: (x7 * f, yl + (yt - yl) * (1 - f * f))
        bonnet = [crown(f) for f in (0.97, 0.9, 0.8, 0.45)]
        house = [(x7 - 0.02, yl + 0.015 + 0.08 * gh), (lerp(x7, rw, 0.9), yl + 0.88 * gh),
                 (rw - 0.03, yl + gh), (rw * 0.55, lerp(yl + gh, yt, 0.8))]
        pts += [(lerp(b[0], g[0], s), lerp(b[1], g[1], s)) for b, g in zip(bonnet, house)]
        pts.append((0.0, yt))
        return pts

    def ring(self, z):
        right = self.half(z)
        left = [(-x, y) for x, y in reversed(right[1:-1])]
        return [(x, y, z) for x, y in right + left]

    def material(self, z, col):
        """Paint, or glass for the side windows (column 8) and the screens (columns 10, 11)."""
        col = col if col < 12 else 23 - col
        if col == 8 and any(a < z < b for a, b in self.glass_zones):
            return "glass"
        screens = [zone for zone in (self.screen, self.rear_screen) if zone]
        if col in (10, 11) and any(a < z < b for a, b in screens):
            return "glass"
        return "paint"

    def build(self, mesh, step=0.06):
        n = int(round(self.length / step))
        zs = [-self.length / 2 + self.length * k / n for k in range(n + 1)]
        rows = [self.ring(z) for z in zs]
        mids = [(a + b) / 2 for a, b in zip(zs, zs[1:])]
        top = max(v for _, v in self.top)

        def uv(i, j):
            x, y, z = rows[i][j]
            return ((z + self.length / 2) / self.length, clamp((top - y) / (top - 0.2)))

        mesh.grid(lambda i, j: self.material(mids[i], j), rows, uv_of=uv)
        mesh.fan("paint", rows[-1], (0, 0, 1))
        mesh.fan("paint", rows[0][::-1], (0, 0, -1))
        self.rows = rows

    def surface(self, z, col):
        """A point of the body's surface: section point `col` (0..12, right half) at z."""
        x, y = self.half(z)[col]
        return (x, y, z)


def sweep(mesh, material, path, radius, segments=6):
    mesh.grid(lambda i, j: material, sweep_rings(path, radius, segments))


def car_ao(p, n):
    base = ground_ao(floor=0.45, reach=0.45, under=0.35)(p, n)
    return base


def wheel_liners(mesh, shape, inner=0.55):
    for wz in shape.wheels:
        for side in (-1, 1):
            mesh.box("trim", (side * inner, shape.arch[0] + shape.arch[1] * 0.4, wz),
                     (0.04, shape.arch[1] * 1.3, shape.arch[1] * 2.0))


def lamp(mesh, material, centre, radii, bezel=True, segments=12):
    mesh.ellipsoid(material, centre, radii, segments, segments // 2)
    if bezel:
        x, y, z = centre
        back = -1 if z > 0 else 1
        mesh.ellipsoid("chrome", (x, y, z + back * radii[2] * 0.5),
                       (radii[0] * 1.12, radii[1] * 1.2, radii[2] * 0.8), 12, 4)


LIMO = CarShape(
    length=6.12, half_width=0.96,
    top=[(-3.1, 0.98), (-3.0, 1.04), (-2.55, 1.07), (-2.0, 1.45), (0.85, 1.45), (1.45, 1.03),
         (2.9, 0.97), (3.1, 0.9)],
    belt=[(-3.1, 0.96), (-2.8, 1.01), (1.5, 1.0), (2.9, 0.94), (3.1, 0.88)],
    bottom=[(-3.1, 0.34), (-2.9, 0.24), (2.9, 0.24), (3.1, 0.32)],
    wheels=(2.1, -2.1), arch=(0.4, 0.47),
    glass_zones=((-1.8, -0.75), (-0.65, 0.35), (0.45, 1.32)),
    screen=(0.9, 1.42), rear_screen=(-2.5, -2.02))


@model
def limousine():
    body = Mesh()
    s = LIMO
    s.build(body)
    wheel_liners(body, s)
    # A dark cabin behind the tinted glass, so the windows read as windows.
    # Kept clear of the sloping screens, so that it never shows through the roof.
    body.box("interior", (0, 1.1, -0.35), (1.5, 0.3, 3.1))
    # Chrome: belt line, sills, bumpers, grille, door handles, bonnet mascot.
    belt = [s.surface(z / 10, 7) for z in range(-27, 29, 2)]
    for side in (1, -1):
        sweep(body, "chrome", [(side * (x + 0.006), y, z) for x, y, z in belt], 0.014)
        sill = [(side * (s.hw(z) + 0.004), 0.36, z) for z in (-1.58, -0.8, 0.0, 0.8, 1.58)]
        sweep(body, "chrome", sill, 0.02)
        for z in (0.95, -0.2, -1.3):
            body.box("chrome", (side * (s.hw(z) + 0.012), 0.9, z), (0.025, 0.03, 0.16))
        # Door seams as dark strips just proud of the paint.
        for z in (1.35, 0.4, -0.7, -1.8):
            body.box("trim", (side * (s.hw(z) + 0.006), 0.62, z), (0.012, 0.62, 0.015))
        # Mirrors on the door in front of the A pillar.
        body.tube("trim", (side * 0.84, 1.02, 1.3), (side * 0.92, 1.06, 1.28), 0.02, 6)
        body.ellipsoid("paint", (side * 0.93, 1.08, 1.26), (0.05, 0.06, 0.09), 10, 6)
    for end in (1, -1):
        z0 = end * 3.1
        bumper = [(x, 0.42, end * (3.04 - 0.12 * (x / 0.9) ** 4))
                  for x in (-0.92, -0.7, -0.35, 0.0, 0.35, 0.7, 0.92)]
        sweep(body, "chrome", bumper, 0.06, 8)
        body.box("trim", (0, 0.3, z0 - end * 0.04), (1.6, 0.1, 0.06))
    # Grille and lamps on the front face; the brake and indicator lenses at the back.
    body.box("chrome", (0, 0.66, 3.08), (0.74, 0.3, 0.03))
    for k in range(7):
        body.box("trim", (0, 0.55 + k * 0.037, 3.095), (0.66, 0.015, 0.01))
    body.ellipsoid("chrome", (0, 0.95, 2.98), (0.03, 0.05, 0.06), 8, 4)
    for side in (-1, 1):
        lamp(body, "light_head", (side * 0.65, 0.79, 3.07), (0.16, 0.075, 0.03))
        lamp(body, "light_indicator", (side * 0.85, 0.62, 3.05), (0.06, 0.035, 0.04), False)
        lamp(body, "light_brake", (side * 0.65, 0.9, -3.07), (0.17, 0.065, 0.03))
        lamp(body, "light_indicator", (side * 0.84, 0.74, -3.06), (0.07, 0.035, 0.03), False)
    return Node("limousine", body), car_ao


class CarDetails:
    """What a small car adds to its lofted body: where its lamps, mirrors and seams go."""

    def __init__(self, shape, lamp_y, mirror_z, seams, rails=False):
        self.shape, self.lamp_y, self.mirror_z, self.seams, self.rails = shape, lamp_y, mirror_z, \
            seams, rails


def small_car(details, extras=None):
    s = details.shape
    body = Mesh()
    s.build(body, step=0.1)
    wheel_liners(body, s, inner=0.5)
    front, rear = s.length / 2, -s.length / 2
    belt = keyed(s.belt, 0.0)
    body.box("interior", (0, belt + 0.08, (s.glass_zones[0][0] + s.glass_zones[-1][1]) / 2),
             (2 * s.half_width - 0.3, 0.26, s.glass_zones[-1][1] - s.glass_zones[0][0] - 0.5))
    for side in (1, -1):
        for z in details.seams:
            body.box("trim", (side * (s.hw(z) + 0.006), (s.yb(z) + belt) / 2, z),
                     (0.012, belt - s.yb(z) - 0.1, 0.012))
        mz = details.mirror_z
        mx = s.hw(mz) - 0.1
        body.tube("trim", (side * (mx - 0.05), belt + 0.05, mz), (side * mx, belt + 0.08, mz - 0.02),
                  0.018, 6)
        body.ellipsoid("paint", (side * (mx + 0.01), belt + 0.1, mz - 0.03), (0.045, 0.055, 0.08),
                       8, 5)
        hx = s.hw(front) - 0.22
        ly = keyed(s.belt, front) - 0.08
        lamp(body, "light_head", (side * hx, ly, front + 0.005), (0.15, 0.06, 0.03), False, 8)
        lamp(body, "light_indicator", (side * (hx + 0.13), ly - 0.02, front - 0.01),
             (0.04, 0.03, 0.03), False, 8)
        ry = keyed(s.belt, rear) - 0.06
        lamp(body, "light_brake", (side * hx, ry, rear - 0.005), (0.15, 0.055, 0.03), False, 8)
        lamp(body, "light_indicator", (side * (hx + 0.12), ry - 0.07, rear + 0.01),
             (0.05, 0.025, 0.03), False, 8)
        if details.rails:
            z0, z1 = s.glass_zones[0][0] + 0.1, s.screen[0] - 0.05
            top = keyed(s.top, (z0 + z1) / 2)
            rail = [(side * (s.hw(0) - s.tumble - 0.1), top - 0.01, z0 + (z1 - z0) * k / 4)
                    for k in range(5)]
            sweep(body, "trim", rail, 0.02)
    for end in (1, -1):
        z = end * (s.length / 2 - 0.06)
        y = keyed(s.bottom, z) + 0.12
        bumper = [(x * s.hw(z), y, end * (abs(z) - 0.1 * abs(x) ** 4)) for x in
                  (-0.95, -0.7, -0.35, 0.0, 0.35, 0.7, 0.95)]
        sweep(body, "trim", bumper, 0.06, 6)
    grille_y = keyed(s.belt, front) - 0.22
    body.box("trim", (0, grille_y, front - 0.005), (0.7, 0.14, 0.03))
    if extras:
        extras(body, s)
    return Node("car", body), car_ao


SEDAN = CarShape(
    length=4.4, half_width=0.88,
    top=[(-2.2, 0.98), (-2.1, 1.02), (-1.7, 1.05), (-1.0, 1.42), (0.3, 1.44), (1.05, 0.98),
         (2.0, 0.9), (2.2, 0.82)],
    belt=[(-2.2, 0.92), (-2.0, 0.97), (1.2, 0.95), (2.0, 0.86), (2.2, 0.78)],
    bottom=[(-2.2, 0.32), (-2.0, 0.22), (2.0, 0.22), (2.2, 0.3)],
    wheels=(1.35, -1.35), arch=(0.36, 0.42), tumble=0.17, corner=0.3,
    glass_zones=((-1.0, -0.05), (0.05, 0.95)), screen=(0.38, 1.0), rear_screen=(-1.65, -1.05))

HATCH = CarShape(
    length=3.9, half_width=0.86,
    top=[(-1.95, 0.95), (-1.9, 1.12), (-1.7, 1.46), (0.15, 1.48), (0.95, 1.0), (1.75, 0.88),
         (1.95, 0.8)],
    belt=[(-1.95, 0.95), (-1.8, 1.0), (1.0, 0.96), (1.8, 0.85), (1.95, 0.78)],
    bottom=[(-1.95, 0.32), (-1.8, 0.22), (1.8, 0.22), (1.95, 0.3)],
    wheels=(1.25, -1.25), arch=(0.36, 0.42), tumble=0.16, corner=0.3,
    glass_zones=((-1.55, -0.25), (-0.15, 0.85)), screen=(0.25, 0.9), rear_screen=(-1.92, -1.62))

SUV = CarShape(
    length=4.6, half_width=0.95,
    top=[(-2.3, 1.15), (-2.25, 1.5), (-2.1, 1.76), (0.6, 1.78), (1.2, 1.2), (2.1, 1.08),
         (2.3, 1.0)],
    belt=[(-2.3, 1.1), (-2.2, 1.14), (1.2, 1.12), (2.2, 1.02), (2.3, 0.95)],
    bottom=[(-2.3, 0.45), (-2.1, 0.35), (2.1, 0.35), (2.3, 0.45)],
    wheels=(1.45, -1.45), arch=(0.36, 0.46), tumble=0.12, corner=0.25,
    glass_zones=((-2.0, -0.55), (-0.45, 0.4), (0.5, 1.1)), screen=(0.68, 1.15),
    rear_screen=(-2.27, -2.08))

VAN = CarShape(
    length=4.9, half_width=0.95,
    top=[(-2.45, 1.95), (-2.4, 2.0), (1.2, 2.0), (1.85, 1.25), (2.3, 1.1), (2.45, 1.0)],
    belt=[(-2.45, 1.1), (1.3, 1.1), (2.3, 1.0), (2.45, 0.95)],
    bottom=[(-2.45, 0.4), (-2.3, 0.3), (2.3, 0.3), (2.45, 0.4)],
    wheels=(1.55, -1.6), arch=(0.36, 0.44), tumble=0.06, corner=0.2,
    glass_zones=((0.55, 1.38),), screen=(1.25, 1.82))


def taxi_sign(body, s):
    top = keyed(s.top, -0.3)
    body.box("taxi_sign", (0, top + 0.1, -0.3), (0.6, 0.16, 0.26))
    body.box("trim", (0, top + 0.015, -0.3), (0.5, 0.03, 0.2))
    for side in (1, -1):
        for k in range(10):  # a chequered band along each flank
            z = -1.6 + 0.3 * k
            y = 0.72 + (0.07 if k % 2 else 0.0)
            body.box("trim", (side * (s.hw(z) + 0.006), y, z), (0.012, 0.07, 0.15))


def spoiler(body, s):
    """A wing on two posts over the boot lid."""
    z = -s.length / 2 + 0.3
    top = keyed(s.belt, z)
    for side in (1, -1):
        body.box("trim", (side * 0.55, top + 0.07, z), (0.06, 0.14, 0.12))
    body.box("paint", (0, top + 0.16, z - 0.02), (1.5, 0.04, 0.3))
    for side in (1, -1):
        body.box("paint", (side * 0.76, top + 0.1, z - 0.02), (0.02, 0.16, 0.32))


def car_wheels(body, s):
    """Four wheels fixed to the body, for cars that are never driven."""
    for side in (1, -1):
        wheel = wheel_mesh(0.36, 0.22, 5, segments=12, faces=(side,))
        for z in s.wheels:
            body.merge(wheel, translate(side * (s.half_width - 0.09), s.arch[0], z))


SEDAN_DETAILS = CarDetails(SEDAN, 0.8, 1.05, (1.0, 0.0, -1.0))
# The cars parked and passing in the levels, each with its wheels. The sports car is the one the
# player drives in timed parking: its wheels are objects of their own, turned by the physics.
CARS = {
    "car_sedan": (SEDAN_DETAILS, None, True),
    "car_hatch": (CarDetails(HATCH, 0.8, 0.95, (0.9, -0.2, -1.55)), None, True),
    "car_suv": (CarDetails(SUV, 1.0, 1.15, (1.15, 0.0, -0.9, -2.0), rails=True), None, True),
    "car_van": (CarDetails(VAN, 0.9, 1.38, (1.4, 0.5, -0.2)), None, True),
    "car_taxi": (SEDAN_DETAILS, taxi_sign, True),
    "car_sport": (SEDAN_DETAILS, spoiler, False),
}


def car_model(details, extras, wheeled):
    def add_on(body, s):
        if extras:
            extras(body, s)
        if wheeled:
            car_wheels(body, s)
    return small_car(details, add_on)


for _name, (_details, _extras, _wheeled) in CARS.items():
    MODELS[_name] = (lambda d=_details, e=_extras, w=_wheeled: car_model(d, e, w))


def top_y(shape, x, z):
    """Height of the body's upper surface (belt line to centre) at x on the section at z."""
    pts = shape.half(z)[7:]
    x = min(abs(x), pts[0][0])
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x1 <= x <= x0:
            return lerp(y1, y0, (x - x1) / (x0 - x1)) if x0 > x1 else y0
    return pts[-1][1]


def ribbon(mesh, shape, a, b, width=0.08, lift=0.012, steps=12):
    """A flat satin strip lying on the body from (x, z) a to (x, z) b."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    px, pz = -dz / length * width / 2, dx / length * width / 2
    rows = []
    for k in range(steps + 1):
        x, z = a[0] + dx * k / steps, a[1] + dz * k / steps
        rows.append([(x + sx * px, top_y(shape, x + sx * px, z + sx * pz) + lift, z + sx * pz)
                     for sx in (-1, 1)])
    mesh.grid(lambda i, j: "ribbon", rows, closed_u=False)


def flower(mesh, centre, size, petal, tilt=0.0):
    x, y, z = centre
    m = compose(translate(x, y, z), rot_x(tilt))
    mesh.ellipsoid(petal, (0, 0, 0), (size, size * 0.35, size), 8, 3, m)
    mesh.ellipsoid("flower_heart", (0, size * 0.25, 0), (size * 0.35, size * 0.2, size * 0.35),
                   5, 2, m)


def bow(mesh, centre, scale_by=1.0):
    x, y, z = centre
    k = scale_by
    for side in (-1, 1):
        mesh.ellipsoid("ribbon", (x + side * 0.07 * k, y + 0.03 * k, z), (0.07 * k, 0.045 * k, 0.025 * k),
                       8, 4)
        mesh.tube("ribbon", (x, y, z), (x + side * 0.06 * k, y - 0.1 * k, z + 0.02 * k), 0.015 * k, 4,
                  caps=False)
    mesh.ellipsoid("ribbon", (x, y + 0.02 * k, z), (0.028 * k, 0.03 * k, 0.03 * k), 6, 3)


@model
def limo_ribbons():
    """Ribbons and flowers for the limousine, in the limousine's own coordinates."""
    m = Mesh()
    s = LIMO
    mascot = (0.0, 2.96)
    for side in (-1, 1):
        ribbon(m, s, mascot, (side * 0.62, 1.5))
    bow(m, (0.0, top_y(s, 0, 2.93) + 0.07, 2.93))
    # A bouquet on the bonnet and a garland along the roof, pink and white in turn.
    for k in range(9):
        a = 2 * math.pi * k / 9
        r = 0.0 if k == 0 else 0.16
        x, z = r * math.sin(a), 2.25 + r * math.cos(a)
        flower(m, (x, top_y(s, x, z) + 0.08 - r * 0.2, z), 0.085, "petal_pink" if k % 2 else
               "petal_white", tilt=0.0)
    for k in range(5):
        a = 2 * math.pi * k / 5
        m.ellipsoid("leaf", (0.25 * math.sin(a), top_y(s, 0, 2.25) + 0.025,
                             2.25 + 0.25 * math.cos(a)), (0.08, 0.012, 0.08), 6, 2)
    for k in range(13):
        z = 0.7 - 0.2 * k
        flower(m, (0.0, top_y(s, 0, z) + 0.035, z), 0.08, "petal_white" if k % 2 else
               "petal_pink")
        for side in (-1, 1):
            m.ellipsoid("leaf", (side * 0.07, top_y(s, 0, z) + 0.01, z + 0.05), (0.05, 0.01, 0.03),
                        5, 2)
    # Bows on the boot lid.
    for side in (-1, 1):
        bow(m, (side * 0.55, top_y(s, 0.55, -2.85) + 0.05, -2.85), 0.8)
    return Node("limo_ribbons", m), ground_ao(floor=1.0, under=0.7)


def wheel_mesh(radius, width, spokes, segments=24, faces=(1, -1)):
    """One wheel, axle along x, both faces alike so it serves either side of the car; a wheel
    fixed to a body shows only its outer face (`faces` (1,) for +x, (-1,) for -x)."""
    w = Mesh()
    hw, rim_r = width / 2, radius * 0.66
    tyre = [(rim_r, -hw * 0.96), (radius * 0.82, -hw), (radius * 0.95, -hw * 0.9),
            (radius, -hw * 0.62), (radius, hw * 0.62), (radius * 0.95, hw * 0.9),
            (radius * 0.82, hw), (rim_r, hw * 0.96)]
    axle = rot_z(-90)
    w.lathe("tyre", tyre, segments, axle)
    # The rim: a barrel inside the tyre, a bright lip and spokes on each face.
    w.lathe("rim", [(rim_r, hw * 0.96), (rim_r * 0.96, hw * 0.8), (rim_r * 0.96, -hw * 0.8),
                    (rim_r, -hw * 0.96)], segments, axle)
    for face in faces:
        m = compose(axle, scaling(1, face, 1))
        w.lathe("rim", [(rim_r * 0.96, hw * 0.8), (rim_r * 0.9, hw * 0.86), (rim_r, hw * 0.96)],
                24, m)
        w.disc("trim", rim_r * 0.96, hw * 0.45, segments, m)
        for k in range(spokes):
            spin = compose(m, rot_y(360.0 * k / spokes))
            w.box("rim", (0, hw * 0.62, rim_r * 0.52), (radius * 0.11, hw * 0.3, rim_r * 0.9),
                  spin, faces="+x-x+y+z")
        w.lathe("chrome", [(radius * 0.2, hw * 0.75), (radius * 0.14, hw * 0.88),
                           (0.0, hw * 0.92)], 12, m)
    return w


def wheel_ao(width):
    def ao(p, n):
        depth = clamp(abs(p[0]) / (width / 2))
        return lerp(0.55, 1.0, depth) * (0.85 + 0.15 * max(n[1], 0))
    return ao


@model
def limo_wheel():
    return Node("limo_wheel", wheel_mesh(0.40, 0.26, 6)), wheel_ao(0.26)


@model
def car_wheel():
    return Node("car_wheel", wheel_mesh(0.36, 0.22, 5)), wheel_ao(0.22)


# ---- people ----------------------------------------------------------------------------------

class Outfit:
    def __init__(self, torso, sleeve, legs, shoes, hair="hair", skirt=None, coat=None,
                 coat_hem=0.72):
        self.torso, self.sleeve, self.legs, self.shoes, self.hair = torso, sleeve, legs, shoes, hair
        self.skirt, self.coat, self.coat_hem = skirt, coat, coat_hem


SHOULDER, HIP = (0.2, 1.42), (0.095, 0.9)


def head(mesh, hair):
    mesh.tube("skin", (0, 1.44, 0), (0, 1.56, 0), 0.045, 8, caps=False)
    mesh.ellipsoid("skin", (0, 1.645, 0.005), (0.095, 0.118, 0.105), 14, 9)
    mesh.ellipsoid(hair, (0, 1.685, -0.012), (0.102, 0.095, 0.11), 12, 7)
    for side in (-1, 1):
        mesh.ellipsoid("eye", (side * 0.034, 1.655, 0.096), (0.014, 0.016, 0.01), 5, 3)
        mesh.ellipsoid("skin", (side * 0.094, 1.64, 0.0), (0.015, 0.03, 0.02), 5, 3)
    mesh.ellipsoid("skin", (0, 1.625, 0.106), (0.016, 0.022, 0.02), 5, 3)


def torso(mesh, material):
    profile = [(0.0, 0.86), (0.15, 0.88), (0.165, 0.95), (0.148, 1.07), (0.18, 1.26),
               (0.19, 1.36), (0.15, 1.44), (0.06, 1.48), (0.0, 1.485)]
    mesh.lathe(material, profile, 16, sz=0.62)


def arm(outfit, holding=None):
    m = Mesh()
    m.tube(outfit.sleeve, (0, 0.02, 0), (0, -0.3, -0.01), 0.055, 8, caps=False, r_end=0.047)
    m.ellipsoid(outfit.sleeve, (0, 0.0, 0), (0.062, 0.06, 0.062), 8, 5)
    m.tube(outfit.sleeve if outfit.coat else "skin", (0, -0.3, -0.01), (0, -0.56, 0.03),
           0.045, 8, caps=False, r_end=0.036)
    m.ellipsoid("skin", (0, -0.62, 0.035), (0.032, 0.058, 0.042), 8, 5)
    if holding:
        holding(m)
    return m


def leg(outfit):
    m = Mesh()
    m.tube(outfit.legs, (0, 0.0, 0), (0, -0.46, 0.01), 0.078, 8, caps=False, r_end=0.06)
    m.tube(outfit.legs, (0, -0.46, 0.01), (0, -0.84, 0.0), 0.058, 8, caps=False, r_end=0.046)
    m.box(outfit.shoes, (0, -0.86, 0.045), (0.095, 0.08, 0.25))
    return m


def person(name, outfit, extras=None, hold_right=None):
    body = Mesh()
    torso(body, outfit.torso)
    head(body, outfit.hair)
    if outfit.skirt:
        body.lathe(outfit.skirt, [(0.0, 0.0), (0.36, 0.0), (0.36, 0.03), (0.28, 0.4),
                                  (0.2, 0.8), (0.15, 1.0)], 20, sz=0.85)
    if outfit.coat:
        hem = outfit.coat_hem
        body.lathe(outfit.coat, [(0.0, hem), (0.2, hem), (0.205, hem + 0.02),
                                 (0.19, lerp(hem, 1.0, 0.6)), (0.17, 1.0)], 16, sz=0.7)
    if extras:
        extras(body)
    limbs = []
    for side, suffix in ((-1, "L"), (1, "R")):
        holding = hold_right if suffix == "R" else None
        limbs.append(Node("Arm" + suffix, arm(outfit, holding), (side * SHOULDER[0], SHOULDER[1], 0)))
        limbs.append(Node("Leg" + suffix, leg(outfit), (side * HIP[0], HIP[1], 0)))
    limbs.sort(key=lambda n: n.name)
    return Node(name, body, children=limbs), ground_ao(floor=0.6, reach=0.35, under=0.55)


def bouquet(m):
    m.tube("leaf", (0, -0.6, 0.08), (0, -0.72, 0.1), 0.025, 6)
    for k in range(6):
        a = math.radians(60 * k)
        material = "petal_pink" if k % 2 else "petal_white"
        m.ellipsoid(material, (0.05 * math.sin(a), -0.57, 0.1 + 0.05 * math.cos(a)),
                    (0.035, 0.03, 0.035), 6, 3)
    m.ellipsoid("petal_white", (0, -0.55, 0.1), (0.04, 0.035, 0.04), 6, 3)


def veil(m):
    m.lathe("veil", [(0.0, 1.78), (0.11, 1.74), (0.14, 1.6), (0.17, 1.3), (0.19, 1.05)], 12,
            compose(translate(0, 0, -0.05)), sz=0.9, arc=180.0)
    m.ellipsoid("petal_white", (0, 1.77, 0.02), (0.06, 0.02, 0.05), 8, 4)


@model
def person_bride():
    dress = Outfit("dress", "skin", "skin", "dress", skirt="dress")
    return person("person_bride", dress, veil, bouquet)


def groom_front(m):
    m.box("shirt", (0, 1.34, 0.112), (0.1, 0.2, 0.02))
    m.box("suit", (0, 1.42, 0.124), (0.08, 0.03, 0.015))
    m.ellipsoid("petal_white", (0.1, 1.36, 0.115), (0.022, 0.022, 0.015), 6, 3)


@model
def person_groom():
    suit = Outfit("suit", "suit", "suit", "shoe", coat="suit")
    return person("person_groom", suit, groom_front)


def folder(m):
    m.box("folder", (0, -0.62, 0.08), (0.03, 0.3, 0.22))


@model
def person_registrar():
    robe = Outfit("robe", "robe", "suit", "shoe", hair="hair_grey", coat="robe",
                  coat_hem=0.32)
    return person("person_registrar", robe, None, folder)


@model
def person_walker():
    casual = Outfit("paint", "paint", "jeans", "shoe")
    return person("person_walker", casual)


# ---- buildings -------------------------------------------------------------------------------

def facade(side, w, d):
    """A wall's own frame: x along the wall (left to right seen from outside), y up, z outwards."""
    return {"+z": translate(0, 0, d / 2), "-z": compose(translate(0, 0, -d / 2), rot_y(180)),
            "+x": compose(translate(w / 2, 0, 0), rot_y(90)),
            "-x": compose(translate(-w / 2, 0, 0), rot_y(-90))}[side]


def window(mesh, f, x, y, w, h, panes=2):
    """A framed window with a sill, centred at x, bottom at y, on facade frame f."""
    mesh.box("window", (x, y + h / 2, 0.02), (w, h, 0.04), f, faces="+z")
    t = 0.08
    for dx in (-1, 1):
        mesh.box("frame", (x + dx * (w / 2 + t / 2), y + h / 2, 0.04), (t, h + 2 * t, 0.08), f,
                 faces="+x-x+z")
    mesh.box("frame", (x, y + h + t / 2, 0.04), (w, t, 0.08), f, faces="+y-y+z")
    mesh.box("frame", (x, y - 0.05, 0.08), (w + 0.3, 0.1, 0.16), f, faces="+y-y+z+x-x")
    for k in range(1, panes):
        mesh.box("frame", (x - w / 2 + w * k / panes, y + h / 2, 0.04), (0.05, h, 0.05), f,
                 faces="+z+x-x")


def door(mesh, f, x, w=1.1, h=2.2, material="door", canopy=True):
    mesh.box(material, (x, h / 2, 0.03), (w, h, 0.06), f, faces="+z")
    for dx in (-1, 1):
        mesh.box("frame", (x + dx * (w / 2 + 0.06), h / 2 + 0.03, 0.05), (0.12, h + 0.06, 0.1), f,
                 faces="+x-x+z")
    mesh.box("frame", (x, h + 0.09, 0.05), (w + 0.24, 0.12, 0.1), f, faces="+y-y+z")
    mesh.box("gold", (x + w * 0.35, h * 0.48, 0.08), (0.05, 0.05, 0.05), f)
    if canopy:
        mesh.box("frame", (x, h + 0.45, 0.5), (w + 0.8, 0.1, 1.0), f)


def walls(mesh, material, w, d, h, y0=0.0):
    mesh.box(material, (0, y0 + h / 2, 0), (w, h, d), faces="+x-x+z-z+y")


def gable_roof(mesh, material, w, d, y, rise, overhang=0.4):
    """A pitched roof with its ridge along x, and the wall's gable ends below it."""
    hw, hd = w / 2 + overhang, d / 2 + overhang
    t = 0.15
    for side in (1, -1):
        a, b = (-hw, y - t, side * hd), (hw, y - t, side * hd)
        c, e = (hw, y + rise, 0.0), (-hw, y + rise, 0.0)
        if side > 0:
            mesh.quad(material, a, b, c, e)
        else:
            mesh.quad(material, b, a, e, c)
        mesh.quad(material, (-hw, y - t - 0.12, side * hd), (hw, y - t - 0.12, side * hd), b, a) \
            if side > 0 else mesh.quad(material, (hw, y - t - 0.12, side * hd),
                                       (-hw, y - t - 0.12, side * hd), a, b)
    return rise


def gable_ends(mesh, material, w, d, y, rise):
    hd = d / 2
    for sx in (1, -1):
        pts = [(sx * w / 2, y, hd), (sx * w / 2, y, -hd), (sx * w / 2, y + rise * (d / 2) /
                                                           (d / 2 + 0.4), 0.0)]
        if sx < 0:
            pts = pts[::-1]
        mesh.fan(material, pts[::-1] if sx > 0 else pts, (sx, 0, 0))


def hip_roof(mesh, material, w, d, y, rise, overhang=0.5):
    hw, hd = w / 2 + overhang, d / 2 + overhang
    ridge = max(hw - hd, 0.3)
    top = [(-ridge, y + rise, 0.0), (ridge, y + rise, 0.0)]
    a, b, c, e = (-hw, y, hd), (hw, y, hd), (hw, y, -hd), (-hw, y, -hd)
    mesh.quad(material, a, b, top[1], top[0])
    mesh.quad(material, c, e, top[0], top[1])
    mesh.add(material, [b, c, top[1]], [(0.8, 0.6, 0)] * 3, [(0, 1, 2)])
    mesh.add(material, [e, a, top[0]], [(-0.8, 0.6, 0)] * 3, [(0, 1, 2)])
    mesh.box(material, (0, y - 0.06, 0), (2 * hw, 0.12, 2 * hd), faces="-y+x-x+z-z")


def flat_roof(mesh, w, d, y, parapet=0.5, material="wall_white"):
    mesh.box("roof_flat", (0, y + 0.02, 0), (w - 0.1, 0.04, d - 0.1), faces="+y")
    for side, (cx, cz, sx, sz) in enumerate([(0, d / 2, w, 0.2), (0, -d / 2, w, 0.2),
                                             (w / 2, 0, 0.2, d), (-w / 2, 0, 0.2, d)]):
        mesh.box(material, (cx, y + parapet / 2, cz), (sx + 0.1, parapet, sz + 0.1),
                 faces="+x-x+z-z+y")


def window_rows(mesh, side, w, d, floors, per_floor, floor_h=2.8, y0=0.9, size=(1.2, 1.4),
                skip=()):
    f = facade(side, w, d)
    span = w if side in ("+z", "-z") else d
    for fl in range(floors):
        for k in range(per_floor):
            if (fl, k) in skip:
                continue
            x = -span / 2 + span * (k + 0.5) / per_floor
            window(mesh, f, x, y0 + fl * floor_h, *size)


def building_ao(height):
    def ao(p, n):
        near_ground = 1.0 - 0.35 * math.exp(-max(p[1], 0.0) / 0.8)
        return near_ground * (0.8 + 0.2 * max(n[1], 0.0) if n[1] >= 0 else 0.6)
    return ao


@model
def house_a():
    """Two storeys of brick under a tiled gable roof, a chimney and a porch canopy."""
    m, w, d, h = Mesh(), 8.0, 7.0, 5.6
    walls(m, "wall_brick", w, d, h)
    gable_roof(m, "roof_tile", w, d, h, 2.6)
    gable_ends(m, "wall_brick", w, d, h, 2.6)
    m.box("wall_brick", (2.4, h + 2.2, -1.0), (0.7, 2.0, 0.7))
    window_rows(m, "+z", w, d, 2, 3, skip={(0, 1)})
    door(m, facade("+z", w, d), 0.0)
    window_rows(m, "-z", w, d, 2, 3)
    for side in ("+x", "-x"):
        window_rows(m, side, w, d, 2, 1)
    m.box("concrete", (0, 0.08, d / 2 + 0.6), (2.0, 0.16, 1.2))
    return Node("house_a", m), building_ao(h)


@model
def house_b():
    """A rendered bungalow under a hipped slate roof with a porch on posts."""
    m, w, d, h = Mesh(), 10.0, 7.5, 3.2
    walls(m, "wall_render", w, d, h)
    hip_roof(m, "roof_slate", w, d, h, 2.2)
    window_rows(m, "+z", w, d, 1, 4, skip={(0, 1)}, size=(1.5, 1.4))
    door(m, facade("+z", w, d), -1.25, canopy=False)
    window_rows(m, "-z", w, d, 1, 3, size=(1.5, 1.4))
    for side in ("+x", "-x"):
        window_rows(m, side, w, d, 1, 2)
    for x in (-2.6, 0.1):
        m.box("frame", (x, 1.35, d / 2 + 1.2), (0.16, 2.7, 0.16))
    m.box("roof_slate", (-1.25, 2.75, d / 2 + 0.7), (3.2, 0.12, 1.6))
    m.box("concrete", (-1.25, 0.08, d / 2 + 0.8), (3.2, 0.16, 1.6))
    return Node("house_b", m), building_ao(h)


def shopfront(m, f, w, material, awning, sign=None):
    """A ground floor shop front: big windows either side of a door, an awning and a sign board."""
    for x in (-w * 0.28, w * 0.28):
        m.box("window", (x, 1.5, 0.03), (w * 0.36, 2.0, 0.06), f, faces="+z")
        m.box("frame", (x, 0.3, 0.08), (w * 0.4, 0.6, 0.16), f)
        m.box("frame", (x, 2.55, 0.06), (w * 0.4, 0.1, 0.12), f)
    door(m, f, 0.0, w=1.4, h=2.4, material="window", canopy=False)
    stripes = 8
    for k in range(stripes):
        mat = awning if k % 2 == 0 else "stripe_white"
        x = -w * 0.48 + w * 0.96 * (k + 0.5) / stripes
        m.quad(mat, (x - w * 0.06, 2.75, 1.3), (x + w * 0.06, 2.75, 1.3),
               (x + w * 0.06, 3.3, 0.05), (x - w * 0.06, 3.3, 0.05), f)
    m.box(awning, (0, 2.7, 1.3), (w * 0.96, 0.15, 0.04), f)
    m.box(sign or material, (0, 3.8, 0.1), (w * 0.7, 0.8, 0.2), f)


@model
def shop():
    m, w, d, h = Mesh(), 9.0, 9.0, 6.4
    walls(m, "wall_shop", w, d, h)
    flat_roof(m, w, d, h)
    shopfront(m, facade("+z", w, d), w, "wall_shop", "awning_red", "sign")
    window_rows(m, "+z", w, d, 1, 3, y0=4.6 - 2.8 + 2.8, floor_h=0, size=(1.1, 1.2))
    window_rows(m, "-z", w, d, 2, 3, y0=1.0, floor_h=3.0)
    for side in ("+x", "-x"):
        window_rows(m, side, w, d, 1, 2, y0=4.6)
    return Node("shop", m), building_ao(h)


@model
def apartment():
    m, w, d, floors = Mesh(), 10.0, 9.0, 4
    h = floors * 2.9 + 0.4
    walls(m, "wall_blue", w, d, h)
    m.box("concrete", (0, 0.4, 0), (w + 0.1, 0.8, d + 0.1), faces="+x-x+z-z")
    flat_roof(m, w, d, h, material="concrete")
    f = facade("+z", w, d)
    for fl in range(floors):
        for k in range(3):
            x = -w / 2 + w * (k + 0.5) / 3
            if fl == 0 and k == 1:
                door(m, f, x, w=1.6, h=2.4, material="window")
                continue
            window(m, f, x, 0.9 + fl * 2.9, 1.3, 1.5)
            if fl > 0 and k != 1:  # balconies on the upper floors
                m.box("concrete", (x, fl * 2.9 + 0.6, 0.6), (2.2, 0.15, 1.2), f)
                m.box("frame", (x, fl * 2.9 + 1.15, 1.18), (2.2, 0.9, 0.05), f, faces="+z-z+y")
    window_rows(m, "-z", w, d, floors, 3, floor_h=2.9, size=(1.3, 1.5))
    for side in ("+x", "-x"):
        window_rows(m, side, w, d, floors, 2, floor_h=2.9, size=(1.0, 1.5))
    return Node("apartment", m), building_ao(h)


@model
def fuel_station():
    """A canopy over a road that runs along x (origin at the canopy's centre): pumps on the
    pavements either side, the kiosk well behind the pavement to the south."""
    m = Mesh()
    cw, cd = 12.0, 19.0
    m.box("wall_white", (0, 5.4, 0), (cw, 0.7, cd))
    for sx in (1, -1):
        m.box("sign_red", (sx * (cw / 2 + 0.01), 5.4, 0), (0.02, 0.3, cd),
              faces="+x" if sx > 0 else "-x")
    for side in (1, -1):
        m.box("sign_red", (0, 5.4, side * (cd / 2 + 0.01)), (cw, 0.3, 0.02),
              faces="+z" if side > 0 else "-z")
        z = side * 8.8
        for x in (-4.5, 4.5):
            m.box("wall_white", (x, 2.55, z), (0.4, 5.1, 0.4))
        m.box("concrete", (0, 0.1, z), (5.0, 0.2, 1.2))
        for x in (-1.4, 1.4):
            m.box("sign_red", (x, 0.95, z), (0.5, 1.5, 0.8))
            m.box("window", (x, 1.3, z - side * 0.41), (0.35, 0.35, 0.02),
                  faces="-z" if side > 0 else "+z")
            m.tube("trim", (x, 1.2, z - side * 0.42), (x, 0.7, z - side * 0.5), 0.03, 5)
    # The kiosk.
    k = Mesh()
    kw, kd, kh = 9.0, 5.0, 3.4
    walls(k, "wall_white", kw, kd, kh)
    flat_roof(k, kw, kd, kh, parapet=0.6, material="sign_red")
    shopfront(k, facade("+z", kw, kd), kw, "wall_white", "awning_red", "sign_red")
    m.merge(k, translate(0, 0, -19.5))
    # The price sign at the corner.
    m.box("metal", (7.4, 2.5, -11.0), (0.25, 5.0, 0.25))
    m.box("sign_red", (7.4, 5.4, -11.0), (1.6, 1.8, 0.3))
    for r in range(3):
        m.box("sign", (7.4, 5.85 - r * 0.45, -10.84), (1.2, 0.3, 0.02), faces="+z")
    return Node("fuel_station", m), building_ao(5.2)


@model
def car_wash():
    """A hall open at both ends, as wide as a road with its pavements (the car drives through
    along z), with blue roller brushes beside the lanes and over them."""
    m, w, d, h = Mesh(), 20.0, 8.0, 5.0
    for sx in (1, -1):
        m.box("wall_blue", (sx * (w / 2 - 0.2), h / 2, 0), (0.4, h, d))
        m.box("sign_blue", (sx * (w / 2 + 0.01), 3.6, 0), (0.02, 0.4, d), faces="+x" if sx > 0 else "-x")
        for z in (-2.0, 2.0):
            m.tube("brush", (sx * (w / 2 - 1.4), 0.2, z), (sx * (w / 2 - 1.4), 3.3, z), 0.45, 10)
            m.box("metal", (sx * (w / 2 - 1.4), 3.5, z), (0.2, 0.4, 0.2))
    m.box("wall_white", (0, h + 0.2, 0), (w, 0.4, d))
    m.tube("brush", (-w / 2 + 1.0, 4.2, 0), (w / 2 - 1.0, 4.2, 0), 0.4, 10)
    m.box("metal", (0, h - 0.15, 0), (w - 0.8, 0.3, 0.3))
    m.box("sign_blue", (0, h + 1.0, d / 2 - 0.2), (4.0, 1.2, 0.3))
    for k in range(3):  # water drops on the sign board
        m.ellipsoid("sign", (-1.2 + 1.2 * k, h + 1.0, d / 2 - 0.04), (0.22, 0.32, 0.05), 8, 4)
    m.box("concrete", (0, 0.02, 0), (w, 0.04, d + 2), faces="+y")
    return Node("car_wash", m), building_ao(h)


def flower_pot(m, x, z, petal):
    m.tube("wood", (x, 0, z), (x, 0.5, z), 0.28, 8, r_end=0.32)
    m.ellipsoid("foliage", (x, 0.55, z), (0.32, 0.16, 0.32), 8, 3)
    for k in range(5):
        a = 2 * math.pi * k / 5
        m.ellipsoid(petal, (x + 0.18 * math.sin(a), 0.66, z + 0.18 * math.cos(a)),
                    (0.09, 0.05, 0.09), 6, 2)


@model
def florist():
    m, w, d, h = Mesh(), 8.0, 7.0, 4.4
    walls(m, "wall_render", w, d, h)
    flat_roof(m, w, d, h, parapet=0.5, material="awning_green")
    shopfront(m, facade("+z", w, d), w, "wall_render", "awning_green", "awning_green")
    # A big flower on the sign board, and buckets of flowers out front.
    for k in range(6):
        a = 2 * math.pi * k / 6
        m.ellipsoid("petal_pink", (0.35 * math.sin(a), 3.8 + 0.3 * math.cos(a), d / 2 + 0.25),
                    (0.2, 0.2, 0.06), 6, 3)
    m.ellipsoid("flower_heart", (0, 3.8, d / 2 + 0.3), (0.16, 0.16, 0.06), 6, 3)
    for i, x in enumerate((-3.2, -2.4, 2.4, 3.2)):
        flower_pot(m, x, d / 2 + 1.8, "petal_pink" if i % 2 else "petal_white")
    window_rows(m, "-z", w, d, 1, 2)
    return Node("florist", m), building_ao(h)


@model
def beauty_parlour():
    m, w, d, h = Mesh(), 9.0, 8.0, 4.6
    walls(m, "wall_pink", w, d, h)
    flat_roof(m, w, d, h, parapet=0.6, material="wall_white")
    shopfront(m, facade("+z", w, d), w, "wall_pink", "awning_pink", "wall_white")
    # A hand mirror on the sign board.
    m.ellipsoid("gold", (0, 3.9, d / 2 + 0.28), (0.3, 0.3, 0.05), 10, 3)
    m.ellipsoid("window", (0, 3.9, d / 2 + 0.32), (0.22, 0.22, 0.04), 10, 3)
    m.box("gold", (0, 3.45, d / 2 + 0.28), (0.08, 0.3, 0.05))
    for side in ("+x", "-x", "-z"):
        window_rows(m, side, w, d, 1, 2)
    return Node("beauty_parlour", m), building_ao(h)


@model
def wedding_venue():
    """A white chapel: a nave under a slate roof, a bell tower with a spire, an arched door."""
    m, w, d, h = Mesh(), 9.0, 14.0, 6.0
    rot = rot_y(90)  # the nave's roof ridge runs along z, towards the door
    nave = Mesh()
    walls(nave, "wall_white", d, w, h)
    gable_roof(nave, "roof_slate", d, w, h, 3.4)
    gable_ends(nave, "wall_white", d, w, h, 3.4)
    for side in ("+z", "-z"):
        f = facade(side, d, w)
        for k in range(4):
            x = -d / 2 + d * (k + 0.5) / 4
            nave.box("window", (x, 3.0, 0.03), (1.0, 2.6, 0.06), f, faces="+z")
            nave.ellipsoid("window", (x, 4.3, 0.03), (0.5, 0.5, 0.04), 8, 3, f)
            nave.box("frame", (x, 1.65, 0.08), (1.3, 0.12, 0.16), f)
    m.merge(nave, rot)
    # The tower at the front, with the door in it.
    tw, th = 3.6, 10.0
    m.box("wall_white", (0, th / 2, d / 2 + tw / 2 - 0.5), (tw, th, tw), faces="+x-x+z-z+y")
    m.lathe("roof_slate", [(tw * 0.75, th), (0.0, th + 5.0)], 4, compose(translate(0, 0, d / 2 + tw / 2 - 0.5), rot_y(45)))
    m.tube("gold", (0, th + 5.0, d / 2 + tw / 2 - 0.5), (0, th + 5.8, d / 2 + tw / 2 - 0.5), 0.06, 4)
    m.box("gold", (0, th + 5.5, d / 2 + tw / 2 - 0.5), (0.5, 0.08, 0.08))
    ft = translate(0, 0, d / 2 + tw - 0.5)
    m.box("door", (0, 1.4, 0.03), (1.8, 2.8, 0.06), ft, faces="+z")
    m.ellipsoid("door", (0, 2.8, 0.03), (0.9, 0.9, 0.05), 10, 4, ft)
    m.ellipsoid("window", (0, 6.5, 0.03), (0.8, 0.8, 0.05), 10, 4, ft)
    m.box("frame", (0, 8.6, 0.03), (1.0, 1.2, 0.06), ft, faces="+z")
    for step in range(3):
        m.box("concrete", (0, 0.08 + step * 0.16, 1.2 - step * 0.35), (4.0 - step * 0.4, 0.16, 1.0), ft)
    # A flower arch before the door.
    arch = [(1.6 * math.cos(math.pi * k / 10), 2.2 + 1.6 * math.sin(math.pi * k / 10), 3.0)
            for k in range(11)]
    sweep(m, "foliage", [(x, y, z + d / 2 + tw - 0.5) for x, y, z in arch], 0.12, 6)
    for x in (-1.6, 1.6):
        m.box("frame", (x, 1.1, d / 2 + tw + 2.5), (0.12, 2.2, 0.12))
    for k in range(11):
        x, y, z = arch[k]
        m.ellipsoid("petal_white" if k % 2 else "petal_pink", (x, y, z + d / 2 + tw - 0.5 + 0.02),
                    (0.16, 0.16, 0.16), 6, 3)
    centred = Mesh()  # the tower and the arch reach forward: centre the whole footprint
    centred.merge(m, translate(0, 0, -2.9))
    return Node("wedding_venue", centred), building_ao(h)


@model
def bus_stop():
    m = Mesh()
    for x in (-1.9, 1.9):
        m.box("metal", (x, 1.25, -0.6), (0.1, 2.5, 0.1))
        m.box("metal", (x, 1.25, 0.6), (0.1, 2.5, 0.1))
    m.box("sign_blue", (0, 2.55, 0), (4.2, 0.12, 1.6))
    m.box("glass", (0, 1.35, -0.62), (3.7, 2.0, 0.03))
    m.box("wood", (0, 0.48, -0.35), (3.0, 0.06, 0.4))
    for x in (-1.2, 1.2):
        m.box("metal", (x, 0.24, -0.35), (0.06, 0.48, 0.3))
    m.box("metal", (2.4, 1.5, 0.6), (0.08, 3.0, 0.08))
    m.tube("sign_blue", (2.4, 2.7, 0.55), (2.4, 2.7, 0.65), 0.35, 12)
    m.tube("sign", (2.4, 2.7, 0.5), (2.4, 2.7, 0.7), 0.22, 12)
    return Node("bus_stop", m), building_ao(2.6)


# ---- props and scenery -----------------------------------------------------------------------

def prop_ao(p, n):
    return ground_ao(floor=0.55, reach=0.4, under=0.5)(p, n)


@model
def tree_round():
    m = Mesh()
    m.tube("bark", (0, 0, 0), (0, 2.6, 0), 0.2, 8, caps=False, r_end=0.13)
    m.tube("bark", (0, 1.9, 0), (0.7, 2.9, 0.2), 0.08, 6, caps=False)
    for (x, y, z, r), mat in zip([(0, 3.6, 0, 1.6), (0.9, 3.1, 0.4, 1.0), (-0.8, 3.2, -0.3, 1.1),
                                  (0.1, 4.5, -0.2, 1.1)],
                                 ("foliage", "foliage_dark", "foliage", "foliage")):
        m.ellipsoid(mat, (x, y, z), (r, r * 0.85, r), 12, 7)
    return Node("tree_round", m), ground_ao(floor=0.5, reach=1.2, under=0.55)


@model
def tree_pine():
    m = Mesh()
    m.tube("bark", (0, 0, 0), (0, 1.6, 0), 0.18, 8, caps=False, r_end=0.14)
    for k, (y, r, hgt) in enumerate([(1.2, 1.7, 2.4), (2.6, 1.35, 2.2), (3.9, 0.95, 2.0)]):
        m.lathe("foliage_dark" if k % 2 else "foliage", [(0.0, y), (r, y), (0.0, y + hgt)], 12)
    return Node("tree_pine", m), ground_ao(floor=0.5, reach=1.2, under=0.55)


@model
def street_lamp():
    m = Mesh()
    m.tube("metal", (0, 0, 0), (0, 0.4, 0), 0.14, 8, r_end=0.1)
    m.tube("metal", (0, 0.4, 0), (0, 5.6, 0), 0.07, 8, caps=False, r_end=0.05)
    path = [(0, 5.6, 0)] + [(0, 5.6 + 0.4 * math.sin(math.pi / 2 * k / 4),
                             1.0 - 1.0 * math.cos(math.pi / 2 * k / 4)) for k in range(1, 5)]
    sweep(m, "metal", path + [(0, 6.0, 1.3)], 0.045, 6)
    m.box("metal", (0, 5.98, 1.35), (0.32, 0.12, 0.6))
    m.box("light_head", (0, 5.9, 1.35), (0.26, 0.04, 0.5), faces="-y+x-x+z-z")
    return Node("street_lamp", m), prop_ao


@model
def fence():
    """A 2 m run of white picket fence along x."""
    m = Mesh()
    for k in range(9):
        x = -0.9 + 0.225 * k
        m.prism("paint_white", [(-0.04, 0.0), (0.04, 0.0), (0.04, 0.9), (0.0, 1.0), (-0.04, 0.9)],
                0.0, 0.04, translate(x, 0, 0))
    for y in (0.3, 0.7):
        m.box("paint_white", (0, y, -0.02), (2.0, 0.08, 0.04))
    return Node("fence", m), prop_ao


@model
def bench():
    m = Mesh()
    for k in range(3):
        m.box("wood", (0, 0.45, -0.12 + 0.13 * k), (1.8, 0.04, 0.1))
    for k in range(2):
        m.box("wood", (0, 0.65 + 0.15 * k, -0.28), (1.8, 0.1, 0.03))
    for x in (-0.75, 0.75):
        m.box("metal", (x, 0.22, 0.05), (0.05, 0.44, 0.05))
        m.box("metal", (x, 0.22, -0.2), (0.05, 0.44, 0.05))
        m.box("metal", (x, 0.62, -0.3), (0.05, 0.4, 0.04))
        m.box("metal", (x, 0.42, -0.05), (0.06, 0.04, 0.45))
    centred = Mesh()
    centred.merge(m, translate(0, 0, 0.08))
    return Node("bench", centred), prop_ao


@model
def cone():
    m = Mesh()
    m.box("trim", (0, 0.02, 0), (0.44, 0.04, 0.44), faces="+x-x+z-z+y")
    m.lathe(lambda i, j: "stripe_white" if i == 2 else "cone_orange",
            [(0.17, 0.04), (0.13, 0.3), (0.11, 0.4), (0.08, 0.52), (0.03, 0.72), (0.0, 0.72)], 12)
    return Node("cone", m), prop_ao


@model
def bollard():
    m = Mesh()
    m.lathe(lambda i, j: "stripe_white" if i == 2 else "trim",
            [(0.0, 0.0), (0.11, 0.0), (0.1, 0.7), (0.1, 0.8), (0.1, 0.9), (0.07, 0.98), (0.0, 1.0)],
            12)
    return Node("bollard", m), prop_ao


@model
def barrier():
    """A striped road barrier, 2 m along x, on two feet."""
    m = Mesh()
    for k in range(8):
        m.box("stripe_red" if k % 2 else "stripe_white", (-0.875 + 0.25 * k, 0.8, 0),
              (0.25, 0.25, 0.06))
    for x in (-0.8, 0.8):
        m.box("metal", (x, 0.4, 0), (0.06, 0.8, 0.06))
        m.box("trim", (x, 0.04, 0), (0.12, 0.08, 0.6))
    return Node("barrier", m), prop_ao


@model
def crate():
    """A wooden crate, 0.8 m a side, its edges banded with darker boards."""
    m = Mesh()
    m.box("wood", (0, 0.4, 0), (0.76, 0.76, 0.76))
    for axis in range(3):
        for u in (-1, 1):
            for v in (-1, 1):
                centre, size = [0.0, 0.4, 0.0], [0.08, 0.08, 0.08]
                size[axis] = 0.8
                others = [k for k in range(3) if k != axis]
                centre[others[0]] += u * 0.36
                centre[others[1]] += v * 0.36
                m.box("bark", tuple(centre), tuple(size))
    return Node("crate", m), prop_ao


@model
def kerb():
    """A 1 m kerb stone along x, its street face towards +z, with a rounded top edge there."""
    m = Mesh()
    section = [(0.15, 0.0), (0.15, 0.1), (0.14, 0.13), (0.1, 0.15), (-0.15, 0.15), (-0.15, 0.0)]
    m.prism("kerb", section, -0.5, 0.5, rot_y(-90))
    return Node("kerb", m), prop_ao


def hill_height(a):
    return 26 + 18 * math.sin(3 * a + 0.4) + 9 * math.sin(7 * a + 1.3) + 5 * math.sin(13 * a + 2.1)


@model
def hills():
    """A ring of low hills about 400 m out, and a hazy town skyline in one part of it.

    Seen only from inside the ring, so every face looks at the centre.
    """
    m = Mesh()
    n = 96
    profile = [(470.0, 0.55), (430.0, 1.0), (400.0, 0.6), (380.0, -0.02)]
    rows = []
    for r, f in profile:
        rows.append([(r * math.sin(2 * math.pi * k / n), max(f * hill_height(2 * math.pi * k / n),
                                                             -2.0) if f > 0 else -2.0,
                      r * math.cos(2 * math.pi * k / n)) for k in range(n)])
    m.grid(lambda i, j: "hill_far" if i == 0 else "hill", rows)
    for k in range(40):  # a skyline of towers beyond the hills to the north-east
        a = 0.35 + 0.9 * k / 40
        r = 480.0 + 25 * math.sin(5 * k)
        h = 35 + 30 * abs(math.sin(2.7 * k))
        w = 14 + 6 * abs(math.sin(1.3 * k))
        m.box("skyline", (0, h / 2, 0), (w, h, w), compose(rot_y(math.degrees(a)),
                                                         translate(0, 0, r)),
              faces="-z+x-x+y")
    return Node("hills", m), lambda p, n: clamp(0.75 + p[1] / 120)


# ---- ground ----------------------------------------------------------------------------------

ROAD_TILE = 14.0      # metres of road per repeat of the lane texture
PAVEMENT = 3.0        # width of the pavement beside every road
KERB = (0.22, 0.13)   # width and height of the kerb between road and pavement
# A crossing's depth along the road, just outside each junction: as deep as the paved corners.
ZEBRA_DEPTH = PAVEMENT + KERB[0]


def ground_quad(mesh, material, x0, z0, x1, z1, y, uv):
    """A flat quad facing up over [x0, x1] x [z0, z1]; uv(x, z) places the texture's tiles."""
    corners = [(x0, y, z1), (x1, y, z1), (x1, y, z0), (x0, y, z0)]
    mesh.add(material, corners, [(0.0, 1.0, 0.0)] * 4, [(0, 1, 2), (0, 2, 3)],
             uvs=[uv(x, z) for x, _, z in corners])


def spans(lo, hi, cuts, half):
    """The stretches of [lo, hi] outside every crossing of half-width `half` at `cuts`."""
    edges = [lo] + [c + d for c in sorted(cuts) for d in (-half, half)] + [hi]
    return [(a, b) for a, b in zip(edges[::2], edges[1::2]) if b > a]


def road_along_z(m, x, z0, z1, half):
    """Lanes, kerbs and pavements of a north-south stretch; u runs across the road."""
    tiled = lambda px, pz: ((px - x + half) / (2 * half), pz / ROAD_TILE)
    ground_quad(m, "road", x - half, z0, x + half, z1, 0.01, tiled)
    kerb_w, kerb_h = KERB
    for side in (-1, 1):
        edge = x + side * half
        m.box("kerb", (edge + side * kerb_w / 2, kerb_h / 2, (z0 + z1) / 2),
              (kerb_w, kerb_h, z1 - z0), faces="+y-x+x")
        a, b = sorted((edge + side * kerb_w, edge + side * (PAVEMENT + kerb_w)))
        ground_quad(m, "pavement", a, z0, b, z1, 0.04, lambda px, pz: (px / 2.4, pz / 2.4))


def junction(m, x, z, half):
    """Plain asphalt where two roads cross, zebra crossings on all four arms, paved corners."""
    ground_quad(m, "asphalt", x - half, z - half, x + half, z + half, 0.01,
                lambda px, pz: (px / 8, pz / 8))
    for side in (-1, 1):
        near, far = sorted((z + side * half, z + side * (half + ZEBRA_DEPTH)))
        ground_quad(m, "zebra", x - half, near, x + half, far, 0.012,
                    lambda px, pz: ((px - x + half) / (2 * half), (pz - near) / ZEBRA_DEPTH))
        near, far = sorted((x + side * half, x + side * (half + ZEBRA_DEPTH)))
        ground_quad(m, "zebra", near, z - half, far, z + half, 0.012,
                    lambda px, pz: ((pz - z + half) / (2 * half), (px - near) / ZEBRA_DEPTH))
    reach = half + KERB[0] + PAVEMENT
    for sx in (-1, 1):
        for sz in (-1, 1):
            xa, xb = sorted((x + sx * half, x + sx * reach))
            za, zb = sorted((z + sz * half, z + sz * reach))
            ground_quad(m, "pavement", xa, za, xb, zb, 0.04, lambda px, pz: (px / 2.4, pz / 2.4))


def swapped(mesh):
    """The same ground with x and z exchanged (a mirror, so the winding is turned back)."""
    out = Mesh()
    out.merge(mesh, ((0.0, 0.0, 1.0, 0.0), (0.0, 1.0, 0.0, 0.0), (1.0, 0.0, 0.0, 0.0)))
    return out


@model
def town_ground():
    """The career town's lawn, roads, crossings, kerbs and pavements, laid out as
    tools/career_town.py places its roads (one model, so the whole town is a few draw calls)."""
    t = career_town
    half, reach = t.ROAD_WIDTH / 2, t.EXTENT + t.ROAD_WIDTH / 2
    m = Mesh()
    size = t.WALL + 10
    ground_quad(m, "grass", -size, -size, size, size, 0.0, lambda px, pz: (px / 6, pz / 6))
    ns, ew = Mesh(), Mesh()
    for x in t.ROAD_X:
        for z0, z1 in spans(-reach, reach, t.ROAD_Z, half + ZEBRA_DEPTH):
            road_along_z(ns, x, z0, z1, half)
    for z in t.ROAD_Z:
        for x0, x1 in spans(-reach, reach, t.ROAD_X, half + ZEBRA_DEPTH):
            road_along_z(ew, z, x0, x1, half)
        for x in t.ROAD_X:
            junction(m, x, z, half)
    m.merge(ns)
    m.merge(swapped(ew))
    return Node("town_ground", m), lambda p, n: 1.0 if p[1] < 0.05 else 0.8



def paved_strip(m, x0, x1, z0, z1):
    """A kerb along x0 (the street side) and a pavement behind it, up to x1."""
    kerb_w, kerb_h = KERB
    m.box("kerb", (x0 + kerb_w / 2, kerb_h / 2, (z0 + z1) / 2), (kerb_w, kerb_h, z1 - z0),
          faces="+y-x+x")
    ground_quad(m, "pavement", x0 + kerb_w, z0, x1, z1, 0.04, lambda px, pz: (px / 2.4, pz / 2.4))


@model
def parking_ground():
    """The parking levels' lot and street, laid out as tools/make_parking_scene.py places them:
    asphalt for both, the street's kerb and pavement. Lines and bays are the scene's own."""
    p = parking
    m = Mesh()
    asphalt = lambda px, pz: (px / 8, pz / 8)
    ground_quad(m, "asphalt", -p.LOT_HALF_X, -p.LOT_HALF_Z, p.LOT_HALF_X, p.LOT_HALF_Z, 0.01,
                asphalt)
    kerb_x = p.STREET_X + p.ROAD_HALF + p.BAY_W
    half = p.STREET_HALF_LENGTH
    ground_quad(m, "asphalt", p.STREET_X - p.ROAD_HALF, -half, kerb_x, half, 0.01, asphalt)
    paved_strip(m, kerb_x, kerb_x + 5.2, -half, half)
    return Node("parking_ground", m), lambda p, n: 1.0 if p[1] < 0.05 else 0.8


@model
def timed_parking_ground():
    """The timed parking yard inside its walls: one sheet of asphalt."""
    m = Mesh()
    half = timed_parking.GROUND_SIZE / 2
    ground_quad(m, "asphalt", -half, -half, half, half, 0.0, lambda px, pz: (px / 8, pz / 8))
    return Node("timed_parking_ground", m), lambda p, n: 1.0



@model
def plaza():
    """The enemy levels' paved square in a lawn, with a kerb round it."""
    m = Mesh()
    half, lawn = enemy.PLAZA_HALF, enemy.PLAZA_HALF + 28
    ground_quad(m, "grass", -lawn, -lawn, lawn, lawn, 0.0, lambda px, pz: (px / 6, pz / 6))
    ground_quad(m, "pavement", -half, -half, half, half, 0.04, lambda px, pz: (px / 2.4, pz / 2.4))
    kerb_w, kerb_h = KERB
    for side in (-1, 1):
        m.box("kerb", (0, kerb_h / 2, side * (half + kerb_w / 2)), (2 * half + 2 * kerb_w, kerb_h,
                                                                    kerb_w), faces="+y+z-z")
        m.box("kerb", (side * (half + kerb_w / 2), kerb_h / 2, 0), (kerb_w, kerb_h, 2 * half),
              faces="+y+x-x")
    return Node("plaza", m), lambda p, n: 1.0 if p[1] < 0.05 else 0.8


# ---- main ------------------------------------------------------------------------------------


def main(argv):
    return asset_check.run(argv, OUT, ".glb", {name: (lambda n=name: encode(n)) for name in MODELS})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
