#!/usr/bin/env python3
"""Writes the route levels' scene "Routes": the wedding town, fifteen timed routes of tagged
checkpoints, the car carrying `Game_Play`, waiting figures, water and the end panels.

Each route is a walk along the road grid from its starting point: a start marker just ahead of
the car, then the checkpoints, the end, and the return trigger back at the starting point. The
walks are drawn from a seeded generator, so the file is the same on every run.
Usage: tools/make_route_scene.py (run tools/make_career_scenes.py first for the prefabs).
"""
import math
import random

import career_town as town
import make_career_scenes as career
from scene_kit import (binding, button, canvas, comp, decor, image, label, node, notice, panel,
                       settings_button, settings_panel, star_row, text, trigger, ui, win_notes,
                       write_scene)

# (checkpoint tags, start tag, end tag, return tag) of route levels 0 to 14.
ROUTES = [
    ("Start", ["Chk_point_1"], "End_State", "back1"),
    ("2Start", ["2Chk_point_1"], "2End_State", "bACK2"),
    ("3Start", ["3Chk_point_1", "3Chk_point_2"], "3End", "back3"),
    ("4Start", ["4Chk_point_1", "4Chk_point_2", "4Chk_point_3"], "4End", "back4"),
] + [(f"{k}Start", [f"{k}chk_{i}" for i in range(1, n + 1)], f"{k}End", f"back{k}")
     for k, n in [(5, 4), (6, 5), (7, 3), (8, 3), (9, 3), (10, 6), (11, 6), (12, 5), (13, 6),
                  (14, 6), (15, 6)]]

WATER = [((50, -60), (40, 40)), ((-50, 60), (24, 24))]

# The end panels hold the route at this time scale (Game_Play); the stars of the complete panel
# come this many real seconds apart.
PAUSED_TIME_SCALE = 0.00001
STAR_SECONDS = 0.4


def road_graph():
    """Intersections and the midpoints between them, joined along the roads."""
    xs = list(town.ROAD_X)
    zs = list(town.ROAD_Z)
    nodes = set()
    edges = {}

    def join(a, b):
        edges.setdefault(a, set()).add(b)
        edges.setdefault(b, set()).add(a)

    for z in zs:
        line = sorted({x for x in xs} | {(xs[i] + xs[i + 1]) // 2 for i in range(len(xs) - 1)})
        for a, b in zip(line, line[1:]):
            join((a, z), (b, z))
        nodes.update((x, z) for x in line)
    for x in xs:
        line = sorted({z for z in zs} | {(zs[i] + zs[i + 1]) // 2 for i in range(len(zs) - 1)})
        for a, b in zip(line, line[1:]):
            join((x, a), (x, b))
        nodes.update((x, z) for z in line)
    return sorted(nodes), edges


def walk(rng, edges, start, length):
    """A path of `length` distinct points from `start`, never turning back (depth-first)."""
    def extend(path):
        if len(path) == length:
            return path
        options = sorted(edges[path[-1]] - set(path))
        rng.shuffle(options)
        for nxt in options:
            found = extend(path + [nxt])
            if found:
                return found
        return None
    return extend([start])


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360


def toward(a, b, metres):
    dx, dz = b[0] - a[0], b[1] - a[1]
    d = math.hypot(dx, dz)
    return (a[0] + dx / d * metres, a[1] + dz / d * metres)


def routes():
    """Per level: the starting point (x, z, heading) and the route entries' (x, z) points."""
    nodes, edges = road_graph()
    out = []
    for k, (_, checkpoints, _, _) in enumerate(ROUTES):
        rng = random.Random(1000 + k)
        path = None
        while path is None:
            path = walk(rng, edges, rng.choice(nodes), len(checkpoints) + 2)
        start, first = path[0], path[1]
        entries = [toward(start, first, 15)] + path[1:] + [start]
        out.append(((start[0], start[1], heading(start, first)), entries))
    return out


def beacon(material):
    return decor("Beacon", (0, 3, 0), (3, 6, 3), material, shape="cylinder")


def route_root(k, entries):
    start, checkpoints, end, back = ROUTES[k]
    tags = [start] + checkpoints + [end, back]
    names = ["Start"] + [f"Checkpoint{i + 1}" for i in range(len(checkpoints))] + ["End", "Back"]
    marks = []
    for i, ((x, z), tag, name) in enumerate(zip(entries, tags, names)):
        material = "materials/career_beacon_drop" if name in ("End", "Back") else \
            "materials/career_beacon"
        marks.append(trigger(name, (x, 1.5, z), (8, 3, 8), tag=tag, active=False,
                             components=[comp("MinimapMarker")], children=[beacon(material)]))
    return node(f"Route_{k}", active=False, children=marks)


def car():
    """The limousine with the route controller; its driving camera follows at once."""
    play = comp("Game_Play", TimeText="/HUD/Time", Men="/Waiting/Men", girl="/Waiting/Girl",
                arrow="/Car/Arrow", Target=None,
                starting_Point=[f"/StartingPoints/Start_{k}" for k in range(15)],
                Levels=[f"/RouteLevels/Route_{k}" for k in range(15)],
                Fail="/HUD/Fail", Compelete="/HUD/Compelete", Pause="/Dashboard/Pause")
    for k, (_, checkpoints, _, _) in enumerate(ROUTES):
        entries = ["Start"] + [f"Checkpoint{i + 1}" for i in range(len(checkpoints))] + \
            ["End", "Back"]
        play[f"Level_{k + 1}"] = [f"/RouteLevels/Route_{k}/{e}" for e in entries]
    arrow = node("Arrow", pos=(0, 2.6, 0), children=[
        decor("Shaft", (0, 0, 0), (0.25, 0.15, 1.6), "materials/career_arrow"),
        decor("Tip", (0, 0, 0.95), (0.7, 0.15, 0.5), "materials/career_arrow")])
    cm = comp("Car_Manager", driveCam="/DriveCam", ColisionALERTpng="/HUD/CollisionAlert")
    # Route 14 starts with the car turned as it stands here, west along the southern road.
    return node("Car", prefab="prefabs/limousine", pos=(0, 0.3, 0), rot=(0, 270, 0),
                components=[cm, play], children=[arrow])


def drive_cam():
    return node("DriveCam", tag="DriveCam", pos=(0, 4, -10), components=[
        comp("Camera", depth=1), comp("FollowCamera", target="/Car")])


def waiting():
    """The waiting figures by the central crossing; driving past them sends them home."""
    def fig(name, kind, pos):
        return node(name, pos=pos, children=career.figure_parts(kind))
    return node("Waiting", children=[
        fig("Men", "groom", (9, 0, -20)), fig("Girl", "bride", (9, 0, -22)),
        trigger("Greeting", (2, 1.5, -21), (6, 3, 4), tag="Person"),
        trigger("Greeting2", (-2, 1.5, 21), (6, 3, 4), tag="Person")])


def water():
    pools = []
    for i, ((x, z), (w, d)) in enumerate(WATER):
        pools.append(trigger(f"Pool{i}", (x, 0.5, z), (w, 1, d), tag="water", children=[
            decor("Surface", (0, -0.45, 0), (w, 1, d), "materials/career_water",
                  shape="plane")]))
    return node("Water", children=pools)


def panel_buttons(target):
    return [
        button("Home", "Home", pos=(-170, -120), size=(280, 80),
               on_click=[binding(target, "RoutePanelButtons", "Home")]),
        button("Replay", "Replay", pos=(170, -120), size=(280, 80),
               on_click=[binding(target, "RoutePanelButtons", "Replay")]),
    ]


PAUSE = "/HUD/PausePanel"


def pause_panel():
    """Opened by the dashboard's pause button; its own buttons run the route on or leave it.
    Laid out below the tall banner that the menu leaves up at the top centre."""
    def call(method):
        return [binding(PAUSE, "RoutePanelButtons", method)]
    entries = [("Resume", "Resume", "Resume"), ("Replay", "Replay", "Replay"),
               ("Home", "Home", "Home")]
    return panel("PausePanel", [label("Paused", 52, box=(400, 80), pos=(0, 50)),
                                settings_button("/HUD/SettingsPanel", pos=(250, 50))] +
                 [button(name, caption, pos=(-310 + i * 310, -70), size=(280, 80),
                         on_click=call(method))
                  for i, (name, caption, method) in enumerate(entries)],
                 components=[comp("RoutePanelButtons")])


def hud():
    return canvas("HUD", [
        # Top left: the banners the menu leaves up sit at the top centre.
        ui("Time", anchor="top_left", pos=(24, -24), size=(240, 64),
           components=[image((0.05, 0.06, 0.1, 0.7), "sprites/panel"),
                       text("0 sec", 40, (1, 1, 1, 1))]),
        ui("CollisionAlert", anchor="top", pos=(0, -230), size=(320, 70), active=False,
           components=[image((0.9, 0.1, 0.1, 0.85)),
                       comp("EnableFalseAfterDelay", delay=1.5), notice()],
           children=[label("Watch out!", 32, box=(320, 70))]),
        pause_panel(),
        settings_panel("/HUD", top=75, close_pos=(420, 75)),
        panel("Fail", [label("Route failed", 52, box=(800, 80), pos=(0, 80)),
                       label("", 30, (1, 0.8, 0.5, 1), box=(800, 50), name="Reason",
                             pos=(0, 20))] +
              panel_buttons("/HUD/Fail"),
              components=[comp("RoutePanelButtons"),
                          comp("RouteFailReason", line="/HUD/Fail/Reason")]),
        panel("Compelete", [
            star_row("/HUD/Compelete", round(STAR_SECONDS * PAUSED_TIME_SCALE, 12),
                     pos=(0, 220)),
            label("Route complete!", 52, box=(800, 80), pos=(0, 100)),
            win_notes("/HUD/Compelete", pos=(0, 25)),
        ] + panel_buttons("/HUD/Compelete"), components=[comp("RoutePanelButtons")]),
    ], order=10)


def route_scene():
    plans = routes()
    return [
        town.environment(),
        water(),
        waiting(),
        node("RouteLevels", children=[route_root(k, entries)
                                      for k, (_, entries) in enumerate(plans)]),
        node("StartingPoints", children=[
            node(f"Start_{k}", pos=(x, 0.3, z), rot=(0, h, 0))
            for k, ((x, z, h), _) in enumerate(plans)]),
        car(),
        drive_cam(),
        node("Dashboard", prefab="prefabs/dashboard",
             overrides={**career.lamp_overrides("/Car"), "Pause": {"components": [
                 comp("Button", onClick=[binding(PAUSE, "RoutePanelButtons", "Pause")])]}}),
        hud(),
    ]


def main():
    write_scene("routes", route_scene())


if __name__ == "__main__":
    main()
