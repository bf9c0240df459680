#!/usr/bin/env python3
"""Writes the start-up scene, the main menu scene and the level-button prefab as JSON.

Standard library only. The layouts are for the 1280 x 720 reference canvas (y up), each with a
second layout for portrait screens (4 high for 3 wide or taller), where the canvas is 1280 wide
and at least 1707 tall (2276 at 9:16): columns down the screen, the main buttons low where the
thumb is. Re-run after changing a layout: tools/make_menu_scenes.py
"""
import scene_kit as kit
from scene_kit import (band_cell, band_row, binding, comp, decor, image, look, node, portrait,
                       rect, show, text, write_json)

POLICY_URL = "https://confetti-drive.example/privacy"
MORE_GAMES_URL = "https://confetti-drive.example/games"
HOUSE_AD_URL = "https://confetti-drive.example/games/confetti-bikes"

WHITE = [1, 1, 1, 1]
DARK = [0.1, 0.08, 0.16, 0.92]
SHADE = [0, 0, 0, 0.6]
PINK = [0.95, 0.45, 0.65, 1]
GOLD = [1, 0.8, 0.3, 1]
BLUE = [0.35, 0.6, 0.95, 1]
GREEN = [0.35, 0.8, 0.45, 1]
GREY = [0.55, 0.55, 0.6, 1]


# ---- building blocks ----
# Menu buttons carry the button sprite and a dark caption; captions sit on a centred pivot.

CENTRE = (0.5, 0.5)
# On a tall screen: where a panel's title sits below the top bar, and its size.
TITLE_Y, TITLE_SIZE, TITLE_FONT = -250, (1100, 120), 84


def label(name, value, pos=(0, 0), size=(400, 40), size_pt=24, color=WHITE, anchor=CENTRE,
          align="center"):
    return node(name, [rect(anchor, pos, size, pivot=CENTRE), text(value, size_pt, color, align)])


def button(name, caption, on_click, pos, size=(260, 64), color=PINK, anchor=CENTRE,
           caption_size=26, active=None):
    return node(name, [rect(anchor, pos, size, pivot=CENTRE), image(color, "sprites/button"),
                       comp("Button", onClick=on_click)],
                [label("Label", caption, size=size, size_pt=caption_size, color=[0.15, 0.1, 0.2, 1])],
                active=active)


def with_component(n, component):
    n["components"].append(component)
    return n


def panel(name, children, active=False, color=DARK):
    return node(name, [rect("stretch"), image(color)], children, active=active)


# ---- the level-button prefab ----
# On a tall screen a tile is a wide card: the number large on the left, "LEVEL" and its status
# on the right, the lock in the top-right corner.

def level_button_prefab():
    return {"object": node(
        "LevelButton",
        [rect(size=(150, 120)), image(WHITE, "sprites/level_unlocked"),
         {"type": "Button", "onClick": []}],
        [
            portrait(label("Number", "1", pos=(0, 4), size=(140, 50), size_pt=40,
                           color=[0, 1, 0, 1]), pos=(-140, 0), size=(220, 160), font=120),
            portrait(label("Caption", "LEVEL", pos=(0, 40), size=(140, 28), size_pt=22,
                           color=[0, 1, 0, 1]), pos=(100, 34), size=(300, 56), font=44),
            portrait(label("Status", "Unlocked", pos=(0, -38), size=(140, 30), size_pt=22,
                           color=[0, 0, 0, 1]), pos=(100, -34), size=(300, 56), font=44),
            portrait(node("Lock", [rect("center", (52, 38), (40, 40)),
                                   image(WHITE, "sprites/lock", raycast=False)],
                          active=False), "top_right", (-16, -16), (72, 72), pivot=(1, 1)),
        ])}


def level_button(name, number_text, on_click, pos):
    return {"prefab": "prefabs/level_button", "name": name,
            "components": [rect("center", pos, (150, 120)),
                           {"type": "Button", "onClick": on_click}],
            "overrides": {"Number": {"components": [{"type": "Text", "text": number_text}]}}}


# The tall grid's room: below the title, above the back button.
GRID_TOP, GRID_BOTTOM = 330, 220


def level_grid(prefix, first, count, on_click_for):
    """Two rows of five buttons, numbered for the player from first + 1; on a tall screen five
    rows of two that fill the width and stretch with the height."""
    buttons = []
    for i in range(count):
        row, col = divmod(i, 5)
        pos = (-360 + col * 180, 80 - row * 160)
        level = first + i
        tile = level_button(f"{prefix}{level + 1}", str(level + 1), on_click_for(level), pos)
        tall_row, tall_col = divmod(i, 2)
        lo, hi, dy, grow = band_cell(tall_row, count // 2, GRID_TOP, GRID_BOTTOM)
        buttons.append(portrait(tile, (0.5, lo), (-300 + 600 * tall_col, dy), (560, grow - 36),
                                anchor_max=(0.5, hi)))
    return buttons


# ---- scene 0: start-up ----

def startup_scene():
    lines = ["Confetti Drive shows ads from two advertising networks.",
             "They may use your device's advertising identifier.",
             "Please read our privacy policy and accept it to play."]
    # Opaque: the start-up has no world, and its sky's horizon would show through.
    policy = panel("PolicyPanel", [
        portrait(label("Title", "Privacy Policy", pos=(0, 220), size=(900, 70), size_pt=48),
                 "top", (0, -260), (1200, 130), font=84),
        *[portrait(label(f"Line{i + 1}", line, pos=(0, 125 - 48 * i), size=(1100, 44),
                         size_pt=28),
                   pos=(0, 300 - 175 * i), size=(1160, 150), font=56)
          for i, line in enumerate(lines)],
        portrait(button("PolicyLinkButton", "Read the policy",
                        [binding("/Consent", "policypannel", "openlink", POLICY_URL)],
                        pos=(-170, -120), color=BLUE),
                 "bottom", (0, 490), (1000, 160), font=52),
        portrait(button("AcceptButton", "Accept",
                        [binding("/Consent", "policypannel", "AcceptPolicy")], pos=(170, -120),
                        color=GREEN),
                 "bottom", (0, 270), (1000, 190), font=64),
    ], active=True, color=DARK[:3] + [1])
    loading = node("Loading", [
        rect("stretch"), image([0.98, 0.85, 0.9, 1]),
        {"type": "AdsScript", "HasRewarded": False},
        {"type": "Main_Loading"},
        {"type": "loadingad"},
    ], [
        # Below the medium rectangle that the start-up shows at the top centre.
        portrait(label("Title", "Confetti Drive", pos=(0, 10), size=(900, 90), size_pt=72,
                       color=[0.55, 0.1, 0.35, 1]), pos=(0, 60), size=(1200, 150), font=120),
        portrait(label("LoadingText", "Loading...", pos=(0, -100), size=(500, 50), size_pt=36,
                       color=[0.3, 0.1, 0.25, 1]), pos=(0, -130), size=(800, 100), font=64),
        portrait(label("Tip", "Tip: a full tank pays the most coins.", pos=(0, -240),
                       size=(900, 40), size_pt=22, color=[0.3, 0.1, 0.25, 1]),
                 pos=(0, -320), size=(1160, 120), font=44),
    ], active=False)
    return {"objects": [
        node("Main Camera", [{"type": "Camera", "background": [0.98, 0.85, 0.9, 1]}],
             tag="MainCamera"),
        node("Canvas", [rect("stretch"), {"type": "Canvas"}], [policy, loading]),
        node("Consent", [{"type": "policypannel", "PolicyPannel": "Canvas/PolicyPanel",
                          "Loading": "Canvas/Loading"}]),
    ]}


# ---- scene 1: main menu and garage ----

MENU = "/MenuManager"

LIVERIES = ["limo_pearl", "limo_rose", "limo_gold", "limo_sky", "limo_night"]
LIVERY_PRICES = [0, 30000, 60000, 90000, 150000]
# Where the showroom car stands on a tall screen, as a fraction of the height from the bottom:
# the portrait camera frames it there whatever the height, and the garage's arrows and lock sit
# beside and on it.
CAR_HEIGHT = 0.61


def menu_call(method, arg=None):
    return binding(MENU, "Main_Menu_Handler", method, arg)


def open_panel(path):
    return menu_call("EnablePenal", path)


def back_button(to):
    return portrait(button("BackButton", "Back", [open_panel(to)], pos=(110, 60), size=(180, 60),
                           color=GREY, anchor=(0, 0)),
                    (0, 0), (230, 100), (380, 130), font=48)


def title(value, pos, size, size_pt):
    return portrait(label("Title", value, pos=pos, size=size, size_pt=size_pt, color=GOLD),
                    "top", (0, TITLE_Y), TITLE_SIZE, font=TITLE_FONT)


def low(n, y, size, x=0, font=None):
    """On a tall screen: `y` pixels above the bottom edge (the element's centre)."""
    return portrait(n, "bottom", (x, y), size, font=font)


def showroom():
    wheels = [node(f"Wheel{i + 1}", [look("limo_wheel", [0.3, 0.8, 0.8], shape="wheel",
                                          material="materials/tyre")], pos=(x, 0.4, z))
              for i, (x, z) in enumerate([(-0.95, 2.1), (0.95, 2.1), (-0.95, -2.1),
                                          (0.95, -2.1)])]
    # The garage's livery is the material's texture, which the model takes on its paint.
    limo = node("Limo", [], [
        node("Body", [look("limousine", [2.0, 0.9, 6.2], material="materials/limo", lift=0.85)],
             pos=(0, 0.85, 0)),
    ] + wheels, pos=[0, 0, 8])
    return node("Showroom", [], [
        decor("Floor", (0, 0, 0), [24, 1, 24], "materials/showroom_floor", shape="plane"),
        node("CarSpot", pos=(0, 0, 0), rot=(0, 150, 0)),
        limo,
        node("LiveryChangeFx", active=False, pos=(0, 1.5, 0)),
    ])


def rolling_coins(count, below):
    """A coin count that rolls to a new balance, its "+N" just above it, or under it when the
    count sits at the top of the screen."""
    count["components"].append(kit.rolling_number())
    side = -1 if below else 1
    delta = kit.coin_delta((0, 50 * side), size=26)
    portrait(delta, pos=(0, 80 * side), size=(320, 64), font=40)
    count["children"] = [delta]
    return count


def top_bar():
    # Beside the menu's banner at the top centre, never under it.
    gear = kit.settings_button("/Canvas/SettingsPanel", pos=(290, 0), size=(56, 56))
    portrait(gear, pos=(210, 0), size=(90, 90))
    portrait(gear["children"][0], size=(56, 56))
    return portrait(node("TopBar", [rect((0.5, 1), (0, -40), (1280, 80), pivot=CENTRE)], [
        portrait(node("CoinBox", [rect("center", (-520, 0), (220, 56)), image(SHADE)], [
            portrait(node("CoinIcon", [rect("center", (-80, 0), (44, 44)),
                                       image(WHITE, "sprites/coin", raycast=False)]),
                     pos=(-110, 0), size=(64, 64)),
            rolling_coins(portrait(label("CoinsText", "0000", pos=(24, 0), size=(150, 50),
                                         size_pt=30, color=GOLD, align="left"),
                                   pos=(40, 0), size=(200, 80), font=44), below=True),
        ]), pos=(-470, 0), size=(300, 90)),
        portrait(button("SoundOnButton", "Sound on", [menu_call("SoundOn")], pos=(400, 0),
                        size=(150, 52), color=GREEN, caption_size=22),
                 pos=(355, 0), size=(170, 90), font=28),
        portrait(button("SoundOffButton", "Sound off", [menu_call("SoundOff")], pos=(560, 0),
                        size=(150, 52), color=GREY, caption_size=22),
                 pos=(540, 0), size=(170, 90), font=28),
        gear,
    ]), "top", (0, -70), (1280, 110))


def house_ad():
    ad = button("HouseAd", "New: Confetti Bikes!",
                [binding(".", "AustomeAd", "OpenUrl", HOUSE_AD_URL)], pos=(-440, -260),
                size=(320, 70), color=GOLD, caption_size=22)
    ad["components"].append({"type": "AustomeAd"})
    return low(ad, 300, (760, 120), font=44)


def main_panel():
    col = 380
    return panel("MainPanel", [
        portrait(label("Title", "Confetti Drive", pos=(-220, 210), size=(700, 100), size_pt=72,
                       color=GOLD), "top", (0, TITLE_Y), (1200, 160), font=120),
        # The car stands between the title and this column, which the thumb reaches.
        low(button("PlayButton", "Play",
                   [open_panel("Canvas/ModePanel"), menu_call("ShowDisplayAdPlay")],
                   pos=(col, 150), size=(300, 80), caption_size=34), 820, (1040, 170), font=84),
        low(button("GarageButton", "Garage", [open_panel("Canvas/GaragePanel")], pos=(col, 50),
                   size=(300, 72), color=GOLD), 640, (1040, 150), font=56),
        low(button("MoreModesButton", "More Modes", [open_panel("Canvas/MoreModesPanel")],
                   pos=(col, -40), size=(300, 72), color=BLUE), 470, (1040, 150), font=56),
        low(button("MoreGamesButton", "More Games", [menu_call("OpenUrl", MORE_GAMES_URL)],
                   pos=(col, -130), size=(300, 64), color=GREY), 130, (510, 140), x=-265,
            font=48),
        low(button("QuitButton", "Quit", [menu_call("QuitGame")], pos=(col, -220),
                   size=(300, 64), color=GREY), 130, (510, 140), x=265, font=48),
        house_ad(),
    ], active=True, color=[0.1, 0.08, 0.16, 0.35])


def mode_panel():
    modes = [
        ("CareerModeButton", "Wedding Career", [open_panel("Canvas/CareerPanel")], PINK),
        # Parking-lot levels 0 to 9 are the buttons the menu unlocks from "UnlockParkingLot".
        ("ParkingLotModeButton", "Parking Lot",
         [menu_call("ModeSet", 0), open_panel("Canvas/ParkingLotPanel")], GOLD),
        ("StreetParkingModeButton", "Street Parking",
         [menu_call("ModeSet", 1), open_panel("Canvas/StreetParkingPanel")], BLUE),
    ]
    buttons = [portrait(button(name, caption, on_click, pos=(-400 + 400 * i, 0), size=(340, 200),
                               color=color, caption_size=32),
                        pos=(0, 320 - 360 * i), size=(1040, 300), font=64)
               for i, (name, caption, on_click, color) in enumerate(modes)]
    return panel("ModePanel", [
        title("Choose a Mode", (0, 220), (800, 80), 56),
        *buttons,
        back_button("Canvas/MainPanel"),
    ])


def levels_panel(name, caption, prefix, first, method):
    return panel(name, [
        title(caption, (0, 240), (900, 80), 52),
        portrait(node("Levels", [rect(size=(1000, 400))],
                      level_grid(prefix, first, 10, lambda level: [menu_call(method, level)])),
                 "stretch"),
        back_button("Canvas/ModePanel"),
    ])


def garage_panel():
    bundles = [
        ("AllCarsButton", "All Liveries  600000", "PurchaseAllCars"),
        ("AllLevelsButton", "All Levels  800000", "PurchaseAllLevels"),
        ("NoAdsButton", "No Ads  700000", "PurchaseRemoveAd"),
        ("AllGameButton", "Whole Game  1000000", "PurchaseAllGame"),
    ]
    # On a tall screen the bundles are two rows of two under the coin buttons.
    bundle_buttons = [low(button(name, caption, [menu_call(method)], pos=(-460, 170 - i * 80),
                                 size=(300, 64), color=GOLD, caption_size=22),
                          460 - 160 * (i // 2), (580, 140), x=-305 + 610 * (i % 2), font=40)
                      for i, (name, caption, method) in enumerate(bundles)]

    def beside_car(n, x_anchor, x, size, font=None):
        return portrait(n, (x_anchor, CAR_HEIGHT), (x, 0), size, font=font)

    return panel("GaragePanel", [
        title("Garage", (0, 250), (600, 80), 56),
        rolling_coins(portrait(label("CoinsText", "0000", pos=(460, 250), size=(240, 50),
                                     size_pt=30, color=GOLD), "top", (470, TITLE_Y), (300, 100),
                               font=56), below=True),
        beside_car(button("PrevButton", "<", [menu_call("PreCar")], pos=(-250, -60),
                          size=(90, 90), caption_size=44), 0, 80, (120, 220), 80),
        beside_car(button("NextButton", ">", [menu_call("NextCar")], pos=(250, -60),
                          size=(90, 90), caption_size=44), 1, -80, (120, 220), 80),
        beside_car(node("CarLock", [rect("center", (0, 40), (72, 72)),
                                    image(WHITE, "sprites/lock", raycast=False)],
                        active=False), 0.5, 0, (120, 120)),
        portrait(node("CarPrice", [rect("center", (0, -20), (300, 44)), text("", 30, GOLD)]),
                 (0.5, CAR_HEIGHT + 0.125), (0, 0), (640, 90), font=60),
        # Buy and select share their place: one shows at a time.
        low(button("BuyButton", "Buy", [menu_call("PurchaseCar")], pos=(0, -240), size=(240, 70),
                   color=GREEN, active=False), 800, (760, 170), font=64),
        low(button("SelectButton", "Select", [open_panel("Canvas/MainPanel")], pos=(0, -240),
                   size=(240, 70), color=BLUE), 800, (760, 170), font=64),
        *bundle_buttons,
        low(button("AtmButton", "Cash Machine  +50000", [menu_call("AtmClick")], pos=(460, 90),
                   size=(300, 64), color=GREEN, caption_size=22), 620, (580, 140), x=-305,
            font=40),
        low(with_component(button("CoinPacksButton", "Free Coins",
                                  [show("Canvas/WatchVideoForCoinsPanel")], pos=(460, 10),
                                  size=(300, 64), color=BLUE, caption_size=22),
                           {"type": "VideoIcon"}), 620, (580, 140), x=305, font=40),
        back_button("Canvas/MainPanel"),
    ], color=[0.1, 0.08, 0.16, 0.25])


def more_modes_panel():
    routes = []
    for level in range(15):
        row, col = divmod(level, 5)
        tall_row, tall_col = divmod(level, 3)
        k, dy = band_row(tall_row, 5, 450, 400)
        routes.append(portrait(button(f"Route{level + 1}", str(level + 1),
                                      [binding(MENU, "MoreModesMenu", "PlayRouteLevel", level)],
                                      pos=(-300 + col * 150, 130 - row * 90), size=(120, 70),
                                      color=BLUE, caption_size=30),
                               (0.5, k), (-400 + 400 * tall_col, dy), (360, 150), font=56))
    return panel("MoreModesPanel", [
        title("More Modes", (0, 260), (800, 70), 52),
        portrait(label("RoutesTitle", "Route Levels", pos=(0, 195), size=(600, 40), size_pt=30),
                 "top", (0, -380), (900, 80), font=52),
        *routes,
        low(button("TimedParkingButton", "Timed Parking",
                   [binding(MENU, "MoreModesMenu", "OpenTimedParking")], pos=(-180, -190),
                   size=(320, 72), color=GOLD), 290, (580, 150), x=-305, font=48),
        low(button("EnemyLevelsButton", "Clear the Streets",
                   [binding(MENU, "MoreModesMenu", "OpenEnemyLevels")], pos=(180, -190),
                   size=(320, 72)), 290, (580, 150), x=305, font=48),
        back_button("Canvas/MainPanel"),
    ])


def popup_box(size, tall_width, tall_share, children):
    """A popup's box, on a tall screen `tall_width` wide and `tall_share` of the height."""
    return portrait(node("Box", [rect(size=size), image(DARK)], children),
                    (0.5, 0.5 - tall_share / 2), (0, 0), (tall_width, 0),
                    anchor_max=(0.5, 0.5 + tall_share / 2))


def coin_offer_panel():
    packs = [("Pack1Button", "+50000", 0), ("Pack2Button", "+75000", 1),
             ("Pack3Button", "+100000", 2)]
    return panel("WatchVideoForCoinsPanel", [
        popup_box((820, 440), 1200, 0.56, [
            portrait(label("Title", "Not enough coins", pos=(0, 160), size=(700, 60),
                           size_pt=44, color=GOLD), pos=(0, 330), size=(1100, 100), font=72),
            portrait(label("Offer", "Watch a video for free coins", pos=(0, 95), size=(700, 40)),
                     pos=(0, 200), size=(1100, 80), font=48),
            *[portrait(button(name, caption, [menu_call("AdVidShow", pack)],
                              pos=(-250 + i * 250, -10), size=(220, 90), color=GREEN,
                              caption_size=30),
                       pos=(-380 + i * 380, 0), size=(340, 200), font=54)
              for i, (name, caption, pack) in enumerate(packs)],
            portrait(button("CloseButton", "Close",
                            [show("Canvas/WatchVideoForCoinsPanel", False)], pos=(0, -160),
                            size=(200, 60), color=GREY), pos=(0, -330), size=(500, 140),
                     font=52),
        ]),
    ], color=SHADE)


def notice_panel():
    return panel("VideoNotAvailable", [
        popup_box((700, 260), 1100, 0.4, [
            portrait(label("Message", "No video is available right now.", pos=(0, 50),
                           size=(640, 50), size_pt=30), pos=(0, 100), size=(1000, 200), font=52),
            portrait(button("OkButton", "OK", [show("Canvas/VideoNotAvailable", False)],
                            pos=(0, -60), size=(200, 60), color=GREY),
                     pos=(0, -160), size=(400, 140), font=52),
        ]),
    ], color=SHADE)


def save_notice():
    """Shown by the menu's SaveNotice while the player's progress cannot be saved."""
    return portrait(node("SaveNotice", [rect((0.5, 0), (0, 34), (940, 48), pivot=CENTRE),
                                        image(SHADE), kit.notice()], [
        portrait(label("Message", "Can't save on this device: coins and unlocks from this drive "
                       "won't be kept", size=(920, 44), size_pt=22, color=GOLD),
                 "stretch", font=30),
    ], active=False), "top", (0, -150), (1240, 70))


def menu_scene():
    career = levels_panel("CareerPanel", "Wedding Career", "Level", 0, "SelectLevelCareer")
    parking_lot = levels_panel("ParkingLotPanel", "Parking Lot", "Lot", 0, "SelectLevelparking")
    street = levels_panel("StreetParkingPanel", "Street Parking", "Street", 10,
                          "SelectLevelparking")
    canvas = node("Canvas", [rect("stretch"), {"type": "Canvas"}], [
        main_panel(), mode_panel(), career, parking_lot, street, garage_panel(),
        more_modes_panel(), top_bar(), coin_offer_panel(), notice_panel(),
        kit.settings_panel("/Canvas"),
        portrait(node("GetCoinsAnim", [rect("center", (0, 120), (600, 90)),
                                       text("+ Coins!", 64, GOLD), kit.notice()], active=False),
                 pos=(0, 200), size=(1100, 140), font=110),
        save_notice(),
        with_component(panel("LoadingPanel", [
            portrait(label("LoadingText", "Loading...", pos=(0, -80), size=(500, 60), size_pt=44),
                     pos=(0, -120), size=(900, 120), font=80),
        ], color=[0.05, 0.04, 0.08, 1]), {"type": "loadingad"}),
    ])

    def levels(panel_name, prefix, first):
        return [f"Canvas/{panel_name}/Levels/{prefix}{first + i + 1}" for i in range(10)]

    manager = {
        "type": "Main_Menu_Handler",
        "PlayerCar": "Showroom/Limo",
        "TransformPoint": "Showroom/CarSpot",
        "LoadingPenal": "Canvas/LoadingPanel",
        "AllPenals": ["Canvas/MainPanel", "Canvas/ModePanel", "Canvas/CareerPanel",
                      "Canvas/ParkingLotPanel", "Canvas/StreetParkingPanel",
                      "Canvas/GaragePanel", "Canvas/MoreModesPanel"],
        "CarrerLevels": levels("CareerPanel", "Level", 0),
        # Levels 0 to 9 (parking lot) and 10 to 19 (street), so that each set follows the unlock
        # record its own levels raise.
        "StreetParkigLevels": levels("ParkingLotPanel", "Lot", 0),
        "ParkingLotLevels": levels("StreetParkingPanel", "Street", 10),
        "LockedLevel": "sprites/level_locked",
        "UnlockedLevel": "sprites/level_unlocked",
        "AllCoinsText": ["Canvas/TopBar/CoinBox/CoinsText", "Canvas/GaragePanel/CoinsText"],
        "PurchaseCarBtn": "Canvas/GaragePanel/BuyButton",
        "SelectCarBtn": "Canvas/GaragePanel/SelectButton",
        "LimoTexChangeParticle": "Showroom/LiveryChangeFx",
        "CarLock": "Canvas/GaragePanel/CarLock",
        "CarPrice": "Canvas/GaragePanel/CarPrice",
        "VideoNotAvailableNostisfication": "Canvas/VideoNotAvailable",
        "WatchVideoForCoinsPenal": "Canvas/WatchVideoForCoinsPanel",
        "GetCoinsAnim": "Canvas/GetCoinsAnim",
        "LimoMat": "materials/limo",
        "LimoTeX": [f"textures/{name}" for name in LIVERIES],
        "carPrice": LIVERY_PRICES,
    }
    # A tall screen sees less across: the camera stands back along the same line and looks
    # down more, so that the whole car shows at CAR_HEIGHT, above the buttons.
    camera = node("Main Camera", [{"type": "Camera", "depth": 0,
                                   "background": [0.2, 0.16, 0.3, 1]},
                                  comp("PortraitCamera", position=[-8.12, 3.6, -10.78],
                                       rotation=[19.6, 37, 0], fieldOfView=60)],
                  tag="MainCamera", pos=[-6, 2.6, -8], rot=[9, 37, 0])
    return {"objects": [
        camera, showroom(),
        node("MenuManager", [manager, {"type": "MoreModesMenu"},
                             {"type": "SaveNotice", "Notice": "Canvas/SaveNotice"}]),
        canvas,
    ]}


def main():
    write_json("prefabs/level_button.json", level_button_prefab())
    write_json("scenes/startup.json", startup_scene())
    write_json("scenes/main_menu.json", menu_scene())


if __name__ == "__main__":
    main()
