"""Small builders for scene and prefab JSON (assets/README.md): world objects, trigger volumes and
UI laid out on the 1280 x 720 reference canvas. Standard library only; every generator in
tools/ builds its files from these.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")


def rounded(values):
    """To the millimetre, so that float noise stays out of the files; whole numbers stay whole."""
    return [round(v, 3) if isinstance(v, float) else v for v in values]


def node(name, components=None, children=None, *, tag=None, active=None, pos=None, rot=None,
         scale=None, prefab=None, overrides=None):
    """One scene object; keys left out keep the engine's defaults."""
    n = {"name": name}
    if prefab is not None:
        n["prefab"] = prefab
    if tag is not None:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if pos is not None:
        n["position"] = [round(float(v), 3) for v in pos]
    if rot is not None:
        n["rotation"] = [round(float(v), 3) for v in rot]
    if scale is not None:
        n["scale"] = list(scale)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    if overrides:
        n["overrides"] = overrides
    return n


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def mesh(shape, material, size, offset=None, color=None):
    c = comp("MeshRenderer", mesh=shape, material=material, size=rounded(size))
    if offset is not None:
        c["offset"] = rounded(offset)
    if color is not None:
        c["color"] = list(color)
    return c


def look(model, size, *, shape="box", material=None, lift=0, color=None):
    """A renderer drawing models/`model`; `shape` and `size` stand in for it where models are
    not drawn. The model's origin (the ground under it) sits `lift` metres below the object,
    for an object placed at the centre of its collider. `color` and the material tint only the
    model's paint."""
    c = comp("MeshRenderer", mesh=shape, model="models/" + model, size=rounded(size))
    if material is not None:
        c["material"] = material
    if lift:
        c["offset"] = rounded([0, -lift, 0])
    if color is not None:
        c["color"] = list(color)
    return c


def prop(name, pos, model, size, *, rot=None, color=None, children=None, shape="box"):
    """A model standing on the ground at `pos`, a look only (no collider)."""
    return node(name, pos=pos, rot=rot, children=children,
                components=[look(model, size, shape=shape, color=color)])


def solid_model(name, pos, size, model, facing=0, tag=None, children=None, color=None):
    """Like `solid`, centred on its box of world extent `size`, drawn as a model standing on the
    box's floor and turned `facing` degrees (a multiple of 90) about y; the box stays as sized."""
    w, h, d = size
    local = (d, h, w) if facing % 180 == 90 else (w, h, d)
    return node(name, pos=pos, rot=(0, facing, 0) if facing else None, tag=tag, children=children,
                components=[look(model, local, lift=h / 2, color=color),
                            comp("BoxCollider", size=list(local))])


def solid(name, pos, size, material, rot=None, tag=None, shape="box", children=None):
    """A static prop the car bumps into: a look and a solid box of the same size."""
    return node(name, pos=pos, rot=rot, tag=tag, children=children,
                components=[mesh(shape, material, size), comp("BoxCollider", size=list(size))])


def decor(name, pos, size, material, rot=None, shape="box", active=None, color=None, offset=None):
    """A look only, no collider."""
    return node(name, pos=pos, rot=rot, active=active,
                components=[mesh(shape, material, size, offset, color)])


def trigger(name, pos, size, *, tag=None, active=None, rot=None, components=None, children=None):
    """A trigger volume: reports the car passing through and stops nothing."""
    comps = [comp("BoxCollider", isTrigger=True, size=list(size))] + (components or [])
    return node(name, pos=pos, rot=rot, tag=tag, active=active, components=comps,
                children=children)


# ---- UI --------------------------------------------------------------------------------------

ANCHORS = {
    "center": ([0.5, 0.5], [0.5, 0.5]),
    "top": ([0.5, 1], [0.5, 1]),
    "bottom": ([0.5, 0], [0.5, 0]),
    "left": ([0, 0.5], [0, 0.5]),
    "right": ([1, 0.5], [1, 0.5]),
    "top_left": ([0, 1], [0, 1]),
    "top_right": ([1, 1], [1, 1]),
    "bottom_left": ([0, 0], [0, 0]),
    "bottom_right": ([1, 0], [1, 0]),
    "stretch": ([0, 0], [1, 1]),
}


def rect(anchor="center", pos=(0, 0), size=None, *, anchor_max=None, pivot=None):
    """`anchor` is a name from ANCHORS or a point of the parent (0..1 each way), `anchor_max` the
    far corner when the rect stretches. `size` is the element's size in pixels; for a stretched
    rect it is what is added to the parent's size (negative insets it), so it defaults to nothing
    there. The pivot defaults to the anchor, or the centre when the rect stretches."""
    if isinstance(anchor, str):
        lo, hi = ANCHORS[anchor]
    else:
        lo, hi = list(anchor), list(anchor_max or anchor)
    stretched = lo != hi
    if pivot is None:
        pivot = [0.5, 0.5] if stretched else lo
    pivot = list(pivot)
    if size is None:
        size = (0, 0) if stretched else (100, 100)
    return comp("RectTransform", anchorMin=lo, anchorMax=hi, pivot=pivot,
                anchoredPosition=list(pos), sizeDelta=list(size))


def portrait(n, anchor="center", pos=(0, 0), size=None, *, anchor_max=None, pivot=None,
             font=None):
    """Gives the object `n` a second layout for portrait screens (at least 4 high for 3 wide),
    with the arguments of `rect`, except that the pivot defaults to the centre. `font` is the
    size there of its text, or of its caption ("Label") when it is a button: the tall canvas is
    drawn smaller, so text needs more canvas pixels to stay readable. Returns `n`."""
    r = rect(anchor, pos, size, anchor_max=anchor_max, pivot=pivot or (0.5, 0.5))
    for c in n["components"]:
        if c["type"] == "RectTransform":
            c.update(portrait=True, portraitAnchorMin=r["anchorMin"],
                     portraitAnchorMax=r["anchorMax"], portraitPivot=r["pivot"],
                     portraitPosition=r["anchoredPosition"], portraitSize=r["sizeDelta"])
    if any(c["type"] == "Button" for c in n["components"]):
        # A plain caption grows with its button.
        kids = {child["name"]: child for child in n.get("children", [])}
        if "Label" in kids and "Icon" not in kids:
            portrait(kids["Label"], "stretch")
    if font is not None:
        portrait_font(n, font)
    return n


def portrait_font(n, size):
    """The size of `n`'s text (or its caption's) on portrait screens. Returns `n`."""
    texts = [c for c in n.get("components", []) if c["type"] == "Text"]
    if not texts:
        texts = [c for child in n.get("children", []) if child["name"] == "Label"
                 for c in child["components"] if c["type"] == "Text"]
    for c in texts:
        c["portraitFontSize"] = size
    return n


def band_row(i, count, top, bottom):
    """Row `i` (0 at the top) of `count` rows spread evenly over the parent's height between
    `top` and `bottom` pixels from its edges, whatever that height is: the row centre's anchor
    (a fraction of the height) and its offset in pixels from it."""
    k = 1 - (i + 0.5) / count
    return k, round(bottom - (bottom + top) * k, 3)


def band_cell(i, count, top, bottom):
    """Like `band_row`, for a rect stretched over the whole row: its anchors' low and high
    fractions, the centre's offset and what is added to its height (before any gap)."""
    lo, hi = 1 - (i + 1) / count, 1 - i / count
    return lo, hi, round(bottom - (bottom + top) * (lo + hi) / 2, 3), -(bottom + top) / count


def ui(name, *, anchor="center", pos=(0, 0), size=None, active=None, components=None,
       children=None, tag=None):
    return node(name, active=active, tag=tag, components=[rect(anchor, pos, size)] +
                (components or []), children=children)


def image(color=(1, 1, 1, 1), sprite=None, fill=None, fill_method=None, raycast=None):
    c = comp("Image", color=list(color))
    if sprite is not None:
        c["sprite"] = sprite
    if fill is not None:
        c["fillAmount"] = fill
    if fill_method is not None:
        c["fillMethod"] = fill_method
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(value, size=28, color=(1, 1, 1, 1), align="center"):
    return comp("Text", text=value, fontSize=size, color=list(color), alignment=align)


def label(value, size=28, color=(1, 1, 1, 1), box=(300, 60), name="Label", pos=(0, 0)):
    return ui(name, pos=pos, size=box, components=[text(value, size, color)])


def panel(name, children, *, color=(0, 0, 0, 0.72), size=None, anchor="stretch",
          active=False, components=None, pos=(0, 0)):
    """A backdrop with its contents; by default it covers its parent exactly."""
    return ui(name, anchor=anchor, pos=pos, size=size, active=active,
              components=[image(color)] + (components or []), children=children)


def binding(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def show(target, shown=True):
    """A binding that shows (or hides) the target object."""
    return binding(target, "GameObject", "SetActive", shown)


SKIN = "sprites/button"
ICON_INK = (0.1, 0.11, 0.18, 1)


def icon(sprite, size, name="Icon", pos=(0, 0), color=ICON_INK):
    """A dashboard picture (a sprite of tools/make_menu_textures.py) that presses pass through."""
    return ui(name, pos=pos, size=size, components=[image(color, "sprites/" + sprite,
                                                          raycast=False)])


def steering_wheel(name="SteeringWheel", *, anchor="bottom_left", pos=(60, 30), size=(230, 230),
                   active=None):
    """The on-screen wheel: a wheel picture that turns under the finger."""
    return ui(name, anchor=anchor, pos=pos, size=size, active=active,
              components=[image((0.93, 0.94, 0.98, 1), "sprites/icon_wheel"),
                          comp("SteeringWheel")])


def tilt_hint(name="TiltHint", *, anchor="bottom_left", pos=(40, 40), size=(300, 110),
              active=None):
    """What tilt steering asks of the player, where the steering controls would be."""
    return ui(name, anchor=anchor, pos=pos, size=size, active=active, components=[
        image((0.05, 0.06, 0.1, 0.7), "sprites/panel", raycast=False)], children=[
        icon("icon_tilt", (64, 64), pos=(-size[0] / 2 + 50, 0), color=(1, 1, 1, 1)),
        ui("Label", pos=(40, 0), size=(size[0] - 100, size[1]),
           components=[text("Tilt to steer", 26)])])


def control_mode_view(arrows, wheel, tilt):
    """Shows the controls of the steering mode in use only (paths from the scene root, or from a
    prefab's root)."""
    return node("ControlMode", components=[
        comp("ControlModeView", arrows=list(arrows), wheel=list(wheel), tilt=list(tilt))])


def button(name, caption, *, pos=(0, 0), size=(220, 72), anchor="center", on_click=None,
           color=(0.95, 0.45, 0.6, 1), text_size=28, extra=None, children=None, picture=None):
    """A pressable skin tile with its caption; `extra` adds components (dashboard behaviours).
    With `picture` (an icon sprite) the icon fills the tile and the caption, if any, sits small
    along its bottom edge."""
    comps = [image(color, SKIN), comp("Button", onClick=on_click or [])] + (extra or [])
    kids = []
    if picture:
        side = min(size) * (0.5 if caption else 0.62)
        lift = min(size) * 0.12 if caption else 0
        kids.append(icon(picture, (side, side), pos=(0, lift)))
        if caption:
            kids.append(label(caption, text_size, box=(size[0], text_size + 6),
                              pos=(0, -size[1] / 2 + text_size * 0.5 + 8)))
    elif caption:
        kids.append(label(caption, text_size, box=size))
    return ui(name, anchor=anchor, pos=pos, size=size, components=comps,
              children=kids + (children or []))


STAR_GOLD = (1, 0.82, 0.25, 1)
WIN_NOTES = ("What a drive!", "The guests are cheering!", "Smooth as a first dance!",
             "A day to remember!")


def star_row(panel_path, delay, pos=(0, 0)):
    """The complete panel's three stars, shown one after another `delay` seconds apart. The
    reveal counts scaled seconds, so `delay` must be scaled like the time the panel shows at: 0
    for a panel frozen at scale 0 gives one star per frame."""
    names = ["Star1", "Star2", "Star3"]
    stars = [ui(name, pos=(x, 0), size=(100, 100), active=False,
                components=[image((1, 1, 1, 0.12))],
                children=[label("\u2605", 92, STAR_GOLD, box=(100, 100), name="Glyph")])
             for name, x in zip(names, (-130, 0, 130))]
    return ui("Stars", pos=pos, size=(360, 100), components=[
        comp("starFxController", starFX=[f"{panel_path}/Stars/{n}" for n in names], ea=3,
             currentEa=0, delay=delay, currentDelay=delay, isEnd=False)], children=stars)


def win_notes(panel_path, pos=(0, 0)):
    """The panel's congratulation: the next of four each time the panel opens."""
    names = [f"Note{i + 1}" for i in range(len(WIN_NOTES))]
    notes = [ui(name, size=(900, 50), active=False,
                components=[text(note, 34, STAR_GOLD), notice()])
             for name, note in zip(names, WIN_NOTES)]
    return ui("WinNotes", pos=pos, size=(900, 50), components=[
        comp("WinnerNotisfication", WinnerNote=[f"{panel_path}/WinNotes/{n}" for n in names])],
        children=notes)


def notice(**fields):
    """Makes a message that shows for a moment fade in and out instead of popping; whoever shows
    and hides it still decides when."""
    return comp("Notice", **fields)


def rolling_number(count_up=False):
    """Makes a coin count roll to each new value and pulse, its difference rising from it as
    "+N" on the child that `coin_delta` makes. A reward counts up from 0 when shown."""
    c = comp("RollingNumber", delta="./Delta")
    if count_up:
        c["countUpOnShow"] = True
    return c


def coin_delta(pos=(0, 48), width=260, size=28):
    """The "+N" / "-N" of a rolling coin count, placed from its centre (above it by default)."""
    return node("Delta", [rect("center", pos, (width, 44)), text("", size),
                          notice(rise=36, popFrom=0.6)], active=False)


def canvas(name, children, order=0):
    """A UI root covering the reference canvas exactly."""
    return node(name, components=[rect("stretch"),
                                  comp("Canvas", sortingOrder=order)], children=children)


# ---- files -----------------------------------------------------------------------------------

def write_json(relative_path, doc, root=ASSETS):
    path = os.path.join(root, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return path


def write_scene(name, objects):
    return write_json(os.path.join("scenes", name + ".json"), {"objects": objects})


def write_prefab(name, root):
    return write_json(os.path.join("prefabs", name + ".json"), {"object": root})


def write_material(name, color, emission=None, unlit=False, texture=None):
    doc = {"color": list(color)}
    if texture:
        doc["texture"] = texture
    if emission:
        doc["emission"] = list(emission)
    if unlit:
        doc["unlit"] = True
    return write_json(os.path.join("materials", name + ".json"), doc)


# ---- the settings panel ----------------------------------------------------------------------

def settings_button(panel_path, *, pos, anchor="center", size=(84, 84)):
    """The gear that opens the settings panel at `panel_path`."""
    return button("SettingsButton", None, pos=pos, size=size, anchor=anchor,
                  color=(0.55, 0.55, 0.62, 1), picture="icon_gear",
                  on_click=[show(panel_path)])


def settings_panel(parent, *, top=250, close_pos=None):
    """The player's settings over the screen `parent` (a path such as "/Canvas"), hidden until
    its button shows it. On a tall screen the rows are bigger, with Close low where the thumb
    is. On a wide one the title sits at `top` and the rows below it; a screen that keeps a tall
    banner at the top moves them down and the Close button up beside the title (`close_pos`)."""
    path = f"{parent}/SettingsPanel"
    grey, blue = (0.55, 0.55, 0.62, 1), (0.35, 0.6, 0.95, 1)
    def call(method):
        return [binding(path, "SettingsPanel", method)]

    def row_y(i):
        return top - 100 - 95 * i

    def tall(n, i, x, size, font):
        return portrait(n, pos=(x, 300 - 200 * i), size=size, font=font)

    def caption(name, value, i):
        return tall(ui(f"{name}Caption", pos=(-200, row_y(i)), size=(300, 60),
                       components=[text(value, 32, align="right")]), i, -300, (480, 100), 48)

    def cycle(name, i, method):
        # The caption is the setting's value, written by the panel as it shows.
        return tall(button(name, " ", pos=(170, row_y(i)), size=(360, 72), color=blue,
                           text_size=28, on_click=call(method)), i, 250, (560, 130), 44)

    children = [
        portrait(ui("Title", pos=(0, top), size=(800, 80),
                    components=[text("Settings", 56, (1, 0.82, 0.3, 1))]),
                 "top", (0, -250), (1100, 120), font=84),
        caption("Volume", "Volume", 0),
        tall(button("VolumeDown", "-", pos=(40, row_y(0)), size=(90, 72), color=grey, text_size=40,
                    on_click=call("VolumeDown")), 0, 40, (140, 130), 64),
        tall(ui("VolumeValue", pos=(170, row_y(0)), size=(160, 64),
                components=[text("100%", 32)]),
             0, 250, (240, 100), 48),
        tall(button("VolumeUp", "+", pos=(300, row_y(0)), size=(90, 72), color=grey, text_size=40,
                    on_click=call("VolumeUp")), 0, 460, (140, 130), 64),
        caption("Steering", "Steering", 1), cycle("Steering", 1, "NextSteering"),
        caption("Quality", "Quality", 2), cycle("Quality", 2, "NextQuality"),
        caption("Hand", "Dashboard", 3), cycle("Hand", 3, "NextHand"),
        portrait(button("Close", "Close", pos=close_pos or (0, top - 490), size=(260, 76),
                        on_click=[show(path, False)]), "bottom", (0, 200), (600, 150), font=56),
    ]
    return panel("SettingsPanel", children, color=(0.05, 0.04, 0.1, 0.92), components=[
        comp("SettingsPanel", volumeText=f"{path}/VolumeValue",
             steeringText=f"{path}/Steering/Label", qualityText=f"{path}/Quality/Label",
             handText=f"{path}/Hand/Label")])
