#!/usr/bin/env python3
"""Writes the small scenes the parking tests run against (tests/parking/data/assets): a parking
controller with its panels, twenty empty layouts, a bay and a car that the tests move by hand;
intros in every variant the intro tests need; and a controller whose lists are too short.

Standard library only; deterministic. Usage: tools/make_parking_fixtures.py
"""
import os

from scene_kit import ROOT, comp, node, write_json

OUT = os.path.join(ROOT, "tests", "parking", "data", "assets")
LEVELS = 20


def hidden(name, components=None):
    return node(name, active=False, components=components)


# The car's box is 2 m wide, 1.5 m high and 6 m long; the bay's is 3 x 5 x 8 around (0, 1.5, 0).
CAR = [comp("Rigidbody", useGravity=False),
       comp("BoxCollider", center=[0, 0.75, 0], size=[2, 1.5, 6]),
       comp("VehicleController")]
# A second "Player" collider on the car: a 1 m cube in front of its nose.
NOSE = node("Nose", tag="Player", pos=(0, 0.75, 3.5),
            components=[comp("BoxCollider", size=[1, 1, 1])])


def manager_scene(levels=LEVELS, with_panels=True):
    panels = ["CompletePenal", "PausePenal", "FailPenal", "NoVideoSkip", "NoVideoDouble",
              "ChanceRewardedPenal", "NoVideoRewind", "TaskCompleteMsg", "LoadingScreen"]
    fields = {}
    if with_panels:
        fields = dict(
            PlayerCar="/Car", CompletePenal="/UI/CompletePenal", parkingLotVehicles="/LotVehicles",
            PausePenal="/UI/PausePenal", FailPenal="/UI/FailPenal",
            VideoNotAvailableNostisficationSkip="/UI/NoVideoSkip",
            VideoNotAvailableNostisficationDouble="/UI/NoVideoDouble",
            ChanceRewardedPenal="/UI/ChanceRewardedPenal",
            VideoNotAvailableNostisficationRewind="/UI/NoVideoRewind",
            TaskCompleteMsg="/UI/TaskCompleteMsg", LoadingScreen="/UI/LoadingScreen",
            DriveCamera="/DriveCam", lvlCompleteCoinstext="/UI/CoinsText",
            CollisionText="/UI/ChancesText")
    fields.update(
        AllLevels=[f"/Levels/Level_{k:02d}" for k in range(levels)],
        CutScene=[f"/Intros/Intro_{k:02d}" for k in range(levels)],
        StartPosition=[f"/Starts/Start_{k:02d}" for k in range(levels)])
    return {"objects": [
        node("Manager", components=[comp("Parking_Manager", **fields)]),
        node("Car", tag="Player", pos=(0, 0, -40), components=CAR, children=[NOSE]),
        node("DriveCam", components=[comp("Camera")]),
        node("LotVehicles"),
        node("UI", children=[hidden(p) for p in panels] + [
            node("CoinsText", components=[comp("Text", text="")]),
            node("ChancesText", components=[comp("Text", text="")])]),
        node("Levels", children=[hidden(f"Level_{k:02d}") for k in range(LEVELS)]),
        node("Intros", children=[hidden(f"Intro_{k:02d}") for k in range(LEVELS)]),
        node("Starts", children=[node(f"Start_{k:02d}", pos=(10 * k, 0, -20), rot=(0, 9 * k, 0))
                                 for k in range(LEVELS)]),
        node("Bay", components=[
            comp("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[3, 5, 8]),
            comp("EndTrigger", ParkingMat="materials/fixture_bay")]),
        node("Final_Rotation_Cam", children=[
            node("View", active=False, components=[comp("Camera", depth=8)])]),
        # A volume for the diagnostic twin of the bay test.
        node("Probe", pos=(40, 0, 0), components=[
            comp("BoxCollider", size=[1, 1, 1]), comp("ColliderBounds")]),
        node("Zone", pos=(40, 0, 0), components=[
            comp("BoxCollider", isTrigger=True, size=[4, 4, 4])]),
    ]}


def intro(name, *, waypoints, speed, stop=0.1, inside=True, final=(0, 4, -9), pos=(0, 10, 0)):
    """An intro camera; inside=True puts the camera in the intro's own objects (hidden at the
    end), otherwise the camera stays active and only its props are hidden."""
    root = f"/{name}"
    props = f"{root}/Props"
    cam = node("Cam", pos=pos, components=[
        comp("Camera", depth=5),
        comp("Level_Start_CutScene",
             waypoints=[f"{root}/Waypoints/W{i}" for i in range(len(waypoints))],
             StartEngineButton="/StartEngineButton", driveCam="/DriveCam", Fade="/Fade",
             CutSceneObj=root if inside else props, animSpeedd=speed, minStopDistance=stop,
             finalPosition=f"{root}/Final")])
    return node(name, active=False, children=[
        cam,
        node("Waypoints", children=[node(f"W{i}", pos=p) for i, p in enumerate(waypoints)]),
        node("Final", pos=final),
        node("Props"),
    ])


def intro_scene():
    return {"objects": [
        node("Car", pos=(0, 0, 30), components=CAR),
        node("DriveCam", components=[comp("Camera", enabled=False)]),
        node("StartEngineButton"),
        node("Fade", active=False, components=[comp("FadeCounter")]),
        intro("Empty", waypoints=[], speed=2),
        intro("Flight", waypoints=[(0, 10, 10), (10, 5, 10), (10, 2, 20)], speed=2, stop=0.5),
        intro("Still", waypoints=[(0, 10, 10)], speed=0),
        # Both waypoints already within reach; the second exactly at minStopDistance.
        intro("Near", waypoints=[(0, 10, 0.2), (0, 10, 0.5)], speed=0, stop=0.5),
        intro("Landing", waypoints=[(0, 10, 10), (5, 5, 5), (9, 9, 9)], speed=60),
        intro("Outside", waypoints=[(0, 10, 10), (0, 10, 20)], speed=60, inside=False),
    ]}


def empty_scene(marker):
    return {"objects": [node(marker)]}


def main():
    write_json("build.json", {"scenes": [
        {"name": "Startup", "file": "scenes/startup.json"},
        {"name": "MainMenu", "file": "scenes/menu.json"},
        {"name": "CareerLevel", "file": "scenes/startup.json"},
        {"name": "ParkingLevel", "file": "scenes/manager.json"},
        {"name": "Intro", "file": "scenes/intro.json"},
        {"name": "ShortLists", "file": "scenes/short_lists.json"},
    ]}, OUT)
    write_json("scenes/startup.json", empty_scene("Startup"), OUT)
    write_json("scenes/menu.json", empty_scene("Menu"), OUT)
    write_json("scenes/manager.json", manager_scene(), OUT)
    write_json("scenes/short_lists.json", manager_scene(levels=3, with_panels=False), OUT)
    write_json("scenes/intro.json", intro_scene(), OUT)
    write_json("materials/fixture_bay.json", {"color": [0.5, 0.5, 0.5, 1]}, OUT)


if __name__ == "__main__":
    main()
