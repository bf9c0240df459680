"""The wedding town that the career levels and the route levels are driven in.

A grid of roads (north-south at x = -100, 0, 100; east-west at z = -120, 0, 120, each 14 m wide,
running out to +-150) inside a walled square, with the mission places beside the roads. `STOPS`
gives the point on the road in front of each place, where the level's trigger volumes sit.
"""
from scene_kit import comp, decor, look, mesh, node, prop, solid, solid_model, trigger

ROAD_X = (-100, 0, 100)
ROAD_Z = (-120, 0, 120)
ROAD_WIDTH = 14
EXTENT = 150
WALL = 165

# The point on the road in front of each place of the town: (x, z).
STOPS = {
    "bride_house": (-60, 120),
    "groom_house": (60, 120),
    "beauty_parlour": (-100, -60),
    "banquet_lawn": (100, 60),
    "new_home": (60, -120),
    "bus_station": (-60, -120),
    "fuel_station": (-50, 0),
    "car_wash": (50, 0),
    "florist": (0, 60),
    "parking": (116, -60),
}

MATERIALS = {
    "career_grass": (0.36, 0.55, 0.3, 1),
    "career_lawn": (0.45, 0.72, 0.38, 1),
    "career_wall": (0.55, 0.5, 0.46, 1),
    "career_house_bride": (0.96, 0.78, 0.84, 1),
    "career_marquee": (0.98, 0.97, 0.94, 1),
    "career_roof": (0.45, 0.25, 0.22, 1),
    "career_parking_line": (0.95, 0.95, 0.95, 1),
    "career_trunk": (0.4, 0.28, 0.18, 1),
    "career_hedge": (0.22, 0.42, 0.2, 1),
}
# Materials drawn with a world texture: colour, texture.
TEXTURED_MATERIALS = {
    "career_lot_floor": ((1, 1, 1, 1), "textures/asphalt"),
}


def roads():
    """Lawn, roads, zebra crossings, kerbs and pavements: one model made from this file's road
    grid by tools/make_models.py, standing in for the plain lawn where models are not drawn."""
    size = 2 * WALL + 20
    return node("Roads", components=[
        look("town_ground", (size, 1, size), shape="plane", material="materials/career_grass")])


def ground_and_walls():
    """The lawn is drawn with the roads; the ground here is only what the car stands on. The
    walls round the town are hedges."""
    size = 2 * WALL + 20
    ground = node("Ground", pos=(0, -0.5, 0),
                  components=[comp("BoxCollider", size=[size, 1, size])])
    walls = [
        solid("WallN", (0, 2, WALL), (2 * WALL, 4, 2), "materials/career_hedge"),
        solid("WallS", (0, 2, -WALL), (2 * WALL, 4, 2), "materials/career_hedge"),
        solid("WallE", (WALL, 2, 0), (2, 4, 2 * WALL), "materials/career_hedge"),
        solid("WallW", (-WALL, 2, 0), (2, 4, 2 * WALL), "materials/career_hedge"),
    ]
    return [ground, node("Walls", children=walls)]


def building(name, pos, size, model, facing=0):
    """A solid building; `pos` is the centre of its footprint, `facing` the way its door looks
    (0 north, 90 east, 180 south, 270 west)."""
    x, z = pos
    return solid_model(name, (x, size[1] / 2, z), size, model, facing)


def places():
    p = [
        building("BrideHouse", (-60, 142), (16, 8, 12), "house_a", 180),
        building("GroomHouse", (60, 142), (16, 8, 12), "house_b", 180),
        building("BeautyParlour", (-124, -60), (12, 7, 18), "beauty_parlour", 90),
        node("BanquetLawn", children=[
            decor("Lawn", (128, 0.02, 60), (28, 1, 34), "materials/career_lawn", shape="plane"),
            building("Marquee", (132, 60), (14, 6, 20), "wedding_venue", 270),
            node("Fence", children=[
                prop(f"Run{i}", (116 + 2 * i, 0, 78), "fence", (2, 1, 0.1))
                for i in range(13)]),
        ]),
        building("NewHome", (60, -142), (16, 8, 12), "house_a"),
        node("BusStation", children=[
            building("Terminal", (-60, -144), (24, 6, 10), "apartment"),
            node("Shelter", pos=(-60, 3.2, -129), components=[
                look("bus_stop", (10, 0.3, 3), lift=3.2)]),
            prop("Bench", (-52, 0, -129.5), "bench", (1.8, 0.9, 0.5)),
        ]),
        node("FuelStation", children=[
            # The kiosk is part of the canopy's model; this is what the car bumps into.
            node("Shop", pos=(-50, 2.5, -22), components=[comp("BoxCollider", size=[14, 5, 10])]),
            node("Canopy", pos=(-50, 5, 0), components=[
                look("fuel_station", (14, 0.5, 10), lift=5)]),
        ]),
        node("CarWash", children=[
            building("WashHall", (50, 20), (12, 6, 10), "shop", 180),
            node("Arch", pos=(50, 5, 0), components=[
                look("car_wash", (14, 0.6, 5), lift=5)], rot=(0, 90, 0)),
        ]),
        building("Florist", (20, 60), (10, 6, 14), "florist", 270),
        parking_lot(),
    ]
    return node("Places", children=p)


def parking_lot():
    x, z = STOPS["parking"]
    lines = [decor(f"Line{i}", (x, 0.03, z + dz), (7, 1, 0.2), "materials/career_parking_line",
                   shape="plane") for i, dz in enumerate((-15, -5, 5, 15))]
    parked = [solid_model(f"ParkedCar{i}", (x + 1, 0.8, z + dz), (5.5, 1.6, 2.2), model, 90,
                          children=[obstacle_zone((2.8, 2, 6.1))], color=colour)
              for i, (dz, model, colour) in enumerate(((-10, "car_suv", (0.75, 0.1, 0.12, 1)),
                                                       (10, "car_sedan", (0.2, 0.35, 0.7, 1))))]
    floor = decor("LotFloor", (x + 4, 0.015, z), (22, 1, 34), "materials/career_lot_floor",
                  shape="plane")
    return node("ParkingLot", children=[floor] + lines + parked + [gate()])


# The lot's gate stands at its west edge, facing the x = 100 road: the car comes in heading east.
GATE_X = 108.5
GATE_HEADING = 90
GATE_WIDTH = 7.0
# Where a car heading into the lot stands in the gate's sensor, clear of the shut doors.
GATE_APPROACH = (GATE_X - 4, STOPS["parking"][1])


def gate():
    """Two doors that swing into the lot when the car reaches the sensor in front of them. The
    doors carry no obstacle tag: a shut gate stops the car but is not a touch."""
    half = GATE_WIDTH / 2

    def door(name, side):
        size = (half, 1.6, 0.2)
        centre = (side * half / 2, 0.8, 0)
        leaf = node("Panel", components=[
            mesh("box", "materials/career_marquee", size, offset=centre),
            comp("BoxCollider", center=list(centre), size=list(size))])
        return node(name, pos=(-side * half, 0, 0), components=[
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("Tween", turnBy=[0, -100 * side, 0], duration=1.2)], children=[leaf])

    posts = [decor(name, (dx, 1.1, 0), (0.5, 2.2, 0.5), "materials/career_wall")
             for name, dx in (("PostLeft", -half - 0.3), ("PostRight", half + 0.3))]
    sensor = node("Sensor", components=[
        comp("BoxCollider", isTrigger=True, center=[0, 1.5, -4], size=[GATE_WIDTH + 2, 3, 6]),
        comp("ButtonClick1", Door1="../Door1", Door2="../Door2", Gate=True)])
    return node("Gate", pos=(GATE_X, 0, STOPS["parking"][1]), rot=(0, GATE_HEADING, 0),
                children=posts + [door("Door1", 1), door("Door2", -1), sensor])


def obstacle_zone(size):
    """The trigger around a solid obstacle that tells the car it was touched."""
    return trigger("Zone", (0, 0, 0), size, tag="Obstacle")


def cones():
    spots = [(-93, -30), (7, 30), (93, -90), (-30, 127), (30, -113), (-107, 90)]
    return node("Cones", children=[
        node(f"Cone{i}", pos=(x, 0.5, z), components=[
            look("cone", (0.6, 1, 0.6), shape="cylinder", lift=0.5),
            comp("BoxCollider", size=[0.6, 1, 0.6])], children=[obstacle_zone((1.4, 1.4, 1.4))])
        for i, (x, z) in enumerate(spots)])


def trees():
    out = []
    for i, (x, z) in enumerate([(-30, 30), (-70, 90), (30, 90), (70, -30), (-30, -90),
                                (30, -30), (-130, 20), (130, -20), (-20, -140), (20, 140)]):
        kind = "tree_pine" if i % 3 == 2 else "tree_round"
        out.append(node(f"Tree{i}", pos=(x, 0, z), children=[
            node("Trunk", pos=(0, 1.5, 0), components=[
                look(kind, (0.8, 3, 0.8), shape="cylinder", lift=1.5),
                comp("BoxCollider", size=[0.8, 3, 0.8])])]))
    return node("Trees", children=out)


# ---- streets and neighbours: looks, and buildings well back from the roads -------------------

LAMP_SPACING = 30
LAMP_SETBACK = ROAD_WIDTH / 2 + 2


def clear_of_places(x, z, room=12):
    return all(abs(x - sx) > room or abs(z - sz) > room for sx, sz in STOPS.values())


def roadside(along_z, road, crossings):
    """Spots on alternate sides of one road, off its crossings and the stops:
    (x, z, facing) with the facing towards the road."""
    for k, t in enumerate(range(-EXTENT + 10, EXTENT, LAMP_SPACING)):
        if any(abs(t - c) < ROAD_WIDTH for c in crossings):
            continue
        side = 1 if k % 2 else -1
        if along_z:
            x, z, facing = road + side * LAMP_SETBACK, t, 270 if side > 0 else 90
        else:
            x, z, facing = t, road + side * LAMP_SETBACK, 180 if side > 0 else 0
        if clear_of_places(x, z):
            yield x, z, facing


def streets():
    """Street lamps whose arms reach over the road, and a bench beside every third one."""
    spots = [s for x in ROAD_X for s in roadside(True, x, ROAD_Z)] + \
        [s for z in ROAD_Z for s in roadside(False, z, ROAD_X)]
    lamps = [prop(f"Lamp{i}", (x, 0, z), "street_lamp", (0.3, 6, 0.3), rot=(0, f, 0))
             for i, (x, z, f) in enumerate(spots)]
    benches = []
    for i, (x, z, f) in enumerate(spots[1::3]):
        along = (0, 3) if f in (90, 270) else (3, 0)
        benches.append(prop(f"Bench{i}", (x + along[0], 0.04, z + along[1]), "bench",
                            (1.8, 0.9, 0.5), rot=(0, f, 0)))
    return node("Streets", children=lamps + benches)


def neighbours():
    """Houses, shops and flats along the roads between the places, facing the road."""
    spots = [("HouseA", "house_a", (-130, 100), 0), ("Flats", "apartment", (-40, 100), 0),
             ("Corner", "shop", (75, 100), 0), ("HouseB", "house_b", (-130, -142), 0),
             ("FlatsSouth", "apartment", (130, -142), 0), ("Bakery", "shop", (-32, -143), 0),
             ("HouseC", "house_a", (25, -100), 180), ("HouseD", "house_b", (-135, -25), 90),
             ("NorthShop", "shop", (-25, 142), 180), ("NorthFlats", "apartment", (35, 144), 180),
             ("HouseE", "house_a", (130, 142), 180), ("HouseF", "house_b", (-130, 142), 180)]
    return node("Neighbours", children=[
        building(name, pos, (10, 9, 10), model, facing) for name, model, pos, facing in spots])
# ---- moving props: none has a collider, so none needs a body of its own -----------------------

def windmill():
    """On the grass south-west of the centre; the blades face north, turning about their axis."""
    blades = node("Blades", pos=(0, 10, 1.9), components=[
        mesh("box", "materials/career_marquee", (0.9, 11, 0.15)),
        mesh("box", "materials/career_marquee", (11, 0.9, 0.15)),
        mesh("box", "materials/career_roof", (1.4, 1.4, 0.5)),
        comp("rotation")])
    return node("Windmill", pos=(-62, 0, -72), children=[
        solid("Tower", (0, 5, 0), (3, 10, 3), "materials/career_wall", shape="cylinder"),
        decor("Cap", (0, 10.5, 0), (3.6, 1.6, 3.6), "materials/career_roof"),
        blades])


def wedding_sign():
    """A board on a pole at the corner of the central crossing, spinning a degree a frame."""
    board = node("Sign", pos=(0, 5.2, 0), components=[
        mesh("box", "materials/career_house_bride", (4, 1.6, 0.2)),
        mesh("box", "materials/career_flowers_white", (3.4, 0.3, 0.24), offset=(0, 0.3, 0)),
        mesh("box", "materials/career_flowers_white", (3.4, 0.3, 0.24), offset=(0, -0.3, 0)),
        comp("csRotate", YRotateSpeed=1.0)])
    return node("WeddingSign", pos=(-14, 0, 14), children=[
        solid("Pole", (0, 2.2, 0), (0.3, 4.4, 0.3), "materials/career_wall", shape="cylinder"),
        board])


def balloon():
    """Bobs over the front of the banquet lawn, clear of the marquee."""
    ropes = [decor(f"Rope{i}", (dx * 0.55, -2.4, dz * 0.55), (0.05, 1.6, 0.05),
                   "materials/career_trunk")
             for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return node("Balloon", pos=(119, 9, 47), components=[
        mesh("sphere", "materials/career_flowers", (4, 4.6, 4)),
        comp("AnimatedObject", isMoving=True, isPingPong=True, moveDistance=[0, 1.5, 0],
             speed=0.6)],
        children=ropes + [decor("Basket", (0, -3.6, 0), (1.3, 1, 1.3),
                                "materials/career_trunk")])


def props():
    return node("Props", children=[windmill(), wedding_sign(), balloon()])


def environment(name="GameEnvironment", active=None):
    return node(name, active=active,
                children=ground_and_walls() + [roads(), places(), cones(), trees(), props(),
                                               streets(), neighbours()])
