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
from model_kit import (IDENTITY, GlbWriter, Material, Mesh, Node, clamp, compose,  # noqa: E402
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
    M("ribbon", (250, 248, 245), roughness=0.35),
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
]}


# ---- writing ---------------------------------------------------------------------------------

MODELS = {}


def model(fn):
    """Registers a model builder: fn() -> (root Node, ambient occlusion function)."""
    MODELS[fn.__name__] = fn
    return fn


def encode(name):
    root, ao = MODELS[name]()
    root.name = name
    return GlbWriter(MATERIALS, ao).encode(root)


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
        if col in (10, 11) and any(a < z < b for a, b in (self.screen, self.rear_screen) if a):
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


def lamp(mesh, material, centre, radii, bezel=True):
    mesh.ellipsoid(material, centre, radii, 12, 6)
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
    body.box("interior", (0, 1.12, -0.45), (1.5, 0.36, 3.9))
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


def wheel_mesh(radius, width, spokes):
    """One wheel, axle along x, both faces alike so it serves either side of the car."""
    w = Mesh()
    hw, rim_r = width / 2, radius * 0.66
    tyre = [(rim_r, -hw * 0.96), (radius * 0.82, -hw), (radius * 0.95, -hw * 0.9),
            (radius, -hw * 0.62), (radius, hw * 0.62), (radius * 0.95, hw * 0.9),
            (radius * 0.82, hw), (rim_r, hw * 0.96)]
    axle = rot_z(-90)
    w.lathe("tyre", tyre, 24, axle)
    # The rim: a barrel inside the tyre, a bright lip and spokes on each face.
    w.lathe("rim", [(rim_r, hw * 0.96), (rim_r * 0.96, hw * 0.8), (rim_r * 0.96, -hw * 0.8),
                    (rim_r, -hw * 0.96)], 24, axle)
    for face in (1, -1):
        m = compose(axle, scaling(1, face, 1))
        w.lathe("rim", [(rim_r * 0.96, hw * 0.8), (rim_r * 0.9, hw * 0.86), (rim_r, hw * 0.96)],
                24, m)
        w.disc("trim", rim_r * 0.96, hw * 0.45, 24, m)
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


# ---- main ------------------------------------------------------------------------------------


def main(argv):
    return asset_check.run(argv, OUT, ".glb", {name: (lambda n=name: encode(n)) for name in MODELS})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
