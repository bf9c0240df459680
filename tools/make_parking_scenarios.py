#!/usr/bin/env python3
"""Writes tests/scenarios/parking_level_00.scn .. parking_level_19.scn: each plays one parking
level from the menu's choice to the complete panel (skip the intro, park, wait) and checks the
mode's unlock record, the coins, the panels and the ad requests. Besides that common path every
level plays one more situation of the level (collisions, offers, pause, leaving), so that the
twenty scripts together walk the scene's whole surface.

Standard library only; deterministic. Usage: tools/make_parking_scenarios.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "tests", "scenarios")
FIRST_STREET = 10


def level_coins(mode, level):
    if mode == 0:
        return 4500 * (level + 1)
    if mode == 1:
        return max(0, 4700 * (level - 9))
    return 0


class Level:
    def __init__(self, level):
        self.level = level
        self.mode = 0 if level < FIRST_STREET else 1
        self.path = f"/Levels/Level_{level:02d}"
        self.intro = f"/CutScenes/CutScene_{level:02d}"

    @property
    def menu_button(self):
        if self.mode == 0:
            return f"/Canvas/ParkingLotPanel/Levels/Lot{self.level + 1}"
        return f"/Canvas/StreetParkingPanel/Levels/Street{self.level + 1}"

    @property
    def mode_button(self):
        return ("/Canvas/ModePanel/ParkingLotModeButton" if self.mode == 0
                else "/Canvas/ModePanel/StreetParkingModeButton")

    @property
    def unlock_key(self):
        return "UnlockParkingLot" if self.mode == 0 else "UnlockStreetParking"

    def obstacle(self):
        if self.mode == 0:
            return f"{self.path}/Obstacles/ConeL/Touch"
        return f"{self.path}/Obstacles/CarAhead/Touch"


def from_menu(lv, prefs):
    """Start-up, menu, mode and level buttons, the five-second load, the intro skipped."""
    lines = ['prefs string Policy "Y"']
    lines += [f"prefs int {k} {v}" for k, v in prefs.items()]
    lines += [
        "load 0",
        "advance 5.1",
        "expect scene 1",
        "frames 3",
        "press /Canvas/MainPanel/PlayButton",
        f"press {lv.mode_button}",
        f"press {lv.menu_button}",
        f"expect prefs Mode {lv.mode}",
        f"expect prefs LevelP {lv.level}",
        "advance 5.2",
        "expect scene 3",
        "frames 2",
    ]
    lines += scene_start(lv)
    return lines


def scene_start(lv):
    others = lv.level + 1 if lv.level < 19 else 0
    lot = "active" if lv.mode == 0 else "inactive"
    return [
        "# The level's layout, intro and start pose; the lot's vehicles only in the lot.",
        f"expect active {lv.path}",
        f"expect inactive /Levels/Level_{others:02d}",
        f"expect {lot} /ParkingLotVehicles",
        f"expect camera {lv.intro}/IntroCam on",
        "expect camera /DriveCamera off",
        "expect inactive /Canvas/StartEngineButton",
        'expect text /Canvas/HUD/CollisionText "3"',
        'expect banner "TopLeft"',
        "# On the start marker, settling from its height onto the wheels.",
        f"expect position /PlayerCar {start_of(lv)} ~0.35",
        f"press {lv.intro}/IntroCanvas/SkipButton",
        "expect camera /DriveCamera on",
        f"expect inactive {lv.intro}",
        "frames 1",
        "expect active /Canvas/StartEngineButton",
    ]


def start_of(lv):
    # Read from the scene file that tools/make_parking_scene.py wrote.
    with open(os.path.join(ROOT, "assets", "scenes", "parking_level.json"), encoding="utf-8") as f:
        roots = json.load(f)["objects"]
    starts = next(o for o in roots if o["name"] == "StartPositions")["children"]
    x, _, z = starts[lv.level]["position"]
    return f"{x} 0.3 {z}"


def park(lv):
    return [
        "# Into the bay: parked at once, the message for 2.2 s, then the complete panel.",
        f"teleport /PlayerCar {lv.path}/Bay/ParkPoint",
        "frames 2",
        "expect kinematic /PlayerCar true",
        f"expect active {lv.path}/Final_Rotation_Cam/FinalCam",
        "expect camera /DriveCamera off",
        "expect active /Canvas/TaskCompleteMsg",
        "expect material materials/parking_bay color 0 1 0 1",
        'expect log "Disabling Parking Event"',
        "advance 2.3",
        "expect inactive /Canvas/TaskCompleteMsg",
        "expect active /Canvas/CompletePenal",
        'expect banner "BottomLeft"',
    ]


def paid(lv, coins, total, record, raised=True):
    """The complete panel's coins and the record; `raised` when this completion wrote it."""
    word = "Parking Lot" if lv.mode == 0 else "Street Parking"
    lines = [
        f'expect text /Canvas/CompletePenal/Coins "{coins}"',
        f"expect prefs TotalCoins {total}",
        f"expect prefs {lv.unlock_key} {record}",
    ]
    if record is not None:
        lines.append(f'expect log "Unlock {word}{record}"' if raised
                     else f'expect nolog "Unlock {word}"')
    return lines


def completion_ad(shows):
    """The menu's two interstitials and the completion's third, each reloaded after its show."""
    return [f"expect requests interstitialshow {shows}", "expect showing interstitial"]


def collide(lv, times):
    """Touches of an obstacle, as the physics reports them to the car's trigger handler."""
    touch = lv.obstacle()
    return [line for _ in range(times) for line in (
        f"trigger-enter /PlayerCar {touch}", f"trigger-exit /PlayerCar {touch}", "frames 1")]


# ---- one situation per level ------------------------------------------------------------------

def level_00(lv, coins, common_prefs):
    return ("A first drive, straight into the bay under the car's own power; Next goes on to "
            "level 1.", {}, [
                "press /Canvas/StartEngineButton",
                "expect active /Dashboard",
                "# Through the mouth of the bay; it completes on the first frame inside.",
                "drive 0.6 0 4",
            ] + park_after_drive(lv) + paid(lv, 4500, 4500, 1) + completion_ad(3) + [
                "press /Canvas/CompletePenal/Next",
                "expect active /Canvas/LoadingScreen",
                "expect prefs LevelP 1",
                "expect prefs NextBtn 1",
                "advance 3.9",
                "expect scene 3",
                "expect active /Canvas/LoadingScreen",
                "advance 0.2",
                "frames 2",
                "expect active /Levels/Level_01",
                "expect inactive /Canvas/CompletePenal",
            ])


def level_01(lv, coins, common_prefs):
    return ("A replay of level 1 with the lot unlocked to 6 keeps the record at 6.",
            {"UnlockParkingLot": 6},
            park(lv) + paid(lv, coins, coins, 6, raised=False) + completion_ad(3) + [
                "# Back in the menu, the lot's levels up to Lot7 stay open.",
                "press /Canvas/CompletePenal/Home",
                "advance 4.2",
                "expect scene 1",
                "frames 2",
                "expect interactable /Canvas/ParkingLotPanel/Levels/Lot7 true",
                "expect interactable /Canvas/ParkingLotPanel/Levels/Lot8 false",
            ])


def level_02(lv, coins, common_prefs):
    return ("Two obstacle touches spend two chances and flash the alert.", common_prefs,
            collide(lv, 2) + [
                'expect text /Canvas/HUD/CollisionText "1"',
                "expect active /Canvas/CollisionAlert",
                "expect inactive /Canvas/ChanceRewardedPenal",
            ] + park(lv) + paid(lv, coins, coins, 3) + completion_ad(3))


def level_03(lv, coins, common_prefs):
    return ("Double coins for a watched video: paid twice in all, the offer gone.",
            dict(common_prefs, TotalCoins=1000), park(lv) + paid(lv, coins, 1000 + coins, 4) + [
                "# The game runs on under the panel: its stars come 0.4 s apart, and the "
                "first of the four notes shows.",
                "expect inactive /Canvas/CompletePenal/Stars/Star1",
                "expect active /Canvas/CompletePenal/WinNotes/Note1",
                "advance 0.5",
                "expect active /Canvas/CompletePenal/Stars/Star1",
                "expect inactive /Canvas/CompletePenal/Stars/Star2",
                "advance 0.7",
                "expect active /Canvas/CompletePenal/Stars/Star3",
                "press /Canvas/CompletePenal/DoubleCoins",
                "expect inactive /Canvas/CompletePenal/DoubleCoins",
                'expect requests video "Rewarded_Android" 1',
                "frames 2",
                "expect showing video",
                "expect timescale 0",
                "advance 1.2",
                "expect timescale 1",
                f'expect text /Canvas/CompletePenal/Coins "{2 * coins}"',
                f"expect prefs TotalCoins {1000 + 2 * coins}",
                "expect active /Canvas/CompletePenal",
            ])


def level_04(lv, coins, common_prefs):
    return ("Double coins with no video to show: the notice, the error, nothing paid.",
            common_prefs, park(lv) + paid(lv, coins, coins, 5) + [
                "ads fill off",
                "press /Canvas/CompletePenal/DoubleCoins",
                "frames 2",
                "expect active /Canvas/NoVideoDouble",
                'expect log "Video failed! No Internet Connection"',
                f"expect prefs TotalCoins {coins}",
                "press /Canvas/NoVideoDouble/Ok",
                "expect inactive /Canvas/NoVideoDouble",
            ])


def level_05(lv, coins, common_prefs):
    return ("Pause and resume on the way: the pause time scale, the banners, the interstitial.",
            common_prefs, [
                "press /Canvas/StartEngineButton",
                "press /Dashboard/Pause",
                "expect active /Canvas/PausePanel",
                "expect timescale 0.00001 ~0.000001",
                'expect banner "BottomLeft"',
                "expect requests interstitialshow 3",
                "advance 1.2",
                "press /Canvas/PausePanel/Resume",
                "expect inactive /Canvas/PausePanel",
                "expect timescale 1",
                'expect banner "TopLeft"',
            ] + park(lv) + paid(lv, coins, coins, 6) + completion_ad(4))


def level_06(lv, coins, common_prefs):
    return ("The fourth touch opens the chance panel; a watched video gives three chances back.",
            common_prefs, collide(lv, 4) + [
                'expect text /Canvas/HUD/CollisionText "0"',
                "expect active /Canvas/ChanceRewardedPenal",
                "expect timescale 1",
                "press /Canvas/ChanceRewardedPenal/MoreChances",
                "advance 1.3",
                "expect inactive /Canvas/ChanceRewardedPenal",
                'expect text /Canvas/HUD/CollisionText "3"',
                "expect timescale 1",
            ] + park(lv) + paid(lv, coins, coins, 7))


def level_07(lv, coins, common_prefs):
    return ("Giving up on the chance panel shows the fail panel; parking afterwards wins "
            "nothing.", common_prefs, collide(lv, 4) + [
                "press /Canvas/ChanceRewardedPenal/GiveUp",
                "expect inactive /Canvas/ChanceRewardedPenal",
                "expect active /Canvas/FailPanel",
                'expect banner "BottomLeft"',
                "expect requests interstitialshow 3",
                "advance 1.2",
                "# The level stays failed: parking now pays nothing and opens no complete panel.",
                f"teleport /PlayerCar {lv.path}/Bay/ParkPoint",
                "frames 2",
                "expect inactive /Canvas/TaskCompleteMsg",
                "advance 2.3",
                "expect inactive /Canvas/CompletePenal",
                "expect active /Canvas/FailPanel",
                "expect prefs TotalCoins 0",
                f"expect prefs {lv.unlock_key} 7",
                'expect nolog "Unlock Parking Lot"',
                "# Another touch offers no more chances for the lost level.",
            ] + collide(lv, 1) + ["expect inactive /Canvas/ChanceRewardedPenal"])


def level_08(lv, coins, common_prefs):
    return ("Home from the complete panel: the loading screen, the big banner, the menu 4 s "
            "later.", common_prefs, park(lv) + paid(lv, coins, coins, 9) + completion_ad(3) + [
                "advance 1.2",
                "press /Canvas/CompletePenal/Home",
                "expect active /Canvas/LoadingScreen",
                'expect banner "TopCenterBig"',
                "advance 3.8",
                "expect scene 3",
                "advance 0.3",
                "expect scene 1",
            ])


def level_09(lv, coins, common_prefs):
    return ("Next from the last lot level goes on to street level 10 in mode 0, which pays "
            "4500 x 11.", common_prefs, park(lv) + paid(lv, coins, coins, 10) + [
                "press /Canvas/CompletePenal/Next",
                "expect prefs LevelP 10",
                "expect prefs Mode 0",
                "advance 4.2",
                "expect scene 3",
                "frames 2",
                "expect active /Levels/Level_10",
                "expect inactive /ParkingLotVehicles",
                "press /CutScenes/CutScene_10/IntroCanvas/SkipButton",
                "teleport /PlayerCar /Levels/Level_10/Bay/ParkPoint",
                "advance 2.5",
                "expect active /Canvas/CompletePenal",
                'expect text /Canvas/CompletePenal/Coins "49500"',
                f"expect prefs TotalCoins {coins + 49500}",
                "expect prefs UnlockParkingLot 11",
            ])


def level_10(lv, coins, common_prefs):
    return ("The first street level raises the street record by one.", {},
            park(lv) + paid(lv, coins, coins, 1) + completion_ad(3))


def level_11(lv, coins, common_prefs):
    return ("A street replay still adds one: 4 becomes 5.", {"UnlockStreetParking": 4},
            park(lv) + paid(lv, coins, coins, 5) + completion_ad(3))


def level_12(lv, coins, common_prefs):
    return ("Restart after two touches: the same level again, with all three chances.",
            common_prefs, collide(lv, 2) + [
                'expect text /Canvas/HUD/CollisionText "1"',
                "press /Canvas/StartEngineButton",
                "press /Dashboard/Pause",
                "press /Canvas/PausePanel/Restart",
                "expect timescale 1",
                'expect banner "TopCenterBig"',
                "advance 4.2",
                "frames 2",
                "expect scene 3",
                f"expect active {lv.path}",
                'expect text /Canvas/HUD/CollisionText "3"',
                f"press {lv.intro}/IntroCanvas/SkipButton",
            ] + park(lv) + paid(lv, coins, coins, 3))


def level_13(lv, coins, common_prefs):
    return ("Skip level for a watched video, from the fail panel: level 14 loads at once.",
            common_prefs, collide(lv, 4) + [
                "press /Canvas/ChanceRewardedPenal/GiveUp",
                "advance 1.2",
                "press /Canvas/FailPanel/SkipLevel",
                "advance 1.3",
                "frames 2",
                "expect prefs LevelP 14",
                "expect scene 3",
                "expect active /Levels/Level_14",
                "press /CutScenes/CutScene_14/IntroCanvas/SkipButton",
                "teleport /PlayerCar /Levels/Level_14/Bay/ParkPoint",
                "advance 2.5",
                f'expect text /Canvas/CompletePenal/Coins "{level_coins(1, 14)}"',
                f"expect prefs TotalCoins {level_coins(1, 14)}",
                "expect prefs UnlockStreetParking 4",
            ])


def level_14(lv, coins, common_prefs):
    return ("After three advances Next always returns to the menu.",
            dict(common_prefs, NextBtn=3), park(lv) + paid(lv, coins, coins, 5) + [
                "press /Canvas/CompletePenal/Next",
                "expect prefs LevelP 14",
                "expect prefs NextBtn 3",
                "advance 4.2",
                "expect scene 1",
            ])


def level_15(lv, coins, common_prefs):
    return ("Sound off from the store, switched on from the pause panel.",
            dict(common_prefs, BgSound=1), [
                "expect volume 0",
                "press /Canvas/StartEngineButton",
                "press /Dashboard/Pause",
                "press /Canvas/PausePanel/SoundOn",
                "expect volume 1",
                "expect prefs BgSound 0",
                "press /Canvas/PausePanel/Resume",
            ] + park(lv) + paid(lv, coins, coins, 6))


def level_16(lv, coins, common_prefs):
    return ("A skipped video for more chances grants nothing.", common_prefs, collide(lv, 4) + [
        "ads video skipped",
        "press /Canvas/ChanceRewardedPenal/MoreChances",
        "advance 1.3",
        'expect log "Video was skipped."',
        "expect active /Canvas/ChanceRewardedPenal",
        'expect text /Canvas/HUD/CollisionText "0"',
        "expect timescale 1",
    ] + park(lv) + paid(lv, coins, coins, 7))


def level_17(lv, coins, common_prefs):
    return ("An open chance panel does not hold back the completion, which closes it.",
            common_prefs,
            collide(lv, 4) + ["expect active /Canvas/ChanceRewardedPenal"] + park(lv) +
            paid(lv, coins, coins, 8) + ["expect inactive /Canvas/ChanceRewardedPenal"])


def level_18(lv, coins, common_prefs):
    return ('A "Mode" of 2 stored behind the menu\'s back: the panel shows, no record changes '
            "and nothing new is paid.", common_prefs, [
                "prefs int Mode 2",
            ] + park(lv) + [
                'expect text /Canvas/CompletePenal/Coins "0"',
                "expect prefs TotalCoins 0",
                "expect prefs UnlockStreetParking 8",
                "expect prefs UnlockParkingLot absent",
                'expect nolog "Unlock"',
            ] + completion_ad(3))


def level_19(lv, coins, common_prefs):
    return ("The last level: Next returns to the menu.", common_prefs,
            park(lv) + paid(lv, coins, coins, 10) + completion_ad(3) + [
                "press /Canvas/CompletePenal/Next",
                "expect prefs LevelP 19",
                "expect prefs NextBtn 0",
                "advance 4.2",
                "expect scene 1",
            ])


# One situation per level, by level number.
STORIES = [
    level_00, level_01, level_02, level_03, level_04,
    level_05, level_06, level_07, level_08, level_09,
    level_10, level_11, level_12, level_13, level_14,
    level_15, level_16, level_17, level_18, level_19,
]


def story(lv):
    """The level's own situation: its description, the prefs it starts from and its lines."""
    coins = level_coins(lv.mode, lv.level)
    common_prefs = {lv.unlock_key: max(lv.level if lv.mode == 0 else lv.level - FIRST_STREET, 0)}
    return STORIES[lv.level](lv, coins, common_prefs)


def park_after_drive(lv):
    """The checks of `park` for a car that drove into the bay itself."""
    return [line for line in park(lv) if not line.startswith(("teleport", "#"))]


def write(lv):
    text, prefs, body = story(lv)
    lines = [f"# Parking level {lv.level}: {text}"] + from_menu(lv, prefs) + body
    path = os.path.join(OUT, f"parking_level_{lv.level:02d}.scn")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for level in range(20):
        write(Level(level))


if __name__ == "__main__":
    main()
