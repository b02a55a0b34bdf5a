#!/usr/bin/env python3
"""Writes assets/scenes/Scene.level.json, the greybox house and grounds, from the plan below.

The plan is the source of truth: edit it here and run `python3 tools/make_level.py`; the JSON is
committed so the game needs no Python. assets/level/README.md explains the layout and lists the
paths of the named places other parts of the scene refer to.

Units: the player's mover is about 4 units tall and walks 6 units per second; one storey is 6
units (slab top to slab top); doors are 3 wide and 4.8 high; stairs rise 6 over a run of 10.
Axes: +x east, +y up, +z north.
"""
from __future__ import annotations

import argparse
import math
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from level.furniture import DOORS as DOOR_PREFABS, DRAWER_PREFAB, TRAIN_SOUNDS, Prefabs, clips  # noqa: E402
from level.geometry import Builder, Features, Style, vec  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "Scene.level.json"
PREFABS = ROOT / "assets" / "prefabs"
ANIMATIONS = ROOT / "assets" / "animations"

# Which engine component families exist in main; the generator emits only those.
FEATURES = Features(physics=True, render=True, navigation=True, animation=True)

STOREY = 6.0
CEILING = STOREY - 0.4          # wall height from a slab top to the slab above
DOOR_W, DOOR_H = 3.0, 4.8
ARCH_H = CEILING                # an opening without a door goes up to the ceiling

CELLAR_Y, FLOOR1_Y, FLOOR2_Y, FLOOR3_Y, FLOOR4_Y, ROOF_Y = -6.0, 0.0, 6.0, 12.0, 18.0, 24.0
STATION_Y = -12.0
MOAT_Y = -1.5
WATER_LAYER = 4

HOUSE = (-24.0, -18.0, 24.0, 18.0)          # x0, z0, x1, z1
ISLAND = (-60.0, -50.0, 60.0, 60.0)
MOAT_OUTER = (-72.0, -62.0, 72.0, 72.0)
GROUNDS = (-80.0, -70.0, 80.0, 80.0)        # the outer bank ends at the boundary wall
STAIR_WELL = (16.0, 0.0, 24.0, 18.0)        # the main stair column, floors 1 to 4
LANE_A = (16.2, 19.8)                       # flights 1 and 3 (going north)
LANE_B = (20.2, 23.8)                       # flight 2 (going south)
FLIGHT_Z = (4.0, 14.0)
CELLAR_LANE = (-23.8, -20.2)                # cellar flight, going down southwards
CELLAR_FLIGHT_Z = (16.0, 6.0)
DUMBWAITER = (20.0, -17.0, 23.0, -14.0)     # shaft from the kitchen up to the dining room

# Colours by use; rooms get their own so a top-down picture tells them apart.
WALL = (0.82, 0.80, 0.74)
OUTER_WALL = (0.62, 0.55, 0.50)
STEP = (0.55, 0.42, 0.30)
GRASS = (0.36, 0.48, 0.28)
GRAVEL = (0.60, 0.58, 0.52)
WATER = (0.18, 0.30, 0.34)
MUD = (0.30, 0.27, 0.20)
CONCRETE = (0.55, 0.56, 0.58)
WOOD = (0.48, 0.34, 0.22)


def tint(colour, amount=0.55):
    """Brightens a room colour into a tint for a texture (textures darken what they multiply)."""
    return tuple(1 - amount + amount * c for c in colour)


def walls(style_colour=WALL, texture="wallpaper") -> Style:
    return Style(colour=tint(style_colour, 0.7), tag="walls", texture=texture)


# Room floors stay plain colours (a room is told by its colour); outdoors and bare surfaces get
# the textures they are made of.
GROUND_TEXTURES = {"balkong": ("wood_floor", 0.35), "concrete": ("concrete", 0.25), "tak": ("concrete", 0.25),
                   "grus": ("dirt", 0.25), "vallgrav": ("dirt", 0.25), "mathiss": ("metal", 1.0)}


def floor_style(colour, tag="floor", texture=None) -> Style:
    tex, tiling = GROUND_TEXTURES.get(tag, (None, 0.5))
    if texture:
        tex = texture
    return Style(colour=tint(colour, 0.8) if tex else colour, tag=tag, texture=tex, tiling=tiling)


# ---- rooms per floor: name, rect (x0, z0, x1, z1), colour, ground tag ------------------------

ROOMS = {
    "Cellar": [
        ("StartRoom", (-24, -18, -12, -6), (0.55, 0.45, 0.40), "floor"),
        ("CellarHall", (-24, -6, 8, 4), (0.50, 0.50, 0.46), "floor"),
        ("GeneratorRoom", (-12, -18, 8, -6), (0.45, 0.50, 0.40), "concrete"),
        ("Workshop", (8, -18, 24, -6), (0.52, 0.44, 0.34), "floor"),
        ("Storage", (8, -6, 24, 18), (0.46, 0.46, 0.52), "floor"),
        ("CellarStairFoot", (-24, 4, -14, 18), (0.50, 0.50, 0.46), "floor"),
        ("PrisonCell", (-14, 4, -2, 18), (0.40, 0.40, 0.44), "concrete"),
        ("CoffinRoom", (-2, 4, 8, 18), (0.38, 0.34, 0.40), "floor"),
    ],
    "Floor1": [
        ("Hall", (-8, -18, 8, 0), (0.72, 0.62, 0.48), "floor"),
        ("LivingRoom", (-24, -18, -8, 0), (0.56, 0.66, 0.50), "golv"),
        ("Kitchen", (8, -18, 24, 0), (0.80, 0.78, 0.62), "floor"),
        ("Corridor1", (-24, 0, 16, 4), (0.66, 0.60, 0.56), "floor"),
        ("CellarStairs", (-24, 4, -14, 18), (0.60, 0.56, 0.52), "floor"),
        ("Toilet", (-14, 4, -6, 18), (0.62, 0.74, 0.78), "floor"),
        ("Dining", (-6, 4, 6, 18), (0.70, 0.52, 0.42), "golv"),
        ("BackHall", (6, 4, 16, 18), (0.64, 0.62, 0.50), "floor"),
        ("Stairwell1", STAIR_WELL, (0.58, 0.58, 0.62), "floor"),
    ],
    "Floor2": [
        ("Corridor2", (-24, 14, 16, 18), (0.66, 0.60, 0.56), "floor"),
        ("LivingRoom2", (-24, 0, -4, 14), (0.70, 0.46, 0.40), "golv"),
        ("Library", (-4, 0, 16, 14), (0.46, 0.40, 0.60), "golv"),
        ("Bedroom1", (-24, -18, -4, 0), (0.50, 0.60, 0.72), "golv"),
        ("Dining2", (-4, -18, 24, 0), (0.72, 0.66, 0.46), "floor"),
        ("Stairwell2", STAIR_WELL, (0.58, 0.58, 0.62), "floor"),
    ],
    "Floor3": [
        ("Corridor3", (-24, 0, 16, 4), (0.66, 0.60, 0.56), "floor"),
        ("Nursery", (-24, 4, -8, 18), (0.80, 0.62, 0.70), "golv"),
        ("Bedroom2", (-8, 4, 4, 18), (0.52, 0.70, 0.60), "golv"),
        ("Bedroom3", (4, 4, 16, 18), (0.70, 0.70, 0.50), "golv"),
        ("MasterBedroom", (-24, -18, -4, 0), (0.58, 0.48, 0.70), "golv"),
        ("Bathroom", (-4, -18, 6, 0), (0.62, 0.76, 0.80), "floor"),
        ("Study", (6, -18, 24, 0), (0.60, 0.52, 0.44), "golv"),
        ("Stairwell3", STAIR_WELL, (0.58, 0.58, 0.62), "floor"),
    ],
    "Floor4": [
        ("Attic", (-24, -18, 16, 18), (0.56, 0.46, 0.36), "golvVind"),
        ("AtticStore", (16, -18, 24, 0), (0.50, 0.42, 0.34), "golvVind"),
        ("Stairwell4", STAIR_WELL, (0.58, 0.58, 0.62), "floor"),
    ],
}

# Rugs (tag "matta") lying on some floors: room -> (x0, z0, x1, z1).
RUGS = {
    "LivingRoom": (-20, -14, -12, -6),
    "LivingRoom2": (-18, 2, -10, 10),
    "Hall": (-3, -16, 3, -4),
    "MasterBedroom": (-16, -12, -8, -4),
}

FLOOR_Y = {"Cellar": CELLAR_Y, "Floor1": FLOOR1_Y, "Floor2": FLOOR2_Y, "Floor3": FLOOR3_Y,
           "Floor4": FLOOR4_Y}

# Holes in each floor's slab: where a flight comes up through it, and the dumbwaiter shaft.
HOLES = {
    "Cellar": [],
    "Floor1": [(CELLAR_LANE[0] - 0.2, CELLAR_FLIGHT_Z[1], CELLAR_LANE[1], CELLAR_FLIGHT_Z[0])],
    "Floor2": [(LANE_A[0], FLIGHT_Z[0], LANE_A[1] + 0.2, FLIGHT_Z[1]), DUMBWAITER],
    "Floor3": [(LANE_B[0] - 0.2, FLIGHT_Z[0], LANE_B[1], FLIGHT_Z[1])],
    "Floor4": [(LANE_A[0], FLIGHT_Z[0], LANE_A[1] + 0.2, FLIGHT_Z[1])],
}
ROOF_HATCH = (-1.5, -1.5, 1.5, 0.3)


def door_gap(offset):
    return (offset, DOOR_W, DOOR_H)


def arch(offset, width=4.0):
    return (offset, width, ARCH_H)


# Interior and outer walls per floor: (name, a, b, openings along a->b). Doors are placed in the
# gaps by DOORS below; arches stay open.
WALLS = {
    "Cellar": [
        ("WallS", (-24, -18), (24, -18), []),
        ("WallN", (-24, 18), (24, 18), []),
        ("WallW", (-24, -18), (-24, 18), []),
        ("WallE", (24, -18), (24, 18), [door_gap(28)]),           # passage to the station
        ("StartRoomN", (-24, -6), (-12, -6), [door_gap(6)]),      # CellarDoor
        ("StartRoomE", (-12, -18), (-12, -6), []),
        ("GeneratorN", (-12, -6), (8, -6), [door_gap(10)]),
        ("WorkshopW", (8, -18), (8, -6), [door_gap(6)]),
        ("WorkshopN", (8, -6), (24, -6), [door_gap(8)]),
        ("StorageW", (8, -6), (8, 18), [arch(5), door_gap(17), (21, 2.4, 3.2)]),
        ("NorthRoomsS", (-24, 4), (8, 4), [door_gap(2), door_gap(16), door_gap(27)]),
        ("StairFootE", (-14, 4), (-14, 18), []),
        ("PrisonE", (-2, 4), (-2, 18), []),
    ],
    "Floor1": [
        ("WallS", (-24, -18), (24, -18), [door_gap(24)]),         # front door
        ("WallN", (-24, 18), (24, 18), [door_gap(35)]),           # back door to the backyard
        ("WallW", (-24, -18), (-24, 18), []),
        ("WallE", (24, -18), (24, 18), []),
        ("SouthRoomsN", (-24, 0), (24, 0), [door_gap(8), arch(24, 6), arch(36, 4)]),
        ("LivingE", (-8, -18), (-8, 0), [door_gap(9)]),
        ("KitchenW", (8, -18), (8, 0), [door_gap(9)]),
        ("NorthRoomsS", (-24, 4), (16, 4), [arch(7), door_gap(14), arch(24), door_gap(35)]),
        ("CellarStairsE", (-14, 4), (-14, 18), []),
        ("ToiletE", (-6, 4), (-6, 18), []),
        ("DiningE", (6, 4), (6, 18), [door_gap(7)]),
        ("StairwellW", (16, 0), (16, 18), [arch(2, 3.6)]),
    ],
    "Floor2": [
        ("WallS", (-24, -18), (24, -18), []),
        ("WallN", (-24, 18), (24, 18), []),
        ("WallW", (-24, -18), (-24, 18), []),
        ("WallE", (24, -18), (24, 18), []),
        ("CorridorS", (-24, 14), (16, 14), [door_gap(10), door_gap(30)]),
        ("MiddleZ0", (-24, 0), (24, 0), [door_gap(10), door_gap(30)]),
        ("BedroomE", (-4, -18), (-4, 0), [door_gap(9)]),
        ("LivingE", (-4, 0), (-4, 14), [door_gap(7)]),
        ("StairwellW", (16, 0), (16, 18), [arch(16, 3.6)]),
    ],
    "Floor3": [
        ("WallS", (-24, -18), (24, -18), [door_gap(38)]),         # balcony door
        ("WallN", (-24, 18), (24, 18), []),
        ("WallW", (-24, -18), (-24, 18), []),
        ("WallE", (24, -18), (24, 18), []),
        ("SouthRoomsN", (-24, 0), (24, 0), [door_gap(10), door_gap(25), door_gap(35)]),
        ("NorthRoomsS", (-24, 4), (16, 4), [door_gap(8), door_gap(22), door_gap(34)]),
        ("NurseryE", (-8, 4), (-8, 18), []),
        ("Bedroom2E", (4, 4), (4, 18), []),
        ("MasterE", (-4, -18), (-4, 0), [door_gap(9)]),
        ("BathroomE", (6, -18), (6, 0), []),
        ("StairwellW", (16, 0), (16, 18), [arch(2, 3.6)]),
    ],
    "Floor4": [
        ("WallS", (-24, -18), (24, -18), []),
        ("WallN", (-24, 18), (24, 18), []),
        ("WallW", (-24, -18), (-24, 18), []),
        ("WallE", (24, -18), (24, 18), []),
        ("StairwellW", (16, 0), (16, 18), [door_gap(16)]),
        ("StoreN", (16, 0), (24, 0), [door_gap(4)]),
    ],
}

# Doors (the leaf child "Door" swings; its prefab carries its member of the door family). The
# doorway centre is at `at`; the leaf swings into +z (walls along x) or +x (walls along z), except
# for the doors in SWING_BACK, turned round so they open into the room behind them.
DOORS = [
    # name, floor, at (x, z), wall along, leaf name, tag, prefab
    ("cellardoor1", "Cellar", (-18, -6), "x", "CellarDoor", "innerdoorlocked", "HouseDoor"),
    ("cellardoor2", "Cellar", (-22, 4), "x", "Door", "innerdoorlocked", "HouseDoor"),
    ("door1", "Floor1", (0, -18), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door2", "Floor1", (-8, -9), "z", "Door", "innerdoorclosed", "HouseDoor"),
    ("door3", "Floor1", (8, -9), "z", "Door", "innerdoorclosed", "HouseDoor"),
    ("door4", "Floor1", (-10, 4), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door5", "Floor1", (11, 4), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door6", "Floor2", (-14, 14), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door7", "Floor2", (6, 14), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door8", "Floor2", (-14, 0), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door9", "Floor3", (-16, 4), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door10", "Floor3", (-2, 4), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door11", "Floor3", (-14, 0), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("door12", "Floor3", (11, 0), "x", "Door", "innerdoorclosed", "HouseDoor"),
    ("BalconyDoor", "Floor3", (14, -18), "x", "Door", "innerdoorclosed", "HouseDoor"),
    # The way up to the attic (and the roof) is a house door; the attic's store is the attic door
    # the shooting targets unlock.
    ("AtticDoor", "Floor4", (16, 16), "z", "Door", "innerdoorclosed", "HouseDoor"),
    ("AtticStoreDoor", "Floor4", (20, 0), "x", "Door", "innerdoorLocked", "AtticStoreDoor"),
    ("BackyardDoor", "Floor1", (11, 18), "x", "Door", "innerdoorClosed", "BackyardDoor"),
    ("BackDoor", "Floor1", (6, 11), "z", "Door", "innerdoorLocked", "BackDoor"),
    ("OldDoor", "Floor3", (10, 4), "x", "Door", "doorClosed", "OldDoor"),
    ("LeftOldDoor", "Floor3", (1, 0), "x", "Door", "doorLeftClosed", "LeftOldDoor"),
    ("SecurityDoor", "Cellar", (24, 10), "z", "Door", "innerdoorclosed", "SecurityDoor"),
    ("GalleryDoor", "Cellar", (16, -6), "x", "Door", "gallerdoorclosed", "GalleryDoor"),
    ("SoprumDoor", "Cellar", (8, 11), "z", "Door", "soprumclosed", "RefuseRoomDoor"),
]

# Doors on the south side of a 4-wide corridor: swung into it, an open 3-wide leaf (kept clear of
# by an enemy's radius, as the nav mesh carves it) would shut the corridor to the enemies.
SWING_BACK = {"door6", "door11", "door12"}


FAMILY_MEMBER = {prefab: entry[0] for prefab, entry in DOOR_PREFABS.items()}

# The visible locks the lock-picking ray looks for: door -> (lock name, shown at the start).
DOOR_LOCKS = {"cellardoor1": ("lockpickCollider1", True), "cellardoor2": ("lockpickCollider3", True),
              "SecurityDoor": ("lockpickCollider2", False)}
# The security door's two sockets for lock parts.
DOOR_SOCKETS = {"SecurityDoor": ("doorlockCollider1", "doorlockCollider2")}

# Drawers reset each day: (dresser name, floor, front centre (x, z), heading, [(drawer, kind)]).
# Kinds: "liten" small (loda1-3), "hall" (loda4-5), "loda" (loda6-11), "old" (loda12-15).
DRESSERS = [
    ("HallDresser", "Floor1", (-6.2, -14.0), 90, [("loda4", "hall"), ("loda5", "hall")]),
    ("BedsideTable1", "Floor2", (-16.5, -16.2), 0, [("loda1", "liten")]),
    ("BedsideTable2", "Floor3", (-0.5, 16.2), 180, [("loda2", "liten")]),
    ("BedsideTable3", "Floor3", (14.2, 9.0), 270, [("loda3", "liten")]),
    ("KitchenCounter", "Floor1", (14.0, -16.2), 0, [("loda6", "loda"), ("loda7", "loda"), ("loda8", "loda")]),
    ("MasterDresser", "Floor3", (-10.0, -16.2), 0, [("loda9", "loda"), ("loda10", "loda"), ("loda11", "loda")]),
    ("AtticDresser", "Floor4", (-22.2, 10.0), 90, [("loda12", "old"), ("loda13", "old")]),
    ("StorageDresser", "Cellar", (20.0, 16.2), 180, [("loda14", "old"), ("loda15", "old")]),
]

# Cupboard doors: (name, prefab, floor, front bottom centre (x, z), height of its bottom, heading).
CUPBOARDS = [
    ("closetDoor1", "HatchL", "Floor1", (9.5, -16.8), 3.0, 0),
    ("closetDoor2", "HatchL", "Floor1", (11.0, -16.8), 3.0, 0),
    ("closetDoor3", "HatchL", "Floor1", (17.0, -16.8), 3.0, 0),
    ("closetDoor4", "HatchL", "Floor1", (18.5, -16.8), 3.0, 0),
    ("closetDoor11", "HatchR", "Floor1", (12.5, -16.8), 3.0, 0),
    ("closetDoor5", "HatchL", "Floor3", (0.0, -16.8), 2.6, 0),
    ("closetDoor6", "HatchL", "Floor3", (1.6, -16.8), 2.6, 0),
    ("closetDoor7", "HatchL", "Floor2", (0.0, 12.8), 1.0, 180),
    ("closetDoor8", "HatchL", "Floor2", (1.6, 12.8), 1.0, 180),
    ("closetDoor10", "HatchL", "Floor4", (10.0, -16.8), 1.0, 0),
]
# Wardrobes (the cabinet door clips): (name, floor, front centre (x, z), heading).
WARDROBES = [
    ("garderob1", "Floor3", (-20.8, -4.0), 90),
    ("garderob2", "Floor2", (-20.8, -3.5), 90),
    ("closetDoor9", "Floor2", (12.0, -14.8), 270),
]

# Cabinets with doors of the family: (name, floor, front centre (x, z), heading, [(door, prefab, bottom)]).
CABINETS = [
    ("KitchenCupboard", "Floor1", (23.4, -6.0), 270,
     [("kitchenDoorNere", "KitchenDoorLower", 0.6), ("kitchenDoor", "KitchenDoorUpper", 2.6)]),
    ("HallCabinet", "Floor1", (-7.4, -4.0), 90, [("vitrindoorR", "GlassCabinetDoor", 1.2)]),
    ("LibraryCloset", "Floor2", (12.0, 13.4), 180,
     [("closetDoorV", "ClosetDoorLeft", 1.0), ("closetDoorH", "ClosetDoorRight", 1.0)]),
]
# Lockers and the fridge: (name, prefab, floor, front centre (x, z), heading).
LOCKER_PLACES = [
    ("Fridge", "Fridge", "Floor1", (9.0, -0.7), 180),
    ("StorageLocker1", "Locker", "Cellar", (23.2, 4.0), 270),
    ("StorageLocker2", "PlainLocker", "Cellar", (23.2, 5.6), 270),
]
WINDOW = ("BedroomWindow", "Floor2", (-14.0, -17.75), 4.4)  # top edge height over the floor
TORTURE_DEVICE = (-8.0, 14.0)

# ---- named places ----------------------------------------------------------------------------
# (name, floor or absolute y, (x, z), heading in degrees about y). Positions are on the floor;
# "y" may be a number for places off the floors (station, grounds).

def on(floor, x, z, heading=0.0, up=0.0):
    y = FLOOR_Y[floor] if isinstance(floor, str) else floor
    return (x, y + up, z), (0.0, heading, 0.0)


PLACES = {
    # The day starts in bed in the cellar's locked start room.
    "PlayerSpawnPosition_1": on("Cellar", -20, -15, 90, up=2.5),
    "PlayerStartPos": on("Cellar", -18, -12, 0, up=1.2),
    "playerResetPos": on("Cellar", -18, -11, 0, up=1.2),
    # Enemy day-start places (lower-case k/g) and their returns by the player's floor (upper case).
    "krollaStartPos1": on("Floor2", 8, 6, 180),
    "krollaStartPos2": on("Floor1", -16, -10, 90),
    "krollaStartPos3": on("Floor3", -14, 10, 0),
    "granpaStartPos1": on("Floor1", 14, -10, 270),
    "granpaStartPos2": on("Floor2", -14, 6, 90),
    "granpaStartPos3": on("Floor3", 14, -10, 0),
    "granpaStartPos4": on("Floor4", -10, 0, 90),
    "KrollaStartPos1": on("Floor3", -16, 12, 180),
    "KrollaStartPos2": on("Floor2", 6, 8, 90),
    "KrollaStartPos3": on("Floor1", 16, -8, 270),
    "KrollaStartPos4": on("Floor1", 0, 12, 0),
    "GrandpaStartPos1": on("Floor3", 12, -8, 90),
    "GrandpaStartPos2": on("Floor2", -14, -8, 0),
    "GrandpaStartPos3": on("Floor1", -16, -12, 90),
    "GrandpaStartPos4": on("Floor4", 0, -10, 0),
    "KrollaStartPos": on("Floor2", -12, 16, 90),
    "GranpaStartPos": on("Floor1", 0, 12, 180),
    "monsterStartPos1": on(MOAT_Y, 66, 0, 0),
    # Where fallen objects are put back.
    "ObjectResetPoint": on("Floor1", 0, -8, 0, up=1.0),
    "ObjectSpawnpointVallgrav": on("Floor1", 6, -46, 0, up=1.0),
    # Station.
    "robotStartPos": on(STATION_Y, 60, -7, 0),
    "guardPos": on(STATION_Y, 60, -6, 0),
    "actiDoorsPos": on(STATION_Y, 80, 6, 0),
    "actiDoorsCam": on(STATION_Y, 80, 2, 0, up=3.0),
    "PlayerInPos": on(STATION_Y, 48, -6, 270, up=1.2),
}

# Krolla's sixteen patrol points: 1 is her fallback, 7 her first target (after it she goes to
# 8..16), 9 where she goes when a noise marker is lost; her blow sends her to 1..9.
KROLLA_NAV = [
    ("Floor1", 0, -10), ("Floor1", 16, -10), ("Floor1", -16, -9), ("Floor1", 0, 12),
    ("Floor1", 11, 12), ("Cellar", -8, -1), ("Floor2", -10, 16), ("Floor2", -14, 7),
    ("Floor2", 6, 7), ("Floor2", -14, -9), ("Floor2", 10, -9), ("Floor3", -4, 2),
    ("Floor3", -16, 11), ("Floor3", -14, -9), ("Floor4", -6, 0), ("Floor1", 10, 40),
]
# Grandpa's nine: 4 is his first target, from 2 he goes to 3..9, from 3 to 4..9, 9 is the sofa
# where he sleeps (living room on floor 2). 3 lies near the foot of the cellar stairs: his longest
# round, from the top floor down to it, must stay well inside the watchdog's 80 s of walking.
GRANPA_NAV = [
    ("Floor1", -4, -12), ("Floor1", 14, -12), ("Cellar", -16, 0), ("Floor2", 0, 16),
    ("Floor2", 6, 4), ("Floor3", 8, 2), ("Floor3", -2, 11), ("Floor4", 8, -8),
    ("Floor2", -18, 4),
]
# The maniac's nineteen: after waiting it goes to 1..7 (the cellar and the station), after
# losing the player anywhere among 1..19.
MANIAC_NAV = [
    ("Cellar", -10, -1), ("Cellar", 16, 10), ("Cellar", 16, -12), ("Cellar", -2, -12),
    (STATION_Y, 54, 4), (STATION_Y, 80, 2), (STATION_Y, 96, 2),
    ("Floor1", 0, -12), ("Floor1", -16, 2), ("Floor1", 16, -12), ("Floor1", 0, 12),
    ("Floor2", -10, 16), ("Floor2", 6, 7), ("Floor2", -14, -9), ("Floor3", -4, 2),
    ("Floor3", 10, 11), ("Floor3", 14, -9), ("Floor1", -30, -30), ("Floor1", 30, 40),
]

# Hiding beds: (name, floor, centre (x, z), heading, under-bed camera name, its local rotation).
# The under-bed views and the volumes beside the beds come with the hiding places (make_hiding.py).
BEDS = [
    ("Bed1", "Floor2", (-20, -12), 0, "BedCam1", (0, -90, 0), "bedtargetTemp1"),
    ("Bed2", "Floor3", (-4, 14), 0, "BedCam2", (0, 90, 0), "bedtargetTemp2"),
    ("Bed3", "Floor3", (12, 14), 0, "BedCam3", (0, 270, 0), "bedtargetTemp3"),
    ("Bed4", "Floor3", (-19, -13), 0, "BedCam3_2", (0, -90, 0), None),
]
BED_SIZE = (4.0, 1.6, 7.0)          # the player crawls under: 1.2 of clear space below the top

# Where the fixtures of later issues go, as empty places to build on (name, floor, (x, z),
# heading, what stands there). The rooms are sized for them.
FIXTURE_SPOTS = [
    ("Spot_Generator", "Cellar", (-2, -14), 0, "the generator with its button and cable socket"),
    ("Spot_GatePanel", "Cellar", (-9, -17.4), 0, "the camera monitor, its button and the fuse socket"),
    ("Spot_FuseBox", "Cellar", (7.6, -9), 270, "the fuse-box hatch electricityLucka"),
    ("Spot_Guillotine", "Cellar", (16, -12), 0, "the guillotine Giljotin, its lever and the coconut place"),
    ("Spot_WeaponLocker", "Cellar", (23.4, -2), 270, "the weapon locker and its door"),
    ("Spot_Coffin", "Cellar", (3, 14), 0, "the cellar coffin (coffinButton)"),
    ("Spot_PrisonCell", "Cellar", (-8, 4), 0, "the prison cell door, pins, sparkles, camera lamp"),
    ("Spot_TortureDevice", "Cellar", (-8, 14), 180, "the torture device (tortyrtub)"),
    ("Spot_DarkCorner", "Cellar", (-22, 2), 0, "a darkness zone (HideDarkness)"),
    ("Spot_Piano", "Floor1", (-20, -16), 0, "the piano, its lid and the play collider"),
    ("Spot_Toilet", "Floor1", (-10, 16.4), 180, "the toilet Spola"),
    ("Spot_Shelf", "Floor1", (13.5, 6.5), 0, "the push shelf Hylla and the door blocker before door5"),
    ("Spot_CreakingFloor", "Floor1", (0, -6), 0, "the creaking floorboard KnarrGolv"),
    ("Spot_Fireplace", "Floor2", (-23.4, 10), 90, "the fireplace PL2_Fireplace.002 and its firewood place"),
    ("Spot_CodeSafe", "Floor2", (14, 13.4), 180, "the code-lock safe and its paper notes"),
    ("Spot_DotPainting", "Floor2", (-3.6, 10), 90, "the dot-code painting tavla"),
    ("Spot_Crib", "Floor3", (-20, 14), 0, "the crib Vagga and the teddy volume"),
    ("Spot_HidingWardrobe", "Floor3", (-7.6, 8), 90, "the hiding wardrobe with its two doors"),
    ("Spot_Safe", "Floor3", (21, -17.2), 0, "the key safe Safe / Safedoor"),
    ("Spot_ShootingTargets", "Floor4", (-10, -16), 0, "the attic shooting targets and their door lock"),
    ("Spot_Barricade", "Floor4", (14, 16), 270, "the barricade planks PlankaVind"),
    ("Spot_Pedestals", "Floor1", (22, -34), 0, "the two pedestals, the hatch and the disc (tag grus around)"),
    ("Spot_WaterBarrel", "Floor1", (-26, 30), 0, "the water barrel Tunna"),
    ("Spot_CrawlHole", "Cellar", (8, 15), 90, "a crawl hole (3.2 high: the crouched player, not the enemies)"),
]

FLOOR_MARKERS = {
    # (lo corner, hi corner): the player entering one tells the returning enemies his floor.
    "PlayerIsOnCellarFloor": [((-24, CELLAR_Y, -18), (24, FLOOR1_Y - 0.5, 18))],
    "PlayerIsOnFirstFloor": [((-24, FLOOR1_Y, -18), (24, FLOOR2_Y - 0.5, 18))],
    "PlayerIsOnSecondFloor": [((-24, FLOOR2_Y, -18), (24, FLOOR3_Y - 0.5, 18))],
    "PlayerIsOnThirdFloor": [((-24, FLOOR3_Y, -26), (24, FLOOR4_Y - 0.5, 18))],
    "PlayerIsOnFourthFloor": [((-24, FLOOR4_Y, -18), (24, ROOF_Y + 6, 18))],
}


# Plan pictures: (height band drawn, area (x0, z0, x1, z1), pixels per unit).
HOUSE_VIEW = (-30.0, -30.0, 30.0, 24.0)
PLAN_VIEWS = {
    "cellar": ((CELLAR_Y - 0.5, CELLAR_Y + 3.0), (-30.0, -24.0, 50.0, 24.0), 8),
    "floor1": ((FLOOR1_Y - 0.5, FLOOR1_Y + 4.5), HOUSE_VIEW, 10),
    "floor2": ((FLOOR2_Y - 0.5, FLOOR2_Y + 4.5), HOUSE_VIEW, 10),
    "floor3": ((FLOOR3_Y - 0.5, FLOOR3_Y + 4.5), HOUSE_VIEW, 10),
    "floor4": ((FLOOR4_Y - 0.5, FLOOR4_Y + 4.5), HOUSE_VIEW, 10),
    "roof": ((ROOF_Y - 0.5, ROOF_Y + 4.5), HOUSE_VIEW, 10),
    "station": ((STATION_Y - 2.0, STATION_Y + 4.5), (20.0, -14.0, 120.0, 24.0), 6),
    "grounds": ((MOAT_Y - 0.6, 4.5), (-85.0, -100.0, 85.0, 85.0), 4),
}


class Level:
    def __init__(self, features: Features):
        self.b = Builder(features)

    # ---- the house ---------------------------------------------------------------------------

    def floor(self, name: str) -> dict:
        y = FLOOR_Y[name]
        b = self.b
        children = []
        rooms = []
        for room, rect, colour, tag in ROOMS[name]:
            holes = HOLES[name]
            kids = b.slab("Floor", rect, y, floor_style(colour, tag), holes=holes)
            if room in RUGS:
                rx0, rz0, rx1, rz1 = RUGS[room]
                kids.append(b.box("Rug", ((rx0 + rx1) / 2, y + 0.01, (rz0 + rz1) / 2), (rx1 - rx0, 0.02, rz1 - rz0),
                                  floor_style((0.55, 0.18, 0.16), "matta")))
            kids += self.room_lights(rect, y, name)
            rooms.append({"name": room, "children": kids})
        children.append({"name": "Rooms", "children": rooms})
        wall_objs = []
        for wname, a, bb, openings in WALLS[name]:
            outer = wname.startswith("Wall") and len(wname) == 5
            # Outer walls run the whole storey, so they cover the slabs' edges from outside.
            inner_texture = "plaster"
            style = walls(OUTER_WALL, "brick") if outer else walls(WALL, inner_texture)
            wall_objs += b.wall(wname, a, bb, y, STOREY if outer else CEILING, style, openings)
        children.append({"name": "Walls", "children": wall_objs})
        doors = [self.door(d) for d in DOORS if d[1] == name]
        if doors:
            children.append({"name": "Doors", "children": doors})
        return {"name": name, "children": children}

    def room_lights(self, rect, y, floor):
        """Lamps under the ceiling, one per 14 units of the room's length, reaching about one
        room (lights shine through floors and walls, so they are kept short)."""
        x0, z0, x1, z1 = rect
        colour = (0.85, 0.90, 1.0) if floor == "Cellar" else (1.0, 0.86, 0.66)
        along_x = x1 - x0 >= z1 - z0
        length, width = (x1 - x0, z1 - z0) if along_x else (z1 - z0, x1 - x0)
        count = max(1, round(length / 14))
        out = []
        for i in range(count):
            t = (i + 0.5) / count
            x = x0 + (x1 - x0) * t if along_x else (x0 + x1) / 2
            z = (z0 + z1) / 2 if along_x else z0 + (z1 - z0) * t
            lamp = self.b.light("Lamp" if count == 1 else f"Lamp{i + 1}", (x, y + CEILING - 0.6, z), colour,
                                intensity=0.8, range_=min(14.0, max(length / count, width) * 0.8 + 3))
            if lamp:
                out.append(lamp)
        return out

    def door(self, entry) -> dict:
        name, floor, (x, z), along, leaf, tag, prefab = entry
        heading = (0 if along == "x" else 90) + (180 if name in SWING_BACK else 0)
        o = {"prefab": prefab, "name": name, "position": vec(x, FLOOR_Y[floor], z)}
        if heading:
            o["rotation"] = vec(0, heading, 0)
        override = {"Door": {"tag": tag}}
        if leaf != "Door":
            override["Door"]["name"] = leaf
        o["override"] = override
        children = []
        member = {}
        if name in DOOR_LOCKS:
            lock_name, shown = DOOR_LOCKS[name]
            # On the frame by the closed leaf's handle: it is only shown while the door is locked,
            # and the lock-picking game hides it when it opens. It rattles its door.
            lock = self.b.box(lock_name, (1.1, 2.2, 0), (0.3, 0.5, 0.4),
                              Style(colour=(0.75, 0.62, 0.20), tag="lockpickcollider", static=False))
            if self.b.features.animation:
                lock.setdefault("components", []).append({"type": "lockHealth", "door": f"../{leaf}"})
            if not shown:
                lock["active"] = False
            children.append(lock)
            if FAMILY_MEMBER[prefab] == "OpenCloseDoors":
                member["lockpickCollider"] = f"../{lock_name}"
        for i, socket in enumerate(DOOR_SOCKETS.get(name, ())):
            children.append(self.b.box(socket, (1.1, 1.4 + 1.2 * i, -0.1), (0.25, 0.25, 0.2),
                                       Style(colour=(0.3, 0.3, 0.32), tag="placedoorlock", static=False)))
            member[socket] = f"../{socket}"
        if member and self.b.features.animation and self.b.features.physics:
            override["Door"]["components"] = {FAMILY_MEMBER[prefab]: member}
        if children:
            o["children"] = children
        return o

    def stairs(self) -> dict:
        b = self.b
        ramp = Style(colour=STEP, tag="floor", visible=False)
        step = Style(colour=STEP, tag="floor", solid=False)
        flights = [
            b.stairs("CellarStairs", *CELLAR_LANE, CELLAR_FLIGHT_Z[0], CELLAR_FLIGHT_Z[1],
                     FLOOR1_Y, CELLAR_Y, ramp, step),
            b.stairs("Flight1", *LANE_A, FLIGHT_Z[0], FLIGHT_Z[1], FLOOR1_Y, FLOOR2_Y, ramp, step),
            b.stairs("Flight2", *LANE_B, FLIGHT_Z[1], FLIGHT_Z[0], FLOOR2_Y, FLOOR3_Y, ramp, step),
            b.stairs("Flight3", *LANE_A, FLIGHT_Z[0], FLIGHT_Z[1], FLOOR3_Y, FLOOR4_Y, ramp, step),
        ]
        rail = walls(WALL)
        # Half walls where a flight leaves a hole in a floor, so nobody walks into the gap.
        rails = [
            *b.wall("CellarStairsRail", (CELLAR_LANE[1] + 0.2, 6), (CELLAR_LANE[1] + 0.2, 16),
                    FLOOR1_Y, 1.2, rail, thickness=0.2),
            *b.wall("Flight1Rail", (20, 4), (20, 14), FLOOR2_Y, 1.2, rail, thickness=0.2),
            *b.wall("Flight2Rail", (20, 4), (20, 14), FLOOR3_Y, 1.2, rail, thickness=0.2),
            *b.wall("Flight3Rail", (20, 4), (20, 14), FLOOR4_Y, 1.2, rail, thickness=0.2),
            *b.wall("Flight1Split", (20, 4), (20, 14), FLOOR1_Y, CEILING, rail, thickness=0.2),
        ]
        return {"name": "Stairs", "children": flights + [{"name": "Rails", "children": rails}]}

    def roof(self) -> dict:
        b = self.b
        tak = floor_style((0.40, 0.22, 0.20), "tak")
        attic_ceiling = b.slab("RoofSlab", HOUSE, ROOF_Y, tak, holes=[ROOF_HATCH])
        parapet = walls((0.45, 0.30, 0.26), "brick")
        # No parapet on the east edge: that is where a careless player falls to his death.
        edges = [
            *b.wall("ParapetS", (-24, -18), (24, -18), ROOF_Y, 1.0, parapet),
            *b.wall("ParapetN", (-24, 18), (24, 18), ROOF_Y, 1.0, parapet),
            *b.wall("ParapetW", (-24, -18), (-24, 18), ROOF_Y, 1.0, parapet),
        ]
        ladder = b.box("RoofLadder", (0, (FLOOR4_Y + ROOF_Y) / 2 + 0.5, 0.15), (2.0, ROOF_Y - FLOOR4_Y + 1, 0.3),
                       Style(colour=WOOD, tag="ladder"))
        zone = b.volume("RoofLadderZone", (-1.5, FLOOR4_Y, -2.5), (1.5, ROOF_Y + 2, 0.3))
        top = b.volume("RoofLadderTop", (-1.5, ROOF_Y, 0.3), (1.5, ROOF_Y + 3, 2.5))
        return {"name": "Roof", "children": attic_ceiling + edges + [ladder, zone, top]}

    def balcony(self) -> dict:
        b = self.b
        x0, x1, z0, z1 = 4.0, 20.0, -26.0, -18.0
        deck = b.slab("Deck", (x0, z0, x1, z1), FLOOR3_Y, floor_style((0.62, 0.50, 0.40), "balkong"))
        rail = walls((0.35, 0.30, 0.28), "wood_floor")
        # A gap in the south rail: the drop to the garden is the hard fall.
        rails = [
            *b.wall("RailS", (x0, z0), (x1, z0), FLOOR3_Y, 1.2, rail, openings=[(5, 2.4, 1.2), (12, 3, 1.2)],
                    thickness=0.2),
            *b.wall("RailW", (x0, z0), (x0, z1), FLOOR3_Y, 1.2, rail, thickness=0.2),
            *b.wall("RailE", (x1, z0), (x1, z1), FLOOR3_Y, 1.2, rail, thickness=0.2),
        ]
        # A ladder up the balcony's south face from the garden (the walk-off at the top goes +z).
        ladder = b.box("BalconyLadder", (9, (FLOOR3_Y + 1) / 2, z0 - 0.35), (2.0, FLOOR3_Y + 1, 0.3),
                       Style(colour=WOOD, tag="ladder"))
        props = [ladder, b.marker("triggerBalkongIn", (14, FLOOR3_Y, -17)),
                 b.marker("triggerBalkongOut", (14, FLOOR3_Y, -20))]
        return {"name": "Balcony", "children": deck + rails + props}

    def furniture(self) -> dict:
        """Hiding beds, the start bed and the sofa: boxes to leave room, with the named views."""
        b = self.b
        out = []
        for name, floor, (x, z), heading, cam, cam_rot, stand in BEDS:
            y = FLOOR_Y[floor]
            w, h, d = BED_SIZE
            bed_children = [
                b.box("Mattress", (0, h - 0.2, 0), (w, 0.4, d), Style(colour=(0.85, 0.85, 0.90), tag="floor")),
                *[b.box(f"Leg{i}", (sx * (w / 2 - 0.2), (h - 0.4) / 2, sz * (d / 2 - 0.2)), (0.3, h - 0.4, 0.3),
                        Style(colour=WOOD)) for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])],
                b.marker("playerPosition", (w / 2 + 1.2, 1.2, 0)),
            ]
            out.append({"name": name, "position": vec(x, y, z), "rotation": vec(0, heading, 0),
                        "children": bed_children})
            if stand:
                out.append(b.marker(stand, (x + w / 2 + 2, y, z), (0, 270, 0)))
        start = {"name": "StartBed", "position": vec(-20, CELLAR_Y, -15), "children": [
            b.box("Mattress", (0, 1.0, 0), (4, 0.6, 7), Style(colour=(0.75, 0.72, 0.66), tag="floor")),
        ]}
        sofa = {"name": "Sofa", "position": vec(-21, FLOOR2_Y, 4), "children": [
            b.box("Seat", (0, 0.6, 0), (3, 1.2, 7), Style(colour=(0.45, 0.25, 0.22))),
            b.box("Back", (-1.2, 1.6, 0), (0.6, 2.0, 7), Style(colour=(0.45, 0.25, 0.22))),
            b.marker("GranpaSoffa", (0.2, 1.2, 0), (0, 90, 0)),
        ]}
        return {"name": "Furniture", "children": out + [start, sofa] + self.storage()}

    def storage(self) -> list[dict]:
        """Dressers with the drawers, cupboards and wardrobes that are closed every day."""
        b = self.b
        body = Style(colour=(0.46, 0.33, 0.22), tag="walls")
        out = []
        for name, floor, (x, z), heading, drawers in DRESSERS:
            h = 0.9 * len(drawers) + 0.4
            kids = [b.box("Body", (0, h / 2, -0.9), (3.0, h, 1.6), body)]
            for i, (drawer, kind) in enumerate(drawers):
                kids.append({"prefab": DRAWER_PREFAB[kind], "name": drawer, "position": vec(0, 0.65 + 0.9 * i, 0.05)})
            out.append({"name": name, "position": vec(x, FLOOR_Y[floor], z), "rotation": vec(0, heading, 0),
                        "children": kids})
        for name, prefab, floor, (x, z), bottom, heading in CUPBOARDS:
            out.append({"name": f"{name}Cupboard", "position": vec(x, FLOOR_Y[floor] + bottom, z),
                        "rotation": vec(0, heading, 0), "children": [
                            b.box("Body", (0, 0.9, -0.55), (1.5, 1.9, 1.0), body),
                            {"prefab": prefab, "name": name, "position": vec(0, 0, 0.06)}]})
        for name, floor, (x, z), heading in WARDROBES:
            out.append({"prefab": "Wardrobe", "name": name, "position": vec(x, FLOOR_Y[floor], z),
                        "rotation": vec(0, heading, 0)})
        for name, floor, (x, z), heading, doors in CABINETS:
            kids = [b.box("Body", (0, 2.3, -0.55), (1.6 * len(doors), 4.6, 1.0), body)]
            for i, (door, prefab, bottom) in enumerate(doors):
                kids.append({"prefab": prefab, "name": door,
                             "position": vec((i - (len(doors) - 1) / 2) * 1.6, bottom, 0.06)})
            out.append({"name": name, "position": vec(x, FLOOR_Y[floor], z), "rotation": vec(0, heading, 0),
                        "children": kids})
        for name, prefab, floor, (x, z), heading in LOCKER_PLACES:
            out.append({"prefab": prefab, "name": name, "position": vec(x, FLOOR_Y[floor], z),
                        "rotation": vec(0, heading, 0)})
        out.append(self.window())
        out.append(self.torture_device())
        return out

    def window(self) -> dict:
        """Bedroom 1's window: one clip opens it inward and lets it fall shut again."""
        b = self.b
        name, floor, (x, z), top = WINDOW
        o = {"name": name, "position": vec(x, FLOOR_Y[floor] + top, z), "children": [
            b.box("Frame", (0, -1.1, -0.05), (2.6, 2.2, 0.06), Style(colour=(0.7, 0.8, 0.9), solid=False))]}
        if b.features.animation and b.features.physics:
            o["components"] = [
                {"type": "Animation", "playAutomatically": False, "clips": ["level/windowOpenClose"]},
                {"type": "BoxCollider", "center": vec(0, -1.1, 0.05), "size": vec(2.4, 2.0, 0.08)},
                {"type": "BoxCollider", "isTrigger": True, "center": vec(0, -1.1, 0.05), "size": vec(2.4, 2.0, 0.6)},
                {"type": "openCloseWindow"},
            ]
        return o

    def torture_device(self) -> dict:
        """The iron maiden: a body with two front leaves that one clip player swings."""
        b = self.b
        x, z = TORTURE_DEVICE
        metal = Style(colour=(0.32, 0.30, 0.30), tag="walls")
        leaves = []
        for leaf, hinge_x, centre_x in (("LeafH", 1.0, -0.5), ("LeafV", -1.0, 0.5)):
            leaves.append({"name": leaf, "position": vec(hinge_x, 0.1, 0.05), "children": [
                b.box("Panel", (centre_x, 2.2, 0), (0.98, 4.2, 0.12), Style(colour=(0.40, 0.36, 0.34), static=False))]})
        o = {"name": "IronMaiden", "position": vec(x, CELLAR_Y, z), "children": [
            b.box("Body", (0, 2.3, -1.0), (2.2, 4.6, 2.0), metal),
            *leaves,
            # Shown while a leaf closes, then hidden: what the shutting door covers.
            {"name": "doorH", "active": False, "position": vec(0.5, 2.2, 0.2)},
            {"name": "doorV", "active": False, "position": vec(-0.5, 2.2, 0.2)},
        ]}
        if b.features.animation:
            o["components"] = [
                {"type": "Animation", "playAutomatically": False,
                 "clips": [f"level/{c}" for c in ("HDopen", "HDclose", "VDopen", "VDclose")]},
                {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 3, "maxDistance": 30},
                {"type": "openCloseIronlady", "doorH": "./doorH", "doorV": "./doorV", "doorOpenClose": "door_close"},
            ]
        return o

    def patrol_points(self) -> dict:
        def group(name, prefix, points):
            return {"name": name, "children": [
                self.b.marker(f"{prefix}{i + 1}", on(f, x, z)[0]) for i, (f, x, z) in enumerate(points)]}
        return {"name": "PatrolPoints", "children": [
            group("Krolla", "krollaNav", KROLLA_NAV),
            group("Granpa", "granpaNav", GRANPA_NAV),
            group("Maniac", "Nav", MANIAC_NAV),
        ]}

    def fixture_spots(self) -> dict:
        return {"name": "FixtureSpots", "children": [
            self.b.marker(n, on(f, x, z)[0], (0, h, 0)) for n, f, (x, z), h, _ in FIXTURE_SPOTS]}

    def places(self) -> dict:
        return {"name": "Places", "children": [
            self.b.marker(n, pos, rot) for n, (pos, rot) in PLACES.items()]}

    def volumes(self) -> dict:
        """Zones the day cycle and the player's helpers give behaviour to."""
        b = self.b
        return {"name": "Volumes", "children": [
            # The locked start room: the enemies cannot see the player in it while its door is locked.
            b.volume("PlayerStartZone", (-23.8, CELLAR_Y, -17.8), (-12.2, CELLAR_Y + 5, -6.2)),
            b.volume("BalconyLadderZone", (7, 0, -28.5), (11, FLOOR3_Y + 2, -26)),
            b.volume("BalconyLadderTop", (7, FLOOR3_Y, -26), (11, FLOOR3_Y + 3, -24)),
        ]}

    def floor_markers(self) -> dict:
        kids = []
        for name, boxes in FLOOR_MARKERS.items():
            for lo, hi in boxes:
                kids.append(self.b.volume(name, lo, hi))
        return {"name": "FloorMarkers", "children": kids}

    def house(self) -> dict:
        return {"name": "House", "children": [
            self.floor("Cellar"), self.floor("Floor1"), self.floor("Floor2"), self.floor("Floor3"),
            self.floor("Floor4"), self.stairs(), self.roof(), self.balcony(), self.furniture(),
            self.dumbwaiter(),
        ]}

    def dumbwaiter(self) -> dict:
        b = self.b
        x0, z0, x1, z1 = DUMBWAITER
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        platform = b.box("MathissPlatform", (0, -0.1, 0), (x1 - x0 - 0.2, 0.2, z1 - z0 - 0.2),
                         Style(colour=(0.50, 0.50, 0.55), tag="mathiss", static=False))
        return {"name": "Mathiss", "position": vec(cx, FLOOR1_Y + 0.2, cz), "children": [platform]}

    # ---- the grounds ------------------------------------------------------------------------

    def grounds(self) -> dict:
        b = self.b
        grus = floor_style(GRAVEL, "grus")
        island = b.slab("Island", ISLAND, 0.0, grus, holes=[HOUSE], thickness=1.0)
        mx0, mz0, mx1, mz1 = MOAT_OUTER
        ix0, iz0, ix1, iz1 = ISLAND
        vallgrav = floor_style(MUD, "vallgrav")
        moat_bottom = b.slab("MoatBottom", MOAT_OUTER, MOAT_Y, vallgrav, holes=[ISLAND])
        # Sloping banks so a player who falls in can wade out (and the monster can follow).
        bank = Style(colour=MUD, tag="vallgrav")
        w = 3.0
        banks = [
            self.bank("BankIslandS", (ix0, ix1), iz0, -1, w, bank, along="x"),
            self.bank("BankIslandN", (ix0, ix1), iz1, +1, w, bank, along="x"),
            self.bank("BankIslandW", (iz0, iz1), ix0, -1, w, bank, along="z"),
            self.bank("BankIslandE", (iz0, iz1), ix1, +1, w, bank, along="z"),
            self.bank("BankOuterS", (mx0, mx1), mz0, +1, w, bank, along="x"),
            self.bank("BankOuterN", (mx0, mx1), mz1, -1, w, bank, along="x"),
            self.bank("BankOuterW", (mz0, mz1), mx0, +1, w, bank, along="z"),
            self.bank("BankOuterE", (mz0, mz1), mx1, -1, w, bank, along="z"),
        ]
        # The water is solid so that look rays find it, on the water layer, which the movers and
        # agents do not collide with; the bottom underneath is what they stand on.
        water_style = Style(colour=WATER, tag="vallgrav", layer=WATER_LAYER, static=False, material="Water")
        water = [b.box("VallgravWater", c, s, water_style) for c, s in self.moat_water()]
        outer = b.slab("OuterBank", GROUNDS, 0.0, grus, holes=[MOAT_OUTER], thickness=1.0)
        gx0, gz0, gx1, gz1 = GROUNDS
        fence = walls(OUTER_WALL, "brick")
        boundary = [
            *b.wall("BoundaryS", (gx0, gz0), (gx1, gz0), 0.0, 5.0, fence, openings=[(80, 8, 5.0)]),
            *b.wall("BoundaryN", (gx0, gz1), (gx1, gz1), 0.0, 5.0, fence),
            *b.wall("BoundaryW", (gx0, gz0), (gx0, gz1), 0.0, 5.0, fence),
            *b.wall("BoundaryE", (gx1, gz0), (gx1, gz1), 0.0, 5.0, fence),
        ]
        road = b.slab("Road", (-6, gz0 - 30, 6, gz0), 0.0, grus, thickness=1.0)
        return {"name": "Grounds", "children": [
            {"name": "Island", "children": island},
            {"name": "Moat", "children": moat_bottom + banks + water},
            {"name": "OuterBank", "children": outer + boundary + road},
            self.gate(), self.bridge(), self.garden(), self.backyard(), self.shed(), self.garage(),
        ]}

    def bank(self, name, span, edge, outward, width, style, along):
        """A ramp from ground level at `edge` down to the moat bottom, `width` further out."""
        drop = -MOAT_Y
        length = math.hypot(width, drop)
        angle = math.degrees(math.atan2(drop, width))
        mid_out = edge + outward * width / 2
        s0, s1 = span
        t = 0.4
        # The box's top face is the slope, so its centre sits half a thickness below, along the
        # slope's upward normal (outward * drop, width) / length.
        centre_out = mid_out - outward * drop / length * t / 2
        y = -drop / 2 - width / length * t / 2
        if along == "x":
            return self.b.box(name, ((s0 + s1) / 2, y, centre_out), (s1 - s0, t, length), style,
                              rotation=(angle * outward, 0, 0))
        return self.b.box(name, (centre_out, y, (s0 + s1) / 2), (length, t, s1 - s0), style,
                          rotation=(0, 0, -angle * outward))

    def moat_water(self):
        mx0, mz0, mx1, mz1 = MOAT_OUTER
        ix0, iz0, ix1, iz1 = ISLAND
        top, bottom = -0.3, MOAT_Y
        cy, h = (top + bottom) / 2, top - bottom
        return [
            (((mx0 + mx1) / 2, cy, (mz0 + iz0) / 2), (mx1 - mx0, h, iz0 - mz0)),
            (((mx0 + mx1) / 2, cy, (iz1 + mz1) / 2), (mx1 - mx0, h, mz1 - iz1)),
            (((mx0 + ix0) / 2, cy, (iz0 + iz1) / 2), (ix0 - mx0, h, iz1 - iz0)),
            (((ix1 + mx1) / 2, cy, (iz0 + iz1) / 2), (mx1 - ix1, h, iz1 - iz0)),
        ]

    def socket(self, name: str, position, size, loose: bool = False) -> dict:
        """A place where a held item is used: the look ray finds its collider by its name. A loose
        one (a lock) hangs on a kinematic body that lets it drop once it is opened."""
        o = self.b.box(name, position, size, Style(colour=(0.55, 0.55, 0.58), static=False))
        if loose and self.b.features.physics:
            o.setdefault("components", []).append({"type": "Rigidbody", "isKinematic": True, "mass": 0.5})
        return o

    def gate(self) -> dict:
        b = self.b
        z = GROUNDS[1]
        gate = {"name": "Grind", "position": vec(0, 0, z), "children": [
            {"name": "Hinge", "position": vec(-4, 0, 0), "children": [
                b.box("GateLeaf", (4, 2.5, 0), (8, 5, 0.3), Style(colour=(0.20, 0.20, 0.22), tag="gatelocked", static=False))]},
            {"name": "GrindLock", "position": vec(0, 2.5, -0.3), "children": [
                b.box("Lock", (0, 0, 0), (0.6, 0.8, 0.3), Style(colour=(0.6, 0.5, 0.1), static=False))],
             **({"components": [{"type": "Animation", "playAutomatically": False,
                                 "clips": ["level/GrindLocked", "level/GrindUnLocked"]}]}
                if b.features.animation else {})},
            b.marker("escapeStop", (0, 0, 2)),
            self.escape_trigger(),
        ]}
        if b.features.animation:
            gate["components"] = [{"type": "Animation", "playAutomatically": False, "clips": [
                f"level/{n}" for n in ("IntroGrindOpen", "IntroGrindClose", "GrindOpenLittle", "GrindOpenEscape",
                                       "GateLocked")]}]
        return gate

    def escape_trigger(self) -> dict:
        """The road beyond the gate: shown once the gate is unlocked, walking into it escapes."""
        t = self.b.marker("escapeTrigger", (0, 0, -3))
        if self.b.features.physics:
            t["active"] = False
            t["components"] = [
                {"type": "BoxCollider", "isTrigger": True, "center": vec(0, 2, 0), "size": vec(8, 4, 2)},
                {"type": "escapeGateTrigger", "gameController": "GameController"}]
        return t

    def bridge(self) -> dict:
        """The drawbridge, hinged at the island's edge; "BryggaUpp" raises it about x."""
        b = self.b
        z_island, z_outer = ISLAND[1], MOAT_OUTER[1]
        length = z_island - z_outer
        deck = b.box("Deck", (0, -0.2, -length / 2), (6, 0.4, length), Style(colour=WOOD, tag="grus", static=False))
        post = {"name": "Stolpe", "position": vec(4.5, 0, z_island + 1.5), "children": [
            b.box("Post", (0, 1.5, 0), (0.6, 3, 0.6), Style(colour=WOOD)),
            self.socket("BridgeCrankColl", (0, 2.2, -0.4), (0.4, 0.4, 0.4)),
        ]}
        bridge = {"name": "Brygga", "position": vec(0, 0, z_island), "rotation": vec(-0.983, 0, 0),
                  "children": [deck]}
        if b.features.animation:
            bridge["components"] = [{"type": "Animation", "playAutomatically": False,
                                     "clips": ["level/BryggaUpp", "level/BryggaNer"]}]
        return {"name": "BridgeSite", "children": [bridge, post]}

    def garden(self) -> dict:
        b = self.b
        path = b.slab("FrontPath", (-3, -50, 3, -18), 0.02, floor_style((0.66, 0.62, 0.54), "grus"), thickness=0.1)
        lawn = Style(colour=tint(GRASS, 0.6), tag="grus", texture="grass", tiling=0.25)
        lawns = [*b.slab("LawnW", (-56, -46, -6, -22), 0.02, lawn, thickness=0.1),
                 *b.slab("LawnE", (6, -46, 56, -22), 0.02, lawn, thickness=0.1)]
        tree = {"name": "CrowTree", "position": vec(38, 0, -32), "children": [
            b.box("Trunk", (0, 4, 0), (1.2, 8, 1.2), Style(colour=WOOD)),
            b.box("Crown", (0, 9, 0), (6, 3, 6), Style(colour=(0.22, 0.36, 0.18), solid=False)),
            b.box("Nest", (0, 8, 0), (1.6, 0.6, 1.6), Style(colour=(0.40, 0.30, 0.16), tag="crownest")),
        ]}
        balloon = {"name": "BalloonSite", "position": vec(-36, 0, -34), "children": [
            b.box("Pad", (0, 0.05, 0), (8, 0.1, 8), Style(colour=(0.70, 0.60, 0.40), tag="grus")),
            self.socket("PlaceKorgHere", (0, 0.6, 0), (1.6, 1.0, 1.6)),
        ]}
        return {"name": "Garden", "children": path + lawns + [tree, balloon]}

    def backyard(self) -> dict:
        b = self.b
        well = {"name": "Well", "position": vec(-14, 0, 40), "children": [
            b.box("Rim", (0, 0.6, 0), (3, 1.2, 3), Style(colour=(0.50, 0.48, 0.46), tag="walls")),
            b.marker("brunnsvev", (0, 1.8, -1.6)),
        ]}
        coffin = {"name": "BackyardCoffin", "position": vec(12, 0, 46), "children": [
            b.box("Coffin", (0, 0.6, 0), (2, 1.2, 4.5), Style(colour=(0.25, 0.18, 0.14))),
        ]}
        clock = {"name": "BackyardClock", "position": vec(0, 0, 56), "children": [
            b.box("Post", (0, 2, 0), (0.5, 4, 0.5), Style(colour=(0.30, 0.30, 0.32))),
        ]}
        lawn = b.slab("BackLawn", (-40, 22, 26, 58), 0.02, Style(colour=tint(GRASS, 0.6), tag="grus", texture="grass", tiling=0.25), thickness=0.1)
        return {"name": "Backyard", "children": lawn + [well, coffin, clock]}

    def shed(self) -> dict:
        b = self.b
        x0, z0, x1, z1 = 30.0, 36.0, 44.0, 48.0
        wood = walls((0.50, 0.36, 0.24), "wood_floor")
        return {"name": "Shed", "children": [
            *b.slab("Floor", (x0, z0, x1, z1), 0.1, floor_style((0.46, 0.38, 0.28)), thickness=0.2),
            *b.wall("WallS", (x0, z0), (x1, z0), 0.1, 5.4, wood, openings=[door_gap(7)]),
            *b.wall("WallN", (x0, z1), (x1, z1), 0.1, 5.4, wood),
            *b.wall("WallW", (x0, z0), (x0, z1), 0.1, 5.4, wood),
            *b.wall("WallE", (x1, z0), (x1, z1), 0.1, 5.4, wood),
            *b.slab("Roof", (x0 - 0.5, z0 - 0.5, x1 + 0.5, z1 + 0.5), 5.9, Style(colour=(0.35, 0.25, 0.2), tag="tak")),
            # A steep wall up to the shed roof: walkable only for the player (its tag lets his
            # mover climb 90 degrees), never for the nav mesh.
            b.box("TiltWall", (x0 - 1.0, 2.6, 42), (0.4, 6.2, 4.0), Style(colour=(0.4, 0.3, 0.22), tag="tiltwall"),
                  rotation=(0, 0, -20)),
            {"prefab": "ShedDoor", "name": "ShedDoor", "position": vec(37, 0.1, z0),
             "override": {"Door": {"name": "ShedDoorHolder"}}},
            self.socket("ShedLock", (38.8, 2.4, z0 - 0.4), (0.3, 0.4, 0.15), loose=True),
        ]}

    def garage(self) -> dict:
        b = self.b
        x0, z0, x1, z1 = -58.0, 22.0, -40.0, 42.0
        brick = walls((0.62, 0.36, 0.30), "brick")
        return {"name": "Garage", "children": [
            *b.slab("Floor", (x0, z0, x1, z1), 0.1, floor_style((0.50, 0.50, 0.50)), thickness=0.2),
            *b.wall("WallS", (x0, z0), (x1, z0), 0.1, 6.0, brick),
            *b.wall("WallN", (x0, z1), (x1, z1), 0.1, 6.0, brick),
            *b.wall("WallW", (x0, z0), (x0, z1), 0.1, 6.0, brick, openings=[(10, 8, 5.0)]),
            *b.wall("WallE", (x1, z0), (x1, z1), 0.1, 6.0, brick, openings=[door_gap(10)]),
            *b.slab("Roof", (x0 - 0.5, z0 - 0.5, x1 + 0.5, z1 + 0.5), 6.5, Style(colour=(0.3, 0.3, 0.32), tag="tak")),
            b.box("GarageDoor", (x0, 2.6, 32), (0.2, 5.0, 8.0), Style(colour=(0.40, 0.42, 0.46), tag="walls")),
            # The old brick wall right behind the garage door: the car's last run breaks it.
            b.box("BrickWall", (x0 - 1.2, 3.0, 32), (0.8, 6.0, 10.0), brick),
            self.car(),
        ]}

    def car(self) -> dict:
        """The old car: it moves only by its clips, so it carries a kinematic body for the sensor
        volumes, and its colliders carry the tag "car" they look for."""
        b = self.b
        car = {"name": "OldCar", "position": vec(-48, 0.1, 32), "rotation": vec(0, 270, 0), "tag": "car", "children": [
            b.box("Body", (0, 1.2, 0), (4.0, 1.6, 8.0), Style(colour=(0.30, 0.36, 0.46), tag="car", static=False)),
            b.box("Cabin", (0, 2.6, 0.5), (3.6, 1.2, 4.0), Style(colour=(0.26, 0.30, 0.38), tag="car", static=False)),
            self.boot_lid(),
        ]}
        if b.features.physics:
            car["components"] = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]
        return car

    def boot_lid(self) -> dict:
        """Hinged on the front edge of the boot; its state is its name."""
        b = self.b
        lid = {"name": "BakluckaClose", "position": vec(0, 2.05, -1.6), "children": [
            b.box("Panel", (0, 0, -1.2), (3.6, 0.12, 2.4), Style(colour=(0.32, 0.38, 0.48), solid=False))]}
        if b.features.animation and b.features.physics:
            lid["components"] = [
                {"type": "Animation", "playAutomatically": False, "clips": ["level/openBaklucka", "level/closeBaklucka"]},
                {"type": "BoxCollider", "center": vec(0, 0, -1.2), "size": vec(3.6, 0.12, 2.4)},
                {"type": "openCloseBaklucka"},
            ]
        return lid

    # ---- the station ------------------------------------------------------------------------

    def station(self) -> dict:
        b = self.b
        y = STATION_Y
        conc = floor_style(CONCRETE, "concrete")
        wallc = walls((0.66, 0.66, 0.62), "concrete")
        tunnel_floor_hi = b.slab("PassageTop", (24, 8, 28, 12), CELLAR_Y, conc)
        ramp = self.passage_ramp()
        tunnel_floor_lo = b.slab("PassageBottom", (38, 8, 44, 12), y, conc)
        passage_walls = [
            *b.wall("PassageN", (24, 12), (44, 12), y, 12.0, wallc),
            *b.wall("PassageS", (24, 8), (44, 8), y, 12.0, wallc),
        ]
        concourse = b.slab("Concourse", (44, -10, 64, 20), y, conc)
        platform = b.box("Subway_Station", (87, y - 0.2, 2), (46, 0.4, 12), floor_style(CONCRETE, "floor"))
        track = b.slab("TrackBed", (60, 8, 116, 16), y - 1.6, floor_style((0.32, 0.30, 0.28), "concrete"))
        hall_walls = [
            *b.wall("HallW", (44, -10), (44, 20), y, 8.0, wallc, openings=[(20, 4, 5.6)]),
            *b.wall("HallS", (44, -10), (116, -10), y, 8.0, wallc),
            *b.wall("HallN", (44, 20), (60, 20), y, 8.0, wallc),
            *b.wall("PlatformBack", (64, -10), (64, -4), y, 8.0, wallc),
            *b.wall("TrackN", (60, 16), (116, 16), y - 1.6, 9.6, wallc),
            *b.wall("TrackW", (60, 8), (60, 16), y - 1.6, 9.6, wallc),
            *b.wall("ConcourseN", (60, 16), (60, 20), y, 8.0, wallc),
            *b.wall("PlatformS", (64, -4), (116, -4), y, 8.0, wallc),
            *b.wall("PlatformE", (110, -4), (110, 8), y, 8.0, wallc),
        ]
        ceiling = b.slab("Ceiling", (44, -10, 116, 20), y + 8.4, Style(colour=(0.4, 0.4, 0.42)))
        ticket_room = [
            *b.wall("TicketRoomN", (44, -2), (52, -2), y, 5.6, wallc, openings=[door_gap(4)]),
            *b.wall("TicketRoomE", (52, -10), (52, -2), y, 5.6, wallc, openings=[(4, 3, 3.6, 1.2)]),
            b.box("Subway_TicketRoomWindow", (52, y + 2.6, -6), (0.1, 2.0, 3.0),
                  Style(colour=(0.6, 0.8, 0.9), tag="brokenwindow")),
            {"prefab": "HouseDoor", "name": "ticketRoomDoor", "position": vec(48, y, -2),
             "override": {"Door": {"tag": "innerdoorlocked"}}},
        ]
        shop = [
            *b.wall("ShopS", (44, 14), (52, 14), y, 5.6, wallc, openings=[door_gap(4)]),
            *b.wall("ShopE", (52, 14), (52, 20), y, 5.6, wallc),
            {"prefab": "ShopDoor", "name": "ShopDoor", "position": vec(48, y, 14),
             "override": {"Door": {"name": "Subway_ShopDoor", "tag": "Untagged"}}},
        ]
        fixtures = [
            b.box("Subway_TicketAutomat", (56, y + 1.5, 12), (2, 3, 1.2), Style(colour=(0.70, 0.20, 0.20), tag="walls")),
            b.box("Subway_ElectricityBox", (44.5, y + 2.5, 4), (0.6, 2.0, 1.6), Style(colour=(0.40, 0.40, 0.20), tag="walls")),
            b.box("GuardPost", (60, y + 0.6, -8.5), (6, 1.2, 0.6), Style(colour=(0.30, 0.30, 0.50), tag="walls")),
            b.marker("Subway_Passage", (34, CELLAR_Y - 3, 10)),
        ]
        cold = (0.80, 0.92, 1.0)
        lamps = [l for l in (b.light(f"Lamp{i + 1}", (x, y + 6.5, z), cold, 1.0, 16)
                             for i, (x, z) in enumerate([(34, 10), (52, 5), (72, 2), (90, 2), (104, 2), (86, 12)])) if l]
        return {"name": "Station", "children": [
            {"name": "Lamps", "children": lamps},
            {"name": "Passage", "children": tunnel_floor_hi + [ramp] + tunnel_floor_lo + passage_walls},
            {"name": "Hall", "children": concourse + [platform] + track + hall_walls + ceiling},
            {"name": "TicketRoom", "children": ticket_room},
            {"name": "Shop", "children": shop},
            {"name": "Fixtures", "children": fixtures},
            self.train(),
        ]}

    def passage_ramp(self) -> dict:
        b = self.b
        ramp = Style(colour=CONCRETE, tag="concrete", visible=False)
        step = Style(colour=CONCRETE, tag="concrete", solid=False)
        # Built along z about the origin, then turned to run east from x=28 to x=38.
        flight = b.stairs("Flight", -1.8, 1.8, -5, 5, CELLAR_Y, STATION_Y, ramp, step)
        return {"name": "PassageStairs", "position": vec(33, 0, 10), "rotation": vec(0, 90, 0),
                "children": [flight]}

    def train(self) -> dict:
        b = self.b
        y = STATION_Y
        x0, x1, z0, z1 = 70.0, 102.0, 8.0, 15.6
        body = walls((0.30, 0.46, 0.36), "metal")
        door_style = Style(colour=(0.34, 0.52, 0.40), tag="walls", static=False)
        doors = []
        for pair, x in ((1, 78.0), (2, 94.0)):
            # The pair object plays "TrainPairOpen" / "TrainPairOpen2", which slide its halves apart.
            halves = []
            for side, dx in (("L", -1.0), ("R", 1.0)):
                half = b.box(f"Subway{pair}_Door{side}", (dx, 2.4, 0), (2.0, 4.8, 0.2), door_style)
                if b.features.navigation:
                    half.setdefault("components", []).append(
                        {"type": "NavMeshObstacle", "shape": "box", "size": [1, 1, 3], "carving": True})
                halves.append(half)
            suffix = "" if pair == 1 else "2"
            # The button beside the pair carries the pair's state; the open button reads it there.
            # It goes through the car's side, so it is pressed from the platform or from inside.
            button = b.box(f"TrainDoorButton{pair}", (2.6, 2.6, -0.04), (0.3, 0.4, 0.5),
                           Style(colour=(0.8, 0.7, 0.2), tag=f"trainpairclosed{suffix}", static=False))
            obj = {"name": f"trainDoorPair{pair}", "position": vec(x, y, z0 + 0.1),
                   "children": [halves[0], button, halves[1]]}
            if b.features.animation and b.features.physics:
                obj["components"] = [
                    {"type": "Animation", "playAutomatically": False,
                     "clips": [f"level/TrainPairOpen{suffix}", f"level/TrainPairClose{suffix}"]},
                    {"type": "BoxCollider", "isTrigger": True, "center": vec(0, 2.4, 0), "size": vec(4.0, 4.8, 2.0)},
                    {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 3,
                     "maxDistance": 30},
                    {"type": "OpenCloseTrainDoors" if pair == 1 else "OpenCloseTrainDoors2",
                     "doorButton": f"./TrainDoorButton{pair}", **TRAIN_SOUNDS},
                ]
            doors.append(obj)
        # The cab's own door, in the cab wall.
        cab = {"name": "CabDoor", "position": vec(98, y, z0 + 3.8), "rotation": vec(0, 90, 0), "children": [
            b.box("Panel", (1.2, 2.4, 0), (2.36, 4.76, 0.1), Style(colour=(0.34, 0.52, 0.40), solid=False))]}
        cab["position"] = vec(98, y, z0 + 3.8 - 1.2)
        if b.features.animation and b.features.physics:
            cab["tag"] = "traindoorclosed"
            cab["components"] = [
                {"type": "Animation", "playAutomatically": False, "clips": ["level/TrainDoorOpen", "level/TrainDoorClose"]},
                {"type": "BoxCollider", "center": vec(1.2, 2.4, 0), "size": vec(2.36, 4.76, 0.1)},
                {"type": "BoxCollider", "isTrigger": True, "center": vec(1.2, 2.4, 0), "size": vec(2.36, 4.76, 2.0)},
                {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1, "minDistance": 3, "maxDistance": 30},
                {"type": "OpenCloseTrainDoor3", "doorOpen": "train_door"},
            ]
        doors.append(cab)
        train = {"name": "Subway_Train", "children": [
            *b.slab("TrainFloor", (x0, z0, x1, z1), y, floor_style((0.36, 0.36, 0.38))),
            *b.wall("SideS", (x0, z0 + 0.1), (x1, z0 + 0.1), y, 5.6, body,
                    openings=[(8, 4, 4.8), (24, 4, 4.8)], thickness=0.2),
            *b.wall("SideN", (x0, z1), (x1, z1), y, 5.6, body, thickness=0.2),
            *b.wall("EndW", (x0, z0), (x0, z1), y, 5.6, body, thickness=0.2),
            *b.wall("EndE", (x1, z0), (x1, z1), y, 5.6, body, thickness=0.2),
            *b.wall("CabWall", (98, z0), (98, z1), y, 5.6, body, openings=[(3.8, 2.4, 4.8)], thickness=0.2),
            *b.slab("TrainRoof", (x0, z0, x1, z1), y + 6.0, body),
            *doors,
            self.socket("TrainKeyPlace", (100, y + 2.4, 12), (0.3, 0.3, 0.3)),
            self.socket("AcceleratorPlace", (100, y + 2.4, 13), (0.3, 0.3, 0.3)),
            # The door-activator's sensor, on the car's outer side by the first door pair.
            self.socket("ActivateDoors", (80, y + 2.4, 7.85), (0.6, 0.6, 0.2)),
            # Red until the line has power and the key is in.
            b.box("TrainControlLamp", (100.3, y + 3.0, 12.5), (0.2, 0.2, 0.2),
                  Style(colour=(0.7, 0.05, 0.05), solid=False, static=False)),
        ]}
        if b.features.animation and b.features.physics:
            # The escape drives the whole car off along the track as a kinematic body ("TrainAway");
            # its nose is what the tunnel gates feel, and the volume ahead of it what it runs into.
            train["components"] = [
                {"type": "Animation", "playAutomatically": False, "clips": ["escapes/TrainAway"]},
                {"type": "Rigidbody", "isKinematic": True, "mass": 2000},
                {"type": "BoxCollider", "center": vec(x1 + 0.3, y + 2.8, (z0 + z1) / 2), "size": vec(0.4, 5.2, 7.2)},
            ]
            train["children"].append({"name": "TrainHitVolume", "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": vec(x1 + 1.5, y + 2.8, (z0 + z1) / 2),
                 "size": vec(2.0, 5.2, 7.6)},
                {"type": "TrainHitKrollaAndGranpa", "krolla": "KrollaParent", "granpa": "GranpaParent",
                 "gameController": "GameController"}]})
        return train

    # ---- everything -------------------------------------------------------------------------

    def environment(self) -> list[dict]:
        """The night: a dim moon, dark sky and fog, and the ambient light rooms start from."""
        b = self.b
        comps = []
        if b.features.navigation:
            # Sized for the two old enemies: doors are 3 wide, lintels 4.8 high, stairs 31 degrees.
            comps.append({"type": "NavMeshSettings", "agentRadius": 0.6, "agentHeight": 3.6, "maxClimb": 0.4,
                          "maxSlope": 45, "cellSize": 0.2, "cellHeight": 0.1, "tileSize": 48})
        if not b.features.render:
            return [{"name": "Environment", "components": comps}] if comps else []
        settings = {"name": "Environment", "components": comps + [{
            "type": "RenderSettings", "skyColor": [0.03, 0.04, 0.08], "fog": True,
            "fogColor": [0.05, 0.06, 0.09], "fogStartDistance": 20, "fogEndDistance": 110,
            "ambientLight": [0.22, 0.22, 0.26]}]}
        moon = b.light("Moon", (0, 60, 0), (0.55, 0.62, 0.85), intensity=0.45, kind="Directional",
                       rotation=(55, 30, 0))
        lamps = [b.light(f"GardenLamp{i + 1}", (x, 5, z), (1.0, 0.8, 0.55), 1.0, 18)
                 for i, (x, z) in enumerate([(-8, -24), (8, -24), (0, -48), (0, 22), (36, 34), (-40, 32), (0, -66)])]
        return [settings, moon, *lamps]

    def objects(self) -> list[dict]:
        reset = self.b.box("ResetFloor", (0, -40, 0), (600, 1, 600), Style(tag="resetfloor", visible=False, static=False))
        return [
            {"name": "Level", "children": [
                self.house(), self.grounds(), self.station(),
                self.patrol_points(), self.places(), self.floor_markers(), self.fixture_spots(), self.volumes(),
                reset, *self.environment(),
            ]},
        ]


README = ROOT / "assets" / "level" / "README.md"
LIST_BEGIN = "<!-- places: written by tools/make_level.py -->"
LIST_END = "<!-- end of places -->"

# What the README lists by path: the objects other parts of the scene refer to.
LISTED_PARENTS = ("Places", "FixtureSpots", "Volumes", "Krolla", "Granpa", "Maniac", "FloorMarkers", "Furniture", "Doors",
                  "Grind", "BridgeSite", "Subway_Train", "Fixtures", "TicketRoom", "Shop", "Garage",
                  "Shed", "Mathiss", "Roof", "Balcony", "Garden", "Backyard")
LISTED_SKIP = {"Mattress", "Lamp", "Lamp1", "Lamp2", "Lamp3", "Ramp", "Panel", "Seat", "Back", "Body", "Cabin", "Trunk", "Crown", "Post",
               "Rim", "Lock", "Pad", "Deck", "Floor", "Roof", "CabWall", "TrainFloor", "TrainRoof",
               "FrontPath", "BackLawn", "Coffin", "Flight"}
LISTED_SKIP_PREFIXES = ("Leg", "Step", "Rail", "Parapet", "RoofSlab", "Wall", "TicketRoom", "Shop", "Side",
                        "End", "Lawn")


def listed_paths(objects, prefabs, prefix="", under=False):
    rows = []
    for o in objects:
        name = o.get("name") or o.get("prefab")
        path = f"{prefix}/{name}" if prefix else name
        kids = list(o.get("children", []))
        if "prefab" in o and o["prefab"] in prefabs:
            kids = kids + [{**k, "_override": o.get("override", {}).get(k["name"], {})}
                           for k in prefabs[o["prefab"]].get("children", [])]
        if "_override" in o and "name" in o["_override"]:
            path = f"{prefix}/{o['_override']['name']}"
        if under and name not in LISTED_SKIP and not name.startswith(LISTED_SKIP_PREFIXES):
            tag = o.get("_override", {}).get("tag") or o.get("tag")
            pos = o.get("position", [0, 0, 0])
            rows.append((path, tag, pos))
        rows += listed_paths(kids, prefabs, path, under or name in LISTED_PARENTS)
    return rows


SPOTS_BEGIN = "<!-- spots: written by tools/make_level.py -->"
SPOTS_END = "<!-- end of spots -->"


def replace_section(text, begin, end, lines):
    start, stop = text.index(begin), text.index(end) + len(end)
    return text[:start] + "\n".join([begin, ""] + lines + ["", end]) + text[stop:]


def update_readme(objects, prefabs):
    text = README.read_text()
    spots = ["| place | storey | x, z | for |", "|---|---|---|---|"]
    spots += [f"| `Level/FixtureSpots/{n}` | {f} | {x:g}, {z:g} | {what} |" for n, f, (x, z), _, what in FIXTURE_SPOTS]
    text = replace_section(text, SPOTS_BEGIN, SPOTS_END, spots)
    README.write_text(text)
    rows = listed_paths(objects, prefabs)
    lines = [LIST_BEGIN, "", "| path | tag | local position |", "|---|---|---|"]
    lines += [f"| `{p}` | {t or ''} | {', '.join(f'{v:g}' for v in pos)} |" for p, t, pos in rows]
    lines += ["", LIST_END]
    text = README.read_text()
    start, end = text.index(LIST_BEGIN), text.index(LIST_END) + len(LIST_END)
    new = text[:start] + "\n".join(lines) + text[end:]
    if new != text:
        README.write_text(new)


def scene_text(objects) -> str:
    return json.dumps({"objects": strip_private(objects)}, indent=1) + "\n"


def strip_private(value):
    if isinstance(value, dict):
        return {k: strip_private(v) for k, v in value.items() if not k.startswith("_")}
    if isinstance(value, list):
        return [strip_private(v) for v in value]
    return value


def write(path: Path, objects) -> bool:
    text = scene_text(objects)
    old = path.read_text() if path.exists() else None
    if old == text:
        return False
    path.write_text(text)
    return True


def write_json(path: Path, value) -> bool:
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(strip_private(value), indent=1) + "\n"
    if path.exists() and path.read_text() == text:
        return False
    path.write_text(text)
    return True


def assets(level: Level) -> dict[Path, object]:
    """Every file the generator owns, by path: the scene part, the prefabs, the clips."""
    files = {PREFABS / f"{name}.json": p for name, p in Prefabs(level.b).all().items()}
    if level.b.features.animation:
        files.update({ANIMATIONS / f"{name}.json": c for name, c in clips().items()})
    return files


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=Path, default=OUT)
    ap.add_argument("--check", action="store_true", help="fail if the committed JSON is out of date")
    ap.add_argument("--plans", type=Path, help="also draw top-down plan pictures into this folder")
    args = ap.parse_args(argv)
    level = Level(FEATURES)
    objects = level.objects()
    files = assets(level)
    prefabs = {p.stem: v for p, v in files.items() if p.parent == PREFABS}
    if args.plans:
        from level.plan_png import write_plans
        write_plans(objects, prefabs, PLAN_VIEWS, args.plans)
    if args.check:
        stale = [p for p, v in files.items()
                 if not p.exists() or p.read_text() != json.dumps(strip_private(v), indent=1) + "\n"]
        if not args.out.exists() or args.out.read_text() != scene_text(objects):
            stale.append(args.out)
        for p in stale:
            print(f"{p} is out of date; run tools/make_level.py", file=sys.stderr)
        return 1 if stale else 0
    new_assets = [path for path, value in files.items() if write_json(path, value) and path.parent != PREFABS]
    if new_assets:
        # Clips must be listed in assets/assets.json before a scene may use them.
        import subprocess
        subprocess.run([sys.executable, str(ROOT / "tools" / "update_asset_list.py")], check=True)
    changed = write(args.out, objects)
    if args.out == OUT:
        update_readme(objects, prefabs)
    print(f"{args.out}: {'written' if changed else 'unchanged'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
