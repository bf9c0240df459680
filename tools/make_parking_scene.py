#!/usr/bin/env python3
"""Writes the parking level scene (build index 3) and its materials: the limousine with its
dashboard, the parking lot with its parked vehicles, the street, twenty level layouts (0 to 9 in
the lot, 10 to 19 at the kerb), an intro camera per level and the panels.

Bays are sized from the limousine prefab's collider, so that a car parked straight always fits
(at least 1 m longer and 0.8 m wider than the car's box) and a visibly crooked one does not.

Standard library only; deterministic. Usage: tools/make_parking_scene.py
"""
import json
import math
import os

import make_career_scenes as career
from scene_kit import (ASSETS, binding, button, canvas, coin_delta, comp, image, label, look, mesh,
                       node, notice, panel, prop, rolling_number, settings_button, settings_panel,
                       show, star_row, trigger, ui, win_notes, write_material, write_scene)

LEVELS = 20
FIRST_STREET = 10

PINK = (0.95, 0.45, 0.6, 1)
GREEN = (0.3, 0.75, 0.4, 1)
GREY = (0.35, 0.35, 0.4, 1)
GOLD = (1, 0.8, 0.25, 1)

MATERIALS = {
    "parking_bay": dict(color=(1, 1, 1, 0.85), emission=(1, 1, 1, 1), unlit=True),
    "parking_asphalt": dict(color=(0.22, 0.22, 0.24, 1)),
    "parking_line": dict(color=(0.95, 0.95, 0.9, 1), unlit=True),
    "parking_cone": dict(color=(1, 0.45, 0.05, 1)),
    "parking_wall": dict(color=(0.7, 0.68, 0.62, 1)),
    "parking_kerb": dict(color=(0.6, 0.6, 0.6, 1)),
    "parking_bollard": dict(color=(0.15, 0.15, 0.15, 1)),
    "parking_car_red": dict(color=(0.75, 0.15, 0.15, 1)),
    "parking_car_blue": dict(color=(0.15, 0.3, 0.7, 1)),
    "parking_car_white": dict(color=(0.9, 0.9, 0.9, 1)),
    "parking_car_black": dict(color=(0.1, 0.1, 0.12, 1)),
}
CAR_COLOURS = ["parking_car_red", "parking_car_blue", "parking_car_white", "parking_car_black"]

# How much an obstacle's touch volume reaches beyond its solid box, so that the car's trigger
# handler hears the touch before the solid stops the car.
TOUCH_MARGIN = 0.15
START_HEIGHT = 0.6


# ---- the car and the bay size ------------------------------------------------------------------

def limousine():
    with open(os.path.join(ASSETS, "prefabs", "limousine.json"), encoding="utf-8") as f:
        return json.load(f)["object"]


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def car_box():
    """Width, height, length and centre of the limousine's collider, read from its prefab."""
    box = component(limousine(), "BoxCollider")
    size = box.get("size", [1, 1, 1])
    return size[0], size[1], size[2], box.get("center", [0, 0, 0])


def wheel_overhang():
    """How far the wheels stand out sideways beyond the collider while the car drives: the
    vehicle controller puts the wheel models on its track (1.7 m unless the prefab says
    otherwise), whatever the prefab's resting layout."""
    car = limousine()
    track = component(car, "VehicleController").get("trackWidth", 1.7)
    width = max(component(w, "MeshRenderer")["size"][0]
                for w in car["children"] if w["name"].startswith("Wheel"))
    return max(0.0, (track + width - CAR_W) / 2)


CAR_W, CAR_H, CAR_L, CAR_CENTER = car_box()
WHEEL_OUT = wheel_overhang()
BAY_W = CAR_W + 1.0        # 0.5 m either side of a straight car
LOT_BAY_L = CAR_L + 1.3
# The trigger volume reaches from below the ground to well above the roof, so that height never
# decides the test while the car settles on its springs.
BAY_BOTTOM = -0.5
BAY_TOP = START_HEIGHT + CAR_CENTER[1] + CAR_H / 2 + 1.5


def street_bay_length(level):
    """The kerbside gaps get shorter level by level, never below the fair minimum."""
    return max(CAR_L + 1.1, CAR_L + 2.5 - 0.15 * (level - FIRST_STREET))


# ---- props ---------------------------------------------------------------------------------

def touch(size):
    """The obstacle volume the car's trigger handler reports to the level controller."""
    grown = [s + 2 * TOUCH_MARGIN for s in size]
    return trigger("Touch", (0, size[1] / 2, 0), grown, tag="Obstacle")


def obstacle(name, pos, size, material, shape="box", rot=None, model=None):
    """A solid prop standing on the ground at `pos`, with its touch volume; drawn as `model`
    (tinted by the material) when one is given."""
    drawn = (look(model, size, shape=shape, material=material) if model else
             mesh(shape, material, size, offset=(0, size[1] / 2, 0)))
    return node(name, pos=pos, rot=rot, components=[
        drawn, comp("BoxCollider", center=[0, size[1] / 2, 0], size=list(size)),
    ], children=[touch(size)])


def cone(name, x, z):
    return obstacle(name, (x, 0, z), (0.45, 0.75, 0.45), "materials/parking_cone",
                    shape="cylinder", model="cone")


def bollard(name, x, z):
    return obstacle(name, (x, 0, z), (0.3, 1.0, 0.3), "materials/parking_bollard",
                    shape="cylinder", model="bollard")


# Cars short enough for the tightest kerbside gap; the paint comes from CAR_COLOURS.
PARKED_MODELS = ["car_sedan", "car_hatch", "car_suv", "car_taxi"]


def parked_car(name, x, z, yaw, colour_index):
    material = "materials/" + CAR_COLOURS[colour_index % len(CAR_COLOURS)]
    # Shifted by one every round of colours, so that a colour comes on every model in turn.
    model = PARKED_MODELS[(colour_index + colour_index // len(CAR_COLOURS)) % len(PARKED_MODELS)]
    return obstacle(name, (x, 0, z), (1.9, 1.45, 4.6), material, rot=(0, yaw, 0), model=model)


LINE_W = 0.12


def line(name, x, z, length, along_z=True):
    size = (LINE_W, 1, length) if along_z else (length, 1, LINE_W)
    return node(name, pos=(x, 0.015, z), components=[mesh("plane", "materials/parking_line",
                                                          size)])


# ---- the parking lot -----------------------------------------------------------------------

LOT_BAYS_PER_ROW = 12
LOT_PITCH = BAY_W + 0.4
LOT_ROW_Z = LOT_BAY_L / 2 + 12.0      # bay centres of the two rows, +z (row A) and -z (row B)
LOT_HALF_X = 32.0
LOT_HALF_Z = LOT_ROW_Z + LOT_BAY_L / 2 + 4.5


def lot_bay_x(index):
    return (index - (LOT_BAYS_PER_ROW - 1) / 2) * LOT_PITCH


# Level k parks in (row, bay index); its car starts at (x, z, heading in degrees, 0 facing +z).
LOT_LEVELS = [
    (("A", 5), (lot_bay_x(5), 2.0, 0)),
    (("B", 6), (lot_bay_x(6), -2.0, 180)),
    (("A", 2), (lot_bay_x(2) + 5.0, -1.0, 0)),
    (("B", 9), (lot_bay_x(9) - 6.0, 1.0, 180)),
    (("A", 10), (-4.0, 2.0, 90)),
    (("B", 1), (4.0, -2.0, 270)),
    (("A", 8), (-24.0, -4.0, 90)),
    (("B", 3), (24.0, 4.0, 270)),
    (("A", 0), (24.0, -3.0, 270)),
    (("B", 11), (-24.0, 3.0, 90)),
]


def lot_bay_centre(row, index):
    return lot_bay_x(index), (LOT_ROW_Z if row == "A" else -LOT_ROW_Z)


def bay_paint_material(index):
    return f"parking_bay_number_{index + 1:02d}"


def lot_environment():
    """The lot's asphalt is part of models/parking_ground; each bay is painted with its lines
    and number, the open end towards the aisle. The texture's side lines are half a LINE_W
    wide, so two bays side by side show one line of LINE_W."""
    half_x, half_z = LOT_HALF_X, LOT_HALF_Z
    lines = []
    for row in ("A", "B"):
        z = LOT_ROW_Z if row == "A" else -LOT_ROW_Z
        for i in range(LOT_BAYS_PER_ROW):
            # Mirrored in x: the plane lays its texture out the other way round.
            lines.append(node(f"Paint{row}{i}", pos=(lot_bay_x(i), 0.015, z),
                              rot=(0, 0 if row == "A" else 180, 0), scale=(-1, 1, 1), components=[
                mesh("plane", f"materials/{bay_paint_material(i)}", (LOT_PITCH, 1, LOT_BAY_L))]))
    walls = [
        obstacle("WallNorth", (0, 0, half_z + 0.25), (2 * half_x + 1, 1.2, 0.5),
                 "materials/parking_wall"),
        obstacle("WallSouth", (0, 0, -half_z - 0.25), (2 * half_x + 1, 1.2, 0.5),
                 "materials/parking_wall"),
        obstacle("WallEast", (half_x + 0.25, 0, 0), (0.5, 1.2, 2 * half_z), "materials/parking_wall"),
        obstacle("WallWest", (-half_x - 0.25, 0, 0), (0.5, 1.2, 2 * half_z),
                 "materials/parking_wall"),
    ]
    asphalt = node("Asphalt", components=[
        look("parking_ground", (2 * half_x, 1, 2 * half_z), shape="plane",
             material="materials/parking_asphalt")])
    return node("ParkingLot", children=[asphalt, node("Lines", children=lines),
                                        node("Walls", children=walls), lot_trees()])


def lot_vehicles():
    """Every lot bay that no level parks in holds a parked car."""
    targets = {bay for bay, _ in LOT_LEVELS}
    cars = []
    for row in ("A", "B"):
        for i in range(LOT_BAYS_PER_ROW):
            if (row, i) in targets:
                continue
            x, z = lot_bay_centre(row, i)
            yaw = 0 if row == "A" else 180
            cars.append(parked_car(f"Parked{row}{i}", x, z, yaw, i + (row == "B")))
    return node("ParkingLotVehicles", children=cars)


def lot_cones(level, bay):
    """Cones flank the bay's mouth, closer with every level; later levels add a slalom."""
    row, index = bay
    x, z = lot_bay_centre(row, index)
    mouth = (abs(z) - LOT_BAY_L / 2 - 1.2) * (1 if row == "A" else -1)
    gap = 3.1 - 0.06 * level
    cones = [cone("ConeL", x - gap, mouth), cone("ConeR", x + gap, mouth)]
    if level >= 4:
        cones.append(cone("ConeAisle", x, -mouth * 0.55))
    if level >= 7:
        cones += [cone("ConeFar1", x - 8.0, 0.0), cone("ConeFar2", x + 8.0, 0.0)]
    return cones


# ---- the street ----------------------------------------------------------------------------

STREET_X = 150.0           # road centre
ROAD_HALF = 6.0
LANE_X = STREET_X + ROAD_HALF + BAY_W / 2      # centre of the kerbside parking lane
STREET_HALF_LENGTH = 110.0


def street_bay_z(level):
    return -36.0 + 8.0 * (level - FIRST_STREET)


def street_environment():
    kerb_x = STREET_X + ROAD_HALF + BAY_W
    length = 2 * STREET_HALF_LENGTH
    # The road, its kerb and pavement are drawn by models/parking_ground (with the lot).
    return node("Street", children=[
        line("CentreLine", STREET_X, 0, length),
        line("LaneEdge", STREET_X + ROAD_HALF, 0, length),
        street_buildings(kerb_x + 6.0, length),
        street_lamps(kerb_x + 1.0, length),
        obstacle("FarKerbWall", (STREET_X - ROAD_HALF - 0.5, 0, 0), (0.5, 0.8, length),
                 "materials/parking_wall"),
    ])


def street_lamps(x, length):
    """Lamps on the pavement, their arms over the parking lane: looks only."""
    return node("Lamps", children=[
        prop(f"Lamp{i}", (x, 0, z), "street_lamp", (0.3, 6, 0.3), rot=(0, 270, 0))
        for i, z in enumerate(range(-int(length / 2) + 10, int(length / 2), 25))])


def lot_trees():
    """Trees round the lot, clear of its walls: looks only."""
    spots = [(x, side * (LOT_HALF_Z + 5)) for x in range(-28, 29, 8) for side in (-1, 1)]
    spots += [(side * (LOT_HALF_X + 5), z) for z in range(-16, 17, 8) for side in (-1, 1)]
    return node("LotTrees", children=[
        prop(f"Tree{i}", (x, 0, z), "tree_pine" if i % 3 == 0 else "tree_round", (3.5, 5.5, 3.5))
        for i, (x, z) in enumerate(spots)])


STREET_FRONTS = ["house_a", "shop", "house_b", "apartment", "shop", "house_a", "house_b"]


def street_buildings(x, length):
    """The row of houses and shops behind the pavement: one solid wall the car bumps into,
    drawn as buildings facing the street."""
    size = (2.0, 8.0, length)
    count = int(length // 11)
    fronts = [prop(f"Front{i}", (4.0, 0, -length / 2 + 11 * (i + 0.5)),
                   STREET_FRONTS[i % len(STREET_FRONTS)], (10, 8, 10), rot=(0, 270, 0))
              for i in range(count)]
    return node("Buildings", pos=(x, 0, 0), components=[
        comp("BoxCollider", center=[0, size[1] / 2, 0], size=list(size))],
        children=[touch(size)] + fronts)


def street_obstacles(level):
    z = street_bay_z(level)
    length = street_bay_length(level)
    car_half = 4.6 / 2
    ahead = z + length / 2 + 0.3 + car_half
    behind = z - length / 2 - 0.3 - car_half
    props = [parked_car("CarAhead", LANE_X, ahead, 0, level),
             parked_car("CarBehind", LANE_X, behind, 0, level + 1),
             parked_car("CarAhead2", LANE_X, ahead + 7.0, 0, level + 2),
             parked_car("CarBehind2", LANE_X, behind - 7.0, 0, level + 3)]
    if level >= FIRST_STREET + 4:
        kerb = STREET_X + ROAD_HALF + BAY_W + 0.6
        props += [bollard("BollardA", kerb, z - 1.5), bollard("BollardB", kerb, z + 1.5)]
    if level >= FIRST_STREET + 7:
        # An oncoming car parked on the far side narrows the road.
        props.append(parked_car("CarOpposite", STREET_X - ROAD_HALF + 1.2, z - 4.0, 180,
                                level + 4))
    return props


# ---- levels --------------------------------------------------------------------------------

def bay_edges(level):
    """The inner edges of the painted lines or the kerb beside the bay, as (left, right) offsets
    from the bay's centre."""
    if level < FIRST_STREET:
        inner = LOT_PITCH / 2 - LINE_W / 2
        return -inner, inner
    lane_edge = STREET_X + ROAD_HALF + LINE_W / 2
    kerb = STREET_X + ROAD_HALF + BAY_W
    return lane_edge - LANE_X, kerb - LANE_X


def bay_test_span(level):
    """Where the bay test's volume reaches across the bay, as (left, right) offsets from the bay's
    centre. The test sees the car's collider while the player sees its wheels: the volume is the
    bay's marking, narrowed wherever a car at its edge would have a wheel on a line or the kerb,
    so that a car straight in the marking parks unless a wheel stands on one."""
    left, right = bay_edges(level)
    return max(-BAY_W / 2, left + WHEEL_OUT), min(BAY_W / 2, right - WHEEL_OUT)


def level_plan(level):
    """Bay centre (x, z), bay length, the heading the car parks with, and the start pose."""
    if level < FIRST_STREET:
        bay, start = LOT_LEVELS[level]
        x, z = lot_bay_centre(*bay)
        return (x, z), LOT_BAY_L, (0 if bay[0] == "A" else 180), start
    z = street_bay_z(level)
    return (LANE_X, z), street_bay_length(level), 0, (STREET_X + 2.5, z - 30.0, 0)


def bay(level):
    (x, z), length, heading, _ = level_plan(level)
    height = BAY_TOP - BAY_BOTTOM
    park_point = node("ParkPoint", pos=(-CAR_CENTER[0], START_HEIGHT, -CAR_CENTER[2]),
                      rot=(0, heading, 0))
    left, right = bay_test_span(level)
    return node("Bay", pos=(x, 0, z), components=[
        comp("BoxCollider", isTrigger=True, center=[(left + right) / 2, BAY_BOTTOM + height / 2, 0],
             size=[right - left, height, length]),
        comp("EndTrigger", ParkingMat="materials/parking_bay"),
        # The bay to park in breathes a ring; once the car is parked it glows and confetti flies.
        comp("Effect", kind="pulse", color=[1, 0.9, 0.4, 0.8], size=length * 0.55),
        comp("Effect", kind="glow", watch="/Canvas/TaskCompleteMsg", color=[0.3, 1, 0.4, 0.5],
             size=length * 0.5, offset=[0, 0.8, 0]),
        comp("Effect", kind="confetti", watch="/Canvas/TaskCompleteMsg", size=3.0,
             offset=[0, 1.0, 0]),
    ], children=[
        node("Marking", pos=(0, 0.02, 0), components=[
            mesh("plane", "materials/parking_bay", (BAY_W, 1, length))]),
        park_point,
    ])


def final_rotation_cam(level):
    """Circles the parked car; its camera, the first child, is switched on by the bay."""
    (x, z), _, _, _ = level_plan(level)
    view = node("FinalCam", active=False, pos=(0, 6.5, -11.0), rot=(28, 0, 0),
                components=[comp("Camera", depth=8)])
    return node("Final_Rotation_Cam", pos=(x, 0, z),
                components=[comp("csRotate", YRotateSpeed=0.4)], children=[view])


def level_layout(level):
    obstacles = (lot_cones(level, LOT_LEVELS[level][0]) if level < FIRST_STREET
                 else street_obstacles(level))
    return node(f"Level_{level:02d}", active=False, children=[
        bay(level), node("Obstacles", children=obstacles), final_rotation_cam(level)])


def start_marker(level):
    _, _, _, (x, z, heading) = level_plan(level)
    return node(f"Start_{level:02d}", pos=(x, START_HEIGHT, z), rot=(0, heading, 0))


def heading_vector(degrees):
    r = math.radians(degrees)
    return math.sin(r), math.cos(r)


def level_title(level):
    if level < FIRST_STREET:
        return f"Parking Lot - Level {level + 1}"
    return f"Street Parking - Level {level - FIRST_STREET + 1}"


def cut_scene(level):
    """High over the bay, round it, along the way to the car, and down behind it."""
    (bx, bz), _, _, (sx, sz, heading) = level_plan(level)
    fx, fz = heading_vector(heading)
    root = f"/CutScenes/CutScene_{level:02d}"
    waypoints = [
        ("Waypoint0", (bx + 9.0, 9.0, bz - 6.0 * (1 if bz > 0 else -1))),
        ("Waypoint1", ((bx + sx) / 2, 7.0, (bz + sz) / 2)),
        ("Waypoint2", (sx - 11.0 * fx, 4.0, sz - 11.0 * fz)),
    ]
    final = (sx - 9.0 * fx, 3.5, sz - 9.0 * fz)
    intro = node("IntroCam", pos=(bx, 24.0, bz - 14.0), rot=(55, 0, 0), components=[
        comp("Camera", depth=5),
        comp("Level_Start_CutScene",
             waypoints=[f"{root}/Waypoints/{name}" for name, _ in waypoints],
             StartEngineButton="/Canvas/StartEngineButton", driveCam="/DriveCamera",
             Fade="/Canvas/Fade", CutSceneObj=root, animSpeedd=2.0, minStopDistance=1.5,
             finalPosition=f"{root}/FinalPosition"),
    ])
    intro_ui = canvas("IntroCanvas", [
        ui("Title", anchor="top", pos=(0, -60), size=(900, 70),
           components=[comp("Text", text=level_title(level), fontSize=44, color=list(GOLD))]),
        # Bottom centre: the start-engine button already holds the bottom-right corner.
        button("SkipButton", "Skip", anchor="bottom", pos=(0, 40), size=(200, 72),
               color=GREY, on_click=[binding(f"{root}/IntroCam", "Level_Start_CutScene",
                                             "SkipCutScene")]),
    ], order=8)  # under the panels and the loading screen
    return node(f"CutScene_{level:02d}", active=False, children=[
        intro,
        node("Waypoints", children=[node(name, pos=pos) for name, pos in waypoints]),
        node("FinalPosition", pos=final),
        intro_ui,
    ])


# ---- car, cameras, dashboard ---------------------------------------------------------------

def player_car():
    car_manager = comp("Car_Manager", ColisionALERTpng="/Canvas/CollisionAlert",
                       pcam="/PlayerCar/PassengerCam", driveCam="/DriveCamera")
    passenger_cam = node("PassengerCam", tag="MainCamera", pos=(-7, 2.2, 4), rot=(8, 120, 0),
                         components=[comp("Camera", enabled=False, depth=3)])
    return node("PlayerCar", prefab="prefabs/limousine", pos=(0, START_HEIGHT, 0),
                components=[car_manager], children=[passenger_cam])


def drive_camera():
    return node("DriveCamera", tag="DriveCam", pos=(0, 4, -10), components=[
        comp("Camera", enabled=False, depth=1), comp("FollowCamera", target="/PlayerCar")])


def dashboard():
    """Hidden until the engine is started, so that nobody drives during the intro."""
    return node("Dashboard", prefab="prefabs/dashboard", active=False, overrides={
        **career.lamp_overrides("/PlayerCar"),
        "Pause": {"components": [comp("Button", onClick=[pm("PauseGame")])]},
    })


# ---- panels --------------------------------------------------------------------------------

PM = "/Parking_Manager"


def pm(method, arg=None):
    return binding(PM, "Parking_Manager", method, arg)


def column(entries, top=40, step=95, x=0, width=320):
    return [button(name, caption, pos=(x, top - i * step), size=(width, 80), color=colour,
                   on_click=on_click)
            for i, (name, caption, colour, on_click) in enumerate(entries)]


def title(caption, colour=GOLD, y=220):
    return ui("Title", pos=(0, y), size=(900, 80),
              components=[comp("Text", text=caption, fontSize=56, color=list(colour))])


def no_video_notice(name):
    path = f"/Canvas/{name}"
    return panel(name, [
        label("No video is available right now", 34, box=(900, 70), pos=(0, 40)),
        button("Ok", "OK", pos=(0, -110), size=(220, 76), on_click=[show(path, False)]),
    ])


def hud():
    # Below the standard banner that the level keeps at the top left while driving.
    return ui("HUD", anchor="top_left", pos=(24, -90), size=(260, 64),
              components=[image((0, 0, 0, 0.55))], children=[
                  ui("Caption", anchor="left", pos=(12, 0), size=(140, 40),
                     components=[comp("Text", text="Chances", fontSize=26,
                                      color=[1, 1, 1, 1])]),
                  ui("CollisionText", anchor="left", pos=(170, 0), size=(70, 44),
                     components=[comp("Text", text="3", fontSize=36, color=list(GOLD))]),
              ])


def pause_panel():
    return panel("PausePanel", [title("Paused"),
                                settings_button("/Canvas/SettingsPanel", pos=(330, 220))] + column([
        ("Resume", "Resume", GREEN, [pm("ResumeGame")]),
        ("Restart", "Restart", PINK, [pm("Restart")]),
        ("Home", "Home", PINK, [pm("Home")]),
    ]) + [
        button("SoundOn", "Sound on", pos=(-260, -270), size=(230, 70), on_click=[pm("SoundOn")]),
        button("SoundOff", "Sound off", pos=(0, -270), size=(230, 70), color=GREY,
               on_click=[pm("SoundOff")]),
        button("Sponsored", "Sponsored", pos=(260, -270), size=(230, 70), color=GOLD,
               on_click=[pm("ShowDisplayAd")]),
    ], components=[comp("levelpause")])


def fail_panel():
    # Spent chances are the only way a parking level is lost.
    return panel("FailPanel", [title("Level failed", (1, 0.4, 0.4, 1)),
                               label("You ran out of chances.", 30, (1, 0.8, 0.5, 1),
                                     box=(900, 50), name="Reason", pos=(0, 150))] + column([
        ("Restart", "Restart", PINK, [pm("Restart")]),
        ("Home", "Home", PINK, [pm("Home")]),
        ("SkipLevel", "Skip level (video)", GOLD, [pm("AdVidShow", 1)]),
    ]), components=[comp("levelfailad")])


def chance_panel():
    return panel("ChanceRewardedPenal", [
        title("No chances left!", (1, 0.4, 0.4, 1)),
        label("Watch a video for three more chances?", 32, box=(900, 60), pos=(0, 130)),
    ] + column([
        ("MoreChances", "More chances (video)", GOLD, [pm("AdVidShow", 2)]),
        ("GiveUp", "Give up", GREY, [pm("ContinueToFailPenal")]),
    ], width=380))


def complete_panel():
    """Shown with the game running (time scale 1): the stars come 0.4 s apart."""
    path = "/Canvas/CompletePenal"
    double = f"{path}/DoubleCoins"
    return panel("CompletePenal", [
        star_row(path, 0.4, pos=(0, 290)),
        title("Level complete!", y=190),
        win_notes(path, pos=(0, 125)),
        ui("CoinsCaption", pos=(-90, 65), size=(200, 60),
           components=[comp("Text", text="Coins", fontSize=36, color=[1, 1, 1, 1])]),
        ui("Coins", pos=(90, 65), size=(240, 60),
           components=[comp("Text", text="0", fontSize=40, color=list(GOLD)),
                       rolling_number(count_up=True)],
           children=[coin_delta((210, 0), width=200)]),
    ] + column([
        ("Next", "Next", GREEN, [pm("Next")]),
        ("Restart", "Restart", PINK, [pm("Restart")]),
        ("Home", "Home", PINK, [pm("Home")]),
    ], top=-20) + [
        # One doubling per completion: the offer goes once pressed.
        button("DoubleCoins", "Double coins (video)", pos=(0, -300), size=(380, 70), color=GOLD,
               on_click=[pm("AdVidShow", 0), show(double, False)]),
    ], components=[comp("levelcompletead")])


def ui_canvas():
    return canvas("Canvas", [
        hud(),
        ui("CollisionAlert", anchor="top", pos=(0, -120), size=(320, 70), active=False,
           components=[image((0.9, 0.1, 0.1, 0.85)), comp("EnableFalseAfterDelay", delay=1.5),
                       notice()],
           children=[label("Watch out!", 32, box=(320, 70))]),
        ui("TaskCompleteMsg", pos=(0, 160), size=(800, 90), active=False,
           components=[comp("Text", text="Parked!", fontSize=64, color=[0.4, 1, 0.5, 1]),
                       notice()]),
        button("StartEngineButton", "Start engine", anchor="bottom_right", pos=(-40, 40),
               size=(260, 110), color=GREEN, on_click=[
                   show("/Canvas/StartEngineButton", False), show("/Dashboard")]),
        pause_panel(),
        settings_panel("/Canvas"),
        fail_panel(),
        chance_panel(),
        complete_panel(),
        no_video_notice("NoVideoSkip"),
        no_video_notice("NoVideoDouble"),
        no_video_notice("NoVideoRewind"),
        ui("Fade", anchor="stretch", size=(0, 0), active=False,
           components=[image((0, 0, 0, 1), raycast=False), comp("FadeOverlay", duration=0.6)]),
        panel("LoadingScreen", [label("Loading...", 48, box=(800, 80))],
              color=(0.05, 0.05, 0.1, 1), components=[comp("loadingad")]),
    ], order=10)


def parking_manager():
    return node("Parking_Manager", components=[
        comp("Parking_Manager",
             PlayerCar="/PlayerCar",
             CompletePenal="/Canvas/CompletePenal",
             parkingLotVehicles="/ParkingLotVehicles",
             PausePenal="/Canvas/PausePanel",
             FailPenal="/Canvas/FailPanel",
             VideoNotAvailableNostisficationSkip="/Canvas/NoVideoSkip",
             VideoNotAvailableNostisficationDouble="/Canvas/NoVideoDouble",
             ChanceRewardedPenal="/Canvas/ChanceRewardedPenal",
             VideoNotAvailableNostisficationRewind="/Canvas/NoVideoRewind",
             TaskCompleteMsg="/Canvas/TaskCompleteMsg",
             LoadingScreen="/Canvas/LoadingScreen",
             DriveCamera="/DriveCamera",
             AllLevels=[f"/Levels/Level_{k:02d}" for k in range(LEVELS)],
             CutScene=[f"/CutScenes/CutScene_{k:02d}" for k in range(LEVELS)],
             StartPosition=[f"/StartPositions/Start_{k:02d}" for k in range(LEVELS)],
             lvlCompleteCoinstext="/Canvas/CompletePenal/Coins",
             CollisionText="/Canvas/HUD/CollisionText",
             CollisionChance=3),
        comp("StartEnginePrompt", vehicleCamera="/DriveCamera",
             startEngineButton="/Canvas/StartEngineButton"),
    ])


def ground():
    """What the car stands on; the lawn is the renderer's endless ground."""
    return node("Ground", pos=(60, -0.5, 0), components=[
        comp("BoxCollider", size=[260, 1, 2 * STREET_HALF_LENGTH + 20])])


def parking_scene():
    return [
        parking_manager(),
        ground(),
        lot_environment(),
        street_environment(),
        lot_vehicles(),
        node("Levels", children=[level_layout(k) for k in range(LEVELS)]),
        node("StartPositions", children=[start_marker(k) for k in range(LEVELS)]),
        node("CutScenes", children=[cut_scene(k) for k in range(LEVELS)]),
        player_car(),
        drive_camera(),
        dashboard(),
        ui_canvas(),
    ]


def check_fair_bays():
    for level in range(LEVELS):
        _, length, _, _ = level_plan(level)
        left, right = bay_test_span(level)
        assert length >= CAR_L + 1.0 and right - left >= CAR_W + 0.8, level
        assert left <= -CAR_W / 2 - 0.4 and right >= CAR_W / 2 + 0.4, level


def main():
    check_fair_bays()
    for name, props in MATERIALS.items():
        write_material(name, **props)
    for i in range(LOT_BAYS_PER_ROW):
        write_material(bay_paint_material(i), (1, 1, 1, 1),
                       texture=f"textures/parking_bay_{i + 1:02d}")
    write_scene("parking_level", parking_scene())


if __name__ == "__main__":
    main()
