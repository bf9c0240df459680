#!/usr/bin/env python3
"""Writes the career level scene (build index 2) and the prefabs it shares with the parking scene:
the limousine and the driving dashboard, plus the materials they use.

Standard library only; deterministic. Usage: tools/make_career_scenes.py
"""
import career_town as town
from scene_kit import (binding, button, canvas, coin_delta, comp, control_mode_view, decor, image,
                       label, look, node, notice, panel, rolling_number, settings_button,
                       settings_panel, star_row, steering_wheel, text, tilt_hint, trigger, ui,
                       win_notes, write_material, write_prefab, write_scene)

PINK = (0.95, 0.45, 0.6, 1)
GREEN = (0.3, 0.75, 0.4, 1)
GREY = (0.35, 0.35, 0.4, 1)
RED = (0.85, 0.25, 0.25, 1)

MATERIALS = {
    "career_headlight": dict(color=(1, 1, 0.85, 1), emission=(1, 1, 0.8, 1), unlit=True),
    "career_brake_light": dict(color=(1, 0.1, 0.1, 1), emission=(1, 0, 0, 1), unlit=True),
    "career_indicator": dict(color=(1, 0.6, 0.05, 1), emission=(1, 0.55, 0, 1), unlit=True),
    "career_flowers": dict(color=(1, 0.75, 0.85, 1)),
    "career_flowers_white": dict(color=(1, 1, 1, 1)),
    "career_dirt": dict(color=(0.36, 0.27, 0.16, 1)),
    "career_figure_bride": dict(color=(1, 1, 1, 1)),
    "career_figure_groom": dict(color=(0.12, 0.12, 0.15, 1)),
    "career_figure_registrar": dict(color=(0.3, 0.3, 0.55, 1)),
    "career_beacon": dict(color=(1, 0.85, 0.2, 0.5), emission=(1, 0.8, 0.1, 1), unlit=True),
    "career_beacon_drop": dict(color=(0.3, 1, 0.5, 0.5), emission=(0.2, 1, 0.4, 1), unlit=True),
    "career_arrow": dict(color=(0.2, 0.8, 1, 0.8), emission=(0.1, 0.7, 1, 1), unlit=True),
    "career_firework": dict(color=(1, 0.9, 0.3, 1), emission=(1, 0.8, 0.2, 1), unlit=True),
    "career_start_marker": dict(color=(1, 1, 1, 0.3), unlit=True),
    "career_water": dict(color=(0.15, 0.4, 0.75, 0.85)),
}

# ---- the limousine -------------------------------------------------------------------------

# Each lit lens sits over its lamp on the limousine's model: (name, centre, size).
LIGHTS = {
    "HeadLights": [("HeadLightL", (-0.65, 0.79, 3.09), (0.34, 0.16, 0.05)),
                   ("HeadLightR", (0.65, 0.79, 3.09), (0.34, 0.16, 0.05))],
    "BrakeLights": [("BrakeL", (-0.65, 0.9, -3.09), (0.36, 0.14, 0.05)),
                    ("BrakeR", (0.65, 0.9, -3.09), (0.36, 0.14, 0.05))],
    "LeftIndicators": [("FrontL", (-0.85, 0.62, 3.08), (0.14, 0.08, 0.05)),
                       ("RearL", (-0.84, 0.74, -3.08), (0.16, 0.08, 0.05))],
    "RightIndicators": [("FrontR", (0.85, 0.62, 3.08), (0.14, 0.08, 0.05)),
                        ("RearR", (0.84, 0.74, -3.08), (0.16, 0.08, 0.05))],
}
LIGHT_MATERIAL = {"HeadLights": "career_headlight", "BrakeLights": "career_brake_light",
                  "LeftIndicators": "career_indicator", "RightIndicators": "career_indicator"}


def light_group(group):
    return node(group, children=[
        decor(name, pos, size, "materials/" + LIGHT_MATERIAL[group], active=False, shape="sphere")
        for name, pos, size in LIGHTS[group]])


def light_paths(group):
    return [f"{group}/{name}" for name, _, _ in LIGHTS[group]]


def flowers():
    """The career's decorations: ribbons from the mascot, a bouquet and a garland on the roof."""
    return node("Flowers", active=False, components=[
        look("limo_ribbons", (1.3, 0.6, 5.8), material="materials/career_flowers")])


def dirt():
    patches = [decor(f"Patch{i}", pos, size, "materials/career_dirt")
               for i, (pos, size) in enumerate([((-1.02, 0.6, 1.5), (0.05, 0.5, 1.6)),
                                                ((1.02, 0.55, -1.2), (0.05, 0.6, 2.0)),
                                                ((0, 1.31, -1.8), (1.2, 0.04, 1.0)),
                                                ((-1.02, 0.5, -2.2), (0.05, 0.4, 0.9))])]
    return node("Dirt", active=False, children=patches)


def wheels():
    """Placed each frame by the vehicle controller from the physics' wheels: they roll with the
    car's speed and the front pair steers."""
    return [node(f"Wheel{i}", pos=(x, 0.4, z), components=[
        look("limo_wheel", (0.35, 0.8, 0.8), shape="wheel", material="materials/tyre")])
        for i, (x, z) in enumerate([(-0.95, 2.1), (0.95, 2.1), (-0.95, -2.1), (0.95, -2.1)])]


def vehicle_components():
    """The driving of the car, by the engine's vehicle controller."""
    return [comp("VehicleController", wheelModels=[f"Wheel{i}" for i in range(4)])]


def limousine():
    """Tagged "Player": the stops, passengers and route checkpoints recognise it by its tag."""
    car_manager = comp("Car_Manager",
                       BrakeLightPng=light_paths("BrakeLights"),
                       LeftIndicatorLightPng=light_paths("LeftIndicators"),
                       RightIndicatorLightPng=light_paths("RightIndicators"),
                       HeadLights=light_paths("HeadLights"))
    # The livery (the material's texture) reaches only the model's paint.
    body = [
        node("Body", pos=(0, 0.85, 0), components=[
            look("limousine", (2.0, 0.9, 6.2), material="materials/limo", lift=0.85)]),
        # Where passengers get in: the model draws the door, this marks it open for them.
        node("Door", pos=(-1.01, 0.95, 0.3), components=[
            comp("Animator", enabled=False, state="DoorOpen")]),
    ]
    parts = body + wheels() + [light_group(g) for g in LIGHTS] + [flowers(), dirt()]
    return node("Limousine", tag="Player", components=[
        comp("Rigidbody", mass=2200),
        comp("BoxCollider", center=[0, 0.85, 0], size=[2.0, 1.3, 6.2]),
    ] + vehicle_components() + [car_manager], children=parts)


# ---- the dashboard -------------------------------------------------------------------------

AMBER = (0.95, 0.62, 0.12, 1)
LAMP_GROUPS = {"Headlight": "HeadLights", "LeftIndicator": "LeftIndicators",
               "RightIndicator": "RightIndicators"}


def lamp():
    """The strip along a light button's top edge that shows whether its lights are on."""
    return ui("Lamp", anchor="top", pos=(0, -8), size=(56, 10),
              components=[image((0.15, 0.15, 0.2, 0.6), raycast=False), comp("ActiveLamp")])


def lamp_overrides(car):
    """What each light button's lamp watches: the first light of its group on `car`. Indicators
    blink, as the car's own lamps would."""
    out = {}
    for button_name, group in LAMP_GROUPS.items():
        blink = 0.0 if group == "HeadLights" else 0.4
        out[button_name + "/Lamp"] = {"components": [comp(
            "ActiveLamp", watch=f"{car}/{light_paths(group)[0]}", blinkSeconds=blink)]}
    return out


def speedometer():
    """The speed in km/h above the pedals; the reverse pedal beside it shows only near a stop."""
    return ui("Speedometer", anchor="bottom_right", pos=(-40, 244), size=(130, 96),
              components=[image((0.05, 0.06, 0.1, 0.7), "sprites/panel", raycast=False),
                          comp("Speedometer", readout="Speedometer/Value",
                               dial="Speedometer/Dial",
                               slowOnly=["Reverse"])],
              children=[
                  ui("Dial", anchor="bottom", pos=(0, 8), size=(110, 8), components=[
                      image((0.3, 0.85, 1, 1), fill=0, fill_method=1, raycast=False)]),
                  ui("Value", pos=(0, 14), size=(120, 50), components=[text("0", 40)]),
                  ui("Unit", anchor="bottom", pos=(0, 16), size=(120, 24),
                     components=[text("km/h", 18, (0.75, 0.85, 0.95, 1))]),
              ])


def dashboard():
    """The driving controls, each a skin tile with its icon. A scene binds Pause, tells the lamps
    which car they watch and adds what only it needs (the career accelerator also burns fuel)."""
    click = comp("Btn_Click_Sound")
    light = (92, 92)
    controls = [
        button("Accelerator", "GO", anchor="bottom_right", pos=(-40, 40), size=(130, 190),
               color=GREEN, text_size=24, picture="icon_pedal_go",
               extra=[comp("VehiclePedal", brake=False), click]),
        button("Brake", "STOP", anchor="bottom_right", pos=(-190, 40), size=(130, 150),
               color=RED, text_size=24, picture="icon_pedal_stop",
               extra=[comp("VehiclePedal", brake=True), comp("BrakeLightsClick"), click]),
        button("Reverse", "R", anchor="bottom_right", pos=(-190, 204), size=(130, 84),
               color=GREY, text_size=22, picture="icon_reverse",
               extra=[comp("VehiclePedal", brake=True), click]),
        speedometer(),
        button("SteerLeft", None, anchor="bottom_left", pos=(40, 40), size=(140, 140),
               color=GREY, picture="icon_left", extra=[comp("SteeringButton", direction=-1), click]),
        button("SteerRight", None, anchor="bottom_left", pos=(200, 40), size=(140, 140),
               color=GREY, picture="icon_right",
               extra=[comp("SteeringButton", direction=1), click]),
        button("Headlight", "LIGHTS", anchor="bottom", pos=(-159, 28), size=light,
               color=(0.6, 0.6, 0.6, 1), text_size=16, picture="icon_headlight",
               extra=[comp("HeadLightsClick"), click], children=[lamp()]),
        button("LeftIndicator", None, anchor="bottom", pos=(-53, 28), size=light, color=AMBER,
               picture="icon_indicator_left", extra=[comp("LeftIndicatorBtnClick"), click],
               children=[lamp()]),
        button("RightIndicator", None, anchor="bottom", pos=(53, 28), size=light, color=AMBER,
               picture="icon_indicator_right", extra=[comp("RightIndicatorBtnClick"), click],
               children=[lamp()]),
        button("Horn", "HORN", anchor="bottom", pos=(159, 28), size=light, color=PINK,
               text_size=16, picture="icon_horn",
               extra=[comp("Car_Horn"), comp("AudioSource", clip="audio/horn", playOnAwake=False,
                                             loop=True)]),
        button("Pause", None, anchor="top_right", pos=(-24, -24), size=(84, 84), color=GREY,
               picture="icon_pause", extra=[click]),
        steering_wheel(active=False),
        tilt_hint(active=False),
        control_mode_view(["SteerLeft", "SteerRight"], ["SteeringWheel"], ["TiltHint"]),
        node("Button_Sound", components=[comp("AudioSource", clip="audio/click",
                                              playOnAwake=False)]),
    ]
    dash = canvas("Dashboard", controls, order=5)
    # Pedals on the left for a left-handed player, as the settings say.
    dash["components"].append(comp("HandedLayout"))
    return dash


# ---- the career scene ----------------------------------------------------------------------

# Where each level starts (x, z, heading in degrees; 0 faces north, 90 east).
STARTS = [
    (-130, 0, 90), (-100, 70, 0), (-100, 10, 180), (0, 90, 0), (100, 10, 0),
    (-100, -30, 0), (0, -90, 180), (100, 100, 0), (0, 10, 0), (0, -30, 0),
]


def beacon(material="materials/career_beacon"):
    return decor("Beacon", (0, 3, 0), (3, 6, 3), material, shape="cylinder")


BEACON_RINGS = {"materials/career_beacon": [1, 0.85, 0.2, 0.9],
                "materials/career_beacon_drop": [0.3, 1, 0.5, 0.9]}


def stop_box(name, place, *, tag=None, active=None, components=None, children=None,
             beacon_material="materials/career_beacon"):
    x, z = town.STOPS[place]
    # A ring breathing on the road round the beacon, in its colour.
    ring = comp("Effect", kind="pulse", color=BEACON_RINGS[beacon_material], size=3.2,
                offset=[0, -1.45, 0])
    return trigger(name, (x, 1.5, z), (6, 3, 6), tag=tag, active=active,
                   components=(components or []) + [ring],
                   children=[beacon(beacon_material)] + (children or []))


def guide(points):
    """A chain of arrows on the road: driving through one shows the next. A point is (x, z), or
    (x, z, heading) for an arrow turned to show the way."""
    arrows = []
    for i, (x, z, *heading) in enumerate(points):
        nxt = f"../Arrow{i + 1}" if i + 1 < len(points) else None
        rot = (0, heading[0], 0) if heading else None
        arrows.append(trigger(f"Arrow{i}", (x, 1.5, z), (8, 3, 8), active=(i == 0), rot=rot,
                              components=[comp("Next_Object_True", Next_Object=nxt)],
                              children=[decor("Mark", (0, 2.5, 0), (1.2, 0.3, 3),
                                              "materials/career_arrow")]))
    return node("Guide", children=arrows)


def station(place, next_path):
    return stop_box("FuelStation" if place == "fuel_station" else "CarWash", place,
                    components=[comp("Fuel_Filling", sliderhealth="/HUD/FuelBar/Slider",
                                     Car="/Limousine", Fuel_Bar="/HUD/FuelBar",
                                     CongratulatioN_Text="/HUD/TankFull",
                                     next=next_path, dirt="/Limousine/Dirt",
                                     Fuel_Tank="/HUD/FuelTank/Gauge"),
                                comp("MinimapMarker")])


def finish(place, active=None):
    return stop_box("Finish", place, active=active, components=[
        comp("Level_Complete", Cpenal="/HUD/CompletePanel", EndCongratulations="/HUD/WellDone",
             Flowers="/Limousine/Flowers", Car="/Limousine",
             Car_Default_Flowers="/Limousine/Flowers", dirt="/Limousine/Dirt"),
        comp("MinimapMarker")])


FIGURE_LOOK = {"bride": "materials/career_figure_bride", "groom": "materials/career_figure_groom",
               "registrar": "materials/career_figure_registrar"}


def figure_parts(kind, name="Body", pos=(0, 0.8, 0)):
    """A person standing on the object's origin; the renderer swings the model's arms and legs
    while the object moves over the ground."""
    return [node(name, pos=pos, components=[
        look("person_" + kind, (0.6, 1.6, 0.6), shape="cylinder", material=FIGURE_LOOK[kind],
             lift=0.8)])]


def walker(name, kind, pos, tag):
    """A passenger walking from the house to the car; gone once it reaches the car."""
    return node(name, tag=tag, pos=pos, components=[
        comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[0.8, 2, 0.8]),
        comp("Walk", speed=1.5, look="/Limousine/DoorStep", pcam="/Limousine/PassengerCam",
             driveCam="/DriveCam"),
        comp("Animator", enabled=False, state="Walk")], children=figure_parts(kind))


def pick_up(place, walkers, drop_place):
    """The pick-up point; arriving also brings the passengers out and shows the drop-off."""
    x, z = town.STOPS[place]
    after = node("AfterPick", active=False, children=[
        walker(name, kind, (x + dx, 0, z + dz), tag) for name, kind, (dx, dz), tag in walkers
    ] + [stop_box("Drop", drop_place, tag="Drop", components=[comp("MinimapMarker")],
                  beacon_material="materials/career_beacon_drop")])
    return [stop_box("Pick", place, tag="Pick", components=[comp("MinimapMarker")]),
            trigger("PickArrival", (x, 1.5, z), (6, 3, 6),
                    components=[comp("Next_Object_True", Next_Object="../AfterPick")]),
            after]


def side_of(place):
    """Where a passenger waits: beside the road, towards the building."""
    return {"bride_house": (0, 8), "groom_house": (0, 8), "beauty_parlour": (-8, 0),
            "banquet_lawn": (8, 0), "bus_station": (0, -8)}[place]


def level_roots():
    def one(place, kind):
        return [("Bride" if kind == "bride" else kind.capitalize(), kind, side_of(place),
                 "Person")]

    content = {
        0: [station("fuel_station", "../ToFlorist"),
            node("ToFlorist", active=False, children=[finish("florist"),
                                                      guide([(0, 0), (0, 30)])]),
            guide([(-100, 0)])],
        1: pick_up("bride_house", one("bride_house", "bride"), "beauty_parlour") +
        [guide([(-100, 120)])],
        2: pick_up("beauty_parlour", one("beauty_parlour", "bride"), "banquet_lawn"),
        3: pick_up("groom_house", one("groom_house", "groom"), "banquet_lawn") +
        [guide([(0, 120)])],
        4: pick_up("banquet_lawn", [("Bride", "bride", (8, -1.5), "Person"),
                                    ("Groom", "groom", (8, 1.5), "Person2")], "new_home"),
        5: [station("fuel_station", "../ToLawn"),
            node("ToLawn", active=False, children=[finish("banquet_lawn")]),
            guide([(-100, 0)])],
        6: pick_up("bus_station", one("bus_station", "registrar"), "groom_house"),
        7: pick_up("groom_house", one("groom_house", "registrar"), "bus_station") +
        [guide([(100, 120)])],
        8: [finish("florist")],
        9: [station("car_wash", "../ToParking"),
            node("ToParking", active=False, children=[
                finish("parking"),
                # The last arrow stands in the lot gate's sensor, heading in.
                guide([(100, 0), (100, -40), town.GATE_APPROACH + (town.GATE_HEADING,)])]),
            guide([(0, 0)])],
    }
    return node("Levels", children=[node(f"Level_{k}", active=False, children=content[k])
                                    for k in range(10)])


def starting_points():
    return node("StartingPoints", children=[
        node(f"Start_{k}", pos=(x, 0.3, z), rot=(0, heading, 0),
             children=[decor("Mark", (0, -0.27, 0), (3, 1, 7), "materials/career_start_marker",
                             shape="plane")])
        for k, (x, z, heading) in enumerate(STARTS)])


def drop_figures():
    """Who steps out at the drop-off, beside the car's door."""
    def fig(name, kind, partner=None):
        parts = figure_parts(kind)
        if partner:
            parts += figure_parts(partner, "Partner", (0, 0.8, 0.75))
        return node(name, pos=(-2.2, 0, 0.3), active=False, children=parts)
    return node("DropFigures", children=[fig("BrideL2", "bride"), fig("BrideL3", "bride"),
                                         fig("GroomL4", "groom"),
                                         fig("CoupleL5", "groom", partner="bride"),
                                         fig("Registrar", "registrar")])


def firework():
    sparks = [decor(f"Spark{i}", (dx, 6 + i % 3, dz), (0.5, 0.5, 0.5), "materials/career_firework",
                    shape="sphere")
              for i, (dx, dz) in enumerate([(-2, 1), (2, -1), (0, 3), (-1, -3), (1.5, 2)])]
    # Shown as the level is won: paper flies up round the car.
    return node("Firework", active=False, components=[comp("Effect", kind="confetti", size=3.0,
                                                            offset=[0, 1.5, 0])],
                children=sparks)


def car_instance():
    cm = comp("Car_Manager", door="/Limousine/Door",
              Drop_PersonL2="/Limousine/DropFigures/BrideL2",
              Drop_PersonL3="/Limousine/DropFigures/BrideL3",
              Drop_PersonL4="/Limousine/DropFigures/GroomL4",
              Drop_PersonL5="/Limousine/DropFigures/CoupleL5",
              Drop_Registrar="/Limousine/DropFigures/Registrar",
              Congratulation_Text="/HUD/Congratulation", Firework="/Limousine/Firework",
              Complete_Penal="/HUD/CompletePanel", Person2="/Levels/Level_4/AfterPick/Groom",
              Happy_Marrige="/HUD/HappyMarriage", ColisionALERTpng="/HUD/CollisionAlert",
              pcam="/Limousine/PassengerCam", driveCam="/DriveCam")
    cams = [
        node("PassengerCam", tag="MainCamera", pos=(-7, 2.2, 4), rot=(8, 120, 0),
             components=[comp("Camera", enabled=False, depth=3)]),
        node("StartCam", pos=(6, 7, 16), rot=(18, 205, 0), components=[comp("Camera", depth=2)]),
    ]
    # Where a boarding passenger heads for: by the door, at the height of the figures' feet.
    door_step = node("DoorStep", pos=(-1.1, 0, 0.3))
    return node("Limousine", prefab="prefabs/limousine", pos=(0, 0.6, 0), components=[cm],
                children=cams + [door_step, drop_figures(), firework(), guide_arrow()])


def guide_arrow():
    """Above the roof, turned towards the stop that is due: the way at a glance."""
    return node("GuideArrow", pos=(0, 3.4, 0),
                components=[comp("GuideArrow", pointer="/Limousine/GuideArrow/Pointer")],
                # Nose up, so that the driving camera behind the car sees the arrow's face.
                children=[node("Pointer", children=[node("Look", rot=(-35, 0, 0), children=[
                    decor("Shaft", (0, 0, -0.3), (0.45, 0.2, 1.6), "materials/career_arrow"),
                    decor("Head", (0, 0, 0.75), (0.9, 0.2, 0.9), "materials/career_arrow",
                          rot=(0, 45, 0))])])])


def drive_cam():
    return node("DriveCam", tag="DriveCam", pos=(0, 4, -10), components=[
        comp("Camera", enabled=False, depth=1), comp("FollowCamera", target="/Limousine")])


def level_manager():
    return node("LevelManager", components=[comp(
        "Level_Manager", GameEnvironment="/GameEnvironment", Car="/Limousine",
        DriveMainCam="/DriveCam", Car_Flowers="/Limousine/Flowers",
        Start_Cam="/Limousine/StartCam", objective="/HUD/Objective", fail_Penal="/HUD/FailPanel",
        dirt="/Limousine/Dirt", FuelTank="/HUD/FuelTank", Watch_Video_Penal="/HUD/WatchVideo",
        Fail_Text="/HUD/OutOfFuel", Pause_Penal="/HUD/PausePanel",
        Headlight_btn="/Dashboard/Headlight", Video_Not_Availabe="/HUD/VideoNotAvailable",
        Loading="/HUD/Loading", Objective_Text="/HUD/Objective/Text",
        Level=[f"/Levels/Level_{k}" for k in range(10)],
        starting_Point=[f"/StartingPoints/Start_{k}" for k in range(10)],
        Fuel_Tank="/HUD/FuelTank/Gauge", Watch_Video_Timer="/HUD/WatchVideo/Ring",
        Score_Text="/HUD/CompletePanel/Score")])


LM = "/LevelManager"


def lm(method, arg=None):
    return binding(LM, "Level_Manager", method, arg)


def fuel_gauge():
    return ui("FuelTank", anchor="top_left", pos=(24, -24), size=(300, 64), active=False,
              components=[image((0, 0, 0, 0.55))], children=[
                  ui("Caption", anchor="left", pos=(10, 0), size=(80, 40),
                     components=[text("FUEL", 24)]),
                  ui("Gauge", anchor="left", pos=(96, 0), size=(190, 34), components=[
                      image((1, 0.75, 0.1, 1), fill=1.0, fill_method=1),
                      comp("Animator", enabled=False, state="LowFuel")])])


def offer_panel():
    return panel("WatchVideo", [
        label("Running out of fuel!", 44, box=(800, 70), pos=(0, 200)),
        ui("Question", pos=(0, 110), size=(800, 60),
           components=[text("Watch a video to get extra fuel?", 30)]),
        ui("Ring", pos=(0, -20), size=(150, 150),
           components=[image((1, 0.8, 0.2, 1), fill=0.949, fill_method=3)],
           children=[ui("VideoIcon", size=(60, 60),
                        components=[image((1, 1, 1, 1)), comp("VideoIcon")])]),
        button("Yes", "Watch video", pos=(-170, -190), size=(280, 80), color=GREEN,
               on_click=[binding("/HUD/WatchVideo", "FuelOfferVideo", "WatchVideoForFuel")]),
        button("No", "No thanks", pos=(170, -190), size=(280, 80), color=GREY,
               on_click=[lm("Watch_Video_No")]),
    ], components=[
        comp("VideoAdsRewardedButton", watch_Video_Penal="/HUD/WatchVideo",
             Video_not_ready_Penal="/HUD/VideoNotAvailable", Fuel_Tenk="/HUD/FuelTank/Gauge"),
        comp("FuelOfferVideo", manager=LM)])


def menu_buttons(*entries, top=40):
    out = []
    for i, (name, caption, method) in enumerate(entries):
        out.append(button(name, caption, pos=(0, top - i * 95), size=(320, 80),
                          on_click=[lm(method)]))
    return out


def complete_panel():
    """Shown at time scale 0, where no scaled time passes: the stars come one a frame."""
    path = "/HUD/CompletePanel"
    return panel("CompletePanel", [
        star_row(path, 0, pos=(0, 290)),
        ui("Title", pos=(0, 190), size=(900, 80), components=[text("Level complete!", 56)]),
        win_notes(path, pos=(0, 125)),
        ui("CoinsCaption", pos=(-90, 65), size=(200, 60), components=[text("Coins", 36)]),
        ui("Score", pos=(90, 65), size=(200, 60),
           components=[text("0", 40, (1, 0.85, 0.3, 1)), rolling_number(count_up=True)],
           children=[coin_delta((190, 0), width=200)]),
    ] + menu_buttons(("Next", "Next", "OnclickNext"), ("Restart", "Restart", "Restart"),
                     ("Home", "Home", "Home"), top=-20),
        components=[comp("levelcompletead")])


def hud():
    items = [
        fuel_gauge(),
        # Between the fuel gauge and the minimap, below the banner at the top centre.
        ui("Objective", anchor="top", pos=(0, -96), size=(640, 110), active=False,
           components=[image((0.05, 0.06, 0.1, 0.75), "sprites/panel"), notice()],
           children=[ui("Text", size=(610, 100), components=[text("", 30)])]),
        ui("FuelBar", pos=(0, 120), size=(520, 90), active=False,
           components=[image((0, 0, 0, 0.6))], children=[
               ui("Caption", pos=(0, 22), size=(500, 40), components=[text("Filling...", 26)]),
               ui("Slider", pos=(0, -18), size=(460, 24), components=[
                   image((0.3, 0.8, 0.4, 1)), comp("Slider", minValue=0, maxValue=100,
                                                   value=0)])]),
        ui("TankFull", pos=(0, 200), size=(700, 70), active=False,
           components=[text("Tank full!", 44, (0.4, 1, 0.5, 1)), notice()]),
        ui("WellDone", pos=(0, 200), size=(800, 70), active=False,
           components=[text("Well done!", 48, (1, 0.85, 0.3, 1)), notice()]),
        ui("Congratulation", pos=(0, 200), size=(800, 70), active=False,
           components=[text("Congratulations!", 48, (1, 0.85, 0.3, 1)), notice()]),
        ui("HappyMarriage", pos=(0, 270), size=(800, 70), active=False,
           components=[text("Happy Marriage!", 52, (1, 0.5, 0.7, 1)), notice()]),
        ui("CollisionAlert", anchor="top", pos=(0, -230), size=(320, 70), active=False,
           components=[image((0.9, 0.1, 0.1, 0.85)), comp("EnableFalseAfterDelay", delay=1.5),
                       notice()],
           children=[label("Watch out!", 32, box=(320, 70))]),
        ui("OutOfFuel", pos=(0, 60), size=(800, 90), active=False,
           components=[text("Out of fuel!", 56, (1, 0.3, 0.3, 1)), notice()]),
        offer_panel(),
        panel("VideoNotAvailable", [
            label("No video is available right now", 34, box=(900, 70), pos=(0, 40)),
            button("Ok", "OK", pos=(0, -110), size=(220, 76),
                   on_click=[binding("/HUD/VideoNotAvailable", "GameObject", "SetActive",
                                     False)])]),
        panel("FailPanel", [label("Level failed", 52, box=(800, 80), pos=(0, 180)),
                            # Fuel is the only way a career level is lost.
                            label("You ran out of fuel.", 30, (1, 0.8, 0.5, 1), box=(800, 50),
                                  name="Reason", pos=(0, 120))] +
              menu_buttons(("Restart", "Restart", "Restart"), ("Home", "Home", "Home")),
              components=[comp("levelfailad")]),
        panel("PausePanel", [label("Paused", 52, box=(800, 80), pos=(0, 180))] +
              menu_buttons(("Resume", "Resume", "Resume"), ("Restart", "Restart", "Restart"),
                           ("Home", "Home", "Home")) +
              [button("SoundOn", "Sound on", pos=(-130, -270), size=(230, 70),
                      on_click=[lm("SoundOn")]),
               button("SoundOff", "Sound off", pos=(130, -270), size=(230, 70), color=GREY,
                      on_click=[lm("SoundOff")]),
               settings_button("/HUD/SettingsPanel", pos=(330, 180))],
              components=[comp("levelpause")]),
        settings_panel("/HUD"),
        complete_panel(),
        panel("Loading", [label("Loading...", 48, box=(800, 80))], color=(0.05, 0.05, 0.1, 1),
              components=[comp("loadingad")]),
    ]
    return canvas("HUD", items, order=10)


def dashboard_instance():
    return node("Dashboard", prefab="prefabs/dashboard", overrides={
        **lamp_overrides("/Limousine"),
        "Accelerator": {"components": [comp("Fuel_Burning")]},
        "Pause": {"components": [comp("Button", onClick=[lm("Pause")])]},
        "Headlight": {"components": [comp("Image", color=[0.55, 0.55, 0.55, 1])]},
    })


def career_scene():
    return [
        level_manager(),
        town.environment(active=False),
        car_instance(),
        drive_cam(),
        level_roots(),
        starting_points(),
        dashboard_instance(),
        hud(),
    ]


def write_materials():
    for name, color in town.MATERIALS.items():
        write_material(name, color)
    for name, (color, picture) in town.TEXTURED_MATERIALS.items():
        write_material(name, color, texture=picture)
    for name, props in MATERIALS.items():
        write_material(name, **props)


def main():
    write_materials()
    write_prefab("limousine", limousine())
    write_prefab("dashboard", dashboard())
    write_scene("career_level", career_scene())


if __name__ == "__main__":
    main()
