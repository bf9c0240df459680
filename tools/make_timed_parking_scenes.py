#!/usr/bin/env python3
"""Writes the timed parking family's scenes: the menu "Garage" (scenes/garage.json) and the level
scene "GamePlay" (scenes/gameplay.json), with their prefabs (prefabs/tp_*.json) and materials
(materials/tp_*.json).

Standard library only. Deterministic: the same script writes the same bytes. World units are
metres, y up, the car starting at the origin facing +z; the UI is laid out on the 1280 x 720
reference canvas (y up). Re-run after changing a layout: tools/make_timed_parking_scenes.py
"""
import math

from scene_kit import (band_row, binding, comp, control_mode_view, decor, icon, image, look, mesh,
                       node, notice, portrait, prop, rect, rounded, settings_button, settings_panel,
                       show, star_row, steering_wheel, text, tilt_hint, write_json)

LEVEL_COUNT = 17
CAR_COUNT = 6

WHITE = [1, 1, 1, 1]
INK = [0.12, 0.1, 0.16, 1]
SHADE = [0, 0, 0, 0.55]
PLATE = [0.05, 0.06, 0.1, 0.85]
DARK = [0.08, 0.07, 0.12, 0.9]
GOLD = [1, 0.82, 0.3, 1]
GREEN = [0.3, 0.78, 0.42, 1]
RED = [0.9, 0.3, 0.3, 1]
BLUE = [0.35, 0.6, 0.95, 1]
GREY = [0.55, 0.55, 0.62, 1]
PINK = [0.95, 0.45, 0.65, 1]

# Each car's own paint before any level repaints it; the levels' paints live in the game code.
CAR_PAINTS = [
    [0.95, 0.45, 0.1, 1],   # orange
    [0.75, 0.77, 0.8, 1],   # silver
    [0.2, 0.55, 0.25, 1],   # racing green
    [0.85, 0.15, 0.2, 1],   # red
    [0.2, 0.35, 0.8, 1],    # blue
    [0.95, 0.85, 0.2, 1],   # yellow
]

MATERIALS = {
    **{f"tp_car_{i}": {"color": paint} for i, paint in enumerate(CAR_PAINTS)},
    "tp_tyre": {"color": [0.08, 0.08, 0.08, 1]},
    "tp_asphalt": {"color": [0.3, 0.31, 0.33, 1]},
    "tp_line": {"color": [0.95, 0.95, 0.9, 1], "unlit": True},
    "tp_bay": {"color": [0.2, 0.85, 0.35, 1], "emission": [0.05, 0.3, 0.1, 1]},
    "tp_cone": {"color": [1, 0.45, 0.05, 1]},
    "tp_barrier": {"color": [0.85, 0.15, 0.15, 1]},
    "tp_wall": {"color": [0.62, 0.6, 0.56, 1]},
    "tp_marker": {"color": [1, 0.85, 0.1, 1], "emission": [0.6, 0.45, 0.0, 1], "unlit": True},
    "tp_arrow": {"color": [0.2, 1, 0.4, 1], "unlit": True},
    "tp_gate": {"color": [0.9, 0.75, 0.2, 1]},
    "tp_grass": {"color": [0.35, 0.6, 0.3, 1]},
    "tp_showroom": {"color": [0.82, 0.8, 0.86, 1]},
    "tp_turntable": {"color": [0.25, 0.25, 0.3, 1]},
}


# ---- building blocks -------------------------------------------------------------------------
# Buttons carry the button sprite and ink captions.

def box_collider(size, center=None, trigger=False):
    c = comp("BoxCollider", size=rounded(size))
    if center is not None:
        c["center"] = rounded(center)
    if trigger:
        c["isTrigger"] = True
    return c


def kinematic():
    """A body for a moving prop: it follows its transform and pushes the car."""
    return comp("Rigidbody", isKinematic=True, useGravity=False)


def label(name, value, pos=(0, 0), size=(400, 50), size_pt=28, color=WHITE, anchor="center",
          active=None, extra=()):
    return node(name, [rect(anchor, pos, size), text(value, size_pt, color), *extra],
                active=active)


def button(name, caption, on_click, pos, size=(240, 70), color=PINK, anchor="center",
           caption_size=28, active=None, extra=(), children=()):
    return node(name, [rect(anchor, pos, size), image(color, "sprites/button"),
                       comp("Button", onClick=list(on_click)), *extra],
                [label("Label", caption, size=size, size_pt=caption_size, color=INK), *children],
                active=active)


def panel(name, children, color=DARK, active=False, extra=()):
    return node(name, [rect("stretch"), image(color), *extra], children, active=active)


def canvas(children):
    return node("Canvas", [rect("stretch"), comp("Canvas", sortingOrder=0)], children)


def look_rotation(frm, to):
    """Euler degrees (x pitch down, y yaw) that face from `frm` towards `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]


def rotate_y(x, z, degrees):
    a = math.radians(degrees)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


# ---- prefabs ---------------------------------------------------------------------------------

WHEELS = [(-0.82, 1.35), (0.82, 1.35), (-0.82, -1.35), (0.82, -1.35)]


def car_look(material):
    """The sports car; its wheels are objects of their own, which the physics turn and steer."""
    return [node("Body", [look("car_sport", (1.8, 0.6, 4.3), material=material, lift=0.62)],
                 pos=(0, 0.62, 0))] + [
        node(f"Wheel{i}", [look("car_wheel", (0.3, 0.72, 0.72), shape="wheel",
                                material="materials/tp_tyre")], pos=(x, 0.36, z))
        for i, (x, z) in enumerate(WHEELS)]


def display_car_prefab():
    """A car of the menu's showroom: its look only, in the paint of car 0 unless overridden."""
    return {"object": node("DisplayCar", children=car_look("materials/tp_car_0"))}


def car_collider_fields():
    return comp(
        "CarCollider",
        ITManager="/ITManager",
        soundclips=["audio/level_complete", "audio/crash", "audio/level_fail",
                    "audio/person_hit"],
        timertext="/Canvas/Timer",
        staytime="/Canvas/StayTimer",
        LevelCompleted="/Canvas/LevelCompletePanel",
        LevelFailed="/Canvas/LevelFailedPanel",
        StayText="/Canvas/StayTimer/StayText",
        CrashCamera="/ITManager/CrashCamera",
        HitImages=["/Canvas/Hits/Hit1", "/Canvas/Hits/Hit2"],
        Arrow="/ITManager/Arrow",
    )


def car_prefab():
    """A driven car of "GamePlay". Tagged "Player"; its origin sits on the ground."""
    return {"object": node("SportsCar", [
        comp("Rigidbody", mass=1400),
        box_collider((1.8, 1.1, 4.3), center=(0, 0.75, 0)),
        comp("VehicleController", wheelBase=2.7, trackWidth=1.64, wheelRadius=0.36,
             wheelHeight=0.7, motorForce=5200, brakeForce=11000, topSpeed=70,
             wheelModels=[f"Wheel{i}" for i in range(4)]),
        comp("AudioSource", playOnAwake=True),
        car_collider_fields(),
    ], car_look("materials/tp_car_0"), tag="Player")}


def cone_prefab():
    return {"object": node("Cone", [look("cone", (0.45, 0.8, 0.45), shape="cylinder",
                                         material="materials/tp_cone"),
                                    box_collider((0.45, 0.8, 0.45), center=(0, 0.4, 0))],
                           tag="ColliderTag")}


def parked_car_prefab():
    """A parked car; each level picks its model and paint (`Layout.parked`)."""
    return {"object": node("ParkedCar", [
        look("car_sedan", (1.8, 1.2, 4.3)),
        box_collider((1.8, 1.3, 4.3), center=(0, 0.7, 0)),
    ], tag="ColliderTag")}


def person_prefab():
    """A pedestrian; a hit fails the level at once."""
    return {"object": node("Person", [
        look("person_walker", (0.5, 1.3, 0.5), shape="cylinder"),
        box_collider((0.6, 1.8, 0.6), center=(0, 0.9, 0)),
        kinematic(),
    ], tag="PersonHit")}


def level_button_prefab():
    return {"object": node("LevelButton", [
        rect(size=(130, 110)), image(BLUE, "sprites/button"), comp("Button", onClick=[]),
    ], [portrait(label("Label", "1", size=(130, 110), size_pt=44, color=INK), "stretch",
                 font=64)])}


# ---- "GamePlay": the level layouts -----------------------------------------------------------

GROUND_SIZE = 150  # the yard's side, in metres (tools/make_models.py paves it)

# Parked cars and passers-by take these in turn: a model and its paint, a shirt colour.
PARKED_LOOKS = [("car_sedan", [0.75, 0.12, 0.15, 1]), ("car_hatch", [0.95, 0.95, 0.95, 1]),
                ("car_suv", [0.15, 0.17, 0.2, 1]), ("car_van", [0.3, 0.5, 0.85, 1]),
                ("car_taxi", [1, 0.8, 0.15, 1]), ("car_sedan", [0.6, 0.62, 0.66, 1])]
SHIRTS = [[0.2, 0.4, 0.85, 1], [0.9, 0.3, 0.3, 1], [0.3, 0.7, 0.4, 1], [0.95, 0.75, 0.2, 1]]

class Layout:
    """Collects the props of one level layout; positions are world positions (layouts are roots'
    children at the origin)."""

    def __init__(self, level):
        self.level = level
        self.items = []
        self.counts = {}

    def name(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return f"{kind}{self.counts[kind]}"

    def cone(self, x, z):
        self.items.append(node(self.name("Cone"), prefab="prefabs/tp_cone", pos=(x, 0, z)))

    def cone_line(self, x0, z0, x1, z1, count):
        for i in range(count):
            t = i / max(count - 1, 1)
            self.cone(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)

    def parked(self, x, z, heading=0.0):
        name = self.name("ParkedCar")
        model, paint = PARKED_LOOKS[(self.level + self.counts["ParkedCar"]) % len(PARKED_LOOKS)]
        looks = [comp("MeshRenderer", model="models/" + model, color=paint)]
        self.items.append(node(name, looks, prefab="prefabs/tp_parked_car", pos=(x, 0, z),
                               rot=(0, heading, 0)))

    def barrier(self, x, z, length, heading=0.0):
        self.items.append(node(self.name("Barrier"), [
            mesh("box", "materials/tp_barrier", (length, 1.0, 0.4), (0, 0.5, 0)),
            box_collider((length, 1.0, 0.4), center=(0, 0.5, 0)),
        ], tag="ColliderTag", pos=(x, 0, z), rot=(0, heading, 0)))

    def person(self, x, z, walk=(0, 0, 0), speed=1.2):
        extra = []
        if any(walk):
            extra = [comp("AnimatedObject", isMoving=True, isPingPong=True,
                          moveDistance=rounded(walk), speed=speed)]
        name = self.name("Person")
        shirt = SHIRTS[(self.level + self.counts["Person"]) % len(SHIRTS)]
        self.items.append(node(name, [comp("MeshRenderer", color=shirt)] + extra,
                               prefab="prefabs/tp_person", pos=(x, 0, z)))

    def turnstile(self, x, z, degrees_per_frame=1.5):
        """A spinning barrier arm."""
        self.items.append(node(self.name("Turnstile"), [
            kinematic(),
            comp("AnimatedObject", isRotating=True, rotationSpeed=[0, degrees_per_frame, 0]),
        ], [
            decor("Post", (0, 0, 0), (0.5, 1.4, 0.5), "materials/tp_wall", shape="cylinder",
                  offset=(0, 0.7, 0)),
            node("Arm", [mesh("box", "materials/tp_barrier", (7, 0.35, 0.35)),
                         box_collider((7, 0.35, 0.35))], pos=(0, 1.0, 0)),
        ], tag="ColliderTag", pos=(x, 0, z)))

    def slider(self, x, z, distance, speed=2.5, length=4.0):
        """A barrier that shuttles sideways across the way."""
        self.items.append(node(self.name("SlidingBarrier"), [
            mesh("box", "materials/tp_barrier", (length, 1.0, 0.4), (0, 0.5, 0)),
            box_collider((length, 1.0, 0.4), center=(0, 0.5, 0)),
            kinematic(),
            comp("AnimatedObject", isMoving=True, isPingPong=True, moveDistance=[distance, 0, 0],
                 speed=speed),
        ], tag="ColliderTag", pos=(x, 0, z)))

    def gate(self, x, z, width=7.0):
        """Two doors that swing open when the car reaches the sensor in front of them. The doors
        are walls without the obstacle tag: a closed gate stops the car but costs no hit."""
        level_path = f"/Levels/Level{self.level}/Gate"
        half = width / 2

        def door(name, side):
            return node(name, [kinematic(), comp("Tween", turnBy=[0, -100 * side, 0],
                                                 duration=1.2)], [
                node("Panel", [mesh("box", "materials/tp_gate", (half, 1.6, 0.2),
                                    (side * half / 2, 0.8, 0)),
                               box_collider((half, 1.6, 0.2), center=(side * half / 2, 0.8, 0))]),
            ], pos=(-side * half, 0, 0))

        self.items.append(node("Gate", children=[
            decor("PostLeft", (-half - 0.3, 0, 0), (0.5, 2.2, 0.5), "materials/tp_wall",
                  offset=(0, 1.1, 0)),
            decor("PostRight", (half + 0.3, 0, 0), (0.5, 2.2, 0.5), "materials/tp_wall",
                  offset=(0, 1.1, 0)),
            door("Door1", 1),
            door("Door2", -1),
            node("Sensor", [box_collider((width + 2, 3, 6), center=(0, 1.5, -4), trigger=True),
                            comp("ButtonClick1", Door1=f"{level_path}/Door1",
                                 Door2=f"{level_path}/Door2", Gate=True)]),
        ], pos=(x, 0, z)))

    def bay(self, x, z, heading):
        """The destination: the bay trigger that completes the level, and the tagged point that
        the pointer arrow and the marker aim at."""
        lines = [decor(f"Line{i}", (sx * 1.6, 0.015, 0), (0.12, 1, 5.6), "materials/tp_line",
                       shape="plane")
                 for i, sx in enumerate((-1, 1))]
        lines.append(decor("LineBack", (0, 0.015, 2.8), (3.3, 1, 0.12), "materials/tp_line",
                           shape="plane"))
        done = "/Canvas/LevelCompletePanel"
        self.items.append(node("Bay", [
            box_collider((3.0, 2.0, 5.4), center=(0, 1.0, 0), trigger=True),
            mesh("plane", "materials/tp_bay", (3.0, 1, 5.4), (0, 0.01, 0)),
            # A ring breathing in the bay; the level won, the bay glows and confetti flies.
            comp("Effect", kind="pulse", color=[1, 0.85, 0.1, 0.8], size=3.0),
            comp("Effect", kind="glow", watch=done, color=[1, 0.85, 0.2, 0.5], size=2.6,
                 offset=[0, 0.8, 0]),
            comp("Effect", kind="confetti", watch=done, size=3.0, offset=[0, 1.0, 0]),
        ], lines, tag="LevelCompletedTag", pos=(x, 0, z), rot=(0, heading, 0)))
        self.items.append(node("Destination", tag="DestinationTag", pos=(x, 0, z),
                               rot=(0, heading, 0)))

    def bay_between_parked(self, x, z, heading, each_side=1):
        self.bay(x, z, heading)
        for k in range(1, each_side + 1):
            for side in (-1, 1):
                dx, dz = rotate_y(side * 3.3 * k, 0, heading)
                self.parked(x + dx, z + dz, heading)

    def node(self):
        return node(f"Level{self.level}", children=self.items, active=False)


def level_layouts():
    """17 layouts, harder as they go: longer ways, tighter gaps, moving obstacles and people."""
    builders = []

    def level(fn):
        builders.append(fn)
        return fn

    @level
    def _1(l):
        l.bay(0, 26, 0)
        l.cone_line(-3.5, 6, -3.5, 20, 5)
        l.cone_line(3.5, 6, 3.5, 20, 5)

    @level
    def _2(l):
        l.bay_between_parked(9, 28, 0)
        l.cone_line(-4, 8, -4, 22, 4)

    @level
    def _3(l):
        l.bay_between_parked(-10, 30, 0, each_side=2)
        l.barrier(-10, 34.5, 16)
        l.cone_line(4, 8, 4, 24, 5)

    @level
    def _4(l):
        l.bay_between_parked(16, 22, 90)
        l.barrier(20, 22, 12, 90)
        l.cone_line(-3, 10, 8, 14, 4)

    @level
    def _5(l):
        l.gate(0, 16)
        l.barrier(-7.5, 22, 16, 90)
        l.barrier(7.5, 22, 16, 90)
        l.person(-4, 32, walk=(8, 0, 0))
        l.bay_between_parked(0, 42, 180)

    @level
    def _6(l):
        l.bay(-18, 24, 90)
        for i, z in enumerate(range(8, 24, 4)):
            l.cone(-2.5 if i % 2 else 2.5, z)
        l.barrier(-18, 28.5, 8)

    @level
    def _7(l):
        l.person(-6, 18, walk=(12, 0, 0), speed=1.5)
        l.person(12, 28, walk=(0, 0, 6))
        l.bay_between_parked(20, 36, 0)

    @level
    def _8(l):
        l.turnstile(0, 22)
        l.cone_line(-6, 14, -6, 30, 5)
        l.cone_line(6, 14, 6, 30, 5)
        l.bay_between_parked(-6, 44, 0)

    @level
    def _9(l):
        l.bay_between_parked(26, 12, -90, each_side=2)
        l.barrier(12, 20, 10)
        l.person(16, 4, walk=(0, 0, 10))

    @level
    def _10(l):
        l.barrier(-4, 16, 12, 90)
        l.barrier(-14, 26, 12, 90)
        l.barrier(-9, 32, 10)
        l.bay_between_parked(-24, 40, 0)

    @level
    def _11(l):
        for i, z in enumerate(range(10, 40, 5)):
            l.cone(-2 if i % 2 else 2, z)
        l.person(-5, 30, walk=(10, 0, 0), speed=1.8)
        l.bay_between_parked(0, 50, 180)

    @level
    def _12(l):
        for z in (18, 38):
            for x in range(10, 40, 4):
                l.parked(x, z, 90)
        l.bay_between_parked(32, 28, 90)

    @level
    def _13(l):
        l.slider(-12, 16, 14, speed=3)
        l.bay_between_parked(-32, 20, -90)
        l.barrier(-36, 20, 10, 90)

    @level
    def _14(l):
        l.cone_line(4, 8, 4, 36, 7)
        l.cone_line(-4, 8, -4, 30, 6)
        l.bay_between_parked(12, 46, 0, each_side=2)

    @level
    def _15(l):
        l.gate(-6, 20)
        l.person(-10, 34, walk=(8, 0, 0), speed=2)
        l.person(-14, 44, walk=(0, 0, -6))
        l.bay_between_parked(-14, 52, 180)

    @level
    def _16(l):
        l.turnstile(8, 20)
        l.turnstile(22, 32, 2.0)
        l.bay_between_parked(34, 48, 0)

    @level
    def _17(l):
        l.slider(-10, 18, 12, speed=3.5)
        l.person(-20, 30, walk=(0, 0, 10), speed=2)
        l.turnstile(-26, 40)
        l.bay_between_parked(-36, 50, 90)
        l.barrier(-40, 50, 12, 90)

    layouts = []
    for number, build in enumerate(builders, start=1):
        layout = Layout(number)
        build(layout)
        layouts.append(layout.node())
    assert len(layouts) == LEVEL_COUNT
    return node("Levels", children=layouts)


def gameplay_world():
    size = (GROUND_SIZE, 1, GROUND_SIZE)
    ground = node("Ground", [look("timed_parking_ground", size, shape="plane",
                                  material="materials/tp_asphalt"),
                             box_collider(size, center=(0, -0.5, 0))])
    walls = []
    for i, (x, z, heading) in enumerate([(0, 72, 0), (0, -72, 0), (72, 0, 90), (-72, 0, 90)]):
        walls.append(node(f"Wall{i + 1}", [mesh("box", "materials/tp_wall", (146, 2, 1), (0, 1, 0)),
                                           box_collider((146, 2, 1), center=(0, 1, 0))],
                          tag="ColliderTag", pos=(x, 0, z), rot=(0, heading, 0)))
    start = [decor(f"StartLine{side}", (x, 0.015, 0), (0.12, 1, 5), "materials/tp_line",
                   shape="plane") for side, x in (("Left", -1.4), ("Right", 1.4))]
    # A windmill and a sign turn for life in the lot; they stand outside every layout.
    windmill = node("Windmill", children=[
        decor("Tower", (0, 0, 0), (0.8, 9, 0.8), "materials/tp_wall", shape="cylinder",
              offset=(0, 4.5, 0)),
        node("Blades", [comp("rotation")], [
            decor("BladeA", (0, 0, 0), (0.4, 7, 0.15), "materials/tp_line"),
            decor("BladeB", (0, 0, 0), (7, 0.4, 0.15), "materials/tp_line"),
        ], pos=(0, 9, -0.6)),
    ], pos=(-60, 0, 62))
    sign = node("SpinningSign", [comp("csRotate", YRotateSpeed=1.0)], [
        decor("Board", (0, 4, 0), (3, 1.2, 0.15), "materials/tp_marker"),
        decor("Pole", (0, 0, 0), (0.2, 3.4, 0.2), "materials/tp_wall", shape="cylinder",
              offset=(0, 1.7, 0)),
    ], pos=(8, 0, -8))
    return node("Environment", children=[ground, *walls, *start, windmill, sign, yard_edge()])


def yard_edge():
    """Lamps leaning over the walls and a ring of trees beyond them: looks only, outside the
    yard, so that nothing here is in a car's way."""
    half = GROUND_SIZE / 2
    out = []
    for i, t in enumerate(range(-60, 61, 30)):
        for side, (dx, dz, facing) in enumerate(((0, 1, 180), (0, -1, 0), (1, 0, 270),
                                                 (-1, 0, 90))):
            x, z = (t, dz * (half - 1.5)) if dx == 0 else (dx * (half - 1.5), t)
            out.append(prop(f"Lamp{side}_{i}", (x, 0, z), "street_lamp", (0.3, 6, 0.3),
                            rot=(0, facing, 0)))
    for i, t in enumerate(range(-66, 67, 12)):
        for side, (dx, dz) in enumerate(((0, 1), (0, -1), (1, 0), (-1, 0))):
            x, z = (t, dz * (half + 6)) if dx == 0 else (dx * (half + 6), t)
            kind = "tree_pine" if (i + side) % 3 == 0 else "tree_round"
            out.append(prop(f"Tree{side}_{i}", (x, 0, z), kind, (3.5, 5.5, 3.5)))
    return node("YardEdge", children=out)


def cars():
    return node("SportsCars", children=[
        node(f"SportsCar{i + 1}", prefab="prefabs/tp_car", active=False, overrides={
            "Body": {"components": [comp("MeshRenderer", material=f"materials/tp_car_{i}")]},
        }) for i in range(CAR_COUNT)])


def level_handler():
    return node("LevelHandler", [
        comp("AudioSource", playOnAwake=True),
        comp("LevelHandler",
             GamePlaySpeek=["audio/time_warning", "audio/time_up"],
             timerText="/Canvas/Timer/TimerText",
             levelfailedPanel="/Canvas/LevelFailedPanel",
             # The complete panel: gone once the time is up, so it never shows over the fail panel.
             LevelComplete="/Canvas/LevelCompletePanel",
             stayTimer="/Canvas/StayTimer",
             DestinationPoint="/DestinationPoint",
             LevelArray=[f"/Levels/Level{i + 1}" for i in range(LEVEL_COUNT)],
             Cars=[f"/SportsCars/SportsCar{i + 1}" for i in range(CAR_COUNT)],
             CarMaterialcolor=[f"materials/tp_car_{i}" for i in range(CAR_COUNT)]),
    ])


def game_handler():
    return node("GameHandler", [comp(
        "GameHandler",
        PauseMenuPanel="/Canvas/PausePanel",
        LoadingPenel="/Canvas/LoadingPanel",
        steering="/Canvas/Modes/SteeringButton",
        tlte="/Canvas/Modes/TiltButton",
        acceration="/Canvas/Modes/ArrowsButton",
        SportsCars="/SportsCars",
        instruction="/Canvas/Instruction",
    )])


def follow_rig():
    """Kept at the car's position by the car: the pointer arrow and the crash camera ride on it."""
    crash_from = (7, 5, 7)
    return node("ITManager", children=[
        node("Arrow", children=[
            decor("Shaft", (0, 0, -0.3), (0.5, 0.3, 1.8), "materials/tp_arrow"),
            decor("Head", (0, 0, 0.9), (1.0, 0.3, 1.0), "materials/tp_arrow", rot=(0, 45, 0)),
        ], pos=(0, 3.4, 0)),
        node("CrashCamera", [comp("Camera", depth=5, fieldOfView=50)], active=False,
             pos=crash_from, rot=look_rotation(crash_from, (0, 0.5, 0))),
    ])


def marker():
    return node("DestinationPoint", [comp("csRotate", YRotateSpeed=2.0)], [
        decor("Pin", (0, 0, 0), (0.7, 1.4, 0.7), "materials/tp_marker", shape="cylinder"),
        decor("Flag", (0.6, 0.3, 0), (0.9, 0.5, 0.06), "materials/tp_marker"),
    ], pos=(0, 4, 30))


# ---- "GamePlay": the screen ------------------------------------------------------------------

GH = "/GameHandler"


def hud():
    return [
        # Wide enough for "Timer's Up" with room to spare inside its plate.
        node("Timer", [rect((0.5, 1), (0, -50), (280, 80)), image(SHADE, raycast=False)], [
            label("TimerText", "60", size=(280, 80), size_pt=46),
        ]),
        # The countdown shows over the green bay and the green arrow: dark plates keep the
        # digits and their caption readable on either.
        node("StayTimer", [rect("center", (0, 150), (400, 160))], [
            node("StayText", [rect(size=(130, 110)), image(PLATE, "sprites/panel", raycast=False),
                              text("5", 84, GREEN), notice()], [
                node("Caption", [rect("center", (0, -82), (300, 46)),
                                 image(PLATE, "sprites/panel", raycast=False),
                                 text("Hold it in the bay!", 26, WHITE)]),
            ], active=False),
        ]),
        node("Hits", [rect((0, 1), (30, -30), (230, 70)), image(SHADE, raycast=False)], [
            label("HitsLabel", "Hits", pos=(-70, 0), size=(90, 50), size_pt=26),
            *[node(f"Hit{i + 1}", [rect("center", (x, 0), (48, 48)),
                                   image([0.9, 0.9, 0.9, 1], raycast=False)])
              for i, x in enumerate((15, 75))],
        ]),
        button("PauseButton", "II", [binding(GH, "GameHandler", "PauseBtn")], pos=(-30, -30),
               size=(90, 70), anchor=(1, 1), color=GOLD),
    ]


def mode_buttons():
    """Each button shows while its mode is in use and moves on to the next mode; a short note
    names the new mode and hides itself."""
    def mode(name, caption, picture, method, toast):
        return button(name, "", [binding(GH, "GameHandler", method),
                                 show(f"/Canvas/Toasts/{toast}")],
                      pos=(0, 0), size=(200, 64), color=BLUE, active=False, children=[
                          icon(picture, (48, 48), pos=(-62, 0)),
                          label("Caption", caption, pos=(28, 0), size=(130, 60), size_pt=24,
                                color=INK)])

    def toast(name, words):
        return label(name, words, size=(500, 50), size_pt=30, color=GOLD, active=False,
                     extra=[comp("EnableFalseAfterDelay", delay=1.5), notice()])

    return [
        node("Modes", [rect((1, 0.5), (-30, 90), (200, 64))], [
            mode("SteeringButton", "Wheel", "icon_wheel", "Onsteeting", "TiltToast"),
            mode("TiltButton", "Tilt", "icon_tilt", "Ontlte", "ArrowsToast"),
            mode("ArrowsButton", "Arrows", "icon_arrows", "Onacceration", "WheelToast"),
        ]),
        node("Toasts", [rect("center", (0, 60), (500, 50))], [
            toast("TiltToast", "Tilt steering"),
            toast("ArrowsToast", "Arrow steering"),
            toast("WheelToast", "Steering wheel"),
        ]),
    ]


def driving_controls():
    return [
        button("Accelerator", "GO", [], pos=(-40, 40), size=(130, 190), anchor=(1, 0),
               color=GREEN, extra=[comp("VehiclePedal", brake=False)]),
        button("Brake", "STOP", [], pos=(-190, 40), size=(130, 150), anchor=(1, 0), color=RED,
               extra=[comp("VehiclePedal", brake=True)]),
        button("SteerLeft", "", [], pos=(40, 40), size=(130, 130), anchor=(0, 0), color=GREY,
               extra=[comp("SteeringButton", direction=-1)],
               children=[icon("icon_left", (80, 80))]),
        button("SteerRight", "", [], pos=(190, 40), size=(130, 130), anchor=(0, 0), color=GREY,
               extra=[comp("SteeringButton", direction=1)],
               children=[icon("icon_right", (80, 80))]),
        steering_wheel(active=False),
        tilt_hint(active=False),
        # The mode button that shows is the mode in use, from the first frame on: a mode chosen
        # in an earlier level lasts, and the button says so.
        control_mode_view(["/Canvas/SteerLeft", "/Canvas/SteerRight", "/Canvas/Modes/ArrowsButton"],
                          ["/Canvas/SteeringWheel", "/Canvas/Modes/SteeringButton"],
                          ["/Canvas/TiltHint", "/Canvas/Modes/TiltButton"]),
    ]


def instruction():
    return node("Instruction", [
        rect((0.5, 1), (0, -150), (900, 90)), image(SHADE, raycast=False),
        comp("AudioSource", clip="audio/instruction", playOnAwake=True), notice(),
    ], [label("Text", "Park in the green bay before the time runs out, then hold it there "
                      "until the countdown ends.", size=(880, 90), size_pt=26)], active=False)


def menu_row(buttons, y):
    """Buttons in a row centred on the panel."""
    width = 260
    x0 = -(len(buttons) - 1) * width / 2
    return [button(name, caption, on_click, pos=(x0 + i * width, y), color=color)
            for i, (name, caption, on_click, color) in enumerate(buttons)]


def home_and_retry():
    return [("RetryButton", "Retry", [binding(GH, "GameHandler", "OnRetry")], GOLD),
            ("HomeButton", "Home", [binding(GH, "GameHandler", "OnHome")], GREY)]


def complete_panel():
    notes = ["Great parking!", "Spot on!", "Smooth driver!", "Parking pro!"]
    note_fx = comp("WinnerNotisfication",
                   WinnerNote=[f"/Canvas/LevelCompletePanel/WinNotes/Note{i + 1}"
                               for i in range(4)])
    return panel("LevelCompletePanel", [
        label("Title", "Level Complete", pos=(0, 230), size=(800, 80), size_pt=60, color=GOLD),
        # Completion freezes the game at a time scale of 0.0001, and the stars run on scaled
        # time: a delay of 0.00004 scaled seconds shows them about 0.4 s apart.
        star_row("/Canvas/LevelCompletePanel", 0.00004, pos=(0, 110)),
        node("WinNotes", [rect("center", (0, 10), (700, 60)), note_fx],
             [label(f"Note{i + 1}", words, size=(700, 60), size_pt=38, active=False,
                    extra=[notice()])
              for i, words in enumerate(notes)]),
        *menu_row([("NextButton", "Next Level", [binding(GH, "GameHandler", "NextLevel")], GREEN),
                   *home_and_retry()], -150),
    ])


def failed_panel():
    return panel("LevelFailedPanel", [
        label("Title", "Level Failed", pos=(0, 200), size=(800, 80), size_pt=60, color=RED),
        label("Reason", "", pos=(0, 110), size=(800, 50), size_pt=32, color=GOLD),
        *menu_row(home_and_retry(), -100),
    ], extra=[comp("FailReason", line="/Canvas/LevelFailedPanel/Reason")])


def pause_panel():
    return panel("PausePanel", [
        label("Title", "Paused", pos=(0, 220), size=(600, 80), size_pt=60),
        settings_button("/Canvas/SettingsPanel", pos=(330, 220)),
        *menu_row([("ResumeButton", "Resume", [binding(GH, "GameHandler", "OnResumeBtn")], GREEN),
                   *home_and_retry(),
                   ("QuitButton", "Quit", [binding(GH, "GameHandler", "OnQuit")], RED)], -40),
    ])


def loading_panel():
    return panel("LoadingPanel", [label("LoadingText", "Loading...", size=(500, 70),
                                        size_pt=48)], color=[0.05, 0.04, 0.08, 1])


def gameplay_scene():
    camera = node("Main Camera", [comp("Camera", depth=0, fieldOfView=60),
                                  comp("FollowCamera", distance=9, height=4.5, lookHeight=1)],
                  tag="MainCamera", pos=(0, 4.5, -9))
    screen = canvas(hud() + driving_controls() + mode_buttons() + [
        instruction(), pause_panel(), settings_panel("/Canvas"), failed_panel(), complete_panel(), loading_panel()])
    return {"objects": [
        level_handler(), game_handler(), camera, gameplay_world(), level_layouts(), cars(),
        follow_rig(), marker(), screen,
    ]}


# ---- "Garage": the family's menu -------------------------------------------------------------

MAIN_SPOT = (0, 2.6, -10)
LEVEL_SPOT = (9, 5.5, -3)
MENU = "/MenuCamera"


def showroom():
    floor = decor("Floor", (0, 0, 0), (40, 1, 40), "materials/tp_showroom", shape="plane")
    display = []
    for i in range(CAR_COUNT):
        angle = -60 + i * 24
        x, z = rotate_y(0, 9, angle)
        display.append(node(f"DisplayCar{i + 1}", prefab="prefabs/tp_display_car",
                            pos=(x, 0, z + 2), rot=(0, angle + 180, 0), overrides={
                                "Body": {"components": [comp("MeshRenderer",
                                                             material=f"materials/tp_car_{i}")]},
                            }))
    turntable = node("Turntable", [mesh("cylinder", "materials/tp_turntable", (6, 0.2, 6),
                                        (0, 0.1, 0)),
                                   comp("csRotate", YRotateSpeed=0.4)], [
        node("FeatureCar", prefab="prefabs/tp_display_car", pos=(0, 0.2, 0)),
    ], pos=(0, 0, 0))
    banner = node("Banner", [comp("AnimatedObject", isMoving=True, isPingPong=True,
                                  moveDistance=[0, 0.8, 0], speed=0.5)], [
        decor("Board", (0, 0, 0), (6, 1.2, 0.1), "materials/tp_marker"),
    ], pos=(9, 3.2, 10), rot=(0, 20, 0))
    lamp = node("LampSpinner", [comp("rotation")], [
        decor("Ring", (0, 0, 0), (1.6, 1.6, 0.1), "materials/tp_gate", shape="cylinder",
              rot=(90, 0, 0)),
        decor("Bar", (0, 0, 0), (2.2, 0.2, 0.12), "materials/tp_line"),
    ], pos=(-7, 4, 8))
    return node("Showroom", children=[floor, turntable, *display, banner, lamp])


def spots():
    return node("Spots", children=[
        node("MainSpot", pos=MAIN_SPOT, rot=look_rotation(MAIN_SPOT, (0, 1, 2))),
        node("LevelSpot", pos=LEVEL_SPOT, rot=look_rotation(LEVEL_SPOT, (-2, 1, 8))),
    ])


def level_buttons():
    """17 level buttons, six to a row (three to a row down a tall screen); the lock images of
    levels 2 to 17 lie over their buttons, in level order, and catch the presses of locked
    levels."""
    buttons, locks = [], []
    for level in range(1, LEVEL_COUNT + 1):
        row, col = divmod(level - 1, 6)
        pos = (-400 + col * 160, 120 - row * 140)
        tall_row, tall_col = divmod(level - 1, 3)
        k, dy = band_row(tall_row, 6, 330, 230)

        def tall(n):
            return portrait(n, (0.5, k), (-400 + 400 * tall_col, dy), (360, 150))

        buttons.append(tall(node(f"Level{level}", [rect("center", pos, (130, 110)), {
            "type": "Button",
            "onClick": [binding("/MenuLevels", "MeneLevelHandler", "Levels", level)]}],
            prefab="prefabs/tp_level_button",
            overrides={"Label": {"components": [{"type": "Text", "text": str(level)}]}})))
        if level > 1:
            locks.append(tall(node(f"Lock{level}", [rect("center", pos, (130, 110)),
                                                    image([1, 1, 1, 0.92], "sprites/lock")])))
    return buttons, locks


def garage_scene():
    buttons, locks = level_buttons()
    # On a tall screen the title stays at the top and the buttons go low, where the thumb is.
    main_panel = node("MainPanel", [rect("stretch")], [
        portrait(label("Title", "Timed Parking", pos=(0, 250), size=(900, 90), size_pt=68,
                       color=GOLD), "top", (0, -250), (1200, 140), font=100),
        portrait(label("Subtitle", "17 levels against the clock", pos=(0, 185), size=(900, 50),
                       size_pt=30), "top", (0, -380), (1160, 80), font=48),
        portrait(button("PlayButton", "Play",
                        [binding(MENU, "MainMenuButtonHandler", "MenuButtonHandler",
                                 "/Spots/LevelSpot")],
                        pos=(0, -120), size=(300, 80), color=GREEN, caption_size=34),
                 "bottom", (0, 640), (1040, 220), font=90),
        portrait(button("MainMenuButton", "Main Menu", [binding("/MenuLevels", "BackToMainMenu",
                                                             "OnMainMenu")],
                        pos=(-180, -230), color=BLUE), "bottom", (0, 410), (1040, 170), font=56),
        portrait(button("QuitButton", "Quit", [binding(MENU, "MainMenuButtonHandler", "QuitBtn")],
                        pos=(180, -230), color=RED), "bottom", (0, 200), (1040, 170), font=56),
    ])
    level_panel = node("LevelPanel", [rect("stretch"), image([0.05, 0.05, 0.1, 0.55])], [
        portrait(label("Title", "Select Level", pos=(0, 280), size=(800, 80), size_pt=56,
                       color=GOLD), "top", (0, -180), (1100, 120), font=84),
        *buttons, *locks,
        portrait(button("BackButton", "Back",
                        [binding(MENU, "MainMenuButtonHandler", "MenuButtonHandler",
                                 "/Spots/MainSpot")],
                        pos=(0, -290), size=(220, 64), color=GREY),
                 (0, 0), (230, 100), (380, 130), font=48),
    ], active=False)
    loading = panel("LoadingPanel", [portrait(label("LoadingText", "Loading...", size=(500, 70),
                                                    size_pt=48), size=(900, 120), font=80)],
                    color=[0.05, 0.04, 0.08, 1])
    handler = comp("MainMenuButtonHandler", currentPos="/Spots/MainSpot",
                   LevelPostion="/Spots/LevelSpot", cameraSpeed=0.1,
                   images=[f"/Canvas/LevelPanel/Lock{level}"
                           for level in range(2, LEVEL_COUNT + 1)])
    camera = node("MenuCamera", [comp("Camera", depth=0, fieldOfView=55,
                                      background=[0.18, 0.16, 0.26, 1]), handler],
                  tag="MainCamera", pos=MAIN_SPOT, rot=look_rotation(MAIN_SPOT, (0, 1, 2)))
    spot_panels = node("SpotPanels", children=[
        node("MainPanelSpot", [comp("MenuSpotPanel", menu=MENU, spot="/Spots/MainSpot",
                                    panel="/Canvas/MainPanel")]),
        node("LevelPanelSpot", [comp("MenuSpotPanel", menu=MENU, spot="/Spots/LevelSpot",
                                     panel="/Canvas/LevelPanel")]),
    ])
    return {"objects": [
        camera, spots(), showroom(),
        node("MenuLevels", [comp("MeneLevelHandler", loading="/Canvas/LoadingPanel"),
                            comp("BackToMainMenu", loading="/Canvas/LoadingPanel")]),
        spot_panels,
        canvas([main_panel, level_panel, loading]),
    ]}


# ---- output ----------------------------------------------------------------------------------

def main():
    for name, material in MATERIALS.items():
        write_json(f"materials/{name}.json", material)
    write_json("prefabs/tp_car.json", car_prefab())
    write_json("prefabs/tp_display_car.json", display_car_prefab())
    write_json("prefabs/tp_cone.json", cone_prefab())
    write_json("prefabs/tp_parked_car.json", parked_car_prefab())
    write_json("prefabs/tp_person.json", person_prefab())
    write_json("prefabs/tp_level_button.json", level_button_prefab())
    write_json("scenes/gameplay.json", gameplay_scene())
    write_json("scenes/garage.json", garage_scene())


if __name__ == "__main__":
    main()
