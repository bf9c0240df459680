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
    notes = [ui(name, size=(900, 50), active=False, components=[text(note, 34, STAR_GOLD)])
             for name, note in zip(names, WIN_NOTES)]
    return ui("WinNotes", pos=pos, size=(900, 50), components=[
        comp("WinnerNotisfication", WinnerNote=[f"{panel_path}/WinNotes/{n}" for n in names])],
        children=notes)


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
    its button shows it. The title sits at `top` and the rows below it; a screen that keeps a
    tall banner at the top moves them down and the Close button up beside the title
    (`close_pos`)."""
    path = f"{parent}/SettingsPanel"

    def call(method):
        return [binding(path, "SettingsPanel", method)]

    def row(name, caption, y, control):
        return [ui(f"{name}Caption", pos=(-200, y), size=(300, 60),
                   components=[text(caption, 32, align="right")]), control]

    def cycle(name, y, method):
        # The caption is the setting's value, written by the panel as it shows.
        return button(name, " ", pos=(170, y), size=(360, 72), color=(0.35, 0.6, 0.95, 1),
                      text_size=28, on_click=call(method))

    volume_y, steering_y, quality_y, hand_y = (top - 100 - i * 95 for i in range(4))
    volume = [
        button("VolumeDown", "-", pos=(40, volume_y), size=(90, 72), color=(0.55, 0.55, 0.62, 1),
               text_size=40, on_click=call("VolumeDown")),
        ui("VolumeValue", pos=(170, volume_y), size=(160, 64), components=[text("100%", 32)]),
        button("VolumeUp", "+", pos=(300, volume_y), size=(90, 72), color=(0.55, 0.55, 0.62, 1),
               text_size=40, on_click=call("VolumeUp")),
    ]
    children = [ui("Title", pos=(0, top), size=(800, 80),
                   components=[text("Settings", 56, (1, 0.82, 0.3, 1))])]
    children += [ui("VolumeCaption", pos=(-200, volume_y), size=(300, 60),
                    components=[text("Volume", 32, align="right")])] + volume
    children += row("Steering", "Steering", steering_y,
                    cycle("Steering", steering_y, "NextSteering"))
    children += row("Quality", "Quality", quality_y, cycle("Quality", quality_y, "NextQuality"))
    children += row("Hand", "Dashboard", hand_y, cycle("Hand", hand_y, "NextHand"))
    children.append(button("Close", "Close", pos=close_pos or (0, hand_y - 105), size=(260, 76),
                           on_click=[show(path, False)]))
    return panel("SettingsPanel", children, color=(0.05, 0.04, 0.1, 0.92), components=[
        comp("SettingsPanel", volumeText=f"{path}/VolumeValue",
             steeringText=f"{path}/Steering/Label", qualityText=f"{path}/Quality/Label",
             handText=f"{path}/Hand/Label")])
