#!/usr/bin/env python3
"""Writes the enemy-clearing family's scenes, prefabs and materials as JSON: the preloader, the
menu scene "starterMenueScene" and the level scene "Scene 01" with its six level layouts.

Standard library only. UI is laid out for the 1280 x 720 reference canvas (y up); the world is in
metres, y up. Re-run after changing a layout: tools/make_enemy_scenes.py
"""
import math

from scene_kit import (band_row, binding, comp, image, look, mesh, node, notice, portrait, prop,
                       rect, text, write_json)

LEVEL_COUNT = 6
# Enemies per level: the first level is a gentle two, the last a crowd of six.
ENEMIES_PER_LEVEL = [2, 3, 3, 4, 5, 6]
# Layouts stand far apart, so that a layout's props never show behind another's.
LAYOUT_SPACING = 120.0
# The paved square each layout stands on (tools/make_models.py paves it), centred ahead of the
# start point.
PLAZA_HALF = 22.0
PLAZA_CENTRE_Z = 10.0
MAIN_MENU_BUILD_INDEX = 1

WHITE = [1, 1, 1, 1]
INK = [0.12, 0.1, 0.14, 1]
NIGHT = [0.08, 0.09, 0.14, 1]
SHADE = [0, 0, 0, 0.7]
RED = [0.9, 0.3, 0.3, 1]
GREEN = [0.35, 0.8, 0.45, 1]
BLUE = [0.35, 0.6, 0.95, 1]
GOLD = [1, 0.8, 0.3, 1]
GREY = [0.55, 0.55, 0.6, 1]

MATERIALS = {
    "arena_ground": {"color": [0.36, 0.45, 0.33, 1]},
    "arena_crate": {"color": [0.55, 0.38, 0.2, 1]},
    "arena_start_pad": {"color": [1, 0.85, 0.2, 1], "emission": [0.3, 0.25, 0.05, 1]},
    "arena_enemy": {"color": [0.75, 0.18, 0.2, 1]},
    "arena_player": {"color": [0.2, 0.45, 0.9, 1]},
}


# ---- building blocks ----
# Arena buttons are flat gold with ink captions; captions sit on a centred pivot unless told.

CENTRE = (0.5, 0.5)


def label(name, value, pos=(0, 0), size=(600, 50), size_pt=28, color=WHITE, anchor=CENTRE,
          align="center", pivot=CENTRE):
    return node(name, [rect(anchor, pos, size, pivot=pivot), text(value, size_pt, color, align)])


def button(name, caption, on_click, pos, size=(260, 64), color=GOLD, anchor=CENTRE,
           caption_size=26, extra=()):
    return node(name, [rect(anchor, pos, size, pivot=CENTRE), image(color),
                       comp("Button", onClick=on_click)] + list(extra),
                [label("Label", caption, size=size, size_pt=caption_size, color=INK)])


def panel(name, children, active=False, color=NIGHT):
    return node(name, [rect("stretch"), image(color)], children, active=active)


def camera(background):
    return node("Main Camera", [{"type": "Camera", "background": background}], tag="MainCamera")


def canvas(children, tag=None, extra=()):
    n = node("Canvas", [rect("stretch"), {"type": "Canvas"}] + list(extra), children)
    if tag:
        n["tag"] = tag
    return n


# ---- prefabs ----

def level_button_prefab():
    return {"object": node(
        "LevelButton",
        [rect(size=(180, 120)), image(GREEN),
         {"type": "Button", "onClick": [], "disabledColor": [0.45, 0.45, 0.5, 0.6]}],
        [portrait(label("Label", "Level 1", size=(170, 60), size_pt=30, color=INK), "stretch",
                  font=56)])}


def enemy_prefab():
    return {"object": node("Enemy", [
        {"type": "Character", "health": 100, "walkSpeed": 2.2},
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "EnemyAiController", "Audio": ".", "Clip": "audio/person_hit",
         "targetTag": "Player", "chaseRange": 12, "attackRange": 1.5, "damagePerSecond": 8},
        # A passer-by in the enemy's red shirt; its arms and legs swing as it runs.
        look("person_walker", (0.8, 1.5, 0.8), shape="cylinder", material="materials/arena_enemy"),
    ], tag="Enemy")}


# ---- scene "Preloader" ----

def preloader_scene():
    return {"objects": [
        camera(NIGHT),
        node("Preloader", [{"type": "PreloaderScript"}]),
        canvas([
            panel("Background", [
                label("Title", "Confetti Drive", pos=(0, 140), size=(900, 90), size_pt=72,
                      color=GOLD),
                label("Subtitle", "Clear the streets", pos=(0, 50), size=(900, 60), size_pt=40),
                label("LoadingText", "Loading...", pos=(0, -120), size=(500, 50), size_pt=32,
                      color=GREY),
            ], active=True),
        ]),
    ]}


# ---- scene "starterMenueScene" ----

MENU = "/MenuManager"


def menu_call(component, method, arg=None):
    return binding(MENU, component, method, arg)


def level_buttons():
    buttons = []
    for i in range(LEVEL_COUNT):
        level = i + 1
        row, col = divmod(i, 3)
        # Two to a row down a tall screen, the rows spread over its height.
        k, dy = band_row(i // 2, LEVEL_COUNT // 2, 330, 230)
        buttons.append(portrait({
            "prefab": "prefabs/enemy_level_button", "name": f"Level{level}",
            "components": [
                rect("center", (-220 + col * 220, 80 - row * 160), (180, 120)),
                # Level 1 is open in the scene as well as by its stored flag; the others wait
                # for their flags.
                {"type": "Button", "interactable": level == 1,
                 "onClick": [menu_call("LevelSelectionmanager", "SetSelectedLevel", level)]},
            ],
            "overrides": {"Label": {"components": [{"type": "Text", "text": f"Level {level}"}]}},
        }, (0.5, k), (-300 + 600 * (i % 2), dy), (560, 260)))
    return buttons


def main_menue_panel():
    # On a tall screen the title stays at the top and the buttons go low, where the thumb is.
    return panel("MainMenuePanel", [
        portrait(label("Title", "Clear the Streets", pos=(0, 200), size=(900, 90), size_pt=64,
                       color=GOLD), "top", (0, -250), (1200, 150), font=110),
        portrait(label("Hint", "Every enemy down wins the level and opens the next.",
                       pos=(0, 120), size=(1000, 40), size_pt=24, color=GREY),
                 "top", (0, -430), (1100, 150), font=52),
        portrait(button("PlayButton", "Play", [menu_call("MainSelectionMenuePanel", "PlayGame")],
                        pos=(0, 10), size=(320, 84), caption_size=36),
                 "bottom", (0, 520), (1040, 280), font=96),
        portrait(button("MainMenuButton", "Main Menu",
                        [menu_call("MainMenuReturn", "load_main_menu")], pos=(0, -100),
                        size=(320, 70), color=GREY), "bottom", (0, 220), (1040, 220), font=60),
    ], active=True)


def level_panel():
    return panel("LevelPanel", [
        portrait(label("Title", "Select Level", pos=(0, 250), size=(800, 80), size_pt=56,
                       color=GOLD), "top", (0, -180), (1100, 120), font=84),
        portrait(node("Grid", [rect("center", (0, -20), (700, 340))], level_buttons()),
                 "stretch"),
        portrait(button("BackButton", "Back",
                        [menu_call("MainSelectionMenuePanel", "Got_Main_Menue")], pos=(110, 60),
                        size=(180, 60), color=GREY, anchor=(0, 0)),
                 (0, 0), (230, 100), (380, 130), font=48),
    ])


def loading_panel():
    return panel("LoadingPanel", [
        portrait(label("LoadingText", "Loading...", pos=(0, 0), size=(500, 60), size_pt=40),
                 size=(900, 120), font=80),
    ], color=[0.05, 0.05, 0.08, 0.95])


def menu_scene():
    button_paths = [f"Canvas/LevelPanel/Grid/Level{i + 1}" for i in range(LEVEL_COUNT)]
    return {"objects": [
        camera(NIGHT),
        node("MenuManager", [
            {"type": "MainSelectionMenuePanel", "LevelPanel": "Canvas/LevelPanel",
             "MainMenuePanel": "Canvas/MainMenuePanel"},
            {"type": "LevelUnlocker", "List_of_LevelButtons": button_paths},
            {"type": "LevelSelectionmanager", "LoadingPanel": "Canvas/LoadingPanel"},
            {"type": "MainMenuReturn"},
        ]),
        canvas([main_menue_panel(), level_panel(), loading_panel()]),
    ]}


# ---- scene "Scene 01" ----

def layout_origin(level):
    return (LAYOUT_SPACING * (level - 1), 0.0, 0.0)


def enemy_spots(count):
    """Spread ahead of the start point on an arc, some within chase range and some beyond it."""
    spots = []
    for i in range(count):
        angle = math.radians(-50 + 100 * (i + 0.5) / count)
        distance = 9.0 + 4.0 * (i % 2)
        spots.append((distance * math.sin(angle), 0.0, distance * math.cos(angle)))
    return spots


def crates(level):
    """Crates 1.2 m high: the 0.8 m crate model at one and a half times its size."""
    spots = [(-6, 4), (7, 6), (-9, 12), (4, 15), (10, -3), (-4, -6)]
    return [node(f"Crate{i + 1}", [look("crate", (0.8, 0.8, 0.8),
                                        material="materials/arena_crate")],
                 pos=(x, 0, z), rot=[0, (level * 17 + i * 31) % 90, 0], scale=[1.5, 1.5, 1.5])
            for i, (x, z) in enumerate(spots[: 2 + level % 4])]


def park_furniture(level):
    """Looks round the paved square: lamps at its corners, benches and trees beyond them."""
    half, centre = PLAZA_HALF, PLAZA_CENTRE_Z
    lamps = [prop(f"Lamp{i + 1}", (sx * (half - 1), 0, centre + sz * (half - 1)), "street_lamp",
                  (0.3, 6, 0.3), rot=(0, 45 + 90 * i, 0))
             for i, (sx, sz) in enumerate(((-1, -1), (-1, 1), (1, 1), (1, -1)))]
    benches = [prop(f"Bench{i + 1}", (x, 0, centre + half - 1.5), "bench", (1.8, 0.9, 0.5),
                    rot=(0, 180, 0)) for i, x in enumerate((-8, 8))]
    trees = [prop(f"Tree{i + 1}", (x, 0, z), "tree_pine" if (i + level) % 3 == 0 else
                  "tree_round", (3.5, 5.5, 3.5))
             for i, (x, z) in enumerate(((-half - 5, centre - 10), (-half - 6, centre + 8),
                                         (half + 5, centre + 2), (half + 7, centre + 16),
                                         (-10, centre + half + 6), (12, centre + half + 5)))]
    return lamps + benches + trees


def layout(level):
    count = ENEMIES_PER_LEVEL[level - 1]
    root = f"Levels/Level{level}"
    enemies = [node(f"Enemy{i + 1}", prefab="prefabs/enemy_character", pos=spot, rot=(0, 180, 0))
               for i, spot in enumerate(enemy_spots(count))]
    return node(f"Level{level}", [
        {"type": "ListOfEnemies",
         "List_of_enemies": [f"{root}/Enemy{i + 1}" for i in range(count)]},
        {"type": "EnemiesControl"},
    ], [node("Ground", [look("plaza", (100, 1, 100), shape="plane",
                               material="materials/arena_ground")], pos=(0, 0, PLAZA_CENTRE_Z))]
       + crates(level) + park_furniture(level) + enemies,
        active=False, tag=f"Level{level}", pos=layout_origin(level))


def start_points():
    return node("StartPoints", [], [
        node(f"Start{level}", [mesh("cylinder", "materials/arena_start_pad", (2.0, 0.05, 2.0))],
             pos=layout_origin(level))
        for level in range(1, LEVEL_COUNT + 1)])


def player():
    # The camera rides behind the player's shoulder and turns with it.
    return node("Player", [
        {"type": "Character", "health": 100, "walkSpeed": 3.5},
        {"type": "PlayerWalk", "turnSpeed": 120},
        look("person_walker", (0.8, 1.5, 0.8), shape="cylinder",
             material="materials/arena_player"),
    ], [
        node("PlayerCamera", [{"type": "Camera", "depth": 1, "background": [0.55, 0.7, 0.9, 1]}],
             pos=[0, 6.5, -8.5], rot=[30, 0, 0], tag="MainCamera"),
    ], tag="Player")


def level_logic():
    return node("GameLogic", [
        {"type": "Levelmanager",
         "List_of_Levels": [f"Levels/Level{i + 1}" for i in range(LEVEL_COUNT)],
         "Player": "Player"},
        {"type": "ObjectLevelController",
         "PlayerStartPoints": [f"StartPoints/Start{i + 1}" for i in range(LEVEL_COUNT)],
         "PlayerPosition": "Player"},
        {"type": "GameWinLooseManager"},
    ])


def result_call(method, arg=None):
    return binding("/GameLogic", "GameWinLooseManager", method, arg)


def walk_button(name, caption, pos, walk=0, turn=0):
    return node(name, [rect((0, 0), pos, (110, 90), pivot=CENTRE), image([1, 1, 1, 0.55]),
                       {"type": "PlayerWalkButton", "walker": "/Player", "walk": walk,
                        "turn": turn}],
                [label("Label", caption, size=(110, 90), size_pt=26, color=INK)])


def with_notice(message):
    """The message line stays up; each new message arrives as a notice does."""
    message["components"].append(notice(replayOnChange=True))
    return message


def hud():
    return node("HUD", [rect("stretch")], [
        label("EnemiesCount", "Enemies left : ", pos=(30, -20), size=(420, 50), size_pt=32,
              anchor=(0, 1), align="left", pivot=(0, 1)),
        with_notice(label("ScreenMessage", "", pos=(0, -110), size=(900, 90), size_pt=64,
                          color=GOLD, anchor=(0.5, 1))),
        button("LevelsButton", "Levels", [result_call("Set_Panel_Selection_state", 1)],
               pos=(-110, -50), size=(180, 60), color=GREY, anchor=(1, 1)),
        walk_button("TurnLeftButton", "<", (80, 80), turn=-1),
        walk_button("ForwardButton", "^", (200, 180), walk=1),
        walk_button("TurnRightButton", ">", (320, 80), turn=1),
        button("AttackButton", "Attack", [binding(".", "PlayerAttack", "attack")],
               pos=(-140, 110), size=(200, 150), color=RED, anchor=(1, 0), caption_size=34,
               extra=[{"type": "PlayerAttack", "player": "/Player", "damage": 35,
                       "reach": 2.2}]),
    ])


def after_game_panel():
    return panel("After_Game_Panel", [
        node("Win_Game_Panel", [rect("center", (0, 130), (800, 200))], [
            label("Title", "Level Cleared!", pos=(0, 40), size=(800, 90), size_pt=64, color=GOLD),
            label("Line", "The next level is open.", pos=(0, -40), size=(800, 50)),
        ], active=False),
        node("Loose_Game_Panel", [rect("center", (0, 130), (800, 200))], [
            label("Title", "Knocked Out", pos=(0, 40), size=(800, 90), size_pt=64, color=RED),
            label("Line", "Try the level again.", pos=(0, -40), size=(800, 50)),
        ], active=False),
        button("LevelPanelButton", "Levels", [result_call("Set_Panel_Selection_state", 1)],
               pos=(-300, -120), size=(260, 72), color=BLUE),
        button("MainPanelButton", "Menu", [result_call("Set_Panel_Selection_state", 0)],
               pos=(0, -120), size=(260, 72), color=GREY),
        button("RestartButton", "Restart", [result_call("Restart_Level")], pos=(300, -120),
               size=(260, 72), color=GREEN),
    ], color=SHADE)


def level_scene():
    messages = {"type": "OnScreenMsgController",
                "EnemiesCount": "Canvas/HUD/EnemiesCount",
                "ScreenMessage": "Canvas/HUD/ScreenMessage",
                "After_Game_Panel": "Canvas/After_Game_Panel",
                "Win_Game_Panel": "Canvas/After_Game_Panel/Win_Game_Panel",
                "Loose_Game_Panel": "Canvas/After_Game_Panel/Loose_Game_Panel"}
    # The player comes before the layouts, so that the scenario runner's first Character is the
    # player's.
    return {"objects": [
        level_logic(),
        player(),
        node("Levels", [], [layout(level) for level in range(1, LEVEL_COUNT + 1)]),
        start_points(),
        canvas([hud(), after_game_panel()], tag="ScreenMessageController", extra=[messages]),
    ]}


# ---- output ----

def main():
    for name, material in MATERIALS.items():
        write_json(f"materials/{name}.json", material)
    write_json("prefabs/enemy_level_button.json", level_button_prefab())
    write_json("prefabs/enemy_character.json", enemy_prefab())
    write_json("scenes/preloader.json", preloader_scene())
    write_json("scenes/starter_menue_scene.json", menu_scene())
    write_json("scenes/scene_01.json", level_scene())


if __name__ == "__main__":
    main()
