"""The wedding town that the career levels and the route levels are driven in.

A grid of roads (north-south at x = -100, 0, 100; east-west at z = -120, 0, 120, each 14 m wide,
running out to +-150) inside a walled square, with the mission places beside the roads. `STOPS`
gives the point on the road in front of each place, where the level's trigger volumes sit.
"""
from scene_kit import comp, decor, mesh, node, solid, trigger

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
    "career_asphalt": (0.18, 0.18, 0.2, 1),
    "career_grass": (0.36, 0.55, 0.3, 1),
    "career_lawn": (0.45, 0.72, 0.38, 1),
    "career_wall": (0.55, 0.5, 0.46, 1),
    "career_house_bride": (0.96, 0.78, 0.84, 1),
    "career_house_groom": (0.62, 0.74, 0.92, 1),
    "career_parlour": (0.88, 0.56, 0.8, 1),
    "career_marquee": (0.98, 0.97, 0.94, 1),
    "career_new_home": (0.95, 0.88, 0.62, 1),
    "career_bus_station": (0.5, 0.6, 0.65, 1),
    "career_fuel_station": (0.9, 0.3, 0.25, 1),
    "career_car_wash": (0.35, 0.7, 0.9, 1),
    "career_florist": (0.98, 0.6, 0.7, 1),
    "career_roof": (0.45, 0.25, 0.22, 1),
    "career_parking_line": (0.95, 0.95, 0.95, 1),
    "career_parked_car": (0.4, 0.42, 0.5, 1),
    "career_cone": (1.0, 0.5, 0.1, 1),
    "career_tree": (0.2, 0.45, 0.22, 1),
    "career_trunk": (0.4, 0.28, 0.18, 1),
}


def roads():
    length = 2 * EXTENT + ROAD_WIDTH
    parts = []
    for x in ROAD_X:
        parts.append(decor(f"RoadNS{x}", (x, 0.01, 0), (ROAD_WIDTH, 1, length),
                           "materials/career_asphalt", shape="plane"))
    for z in ROAD_Z:
        parts.append(decor(f"RoadEW{z}", (0, 0.012, z), (length, 1, ROAD_WIDTH),
                           "materials/career_asphalt", shape="plane"))
    return node("Roads", children=parts)


def ground_and_walls():
    size = 2 * WALL + 20
    ground = node("Ground", pos=(0, -0.5, 0), components=[
        mesh("box", "materials/career_grass", (size, 1, size)),
        comp("BoxCollider", size=[size, 1, size])])
    walls = [
        solid("WallN", (0, 2, WALL), (2 * WALL, 4, 2), "materials/career_wall"),
        solid("WallS", (0, 2, -WALL), (2 * WALL, 4, 2), "materials/career_wall"),
        solid("WallE", (WALL, 2, 0), (2, 4, 2 * WALL), "materials/career_wall"),
        solid("WallW", (-WALL, 2, 0), (2, 4, 2 * WALL), "materials/career_wall"),
    ]
    return [ground, node("Walls", children=walls)]


def building(name, pos, size, material):
    """A solid block with a roof slab; `pos` is the centre of its footprint."""
    x, z = pos
    w, h, d = size
    roof = decor("Roof", (0, h / 2 + 0.3, 0), (w + 1, 0.6, d + 1), "materials/career_roof")
    return solid(name, (x, h / 2, z), size, material, children=[roof])


def places():
    p = [
        building("BrideHouse", (-60, 142), (16, 8, 12), "materials/career_house_bride"),
        building("GroomHouse", (60, 142), (16, 8, 12), "materials/career_house_groom"),
        building("BeautyParlour", (-124, -60), (12, 7, 18), "materials/career_parlour"),
        node("BanquetLawn", children=[
            decor("Lawn", (128, 0.02, 60), (28, 1, 34), "materials/career_lawn", shape="plane"),
            solid("Marquee", (132, 3, 60), (14, 6, 20), "materials/career_marquee"),
        ]),
        building("NewHome", (60, -142), (16, 8, 12), "materials/career_new_home"),
        node("BusStation", children=[
            building("Terminal", (-60, -144), (24, 6, 10), "materials/career_bus_station"),
            decor("Shelter", (-60, 3.2, -129), (10, 0.3, 3), "materials/career_bus_station"),
        ]),
        node("FuelStation", children=[
            building("Shop", (-50, -22), (14, 5, 10), "materials/career_fuel_station"),
            decor("Canopy", (-50, 5, 0), (14, 0.5, 10), "materials/career_fuel_station"),
        ]),
        node("CarWash", children=[
            building("WashHall", (50, 20), (12, 6, 10), "materials/career_car_wash"),
            decor("Arch", (50, 5, 0), (14, 0.6, 5), "materials/career_car_wash"),
        ]),
        building("Florist", (20, 60), (10, 6, 14), "materials/career_florist"),
        parking_lot(),
    ]
    return node("Places", children=p)


def parking_lot():
    x, z = STOPS["parking"]
    lines = [decor(f"Line{i}", (x, 0.03, z + dz), (7, 1, 0.2), "materials/career_parking_line",
                   shape="plane") for i, dz in enumerate((-15, -5, 5, 15))]
    parked = [solid(f"ParkedCar{i}", (x + 1, 0.8, z + dz), (5.5, 1.6, 2.2),
                    "materials/career_parked_car", children=[obstacle_zone((6.1, 2, 2.8))])
              for i, dz in enumerate((-10, 10))]
    floor = decor("LotFloor", (x + 4, 0.015, z), (22, 1, 34), "materials/career_asphalt",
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
            mesh("cylinder", "materials/career_cone", (0.6, 1, 0.6)),
            comp("BoxCollider", size=[0.6, 1, 0.6])], children=[obstacle_zone((1.4, 1.4, 1.4))])
        for i, (x, z) in enumerate(spots)])


def trees():
    out = []
    for i, (x, z) in enumerate([(-30, 30), (-70, 90), (30, 90), (70, -30), (-30, -90),
                                (30, -30), (-130, 20), (130, -20), (-20, -140), (20, 140)]):
        out.append(node(f"Tree{i}", pos=(x, 0, z), children=[
            solid("Trunk", (0, 1.5, 0), (0.8, 3, 0.8), "materials/career_trunk",
                  shape="cylinder"),
            decor("Crown", (0, 4.5, 0), (4, 4, 4), "materials/career_tree", shape="sphere")]))
    return node("Trees", children=out)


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
                children=ground_and_walls() + [roads(), places(), cones(), trees(), props()])
