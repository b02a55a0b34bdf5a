#!/usr/bin/env python3
"""Writes the fixtures of the game scene: assets/scenes/Scene.fixtures.json (the sockets, locks,
machine buttons and places where held items are used, the pedestals, the water barrel, the
balloon's places, the door helpers, the prison cell, the lock-picking controls' holder), their
clips (assets/animations/fixtures/), sounds (assets/sounds/fixtures/) and the monitor's picture.

    python3 tools/make_fixtures.py            write everything (and update assets/assets.json)
    python3 tools/make_fixtures.py --check    fail if the committed files are out of date

The pick-up ray's fields that name these objects are written by tools/make_items.py, which takes
them from `pick_up_fields()` here. Fixtures stand on the level's fixture spots
(assets/level/README.md); a few level objects (the bridge crank post's socket, the shed lock, the
train's places, the basket's place) are the level's own, with the colliders the look ray needs.
"""
from __future__ import annotations

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_json import run_generator  # noqa: E402

from level.plan_png import png  # noqa: E402
from make_items import (BY_STEM, HANDS, blip, button, comp, label, material, model, obj,  # noqa: E402
                        pick_up_object, wav_bytes)

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

CELLAR, FLOOR1, FLOOR2, FLOOR3, FLOOR4, STATION = -6.0, 0.0, 6.0, 12.0, 18.0, -12.0
CONTROLS = "PlayerControls"
CANVAS = "ItemCanvas"
GAME_CONTROLLER = "GameController"
LEVEL = "Level"
TRAIN = f"{LEVEL}/Station/Subway_Train"
BALLOON_SITE = (-36.0, 0.0, -34.0)  # Level/Grounds/Garden/BalloonSite


# ---- building blocks ------------------------------------------------------------------------------

def solid(size, center=(0, 0, 0)):
    return comp("BoxCollider", size=list(size), center=list(center))


def volume(size, center=(0, 0, 0)):
    return comp("BoxCollider", size=list(size), center=list(center), isTrigger=True)


def part(name, pos, size, colour, *, shape="Cube", tag=None, active=True, collider=True, extra=(), children=(),
         rot=None):
    """A visible piece with a collider of its own size (the look ray finds it by its name)."""
    return obj(name, pos=pos, rot=rot, tag=tag, active=active,
               components=[*([solid(size)] if collider else []), *extra],
               children=[model(shape, colour, size), *children])


def animation(*clips):
    return comp("Animation", playAutomatically=False, clips=[f"fixtures/{c}" for c in clips])


def sound(name, clip, *, loop=False, active=False, pos=None, volume=1.0):
    return obj(name, active=active, pos=pos, components=[
        comp("AudioSource", clip=f"fixtures/{clip}", loop=loop, volume=volume, spatialBlend=0.8)])


def in_place(name, stem, pos, *, heading=0, active=False, extra=(), collider=False, children=()):
    """A held item shown where it was put (no pick-up tag: it stays)."""
    _, _, _, _, _, _, shape, colour, size = BY_STEM[stem]
    x, y, z = pos
    return obj(name, active=active, pos=(x, y + size[1] / 2, z), rot=(0, heading, 0),
               components=[*([solid(size)] if collider else []), *extra],
               children=[model(shape, colour, size), *children])


def at(spot, dx=0.0, dy=0.0, dz=0.0):
    return (spot[0] + dx, spot[1] + dy, spot[2] + dz)


def glow(name, pos, size=(1.2, 1.2, 1.2)):
    """An outline that shows where something goes."""
    return obj(name, active=False, pos=pos, scale=size, components=[
        comp("MeshFilter", mesh="Cube"), comp("MeshRenderer", materials=[material((1, 0.9, 0.3), 0.35)])])


DARK = (0.18, 0.18, 0.2)
METAL = (0.45, 0.45, 0.48)
WOOD = (0.45, 0.32, 0.2)


# ---- the gate chain: the gate panel and the generator in the cellar -------------------------------------

GATE_PANEL = (-9.0, CELLAR, -17.0)  # Spot_GatePanel, against the south wall
GENERATOR = (-2.0, CELLAR, -14.0)   # Spot_Generator


def gate_panel():
    x, y, z = GATE_PANEL
    return obj("GatePanel", children=[
        part("CamMonitor", (x, y + 0.6, z - 0.2), (2.4, 1.2, 0.8), DARK),
        obj("MonitorScreen", pos=(x, y + 1.8, z - 0.5), scale=(1.2, 0.8, 0.05), components=[
            comp("MeshFilter", mesh="Cube"), comp("MeshRenderer", materials=[material((0.1, 0.15, 0.12))])]),
        part("CamMonitorButton", (x + 0.8, y + 1.3, z + 0.05), (0.3, 0.2, 0.3), (0.7, 0.15, 0.1),
             extra=[animation("PressCamButton")]),
        obj("Lamp", pos=(x - 0.9, y + 1.35, z), scale=(0.25, 0.25, 0.25), components=[
            comp("MeshFilter", mesh="Sphere"), comp("MeshRenderer", materials=[material((0.4, 0.05, 0.05))])]),
        # The gate's fuse goes into the socket on the wall beside the monitor.
        part("FusePlaceColl", (x - 2.0, y + 1.8, z - 0.55), (0.5, 0.6, 0.3), METAL),
        in_place("GateFuseInPlace", "gatefuse", (x - 2.0, y + 1.6, z - 0.35)),
    ])


def generator():
    x, y, z = GENERATOR
    return obj("GeneratorSet", children=[
        part("Generator", (x, y + 0.8, z), (2.4, 1.6, 1.4), (0.25, 0.35, 0.25)),
        part("GeneratorButton", (x + 0.8, y + 1.2, z + 0.78), (0.3, 0.3, 0.15), (0.7, 0.6, 0.1),
             extra=[animation("generatorButton")]),
        part("GeneratorCable_InPlaceCollider", (x - 0.6, y + 1.0, z + 0.8), (0.5, 0.5, 0.25), METAL),
        in_place("GencableInPlace", "gencable", (x - 0.6, y + 0.95, z + 0.95)),
    ])


GENERATOR_SOCKET = (GENERATOR[0] - 0.6, GENERATOR[1] + 1.0, GENERATOR[2] + 0.8)


# ---- the cellar's other fixtures -------------------------------------------------------------------

GUILLOTINE = (16.0, CELLAR, -12.0)     # Spot_Guillotine
WEAPON_LOCKER = (23.4, CELLAR, -2.0)   # Spot_WeaponLocker, against the east wall
PRISON_DOOR = (-8.0, CELLAR, 4.0)      # Spot_PrisonCell: the cell's doorway in its south wall
CRAWL_HOLE = (8.0, CELLAR, 15.0)       # Spot_CrawlHole


def guillotine():
    x, y, z = GUILLOTINE
    return obj("GuillotineSet", children=[
        part("Giljotin", (x, y + 1.75, z - 0.4), (2.0, 3.5, 0.4), WOOD),
        # Where the coconut goes, under the blade, and the volume the falling blade enters.
        part("GiljotinCutArea", (x, y + 0.5, z + 0.2), (0.8, 0.3, 0.8), (0.3, 0.25, 0.2), tag="giljocutarea"),
        obj("GiljotinTrigger", pos=(x, y + 0.8, z + 0.2), components=[volume((1.0, 0.6, 1.0)),
                                                                     comp("giljotinTrigger")]),
        in_place("CoconutInPlace", "coconut", (x, y + 0.65, z + 0.2)),
    ])


def weapon_locker():
    x, y, z = WEAPON_LOCKER
    front = x - 0.45
    return obj("WeaponLockerSet", children=[
        part("WeaponLocker", (x + 0.3, y + 1.6, z), (0.2, 3.2, 2.0), (0.3, 0.32, 0.3)),
        # The door hangs on its south edge and swings out into the room.
        obj("WeaponDoor", pos=(front, y + 1.6, z - 1.0), tag="Untagged",
            components=[solid((0.08, 3.2, 2.0), (0, 0, 1.0)), animation("weaponDoorOpen")],
            children=[obj("Leaf", pos=(0, 0, 1.0), children=[model("Cube", (0.32, 0.34, 0.32), (0.08, 3.2, 2.0))])]),
        in_place("WeaponKeyInPlace", "weaponkey", (front - 0.1, y + 1.5, z + 0.6)),
        # Inside: it can be taken once the key has unlocked the locker.
        pick_up_object("Slingshot", "slingshot", (x, y + 1.2, z), 90, tag="Untagged"),
    ])


def crowbar_marks():
    """What the crowbar breaks: a board nailed over the crawl hole, a box with a wooden lock."""
    x, y, z = CRAWL_HOLE
    return obj("CrowbarFixtures", children=[
        obj("BlockSkiva", pos=(x, y + 1.4, z - 0.3), components=[
            solid((3.0, 0.4, 0.1)), comp("Rigidbody", isKinematic=True, mass=2)],
            children=[model("Cube", WOOD, (3.0, 0.4, 0.1))]),
        part("Lada", (4.0, FLOOR4 + 0.5, -14.0), (1.6, 1.0, 1.0), WOOD),
        part("BreakBoxLock", (4.0, FLOOR4 + 0.8, -13.45), (0.3, 0.3, 0.1), METAL, extra=[animation("BreakWoodLock")]),
    ])


def prison_cell():
    """The barred cell: its door swings on the level's prison clips; two pins hold it."""
    x, y, z = PRISON_DOOR
    hinge = (x - 1.5, y, z)
    door = obj("PrisonDoor", pos=hinge, rot=(0, -95, 0), components=[
        solid((3.0, 4.8, 0.15), (1.5, 2.4, 0)),
        volume((3.0, 4.8, 2.0), (1.5, 2.4, 0)),
        comp("Rigidbody", isKinematic=True, mass=40),
        comp("Animation", playAutomatically=False,
             clips=["level/prisondoorOpen", "level/prisondoorClose", "level/prisondoorLocked"]),
        comp("AudioSource", playOnAwake=False, spatialBlend=1),
        comp("prisonDoorOpenClose", doorOpen="door_creak", doorClose="door_close", doorLockedLjud="door_locked",
             sprint1="Fixtures/Cellar/PrisonCell/Sprint1", sprint2="Fixtures/Cellar/PrisonCell/Sprint2",
             sparcle1="Fixtures/Cellar/PrisonCell/Sparkle1", sparcle2="Fixtures/Cellar/PrisonCell/Sparkle2",
             galler="Fixtures/Cellar/PrisonCell/PrisonDoor/Galler",
             gallerColliders="Fixtures/Cellar/PrisonCell/GallerColliders",
             doorTrigger="Fixtures/Cellar/PrisonCell/PrisonDoorTrigger",
             camSeeTrigger="Fixtures/Cellar/PrisonCell/CamSeeTrigger",
             camSound="Fixtures/Cellar/PrisonCell/Kameralampa",
             bottomCollider="Fixtures/Cellar/PrisonCell/GallerColliders", krolla="KrollaParent"),
    ], children=[obj("Bars", pos=(1.5, 2.4, 0), children=[model("Cube", (0.25, 0.25, 0.27), (3.0, 4.8, 0.15))]),
                 # The bars' own collider, switched on when the door comes loose: it falls with the door.
                 obj("Galler", pos=(1.5, 2.4, 0), components=[dict(solid((3.0, 4.8, 0.2)), enabled=False)])])

    def pin(i, dy):
        return obj(f"Sprint{i}", pos=(x - 1.7, y + dy, z + 0.25), tag="Untagged", components=[
            solid((0.15, 0.4, 0.15)), comp("Rigidbody", isKinematic=True, mass=0.5),
            animation("sprintAnim"), comp("sprintScript", sparcle1=f"Fixtures/Cellar/PrisonCell/Sparkle{i}")],
            children=[model("Cylinder", (0.6, 0.55, 0.3), (0.12, 0.4, 0.12))])

    def sparkle(i, dy):
        return obj(f"Sparkle{i}", active=False, pos=(x - 1.7, y + dy, z + 0.45), scale=(0.25, 0.25, 0.25),
                   components=[comp("MeshFilter", mesh="Sphere"),
                               comp("MeshRenderer", materials=[material((1, 1, 0.6), 0.7)])])

    return obj("PrisonCell", children=[
        door,
        pin(1, 1.2), pin(2, 3.6), sparkle(1, 1.2), sparkle(2, 3.6),
        obj("GallerColliders", pos=(x, y + 2.4, z - 0.3), components=[volume((3.0, 4.8, 0.3))]),
        obj("PrisonDoorTrigger", active=False, pos=(x, y + 2.4, z + 1.0), components=[volume((3.0, 4.8, 1.5))]),
        obj("CamSeeTrigger", pos=(x, y + 2.4, z + 6.0), components=[volume((10.0, 4.8, 10.0))],
            children=[prison_trap()]),
        *prison_pin_holes(),
        obj("Kameralampa", pos=(x + 4.0, y + 5.0, z + 0.4), scale=(0.2, 0.2, 0.2), components=[
            comp("MeshFilter", mesh="Sphere"), comp("MeshRenderer", materials=[material((0.8, 0.1, 0.1))]),
            comp("camLampBlink")]),
        obj("PrisonCellInside", pos=(x, y + 2.0, z + 7.0), components=[
            volume((11.0, 4.0, 13.0)), comp("closePrisonDoorSimple", krolla="KrollaParent",
                                            prisonDoor="Fixtures/Cellar/PrisonCell/PrisonDoor")]),
    ])


PRISON_CELL = "Fixtures/Cellar/PrisonCell"


def prison_trap():
    """Deep in the cell, out of the door's swing: the first time the player walks in, the door
    shuts behind him. It hangs under the camera's volume, so once the old woman has opened the cell
    or the door has fallen, the trap is gone with it."""
    return obj("PrisonTrap", pos=(0, 0, 2.5), components=[
        volume((10.0, 4.8, 5.0)),
        comp("TriggerEvents", otherTag="Player", once=True, onEnter=[
            {"target": f"{PRISON_CELL}/PrisonDoor", "component": "Animation", "method": "Play",
             "arg": "prisondoorClose"}])])


def prison_pin_holes():
    """Each pin sits in a hole; when the pulled pin has dropped out of it, the door knows that pin
    is out."""
    x, y, z = PRISON_DOOR
    return [obj(f"PinHole{i}", pos=(x - 1.7, y + dy, z + 0.25), components=[
        volume((0.35, 0.6, 0.35)),
        comp("TriggerEvents", otherName=f"Sprint{i}", onExit=[
            {"target": f"{PRISON_CELL}/PrisonDoor", "component": "prisonDoorOpenClose",
             "method": f"set_sprint{i}Bort", "arg": True}])]) for i, dy in ((1, 1.2), (2, 3.6))]


# ---- the remote-locked small door: the coffin room's doorway off the cellar hall --------------------

REMOTE_DOOR = (3.0, CELLAR, 4.0)  # the doorway in the hall's north wall
REMOTE = "Fixtures/Cellar/RemoteLock"
FIXTURE_CANVAS = "FixtureCanvas"


def remote_lock():
    """The small door starts locked. The remote hangs on the hall's wall: its on-screen button
    shows while the player is in the hall's east end, and it opens the lock only from the volume
    just before the door; from further off it says to get closer."""
    x, y, z = REMOTE_DOOR
    lock = (x + 1.1, y + 2.2, z - 0.2)
    return obj("RemoteLock", children=[
        {"prefab": "SmallDoor", "name": "RemoteSmallDoor", "position": [x, y, z],
         "override": {"Door": {"tag": "smalldoorLocked"}}},
        part("DoorLockCollider", lock, (0.35, 0.5, 0.3), METAL),
        obj("DoorLockClosed", pos=lock, children=[model("Cube", (0.6, 0.1, 0.1), (0.2, 0.25, 0.35))]),
        obj("DoorLockOpen", active=False, pos=lock, children=[model("Cube", (0.1, 0.6, 0.1), (0.2, 0.25, 0.35))]),
        obj("RemoteLamp", pos=(x, y + 5.1, z - 0.2), scale=(0.3, 0.3, 0.3), components=[
            comp("MeshFilter", mesh="Sphere"), comp("MeshRenderer", materials=[material((1, 0, 0))])]),
        sound("LockSound", "unlock", pos=lock),
        # The remote itself, on a bracket by the wall of the hall.
        obj("Remote", pos=(x - 4.0, y + 2.0, z - 0.2), children=[model("Cube", DARK, (0.25, 0.5, 0.1))]),
        obj("RemoteLockTrigger", pos=(x, y + 2.0, z - 1.5), components=[
            volume((4.0, 4.0, 3.0)), comp("remoteLocktrigger")]),
        obj("RemoteZone", pos=(0.0, y + 2.0, -1.0), components=[
            volume((16.0, 4.0, 10.0)),
            comp("TriggerEvents", otherTag="Player", shownWhileInside=[f"{FIXTURE_CANVAS}/RemoteButton"])]),
        obj("RemoteControl", components=[
            comp("remoteTextScript", needToGetCloserText=f"{FIXTURE_CANVAS}/needToGetCloserText"),
            comp("UseRemote", doorLock=f"{REMOTE}/RemoteLockTrigger", lamp=f"{REMOTE}/RemoteLamp",
                 doorLockCollider=f"{REMOTE}/DoorLockCollider", lockSound=f"{REMOTE}/LockSound",
                 door=f"{REMOTE}/RemoteSmallDoor/Door", doorLockOpen=f"{REMOTE}/DoorLockOpen",
                 doorLockClosed=f"{REMOTE}/DoorLockClosed", soundHolder=f"{REMOTE}/LockSound",
                 needToGetCloserText=f"{FIXTURE_CANVAS}/needToGetCloserText",
                 remoteTextHolder=f"{REMOTE}/RemoteControl", btn1=f"{FIXTURE_CANVAS}/RemoteButton")]),
    ])


# ---- the revolving wall: between the master bedroom and the bathroom on floor 3 ----------------------

REVOLVING_WALL = (-4.0, FLOOR3, -9.0)  # the opening in the master bedroom's east wall
WALL = "Fixtures/Floor3/RevolvingWall"


def revolving_wall():
    """A wall panel on a pivot in the middle of the opening. Its button shows on either side of it;
    a turn takes 12 s and stands open half-way, with a way past on each side of the pivot. The
    enemies never take it."""
    x, y, z = REVOLVING_WALL
    return obj("RevolvingWall", children=[
        obj("snurrDoor", pos=(x, y, z), components=[
            solid((0.3, 4.8, 3.0), (0, 2.4, 0)), comp("Rigidbody", isKinematic=True, mass=50),
            animation("snurrDoorAnim")],
            children=[obj("Panel", pos=(0, 2.4, 0), children=[model("Cube", WOOD, (0.3, 4.8, 3.0))])]),
        sound("SnurrDoorLjud", "rumble", loop=True, pos=(x, y + 2.4, z)),
        obj("SnurrDoorControll", components=[
            comp("snurrDoorControll", snurrDoor=f"{WALL}/snurrDoor", snurrDoorLjud=f"{WALL}/SnurrDoorLjud")]),
        obj("SnurrDoorZone", pos=(x, y + 2.0, z), components=[
            volume((10.0, 4.0, 5.0)),
            comp("TriggerEvents", otherTag="Player", shownWhileInside=[f"{FIXTURE_CANVAS}/SnurrDoorButton"])]),
        obj("SnurrDoorNavBlock", pos=(x, y + 2.0, z), components=[
            comp("NavMeshObstacle", shape="box", size=[0.6, 4, 3.2], carving=True)]),
    ])


def fixture_canvas():
    """The on-screen buttons of fixtures that are worked from where the player stands."""
    return obj(FIXTURE_CANVAS, components=[comp("Canvas", referenceResolution=[1280, 720], sortOrder=2),
                                           comp("RectTransform")], children=[
        button("RemoteButton", "REMOTE", (-520, 150)),
        button("SnurrDoorButton", "TURN", (-520, 150),
               {"target": f"{WALL}/SnurrDoorControll", "component": "snurrDoorControll",
                "method": "playerClickButton"}),
        label("needToGetCloserText", "I need to get closer", 34, (1, 0.85, 0.6, 1), (0, 150)),
    ])


# ---- floors 1 to 3 --------------------------------------------------------------------------------------

SHELF = (13.5, FLOOR1, 6.5)          # Spot_Shelf, north of door5
DOOR5 = f"{LEVEL}/House/Floor1/Doors/door5/Door"
FIREPLACE = (-23.4, FLOOR2, 10.0)    # Spot_Fireplace, against the west wall
CRIB = (-20.0, FLOOR3, 14.0)         # Spot_Crib
BARREL = (-26.0, FLOOR1, 30.0)       # Spot_WaterBarrel (the backyard)
PEDESTALS = (22.0, FLOOR1, -34.0)    # Spot_Pedestals (the front garden)


def shelf():
    x, y, z = SHELF
    return obj("ShelfSet", children=[
        # Pushed two units west it stands before door5 and blocks it.
        obj("Hylla", pos=(x, y + 1.0, z), components=[
            solid((2.4, 2.0, 0.8)), comp("Rigidbody", mass=20, drag=4, freezeRotation=True),
            comp("moveHylla", hyllaSound="Fixtures/Floor1/ShelfSet/Hylla/HyllaSound", door=DOOR5)],
            children=[model("Cube", WOOD, (2.4, 2.0, 0.8)), sound("HyllaSound", "scrape", loop=True)]),
        obj("HyllaBlockDoor", pos=(10.5, y + 1.0, 5.8), components=[
            volume((2.0, 2.0, 2.4)), comp("HyllaBlockDoor", door=DOOR5, hylla="Fixtures/Floor1/ShelfSet/Hylla")]),
    ])


def door_volumes():
    """Volumes that act on doors for the enemies: the security door shuts behind them; the
    nursery's door bursts open for the old woman (and for the old man while the teddy is carried)."""
    cellar = f"{LEVEL}/House/Cellar/Doors"
    return obj("DoorVolumes", children=[
        obj("closeSecDoorTrigger", pos=(26.5, CELLAR + 2.0, 10.0), components=[
            volume((3.0, 4.0, 4.0)), comp("closeSecDoor", securityDoor=f"{cellar}/SecurityDoor/Door",
                                         landarTrigger="Fixtures/DoorVolumes/LandarTrigger")]),
        obj("LandarTrigger", pos=(30.0, CELLAR + 2.0, 10.0), components=[volume((2.0, 4.0, 4.0))]),
        obj("playerTeddyDoorOpen", pos=(-16.0, FLOOR3 + 2.0, 2.5), components=[
            volume((3.0, 4.0, 2.0)), comp("playerTeddyDoorOpen", krolla="KrollaParent",
                                         door=f"{LEVEL}/House/Floor3/Doors/door9/Door")]),
    ])


def fireplace():
    x, y, z = FIREPLACE
    return obj("FireplaceSet", children=[
        part("PL2_Fireplace.002", (x, y + 1.2, z), (1.0, 2.4, 3.0), (0.35, 0.3, 0.28)),
        part("FirewoodPlaceColl", (x + 0.7, y + 0.3, z), (0.6, 0.4, 1.2), (0.2, 0.15, 0.1)),
        in_place("FirewoodInPlace", "firewood", (x + 0.7, y + 0.1, z), heading=90, collider=True),
        obj("Fire", active=False, pos=(x + 0.7, y + 0.8, z), scale=(0.6, 0.8, 0.9), components=[
            comp("MeshFilter", mesh="Sphere"), comp("MeshRenderer", materials=[material((1, 0.5, 0.1), 0.8)])])
    ])


def crib():
    x, y, z = CRIB
    return obj("CribSet", children=[
        part("Vagga", (x, y + 0.6, z), (1.2, 1.2, 2.0), (0.6, 0.5, 0.45), extra=[animation("Vaggan")]),
        sound("VaggaSound", "creak", pos=(x, y + 1, z)),
    ])


def barrel():
    x, y, z = BARREL
    return obj("BarrelSet", children=[
        part("Tunna", (x, y + 0.7, z), (1.4, 1.4, 1.4), WOOD, shape="Cylinder"),
        # The water's surface inside the rim is what the ray meets.
        part("TunnaWater", (x, y + 1.45, z), (1.2, 0.1, 1.2), (0.2, 0.3, 0.4), tag="water", shape="Cylinder"),
    ])


def pedestals():
    x, y, z = PEDESTALS
    stone = (0.55, 0.55, 0.52)
    return obj("PedestalSet", children=[
        part("PedistalObjectHolder", (x, y + 0.1, z), (8.0, 0.2, 4.0), (0.5, 0.48, 0.44), tag="grus"),
        part("Pedistal1", (x - 2.0, y + 0.6, z), (1.0, 1.0, 1.0), stone),
        part("Pedistal2", (x + 2.0, y + 0.6, z), (1.0, 1.0, 1.0), stone),
        part("PedColl1", (x - 2.0, y + 1.15, z), (0.7, 0.1, 0.7), (0.4, 0.4, 0.38)),
        part("PedColl2", (x + 2.0, y + 1.15, z), (0.7, 0.1, 0.7), (0.4, 0.4, 0.38)),
        in_place("Vas1_InPlace", "vas", (x - 2.0, y + 1.2, z), collider=True),
        in_place("Vas2_InPlace", "vas2", (x + 2.0, y + 1.2, z), collider=True),
        part("PedistalLucka", (x, y + 0.25, z + 1.0), (1.2, 0.1, 1.2), (0.3, 0.3, 0.32),
             extra=[animation("PedistalLuckaOpen")]),
        obj("PedistalLock", pos=(x, y + 0.45, z + 1.7), components=[
            solid((0.3, 0.35, 0.15)), comp("Rigidbody", isKinematic=True, mass=0.5)],
            children=[model("Cube", (0.7, 0.6, 0.2), (0.3, 0.35, 0.15))]),
    ])


# ---- the grounds: the bridge, the gate, the balloon ------------------------------------------------------

BRIDGE_POST = (4.5, 0.0, -48.5)  # Level/Grounds/BridgeSite/Stolpe
GATE = f"{LEVEL}/Grounds/Grind"


def bridge_crank():
    x, y, z = BRIDGE_POST
    return obj("BridgeSet", children=[
        obj("BridgeCrankInPlace", active=False, pos=(x, y + 2.2, z - 0.45), components=[
            solid((0.3, 0.3, 0.6)), animation("BridgeCrankAnim")],
            children=[model("Cube", (0.4, 0.4, 0.42), (0.15, 0.15, 0.9))]),
        sound("BridgeSound", "rumble", pos=(0, 0, -50)),
        sound("BridgeCrankSound", "crank", pos=(x, 2, z)),
    ])


def balloon():
    """The basket's place is the level's "PlaceKorgHere"; the basket in place carries the other
    parts' sockets, so they are there only once the basket is."""
    x, y, z = BALLOON_SITE
    sockets = [
        # socket, in-place name, item, position in the basket, size
        ("AirballonPart2_Collider", "BalloonPart2_InPlace", "balloonbox2", (0, 1.2, 2.5), (1.6, 1.0, 1.6)),
        ("PropaneTank_Collider", "PropaneTank_InPlace", "propane", (2.0, 1.0, 0), (0.8, 1.0, 0.8)),
        ("GasValve_Collider", "GasValve_InPlace", "gasvalve", (0, 2.6, 0), (0.6, 0.3, 0.6)),
        ("BalloonCollider", "BalloonPart3_InPlace", "balloonbox3", (0, 4.0, 0), (1.6, 1.0, 1.6)),
    ]
    children = [model("Cube", (0.55, 0.4, 0.2), (1.6, 1.2, 1.6), name="Basket")]
    for socket, placed, stem, (dx, dy, dz), size in sockets:
        children.append(obj(socket, pos=(dx, dy, dz), components=[solid(size)]))
        children.append(balloon_part(placed, stem, (dx, dy - 0.2, dz)))
    children += [
        obj("TurnOnFlameCollider", pos=(0, 3.2, 0), components=[solid((0.5, 0.3, 0.5))]),
        obj("Flamethrower", active=False, pos=(0, 3.6, 0), scale=(0.4, 0.8, 0.4), components=[
            comp("MeshFilter", mesh="Sphere"), comp("MeshRenderer", materials=[material((1, 0.55, 0.1), 0.8)])]),
        sound("GasSound", "gas", loop=True),
        # He stands on the basket's floor boards while he rides, and steps off beside it.
        obj("PlayerInBallon_Point", pos=(0, 1.45, 0)),
        obj("PlayerOutBallon_Point", pos=(0, 0.2, -2.6)),
        obj("PlayerSilhouette", active=False, pos=(0, 1.9, 0.3), scale=(0.5, 0.9, 0.5), components=[
            comp("MeshFilter", mesh="Capsule"), comp("MeshRenderer", materials=[material((0.05, 0.05, 0.06))])]),
        obj("BalloonExplosion", active=False, pos=(0, 5.0, 0), scale=(5, 5, 5), components=[
            comp("MeshFilter", mesh="Sphere"), comp("MeshRenderer", materials=[material((1, 0.5, 0.1), 0.8)]),
            comp("AudioSource", clip="escapes/explosion", volume=1.0, spatialBlend=0.8)]),
        sound("BalloonSoundTrigger", "gas", loop=True, active=True, volume=0.0),
    ]
    # The basket in place is a solid box around its place: the open button climbs in and out of it.
    # Full, the balloon rises ("BalloonUp" moves the basket and all it carries).
    basket = obj("AirballonPart1_InPlace", active=False, pos=(x, y + 0.6, z), components=[
        solid((1.8, 1.3, 1.8)), comp("Animation", playAutomatically=False, clips=["escapes/BalloonUp"])],
        children=children)
    return obj("BalloonSet", children=[basket])


def balloon_part(name, stem, pos):
    """A part shown in the basket. The valve turns (its sphere is switched off at take-off); the
    propane tank blows the balloon up when shot while he rises; the envelope is the skinned mesh
    whose empty shape the burner lets out."""
    if stem == "gasvalve":
        return in_place(name, stem, pos, extra=[comp("SphereCollider", radius=0.4), animation("TurnOnGas", "TurnOffGas")])
    if stem == "propane":
        placed = in_place(name, stem, pos, extra=[
            dict(comp("CapsuleCollider", radius=0.45, height=1.2, center=[0, 0, 0]), enabled=False),
            comp("explodeBalloon", gameController=GAME_CONTROLLER, explosion=balloon_path("BalloonExplosion"),
                 parent=balloon_path("BalloonPart3_InPlace"), soundTrigger=balloon_path("BalloonSoundTrigger"),
                 flameThrower=balloon_path("Flamethrower"), flameCollider=balloon_path("TurnOnFlameCollider"),
                 gasValve=balloon_path("GasValve_InPlace"), gasSound=balloon_path("GasSound"))])
        placed["tag"] = "propaneinplace"
        return placed
    if stem == "balloonbox3":
        return obj(name, active=False, pos=pos, components=[comp(
            "SkinnedMeshRenderer", sharedMesh="escapes/BalloonEnvelope", blendShapeWeights=[100],
            materials=[{"shader": "Transparent/VertexColor", "color": [1, 1, 1, 1]}])])
    return in_place(name, stem, pos)


def balloon_path(name):
    return f"Fixtures/Grounds/BalloonSet/AirballonPart1_InPlace/{name}"


# ---- the station ------------------------------------------------------------------------------------------

TICKET_MACHINE = (56.0, STATION, 12.0)  # Level/Station/Fixtures/Subway_TicketAutomat, 2 x 3 x 1.2
ELECTRICITY_BOX = (44.5, STATION, 4.0)  # Level/Station/Fixtures/Subway_ElectricityBox, 0.6 x 2 x 1.6


def station():
    x, y, z = TICKET_MACHINE
    front = z - 0.65
    ex, ey, ez = ELECTRICITY_BOX
    return obj("StationSet", children=[
        part("CoinInput", (x - 0.5, y + 1.8, front), (0.3, 0.3, 0.1), (0.2, 0.2, 0.2)),
        part("Subway_TicketAutomatButton", (x + 0.5, y + 1.8, front), (0.3, 0.3, 0.1), (0.1, 0.6, 0.2)),
        # On the box's face toward the concourse (its back is against the wall).
        part("ElectricSwitchPlace", (ex + 0.35, ey + 2.5, ez), (0.1, 0.5, 0.4), METAL),
        # The box's three levers: two are there, the third is the switch the player brings. The
        # open button throws each once; the third thrown gives the line its power.
        electric_lever((ex + 0.45, ey + 2.4, ez - 0.55)),
        electric_lever((ex + 0.45, ey + 2.4, ez + 0.55)),
        in_place("ElectricSwitchInPlace", "electricswitch", (ex + 0.42, ey + 2.3, ez), heading=90,
                 children=[electric_lever((0, 0.1, 0))]),
        in_place("TrainKeyInPlace", "trainkey", (100, y + 2.35, 12)),
        obj("Accelerator_InPlace", active=False, pos=(100, y + 2.6, 13), components=[
            solid((0.3, 0.8, 0.3)),
            comp("Animation", playAutomatically=False, clips=["escapes/AcceleratorBack", "escapes/AcceleratorForward"])],
            children=[model("Cube", (0.35, 0.35, 0.38), (0.12, 0.7, 0.12))]),
        # Keeps the enemies out of the train until its doors answer.
        obj("TempCarveInTrain", pos=(86, y, 11), components=[
            comp("NavMeshObstacle", shape="box", size=[20, 4, 5], carving=True)]),
    ])


def electric_lever(pos):
    return obj("ElectricalLeverOff", pos=pos, components=[solid((0.2, 0.35, 0.2)), animation("ElectricSwitch")],
               children=[model("Cube", (0.75, 0.1, 0.08), (0.1, 0.35, 0.1))])


# ---- what the held items change directly (the safe, the plank, the basket's marker, ...) -----------------

def item_fixtures():
    return obj("ItemFixtures", children=[
        obj("LockpickHolder", components=[
            comp("AudioSource", playOnAwake=False),
            comp("LockpickDoor", gameController=GAME_CONTROLLER,
                 button=f"{LOCKPICK_CONTROLS}/PickLockButton", lockpickBar=f"{LOCKPICK_CONTROLS}/LockpickBar",
                 buttonHolder=LOCKPICK_CONTROLS, buttonAnim=f"{LOCKPICK_CONTROLS}/PickLockButton",
                 SeeRay="Player/CameraPivot/CameraShakeAnim/Main Camera/SeeRay",
                 LockpickImage=f"{CANVAS}/LockpickImage", player="Player", joystick=f"{CONTROLS}/JoystickParent",
                 joystickReset=f"{CONTROLS}/JoystickParent", crouchButton=f"{CONTROLS}/PlayerHukarSigButton",
                 lockpickSound="ItemFixtures/LockpickHolder/LockpickSound", unlockDoorSound="door_unlock",
                 HoldToPickLockText=f"{LOCKPICK_CONTROLS}/HoldToPickLockText")],
            children=[sound("LockpickSound", "picking", loop=True)]),
        # The key safe: the key in its lock renames the door for the open button.
        obj("Safe", pos=(21, 12, -17.2), children=[
            obj("Safedoor", pos=(-0.6, 1.2, 0.45), components=[solid((1.2, 1.2, 0.1), (0.6, 0, 0)),
                                                               animation("safeDoorOpen")],
                children=[obj("Leaf", pos=(0.6, 0, 0), children=[model("Cube", (0.3, 0.3, 0.33), (1.2, 1.2, 0.1))])]),
            in_place("SafekeyInPlace", "safekey", (0.3, 1.1, 0.55)),
            model("Cube", (0.22, 0.22, 0.25), (1.4, 1.6, 0.8), name="SafeBody")]),
        obj("PlankaInPlace", pos=(0, -1.0, -56), children=[model("Cube", (0.6, 0.45, 0.25), (0.5, 0.08, 2.4))]),
        obj("BalloonBasketMark", active=False, pos=(BALLOON_SITE[0], 0.05, BALLOON_SITE[2]), children=[
            model("Cylinder", (1, 0.9, 0.3), (1.6, 0.02, 1.6), alpha=0.5)]),
        # The crowbar bars the ticket-room door from inside; taken, the room is open to the enemies too.
        obj("TicketRoomNavCarve", pos=(48, -12, -2),
            components=[comp("NavMeshObstacle", shape="box", size=[3, 4, 0.5], carving=True)]),
        sound("MonsterSound", "monster", pos=(6, 0, -46)),
        sound("GateUnlockedSound", "unlock", pos=(0, 2.5, -70)),
        sound("GateOpenSound", "gateOpen", pos=(0, 2.5, -70)),
    ])


# Outlines on fixtures, shown by the checks (and cleared with the prompts).
OUTLINES = {
    "balloonPart2_Glow": (BALLOON_SITE[0], 1.2, BALLOON_SITE[2] + 2.5),
    "propaneTank_Glow": (BALLOON_SITE[0] + 2.0, 1.0, BALLOON_SITE[2]),
    "gasvalve_Glow": (BALLOON_SITE[0], 2.6, BALLOON_SITE[2]),
    "balloonPart3_Glow": (BALLOON_SITE[0], 4.0, BALLOON_SITE[2]),
    "gencableInPlaceGlow": GENERATOR_SOCKET,
    "firewoodInPlaceGlow": (FIREPLACE[0] + 0.7, FIREPLACE[1] + 0.3, FIREPLACE[2]),
}


# ---- the lock-picking controls ----------------------------------------------------------------------------

LOCKPICK_CONTROLS = f"{CONTROLS}/LockpickButton/LockpickButtonHolder"


def fixtures_scene():
    return {"objects": [
        obj("Fixtures", children=[
            obj("Cellar", children=[gate_panel(), generator(), guillotine(), weapon_locker(), crowbar_marks(),
                                    prison_cell(), remote_lock()]),
            obj("Floor1", children=[shelf(), barrel(), pedestals()]),
            obj("Floor2", children=[fireplace()]),
            obj("Floor3", children=[crib(), revolving_wall()]),
            obj("Grounds", children=[bridge_crank(), balloon()]),
            obj("Station", children=[station()]),
            door_volumes(),
        ]),
        item_fixtures(),
        obj("ItemOutlines", children=[glow(n, p) for n, p in OUTLINES.items()]),
        fixture_canvas(),
    ]}


# ---- the pick-up ray's fields ------------------------------------------------------------------------------

def fx(*path):
    return "Fixtures/" + "/".join(path)


def pick_up_fields():
    """PickUpSystem's fields for the fixtures (tools/make_items.py writes them on the ray)."""
    hints = "ItemCanvas/ItemHints"
    return {
        "PlaceObjects": "fixtures/place", "LightFireSound": "fixtures/fire", "safeLockedLjud": "door_locked",
        "buttonLjud": "button_click", "waterFill": "fixtures/water", "DoorActivate": "fixtures/activate",
        "CoinInMachine": "fixtures/coin", "ticketSound": "fixtures/ticket", "BreakWoodSound": "fixtures/breakWood",
        "Crow": "CrowParent",
        "gatefuseInPlace": fx("Cellar/GatePanel/GateFuseInPlace"),
        "Lamp": fx("Cellar/GatePanel/Lamp"), "MonitorScreen": fx("Cellar/GatePanel/MonitorScreen"),
        "gateOpenTexture": "fixtures/gateOpen",
        "gate": f"{GATE}/Hinge/GateLeaf", "gateLock": f"{GATE}/GrindLock",
        "gateUnlockedSound": "ItemFixtures/GateUnlockedSound",
        "escapeStop": f"{GATE}/escapeStop", "escapeTrigger": f"{GATE}/escapeTrigger",
        "FireplaceHolder": GAME_CONTROLLER, "Fire": fx("Floor2/FireplaceSet/Fire"),
        "firewoodInPlace": fx("Floor2/FireplaceSet/FirewoodInPlace"),
        "firewoodInPlaceGlow": "ItemOutlines/firewoodInPlaceGlow",
        "bridgecrankInPlace": fx("Grounds/BridgeSet/BridgeCrankInPlace"),
        "bridge": f"{LEVEL}/Grounds/BridgeSite/Brygga",
        "bridgeSound": fx("Grounds/BridgeSet/BridgeSound"), "bridgeCrankSound": fx("Grounds/BridgeSet/BridgeCrankSound"),
        "safekeyInPlace": "ItemFixtures/Safe/SafekeyInPlace",
        "vas1InPlace": fx("Floor1/PedestalSet/Vas1_InPlace"), "vas2InPlace": fx("Floor1/PedestalSet/Vas2_InPlace"),
        "shedDoor": f"{LEVEL}/Grounds/Shed/ShedDoor/ShedDoorHolder",
        "pedistalLucka": fx("Floor1/PedestalSet/PedistalLucka"),
        "gencableInPlace": fx("Cellar/GeneratorSet/GencableInPlace"),
        "gencableInPlaceGlow": "ItemOutlines/gencableInPlaceGlow",
        "coconutInPlace": fx("Cellar/GuillotineSet/CoconutInPlace"),
        "giljotinTrigger_": fx("Cellar/GuillotineSet/GiljotinTrigger"),
        "weaponKeyInPlace": fx("Cellar/WeaponLockerSet/WeaponKeyInPlace"),
        "weaponDoor": fx("Cellar/WeaponLockerSet/WeaponDoor"), "Slingshot": fx("Cellar/WeaponLockerSet/Slingshot"),
        "Ticket": "Items/Station/Subway_TrainTicket",
        "electricSwitchInPlace": fx("Station/StationSet/ElectricSwitchInPlace"),
        "trainKeyInPlace": fx("Station/StationSet/TrainKeyInPlace"),
        "acceleratorInPlace": fx("Station/StationSet/Accelerator_InPlace"),
        "trainDoors1": f"{TRAIN}/trainDoorPair1", "trainDoors2": f"{TRAIN}/trainDoorPair2",
        "tempCarveInTrain": fx("Station/StationSet/TempCarveInTrain"),
        "gasvalveInPlace": balloon_path("GasValve_InPlace"), "propaneInPlace": balloon_path("PropaneTank_InPlace"),
        "balloonbox1InPlace": fx("Grounds/BalloonSet/AirballonPart1_InPlace"),
        "balloonbox2InPlace": balloon_path("BalloonPart2_InPlace"),
        "balloonbox3InPlace": balloon_path("BalloonPart3_InPlace"),
        "gasSound": balloon_path("GasSound"), "flamethrower": balloon_path("Flamethrower"),
        "balloonFillController": GAME_CONTROLLER,
        "vaggaSound": fx("Floor3/CribSet/VaggaSound"), "vexandria": "VexandriaParent",
        "NoElectricityText": f"{hints}/NoElectricityText", "cantStartGenYet": f"{hints}/cantStartGenYet",
    }


# ---- clips, sounds, the monitor's picture -------------------------------------------------------------------

def clip(name, length, tracks):
    return {"name": name, "length": length, "wrapMode": "once", "tracks": tracks}


def turn(name, length, axis, start, end, path=""):
    keys = [[0, *[start if a == axis else 0 for a in range(3)]], [length, *[end if a == axis else 0 for a in range(3)]]]
    return clip(name, length, [{"path": path, "rotation": keys}])


def nudge(name, length, offsets, path="Model"):
    """Moves the visible model (a child at the object's own place) along z and back."""
    return clip(name, length, [{"path": path, "position": [[t, 0, 0, dz] for t, dz in offsets]}])


def clips():
    out = {}
    # A press moves the button in and out again.
    for name in ("PressCamButton", "generatorButton"):
        out[name] = nudge(name, 0.25, [(0, 0), (0.1, -0.08), (0.25, 0)])
    out["BridgeCrankAnim"] = clip("BridgeCrankAnim", 4.0, [{"path": "", "rotation": [
        [0, 0, 0, 0], [1, 0, 0, 180], [2, 0, 0, 360], [3, 0, 0, 540], [4, 0, 0, 720]]}])
    out["Vaggan"] = clip("Vaggan", 3.0, [{"path": "", "rotation": [
        [0, 0, 0, 0], [0.75, 0, 0, 8], [1.5, 0, 0, 0], [2.25, 0, 0, -8], [3, 0, 0, 0]]}])
    out["BreakWoodLock"] = clip("BreakWoodLock", 0.5, [{"path": "", "rotation": [[0, 0, 0, 0], [0.5, 80, 0, 30]]}])
    out["ElectricSwitch"] = turn("ElectricSwitch", 0.4, 2, 0, -70)
    out["TurnOnGas"] = turn("TurnOnGas", 1.0, 1, 0, 90)
    out["TurnOffGas"] = turn("TurnOffGas", 1.0, 1, 90, 0)
    out["safeDoorOpen"] = turn("safeDoorOpen", 1.0, 1, 0, -100)
    out["weaponDoorOpen"] = turn("weaponDoorOpen", 1.0, 1, 0, 100)
    out["PedistalLuckaOpen"] = turn("PedistalLuckaOpen", 1.0, 0, 0, -100)
    out["sprintAnim"] = nudge("sprintAnim", 1.0, [(0, 0), (1.0, 0.5)])
    # Half a turn in 12 s that stands across the opening for 6 s, so there is time to pass.
    out["snurrDoorAnim"] = clip("snurrDoorAnim", 12.0, [{"path": "", "rotation": [
        [0, 0, 0, 0], [3, 0, 90, 0], [9, 0, 90, 0], [12, 0, 180, 0]]}])
    out["PicklockMove"] = clip("PicklockMove", 0.4, [{"path": "", "rotation": [
        [0, 0, 0, 0], [0.1, 0, 0, 6], [0.3, 0, 0, -6], [0.4, 0, 0, 0]]}])
    out["PicklockMove"]["wrapMode"] = "loop"
    return out


SOUNDS = {
    "place": lambda: blip([300, 450], 0.3, 0.5, 0.07, noise=0.4, seed=11),
    "fire": lambda: blip([90, 140], 1.2, 0.5, 0.6, noise=0.85, seed=12),
    "water": lambda: blip([200, 260], 1.0, 0.4, 0.4, noise=0.8, seed=13),
    "activate": lambda: blip([660, 990, 1320], 0.8, 0.45, 0.25, seed=14),
    "coin": lambda: blip([1800, 2700], 0.6, 0.4, 0.15, noise=0.1, seed=15),
    "ticket": lambda: blip([500, 520], 0.8, 0.4, 0.3, noise=0.6, seed=16),
    "breakWood": lambda: blip([120, 300, 700], 0.7, 0.7, 0.15, noise=0.7, seed=17),
    "unlock": lambda: blip([700, 1050], 0.5, 0.5, 0.1, noise=0.3, seed=18),
    "scrape": lambda: blip([80, 95], 1.0, 0.35, 2.0, noise=0.9, seed=19),
    "picking": lambda: blip([2400, 3100], 0.6, 0.2, 2.0, noise=0.6, seed=20),
    "gas": lambda: blip([60], 1.0, 0.3, 5.0, noise=0.95, seed=21),
    "creak": lambda: blip([180, 230], 1.5, 0.35, 0.8, noise=0.5, seed=22),
    "rumble": lambda: blip([50, 70], 4.0, 0.5, 3.0, noise=0.7, seed=23),
    "crank": lambda: blip([400, 800], 1.5, 0.3, 1.0, noise=0.5, seed=24),
    "monster": lambda: blip([70, 110, 150], 2.0, 0.6, 1.0, noise=0.4, seed=25),
    "gateOpen": lambda: blip([140, 190], 2.5, 0.5, 1.5, noise=0.6, seed=26),
}


def gate_open_picture():
    """The camera monitor's view once the gate is unlocked: a green field with the gate's bars open."""
    w, h = 32, 24
    rows = []
    for j in range(h):
        row = []
        for i in range(w):
            bar = i % 4 == 0 and (i < 8 or i > 24) and 4 <= j < 20
            row.append((0.1, 0.9, 0.2) if bar else (0.05, 0.3, 0.08))
        rows.append(row)
    return png(rows)


# ---- writing and checking -----------------------------------------------------------------------------------

def outputs():
    files = {ASSETS / "scenes" / "Scene.fixtures.json": (json.dumps(fixtures_scene(), indent=1) + "\n").encode()}
    for name, c in clips().items():
        files[ASSETS / "animations" / "fixtures" / f"{name}.json"] = (json.dumps(c, indent=1) + "\n").encode()
    for name, make in SOUNDS.items():
        files[ASSETS / "sounds" / "fixtures" / f"{name}.wav"] = wav_bytes(make())
    files[ASSETS / "textures" / "fixtures" / "gateOpen.png"] = gate_open_picture()
    return files


def main():
    return run_generator(outputs(), "tools/make_fixtures.py", __doc__.splitlines()[0], lists_assets=True)


if __name__ == "__main__":
    sys.exit(main())
