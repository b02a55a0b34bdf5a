#!/usr/bin/env python3
"""Writes the held items' part of the game scene: assets/scenes/Scene.items.json (the pick-up ray's
holder, the item texts and buttons, every item lying in the world, the random places), the hand
models in front of the camera (assets/prefabs/PlayerHands.json), one drop template per held item
(assets/prefabs/<Template>.json) and the pick-up sounds (assets/sounds/items/).

    python3 tools/make_items.py            write everything (and update assets/assets.json)
    python3 tools/make_items.py --check    fail if the committed files are out of date

The components the items put on "GameController" are written by tools/make_daycycle.py, which
takes them from `game_controller_components()` here. Axes: +x east, +y up, +z north; floors at
-6 (cellar), 0, 6, 12, 18 (attic); the station at -12 (assets/level/README.md).
"""
from __future__ import annotations

import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import scene_json  # noqa: E402
from scene_json import comp, rounded_obj as obj, run_generator  # noqa: E402
from make_senses import hand_fall_noise  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

RIG_CAMERA = "Player/CameraPivot/CameraShakeAnim/Main Camera"
HANDS = f"{RIG_CAMERA}/PlayerHands"
CONTROLS = "PlayerControls"
CANVAS = "ItemCanvas"
HOLDER = "PickUpHolder"
GAME_CONTROLLER = "GameController"

# The look ray ignores layer 2 (ignore queries) and the player's own layer 8.
IGNORED_LAYERS = (1 << 2) | (1 << 8)
# Newtons for one physics step (0.02 s) on a body of mass 1: about 1.5 units/s forward.
DROP_FORCE = 75

# ---- the held items ---------------------------------------------------------------------------
# stem (the flag is "hand" + stem, the hand model stem + "Hand", the drop template field "new" +
# stem), the tag of its pick-ups, PickUpSystem's field for its hand model, its prompt field, the
# template's object name (its copies are "<name>(Clone)"), the prompt's words, and its look: a
# mesh, a colour and a size.
HELD = [
    ("gatefuse", "gatefuse", "gatefuse", "gatefuseText", "GateFuse", "Gate fuse", "Cylinder", (0.8, 0.7, 0.2), (0.25, 0.4, 0.25)),
    ("shotgun", "shotgun", "shotgun", "shotgunText", "Shotgun", "Shotgun", "Cube", (0.25, 0.18, 0.12), (0.2, 0.25, 1.6)),
    ("teddy", "teddy", "teddy", "teddyText", "Teddy", "Teddy bear", "Sphere", (0.55, 0.38, 0.22), (0.6, 0.7, 0.5)),
    ("matches", "matches", "matches", "matchesText", "Matches", "Matches", "Cube", (0.8, 0.2, 0.15), (0.3, 0.1, 0.2)),
    ("firewood", "firewood", "firewood", "firewoodText", "Firewood", "Firewood", "Cube", (0.45, 0.3, 0.15), (0.7, 0.35, 0.35)),
    ("bridgecrank", "bridgecrank", "bridgecrank", "bridgecrankText", "BridgeCrank", "Bridge crank", "Cube", (0.4, 0.4, 0.42), (0.15, 0.15, 0.9)),
    ("planka", "planka", "planka", "plankaText", "Planka", "Plank", "Cube", (0.6, 0.45, 0.25), (0.5, 0.08, 2.4)),
    ("safekey", "safekey", "safekey", "safekeyText", "SafeKey", "Safe key", "Cube", (0.85, 0.75, 0.3), (0.12, 0.04, 0.35)),
    ("slingshot", "slingshot", "slingshot", "slingshotText", "Slingshot", "Slingshot", "Cube", (0.5, 0.35, 0.2), (0.35, 0.5, 0.08)),
    ("vas", "vas", "vas", "vasText", "Vas", "Vase", "Cylinder", (0.3, 0.45, 0.7), (0.4, 0.35, 0.4)),
    ("vas2", "vas2", "vas2", "vasText", "Vas2", "Vase", "Cylinder", (0.7, 0.4, 0.3), (0.4, 0.35, 0.4)),
    ("shedkey", "shedkey", "shedkey", "shedkeyText", "ShedKey", "Shed key", "Cube", (0.6, 0.6, 0.62), (0.12, 0.04, 0.35)),
    ("padlockkey", "padlockkey", "padlockkey", "padlockkeyText", "PadlockKey", "Padlock key", "Cube", (0.7, 0.55, 0.3), (0.1, 0.04, 0.3)),
    ("gencable", "generatorcable", "gencable", "gencableText", "GeneratorCable", "Generator cable", "Cylinder", (0.1, 0.1, 0.1), (0.5, 0.1, 0.5)),
    ("coconut", "coconut", "coconut", "coconutText", "Coconut", "Coconut", "Sphere", (0.4, 0.27, 0.15), (0.35, 0.35, 0.35)),
    ("weaponkey", "weaponkey", "weaponkey", "weaponkeyText", "WeaponKey", "Weapon-locker key", "Cube", (0.3, 0.3, 0.35), (0.12, 0.04, 0.35)),
    ("coin", "coin", "coin", "coinText", "Coin", "Coin", "Cylinder", (0.9, 0.8, 0.3), (0.15, 0.02, 0.15)),
    ("electricswitch", "electricswitch", "electricSwitch", "electricswitchText", "ElectricSwitch", "Electric switch", "Cube", (0.2, 0.3, 0.6), (0.3, 0.4, 0.15)),
    ("trainkey", "trainkey", "trainKey", "trainkeyText", "TrainKey", "Train key", "Cube", (0.8, 0.3, 0.3), (0.12, 0.04, 0.4)),
    ("accelerator", "accelerator", "accelerator", "acceleratorText", "Accelerator", "Accelerator lever", "Cube", (0.35, 0.35, 0.38), (0.12, 0.7, 0.12)),
    ("dooractivator", "dooractivator", "doorActivator", "dooractivatorText", "DoorActivator", "Door activator", "Cube", (0.2, 0.6, 0.3), (0.3, 0.2, 0.15)),
    ("crowbar", "crowbar", "crowbar", "crowbarText", "Crowbar", "Crowbar", "Cube", (0.6, 0.1, 0.1), (0.08, 0.08, 1.2)),
    ("gasvalve", "gasvalve", "gasvalve", "gasvalveText", "GasValve", "Gas valve", "Cylinder", (0.7, 0.1, 0.1), (0.35, 0.12, 0.35)),
    ("propane", "propane", "propane", "propaneText", "Propane", "Propane tank", "Cylinder", (0.85, 0.85, 0.8), (0.5, 0.6, 0.5)),
    ("balloonbox1", "balloonbox1", "balloonbox1", "HotAirBalloonPartsText", "BalloonBasket", "Hot-air balloon part", "Cube", (0.55, 0.4, 0.2), (1.0, 0.8, 1.0)),
    ("balloonbox2", "balloonbox2", "balloonbox2", "HotAirBalloonPartsText", "BalloonPart2", "Hot-air balloon part", "Cube", (0.7, 0.2, 0.2), (0.9, 0.5, 0.9)),
    ("balloonbox3", "balloonbox3", "balloonbox3", "HotAirBalloonPartsText", "BalloonPart3", "Hot-air balloon part", "Cube", (0.75, 0.7, 0.3), (0.9, 0.5, 0.9)),
]
BY_STEM = {h[0]: h for h in HELD}

# PickUpSystem's prompts that no held item has, with their words.
OTHER_PROMPTS = {"lockpickText": "Lockpick", "stoneText": "Stone", "ammoText": "Shotgun shell",
                 "trainTicketText": "Train ticket", "crowbarText": "Crowbar"}

# Every hint, with its words: PickUpSystem's group of 33, then the ones only disableText hides.
HINTS = {
    "NeedBridgeCrankText": "Something is missing here. A crank?",
    "ItNotWorkText": "It does not work.",
    "NeedFuseText": "A fuse is missing.",
    "NeedFirewoodText": "There is no firewood in the fireplace.",
    "NeedMatchesText": "You need something to light it with.",
    "NeedSafekeyText": "The safe is locked. It needs a key.",
    "CantCarryMoreText": "You cannot carry any more stones.",
    "shotgunLoadedText": "The shotgun is already loaded.",
    "needShotgunText": "You need a shotgun for these.",
    "NeedShedKeyText": "The shed is locked.",
    "NeedPadlockKeyText": "The padlock needs a key.",
    "someKindOfPedestal": "Some kind of pedestal. Something should stand on it.",
    "needsToBeHeavier": "It needs to be heavier.",
    "somethingMissingHere": "Something is missing here.",
    "YouCanCutThingsText": "You could cut things with this.",
    "barrelFullWaterText": "A barrel full of water.",
    "VaseFullWaterText": "The vase is full of water.",
    "DisgustingWaterText": "Disgusting water.",
    "OldCribText": "An old crib...",
    "NeedWeaponKeyText": "The weapon locker is locked.",
    "someKindOfSensorText": "Some kind of sensor.",
    "NeedAcoinText": "It needs a coin.",
    "needTrainKeyText": "The train needs a key.",
    "needAcceleratorText": "The accelerator lever is missing.",
    "TrainNoPowerText": "The train has no power.",
    "NeedCloseDoorsText": "Close the train doors first.",
    "NeedCrowbarText": "You need something to break it with.",
    "NeedGasValveText": "The gas valve is missing.",
    "NeedPropaneText": "The propane tank is missing.",
    "NeedHotAirBalloonPart2Text": "A part of the balloon is missing.",
    "NeedHotAirBalloonPart3Text": "The balloon itself is missing.",
    "NeedMoreBallonPartsText": "More balloon parts are needed.",
    "NeedTurnOnGasFirst": "Turn on the gas first.",
}
PICKUP_HINTS = list(HINTS)
HINTS.update({
    "nothingToUnlockText": "There is nothing to unlock.",
    "cantStartGenYet": "The generator cannot start yet.",
    "NoElectricityText": "There is no electricity.",
    "MaybeBrakeGlassText": "Maybe the glass can be broken.",
    "somethingBlockinDoorText": "Something is blocking the door.",
})
MESSAGES = {"somethingInsideCoconut": "There is something inside the coconut...",
            "VexandriaGoneText": "She is gone.",
            "itsTooDangerous": "It is too dangerous to go in the water."}

# disableText's order of the hints it hides (its own names where they differ from the objects').
DISABLE_HINTS = [
    "nothingToUnlockText", "NeedBridgeCrankText", "ItNotWorkText", "NeedFuseText", "NeedFirewoodText",
    "NeedMatchesText", "NeedSafekeyText", "CantCarryMoreText", "shotgunLoadedText", "needShotgunText",
    ("needShedKeyText", "NeedShedKeyText"), ("needPadlockKeyText", "NeedPadlockKeyText"), "someKindOfPedestal",
    "needsToBeHeavier", "somethingMissingHere", ("gencableInPlaceGlow", "outline"), "cantStartGenYet",
    "YouCanCutThingsText", "barrelFullWaterText", "VaseFullWaterText", "NoElectricityText", "DisgustingWaterText",
    "OldCribText", "NeedWeaponKeyText", ("firewoodInPlaceGlow", "outline"), "someKindOfSensorText", "NeedAcoinText",
    "needTrainKeyText", "needAcceleratorText", "TrainNoPowerText", "NeedCloseDoorsText", "MaybeBrakeGlassText",
    "somethingBlockinDoorText", "NeedCrowbarText", "NeedGasValveText", "NeedPropaneText",
    "NeedHotAirBalloonPart2Text", "NeedHotAirBalloonPart3Text", "NeedMoreBallonPartsText", "NeedTurnOnGasFirst",
]
DISABLE_PROMPTS = {"FuseText": "gatefuseText", "ShotgunText": "shotgunText", "TeddyText": "teddyText",
                   "MatchesText": "matchesText", "trainKeyText": "trainkeyText",
                   "doorActivatorText": "dooractivatorText"}
DISABLE_PROMPT_ORDER = [
    "FuseText", "ShotgunText", "TeddyText", "MatchesText", "firewoodText", "bridgecrankText", "plankaText",
    "safekeyText", "slingshotText", "stoneText", "ammoText", "vasText", "shedkeyText", "padlockkeyText",
    "gencableText", "coconutText", "weaponkeyText", "coinText", "electricswitchText", "trainKeyText",
    "acceleratorText", "doorActivatorText", "crowbarText", "gasvalveText", "propaneText", "HotAirBalloonPartsText"]

# ---- where things lie ---------------------------------------------------------------------------
# Held items lying in the world at the start: (stem, place, position of the bottom centre, heading).
# The puzzle chains need them on their way: the gate chain's fuse and cable in the cellar, the
# train chain's parts in the house and the station, the balloon's parts in the grounds and attic.
WORLD_ITEMS = [
    ("gatefuse", "Cellar", (14, -6, 12), 30),      # storage, for the gate panel's socket
    ("gencable", "Cellar", (20, -6, -15), 0),      # workshop, for the generator
    ("teddy", "Floor1", (-14, 0, -3), 200),        # living room; the crib is upstairs
    ("matches", "Floor1", (14, 0, -14), 0),        # kitchen
    ("firewood", "Floor1", (10, 0, 12), 45),       # back hall; the fireplace is on floor 2
    ("coin", "Floor1", (18, 0, -6), 0),            # kitchen, for the ticket machine
    ("vas", "Floor1", (-2, 0, 14), 0),             # dining room
    ("bridgecrank", "Floor2", (6, 6, 8), 90),      # library
    ("weaponkey", "Floor2", (-14, 6, -10), 0),     # bedroom 1
    ("planka", "Floor2", (0, 6, 16), 90),          # corridor
    ("vas2", "Floor2", (-8, 6, 12), 0),            # living room
    ("padlockkey", "Floor3", (10, 12, 8), 0),      # bedroom 3
    ("electricswitch", "Floor3", (14, 12, -10), 0),  # study
    ("coconut", "Floor3", (-12, 12, 10), 0),       # nursery
    ("safekey", "Floor3", (-8, 12, -2), 0),        # master bedroom
    ("trainkey", "Floor4", (-16, 18, 8), 0),       # attic
    ("accelerator", "Floor4", (20, 18, -10), 0),   # attic store
    ("balloonbox2", "Floor4", (0, 18, -10), 0),    # attic
    ("balloonbox1", "Grounds", (-44, 0, 40), 0),   # beside the garage
    ("balloonbox3", "Grounds", (-14, 0, 46), 0),   # backyard, by the well
    ("gasvalve", "Grounds", (42, 0, 44), 0),       # in the shed
    ("dooractivator", "Station", (56, -12, 4), 0),  # concourse
]
# The shotgun lying on bed 2 (a reused scene object: taken, it is only hidden) and shells by it.
SHOTGUN_BED = (-4, 13.6, 14)
SHELLS = [(-1.5, 12, 10.5), (-0.8, 12, 10.5), (-0.1, 12, 10.5)]
# Stones for the slingshot, in the front garden by the drive.
STONES = [(-5, 0, -30), (-4, 0, -30.6), (-3, 0, -30), (-4, 0, -29.2)]
# The lockpick lies in the locked start room.
LOCKPICK = (-14, -6, -16)
# The ticket that the ticket machine lets out (shown by the machine's button).
TICKET = (56, -11, 11)
# Random places: component, field stem, item, the places.
RANDOM_PLACES = [
    ("RandomKeyPlace", "keyPlace", "shedkey", [(-20, 0, 10), (4, 6, -14), (-4, -6, 10)]),
    ("RandomKofotPlace", "kofotPlace", "crowbar", [(20, -6, 14), (44, 0, 40), (-50, 0, 28)]),
    ("RandomDunkPlace", "dunkPlace", "propane", [(34, 0, 46), (-46, 0, 36), (20, 0, 50), (-30, 0, -20)]),
]


# ---- scene helpers --------------------------------------------------------------------------------


def material(colour, alpha=1.0):
    return {"shader": "Standard", "color": [*colour, alpha], "floats": {"_Glossiness": 0.3}}


def model(shape, colour, size, name="Model", alpha=1.0):
    if shape == "Cylinder":  # the engine's cylinder is 2 tall, as the common engines' is
        size = (size[0], size[1] / 2, size[2])
    return obj(name, scale=size, components=[comp("MeshFilter", mesh=shape),
                                             comp("MeshRenderer", materials=[material(colour, alpha)])])


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), sizeDelta=list(size),
                anchoredPosition=list(pos))


def text(value, size, colour):
    return comp("Text", text=value, fontSize=size, alignment=4, color=list(colour), raycastTarget=False)


def label(name, words, size, colour, pos, active=False, width=1000):
    return obj(name, active=active, components=[rect((0.5, 0.5), (0.5, 0.5), (width, 60), pos),
                                                text(words, size, colour)])


def button(name, words, pos, on_click=None, active=False):
    b = comp("Button")
    if on_click:
        b["onClick"] = [on_click]
    return obj(name, active=active, components=[
        rect((1, 0), (1, 0), (160, 100), pos), comp("Image", color=[0.1, 0.1, 0.1, 0.45]), b],
        children=[obj("Label", components=[rect((0, 0), (1, 1)), text(words, 26, (0.9, 0.9, 0.9, 0.9))])])


# The smallest box a look ray is given to find a thing by: keys and lockpicks are thinner than a
# look is steady. The box keeps the thing's bottom, so it rests where the thing would.
LOOK_BOX = (0.3, 0.15, 0.3)


def look_box(size):
    box = [max(s, m) for s, m in zip(size, LOOK_BOX)]
    return comp("BoxCollider", size=box, center=[0, round((box[1] - size[1]) / 2, 4), 0])


def pick_up_object(name, stem, pos, heading=0, tag=None, active=True):
    """An item lying in the world: a solid collider the look ray finds, and its model."""
    _, item_tag, _, _, _, _, shape, colour, size = BY_STEM[stem]
    x, y, z = pos
    return obj(name, tag=item_tag if tag is None else tag, active=active, pos=(x, y + size[1] / 2, z),
               rot=(0, heading, 0), components=[look_box(size)], children=[model(shape, colour, size)])


def bare_pick_up(name, tag, pos, shape, colour, size, active=True):
    x, y, z = pos
    return obj(name, tag=tag, active=active, pos=(x, y + size[1] / 2, z),
               components=[look_box(size)], children=[model(shape, colour, size)])


# ---- the drop templates and the hands ------------------------------------------------------------

def drop_template(stem):
    """A held item's drop template: what a drop makes in front of the player. Its tag lets the copy
    be picked up again; the child "FallNoise" is the volume that travels with it, where the noise a
    falling hand object makes for the enemies is heard."""
    _, tag, _, _, template, _, shape, colour, size = BY_STEM[stem]
    reach = max(size) / 2 + 0.15
    return obj(template, tag=tag, components=[
        look_box(size),
        comp("Rigidbody", mass=1, angularDrag=0.5),
    ], children=[
        model(shape, colour, size),
        hand_fall_noise(reach, heard_by_both=stem == "shotgun"),
    ])


def hand_position(size):
    # Lower right of the view, far enough to be clear of the near plane, nearer for big things.
    return (0.3, -0.26 - 0.5 * size[1], 0.85 + 0.5 * max(size))


def player_hands():
    hands = []
    for stem, _, _, _, _, _, shape, colour, size in HELD:
        scale = min(1.0, 0.25 / max(size))  # in hand everything is held up close and small
        hands.append(obj(f"{stem}Hand", active=False, pos=hand_position([s * scale for s in size]),
                         rot=(8, -20, 0), children=[model(shape, colour, [s * scale for s in size])]))
    return obj("PlayerHands", children=[obj("DropPoint", pos=(0, -0.2, 1.4)), *hands])


# ---- the scene part ---------------------------------------------------------------------------------

def hand_path(stem):
    return f"{HANDS}/{stem}Hand"


def text_path(name):
    group = "ItemPrompts" if name.endswith("Text") and name not in HINTS else "ItemHints"
    if name in MESSAGES:
        group = "ItemMessages"
    return f"{CANVAS}/{group}/{name}"


def prompt_names():
    names = []
    for h in HELD:
        if h[3] not in names:
            names.append(h[3])
    return names + [n for n in OTHER_PROMPTS if n not in names]


def prompt_words(name):
    for h in HELD:
        if h[3] == name:
            return h[5]
    return OTHER_PROMPTS[name]


def outline_path(name):
    return f"ItemOutlines/{name}"


def pick_up_system():
    fields = {
        "layerMask": IGNORED_LAYERS, "gameController": GAME_CONTROLLER, "player": "Player",
        "krolla": "KrollaParent", "granpa": "GranpaParent", "SeeRay": f"{RIG_CAMERA}/SeeRay",
        "pickUpButton": f"{CONTROLS}/PickUpButton", "dropObjectButton": f"{CANVAS}/DropButton",
        "mittenRing": f"{CONTROLS}/MittPrick",
        "plockaUppObject": "items/pickUp", "pickUpTeddy": "items/pickUpTeddy", "pickUpCoin": "items/pickUpCoin",
        "plockaUppCrowbar": "items/pickUpCrowbar", "ammoSound": "items/pickUpShell",
        "LockpickHolder": "ItemFixtures/LockpickHolder", "lockpickImage": f"{CANVAS}/LockpickImage",
        "shotgunButton": f"{CANVAS}/shootGunButton", "slingshotButton": f"{CANVAS}/shootSlingshotButton",
        "balloonbox1MarkPlace": "ItemFixtures/BalloonBasketMark", "ticketRobot": "SubwayRobotParent",
        "ticketPick": f"{CANVAS}/TicketPick", "ticketRoomDoor": "Level/Station/TicketRoom/ticketRoomDoor/Door",
        "navCarve": "ItemFixtures/TicketRoomNavCarve",
    }
    for stem, _, pick_hand, *_ in HELD:
        fields[pick_hand] = hand_path(stem)
    for name in prompt_names():
        fields[name] = text_path(name)
    for name in ("balloonPart2_Glow", "propaneTank_Glow", "gasvalve_Glow", "balloonPart3_Glow"):
        fields[name] = outline_path(name)
    for name in PICKUP_HINTS:
        fields[name] = text_path(name)
    from make_fixtures import pick_up_fields  # the fixtures' generator imports this one
    fields.update(pick_up_fields())
    return obj(HOLDER, components=[comp("AudioSource", playOnAwake=False), comp("PickUpSystem", **fields)])


def game_controller_components():
    """The item family's components on "GameController" (written there by tools/make_daycycle.py)."""
    inventory = {
        "gameController": ".", "krolla": "KrollaParent", "granpa": "GranpaParent",
        "dropObjectButton": f"{CANVAS}/DropButton", "dropPoint": f"{HANDS}/DropPoint",
        "pickUpButton": f"{CONTROLS}/PickUpButton", "mittenRing": f"{CONTROLS}/MittPrick", "dropForce": DROP_FORCE,
        "plankaInPlace": "ItemFixtures/PlankaInPlace", "safeDoor": "ItemFixtures/Safe/Safedoor",
        "balloonbox1MarkPlace": "ItemFixtures/BalloonBasketMark",
        "shotgunButton": f"{CANVAS}/shootGunButton", "slingshotButton": f"{CANVAS}/shootSlingshotButton",
    }
    for stem, *rest in HELD:
        inventory[f"{stem}Hand"] = hand_path(stem)
        inventory[f"new{stem}"] = f"prefab:{rest[3]}"
    hints = {"monsterSound": "ItemFixtures/MonsterSound"}
    for name in DISABLE_PROMPT_ORDER:
        hints[name] = text_path(DISABLE_PROMPTS.get(name, name))
    for name in ("balloonPart2_Glow", "propaneTank_Glow", "gasvalve_Glow", "balloonPart3_Glow"):
        hints[name] = outline_path(name)
    for entry in DISABLE_HINTS:
        field, target = entry if isinstance(entry, tuple) else (entry, entry)
        hints[field] = outline_path(field) if target == "outline" else text_path(target)
    for name in MESSAGES:
        hints[name] = text_path(name)
    return [comp("InventorySystem", **inventory), comp("disableText", **hints), comp("PedistalsController"),
            comp("CheckSlingshot"), comp("checkShotgun")]


def item_canvas():
    prompts = [label(n, prompt_words(n), 34, (1, 1, 1, 0.95), (0, -70)) for n in prompt_names()]
    hints = [label(n, w, 34, (1, 0.85, 0.6, 1), (0, 150)) for n, w in HINTS.items()]
    messages = [label(n, w, 38, (0.9, 0.9, 1, 1), (0, 220)) for n, w in MESSAGES.items()]
    drop = button("DropButton", "DROP", (-330, 150),
                  {"target": GAME_CONTROLLER, "component": "InventorySystem", "method": "DropObject"})
    return obj(CANVAS, components=[comp("Canvas", referenceResolution=[1280, 720], sortOrder=2),
                                   comp("RectTransform")], children=[
        obj("ItemPrompts", components=[rect((0, 0), (1, 1))], children=prompts),
        obj("ItemHints", components=[rect((0, 0), (1, 1))], children=hints),
        obj("ItemMessages", components=[rect((0, 0), (1, 1))], children=messages),
        drop,
        # The weapons' fire buttons: shown while the weapon is in hand; the firing comes with the weapons.
        button("shootGunButton", "FIRE", (-330, 420)),
        button("shootSlingshotButton", "SHOOT", (-330, 420)),
        obj("LockpickImage", active=False, components=[rect((0, 1), (0, 1), (90, 40), (80, -60)),
                                                       comp("Image", color=[0.75, 0.75, 0.8, 0.9], raycastTarget=False)]),
        obj("TicketPick", active=False, components=[rect((0, 1), (0, 1), (110, 60), (200, -60)),
                                                    comp("Image", color=[0.9, 0.85, 0.6, 0.95], raycastTarget=False)]),
    ])


def world_items():
    areas = {}
    for stem, area, pos, heading in WORLD_ITEMS:
        template = BY_STEM[stem][4]
        areas.setdefault(area, []).append(pick_up_object(template, stem, pos, heading))
    shotgun = BY_STEM["shotgun"]
    areas["Floor3"] += [
        # Named, not tagged: the name row hides it, where the tag row would destroy it.
        pick_up_object("ShotgunBed", "shotgun", SHOTGUN_BED, 80, tag="Untagged"),
        *[bare_pick_up(f"Shell{i}", "ammo", p, "Cylinder", (0.7, 0.1, 0.1), (0.12, 0.3, 0.12))
          for i, p in enumerate(SHELLS, 1)]]
    areas["Grounds"] += [bare_pick_up(f"Stone{i}", "stone", p, "Sphere", (0.45, 0.45, 0.45), (0.3, 0.24, 0.3))
                         for i, p in enumerate(STONES, 1)]
    areas["Cellar"].append(bare_pick_up("Lockpick", "Untagged", LOCKPICK, "Cube", (0.7, 0.7, 0.75), (0.05, 0.04, 0.4)))
    areas["Station"].append(bare_pick_up("Subway_TrainTicket", "Untagged", TICKET, "Cube", (0.9, 0.85, 0.6),
                                         (0.3, 0.02, 0.15), active=False))
    del shotgun
    return obj("Items", children=[obj(area, children=children) for area, children in areas.items()])


def random_places():
    holders = []
    for component, field, stem, places in RANDOM_PLACES:
        template = BY_STEM[stem][4]
        children = [pick_up_object(f"{template}{i}", stem, p, 20 * i, active=False) for i, p in enumerate(places, 1)]
        fields = {f"{field}{i}": f"RandomPlaces/{component}/{template}{i}" for i in range(1, len(places) + 1)}
        holders.append(obj(component, components=[comp(component, **fields)], children=children))
    return obj("RandomPlaces", children=holders)


def items_scene():
    return {"objects": [
        pick_up_system(),
        item_canvas(),
        world_items(),
        random_places(),
    ]}


# ---- sounds -------------------------------------------------------------------------------------

RATE = 22050


def wav_bytes(samples):
    return scene_json.wav_bytes(samples, RATE)


def blip(freqs, length, level, decay, noise=0.0, seed=1):
    rng = random.Random(seed)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        env = min(1, t / 0.004) * math.exp(-t / decay)
        tone = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        out.append(level * env * (tone * (1 - noise) + rng.uniform(-1, 1) * noise))
    return out


SOUNDS = {
    "pickUp": lambda: blip([420, 630], 0.25, 0.5, 0.06, noise=0.5, seed=1),
    "pickUpTeddy": lambda: blip([300, 360], 0.35, 0.4, 0.1, noise=0.7, seed=2),
    "pickUpCoin": lambda: blip([2100, 3150, 4200], 0.5, 0.4, 0.12, seed=3),
    "pickUpCrowbar": lambda: blip([180, 540, 1290], 0.7, 0.6, 0.2, noise=0.2, seed=4),
    "pickUpShell": lambda: blip([900, 1350], 0.2, 0.5, 0.04, noise=0.3, seed=5),
}


# ---- writing and checking -------------------------------------------------------------------------

def outputs():
    files = {ASSETS / "scenes" / "Scene.items.json": items_scene(),
             ASSETS / "prefabs" / "PlayerHands.json": player_hands()}
    for stem, *_ in HELD:
        files[ASSETS / "prefabs" / f"{BY_STEM[stem][4]}.json"] = drop_template(stem)
    text_files = {path: (json.dumps(data, indent=1) + "\n").encode() for path, data in files.items()}
    sounds = {ASSETS / "sounds" / "items" / f"{name}.wav": wav_bytes(make()) for name, make in SOUNDS.items()}
    return {**text_files, **sounds}


def main():
    return run_generator(outputs(), "tools/make_items.py", __doc__.splitlines()[0], lists_assets=True)


if __name__ == "__main__":
    sys.exit(main())
