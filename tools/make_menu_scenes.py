#!/usr/bin/env python3
"""Writes the start-up scene, the main menu scene and the level-button prefab as JSON.

Standard library only. The layouts are for the 1280 x 720 reference canvas (y up). Re-run after
changing a layout: tools/make_menu_scenes.py
"""
import scene_kit as kit
from scene_kit import binding, comp, decor, image, look, node, rect, show, text, write_json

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

def level_button_prefab():
    return {"object": node(
        "LevelButton",
        [rect(size=(150, 120)), image(WHITE, "sprites/level_unlocked"),
         {"type": "Button", "onClick": []}],
        [
            label("Number", "1", pos=(0, 6), size=(140, 50), size_pt=40, color=[0, 1, 0, 1]),
            label("Caption", "LEVEL", pos=(0, 42), size=(140, 22), size_pt=16, color=[0, 1, 0, 1]),
            label("Status", "Unlocked", pos=(0, -38), size=(140, 28), size_pt=18,
                  color=[0, 0, 0, 1]),
            node("Lock", [rect("center", (52, 38), (40, 40)),
                          image(WHITE, "sprites/lock", raycast=False)],
                 active=False),
        ])}


def level_button(name, number_text, on_click, pos):
    return {"prefab": "prefabs/level_button", "name": name,
            "components": [rect("center", pos, (150, 120)),
                           {"type": "Button", "onClick": on_click}],
            "overrides": {"Number": {"components": [{"type": "Text", "text": number_text}]}}}


def level_grid(prefix, first, count, on_click_for):
    """Two rows of five buttons, numbered for the player from first + 1."""
    buttons = []
    for i in range(count):
        row, col = divmod(i, 5)
        pos = (-360 + col * 180, 80 - row * 160)
        level = first + i
        buttons.append(level_button(f"{prefix}{level + 1}", str(level + 1), on_click_for(level), pos))
    return buttons


# ---- scene 0: start-up ----

def startup_scene():
    policy = panel("PolicyPanel", [
        label("Title", "Privacy Policy", pos=(0, 220), size=(900, 70), size_pt=48),
        label("Line1", "Confetti Drive shows ads from two advertising networks.",
              pos=(0, 120), size=(1000, 40)),
        label("Line2", "They may use your device's advertising identifier.", pos=(0, 75),
              size=(1000, 40)),
        label("Line3", "Please read our privacy policy and accept it to play.", pos=(0, 30),
              size=(1000, 40)),
        button("PolicyLinkButton", "Read the policy",
               [binding("/Consent", "policypannel", "openlink", POLICY_URL)], pos=(-170, -120),
               color=BLUE),
        button("AcceptButton", "Accept", [binding("/Consent", "policypannel", "AcceptPolicy")],
               pos=(170, -120), color=GREEN),
    ], active=True)
    loading = node("Loading", [
        rect("stretch"), image([0.98, 0.85, 0.9, 1]),
        {"type": "AdsScript", "HasRewarded": False},
        {"type": "Main_Loading"},
        {"type": "loadingad"},
    ], [
        # Below the medium rectangle that the start-up shows at the top centre.
        label("Title", "Confetti Drive", pos=(0, 10), size=(900, 90), size_pt=72,
              color=[0.55, 0.1, 0.35, 1]),
        label("LoadingText", "Loading...", pos=(0, -100), size=(500, 50), size_pt=36,
              color=[0.3, 0.1, 0.25, 1]),
        label("Tip", "Tip: a full tank pays the most coins.", pos=(0, -240), size=(900, 40),
              size_pt=22, color=[0.3, 0.1, 0.25, 1]),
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


def menu_call(method, arg=None):
    return binding(MENU, "Main_Menu_Handler", method, arg)


def open_panel(path):
    return menu_call("EnablePenal", path)


def back_button(to):
    return button("BackButton", "Back", [open_panel(to)], pos=(110, 60), size=(180, 60),
                  color=GREY, anchor=(0, 0))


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


def rolling_coins(count, above):
    """A coin count that rolls to a new balance, its "+N" just above (or, below 0, under) it."""
    count["components"].append(kit.rolling_number())
    count["children"] = [kit.coin_delta((0, above), size=26)]
    return count


def top_bar():
    return node("TopBar", [rect((0.5, 1), (0, -40), (1280, 80), pivot=CENTRE)], [
        node("CoinBox", [rect("center", (-520, 0), (220, 56)), image(SHADE)], [
            node("CoinIcon", [rect("center", (-80, 0), (44, 44)),
                              image(WHITE, "sprites/coin", raycast=False)]),
            rolling_coins(label("CoinsText", "0000", pos=(24, 0), size=(150, 50), size_pt=30,
                                color=GOLD, align="left"), above=-58),
        ]),
        button("SoundOnButton", "Sound on", [menu_call("SoundOn")], pos=(400, 0), size=(150, 52),
               color=GREEN, caption_size=20),
        button("SoundOffButton", "Sound off", [menu_call("SoundOff")], pos=(560, 0),
               size=(150, 52), color=GREY, caption_size=20),
        kit.settings_button("/Canvas/SettingsPanel", pos=(290, 0), size=(56, 56)),
    ])


def house_ad():
    ad = button("HouseAd", "New: Confetti Bikes!",
                [binding(".", "AustomeAd", "OpenUrl", HOUSE_AD_URL)], pos=(-440, -260),
                size=(320, 70), color=GOLD, caption_size=22)
    ad["components"].append({"type": "AustomeAd"})
    return ad


def main_panel():
    col = 380
    return panel("MainPanel", [
        label("Title", "Confetti Drive", pos=(-220, 210), size=(700, 100), size_pt=72, color=GOLD),
        button("PlayButton", "Play", [open_panel("Canvas/ModePanel"), menu_call("ShowDisplayAdPlay")],
               pos=(col, 150), size=(300, 80), caption_size=34),
        button("GarageButton", "Garage", [open_panel("Canvas/GaragePanel")], pos=(col, 50),
               size=(300, 72), color=GOLD),
        button("MoreModesButton", "More Modes", [open_panel("Canvas/MoreModesPanel")],
               pos=(col, -40), size=(300, 72), color=BLUE),
        button("MoreGamesButton", "More Games", [menu_call("OpenUrl", MORE_GAMES_URL)],
               pos=(col, -130), size=(300, 64), color=GREY),
        button("QuitButton", "Quit", [menu_call("QuitGame")], pos=(col, -220), size=(300, 64),
               color=GREY),
        house_ad(),
    ], active=True, color=[0.1, 0.08, 0.16, 0.35])


def mode_panel():
    return panel("ModePanel", [
        label("Title", "Choose a Mode", pos=(0, 220), size=(800, 80), size_pt=56, color=GOLD),
        button("CareerModeButton", "Wedding Career", [open_panel("Canvas/CareerPanel")],
               pos=(-400, 0), size=(340, 200), caption_size=32),
        # Parking-lot levels 0 to 9 are the buttons the menu unlocks from "UnlockParkingLot".
        button("ParkingLotModeButton", "Parking Lot",
               [menu_call("ModeSet", 0), open_panel("Canvas/ParkingLotPanel")], pos=(0, 0),
               size=(340, 200), color=GOLD, caption_size=32),
        button("StreetParkingModeButton", "Street Parking",
               [menu_call("ModeSet", 1), open_panel("Canvas/StreetParkingPanel")], pos=(400, 0),
               size=(340, 200), color=BLUE, caption_size=32),
        back_button("Canvas/MainPanel"),
    ])


def levels_panel(name, title, prefix, first, method):
    return panel(name, [
        label("Title", title, pos=(0, 240), size=(900, 80), size_pt=52, color=GOLD),
        node("Levels", [rect(size=(1000, 400))],
             level_grid(prefix, first, 10, lambda level: [menu_call(method, level)])),
        back_button("Canvas/ModePanel"),
    ])


def garage_panel():
    bundles = [
        ("AllCarsButton", "All Liveries  600000", "PurchaseAllCars"),
        ("AllLevelsButton", "All Levels  800000", "PurchaseAllLevels"),
        ("NoAdsButton", "No Ads  700000", "PurchaseRemoveAd"),
        ("AllGameButton", "Whole Game  1000000", "PurchaseAllGame"),
    ]
    bundle_buttons = [button(name, caption, [menu_call(method)], pos=(-460, 170 - i * 80),
                             size=(300, 64), color=GOLD, caption_size=20)
                      for i, (name, caption, method) in enumerate(bundles)]
    return panel("GaragePanel", [
        label("Title", "Garage", pos=(0, 250), size=(600, 80), size_pt=56, color=GOLD),
        rolling_coins(label("CoinsText", "0000", pos=(460, 250), size=(240, 50), size_pt=30,
                            color=GOLD), above=-48),
        button("PrevButton", "<", [menu_call("PreCar")], pos=(-250, -60), size=(90, 90),
               caption_size=44),
        button("NextButton", ">", [menu_call("NextCar")], pos=(250, -60), size=(90, 90),
               caption_size=44),
        node("CarLock", [rect("center", (0, 40), (72, 72)),
                         image(WHITE, "sprites/lock", raycast=False)],
             active=False),
        node("CarPrice", [rect("center", (0, -20), (300, 44)), text("", 30, GOLD)]),
        button("BuyButton", "Buy", [menu_call("PurchaseCar")], pos=(0, -240), size=(240, 70),
               color=GREEN, active=False),
        button("SelectButton", "Select", [open_panel("Canvas/MainPanel")], pos=(0, -240),
               size=(240, 70), color=BLUE),
        *bundle_buttons,
        button("AtmButton", "Cash Machine  +50000", [menu_call("AtmClick")], pos=(460, 90),
               size=(300, 64), color=GREEN, caption_size=20),
        with_component(button("CoinPacksButton", "Free Coins",
                              [show("Canvas/WatchVideoForCoinsPanel")], pos=(460, 10),
                              size=(300, 64), color=BLUE, caption_size=22), {"type": "VideoIcon"}),
        back_button("Canvas/MainPanel"),
    ], color=[0.1, 0.08, 0.16, 0.25])


def more_modes_panel():
    routes = []
    for level in range(15):
        row, col = divmod(level, 5)
        routes.append(button(f"Route{level + 1}", str(level + 1),
                             [binding(MENU, "MoreModesMenu", "PlayRouteLevel", level)],
                             pos=(-300 + col * 150, 130 - row * 90), size=(120, 70),
                             color=BLUE, caption_size=30))
    return panel("MoreModesPanel", [
        label("Title", "More Modes", pos=(0, 260), size=(800, 70), size_pt=52, color=GOLD),
        label("RoutesTitle", "Route Levels", pos=(0, 195), size=(600, 40), size_pt=30),
        *routes,
        button("TimedParkingButton", "Timed Parking",
               [binding(MENU, "MoreModesMenu", "OpenTimedParking")], pos=(-180, -190),
               size=(320, 72), color=GOLD),
        button("EnemyLevelsButton", "Clear the Streets",
               [binding(MENU, "MoreModesMenu", "OpenEnemyLevels")], pos=(180, -190),
               size=(320, 72)),
        back_button("Canvas/MainPanel"),
    ])


def coin_offer_panel():
    packs = [("Pack1Button", "+50000", 0), ("Pack2Button", "+75000", 1),
             ("Pack3Button", "+100000", 2)]
    return panel("WatchVideoForCoinsPanel", [
        node("Box", [rect(size=(820, 440)), image(DARK)], [
            label("Title", "Not enough coins", pos=(0, 160), size=(700, 60), size_pt=44,
                  color=GOLD),
            label("Offer", "Watch a video for free coins", pos=(0, 95), size=(700, 40)),
            *[button(name, caption, [menu_call("AdVidShow", pack)], pos=(-250 + i * 250, -10),
                     size=(220, 90), color=GREEN, caption_size=30)
              for i, (name, caption, pack) in enumerate(packs)],
            button("CloseButton", "Close", [show("Canvas/WatchVideoForCoinsPanel", False)],
                   pos=(0, -160), size=(200, 60), color=GREY),
        ]),
    ], color=SHADE)


def notice_panel():
    return panel("VideoNotAvailable", [
        node("Box", [rect(size=(700, 260)), image(DARK)], [
            label("Message", "No video is available right now.", pos=(0, 50), size=(640, 50),
                  size_pt=30),
            button("OkButton", "OK", [show("Canvas/VideoNotAvailable", False)], pos=(0, -60),
                   size=(200, 60), color=GREY),
        ]),
    ], color=SHADE)


def save_notice():
    """Shown by the menu's SaveNotice while the player's progress cannot be saved."""
    return node("SaveNotice", [rect((0.5, 0), (0, 34), (820, 44), pivot=CENTRE), image(SHADE),
                               kit.notice()], [
        label("Message", "Can't save on this device: coins and unlocks from this drive won't be "
              "kept", size=(800, 40), size_pt=20, color=GOLD),
    ], active=False)


def menu_scene():
    career = levels_panel("CareerPanel", "Wedding Career", "Level", 0, "SelectLevelCareer")
    parking_lot = levels_panel("ParkingLotPanel", "Parking Lot", "Lot", 0, "SelectLevelparking")
    street = levels_panel("StreetParkingPanel", "Street Parking", "Street", 10,
                          "SelectLevelparking")
    canvas = node("Canvas", [rect("stretch"), {"type": "Canvas"}], [
        main_panel(), mode_panel(), career, parking_lot, street, garage_panel(),
        more_modes_panel(), top_bar(), coin_offer_panel(), notice_panel(),
        kit.settings_panel("/Canvas"),
        node("GetCoinsAnim", [rect("center", (0, 120), (600, 90)), text("+ Coins!", 64, GOLD),
                              kit.notice()], active=False),
        save_notice(),
        with_component(panel("LoadingPanel", [
            label("LoadingText", "Loading...", pos=(0, -80), size=(500, 60), size_pt=44),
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
    camera = node("Main Camera", [{"type": "Camera", "depth": 0,
                                   "background": [0.2, 0.16, 0.3, 1]}],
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
