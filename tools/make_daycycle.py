#!/usr/bin/env python3
"""Writes the day-cycle part of the game scene and its clips: assets/scenes/Scene.daycycle.json
and assets/animations/daycycle/*.json. The player's rig and controls are Scene.player.json.

Run `python3 tools/make_daycycle.py` after editing; the JSON is committed so the game needs no
Python. Axes: +x east, +y up, +z north; the player's mover is about 4 units tall (eyes at 3.4).

The intro takes place south of the house: the player walks up the road from outside the grounds,
through the front gate in the boundary wall (z = -70), over the drawbridge across the moat
(z = -62 .. -50) and up the drive, where the old man steps up behind him and shoots.
"""
from __future__ import annotations

import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_items import game_controller_components as item_components  # noqa: E402
from scene_json import comp, obj  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes"
CLIPS = ROOT / "assets" / "animations"

# Engine component families that exist in main; only those are written.
FEATURES = {"animation": True, "audio": True, "physics": True, "navigation": False}

# Named places and fixtures the level provides (assets/level/README.md).
LEVEL_PLACES = "Level/Places"
GATE = "Level/Grounds/Grind"
# The player's rig and controls (Scene.player.json).
RIG_CAMERA = "Player/CameraPivot/CameraShakeAnim/Main Camera"
BRIDGE = "Level/Grounds/BridgeSite/Brygga"

EYE = 3.4
GATE_Z, BRIDGE_OUTER_Z, BRIDGE_INNER_Z = -70.0, -62.0, -50.0

BLACK = [0, 0, 0, 1]


def needs(feature, component):
    return component if FEATURES[feature] else None


def mesh(shape, colour, alpha=1.0):
    return [comp("MeshFilter", mesh=shape),
            comp("MeshRenderer", materials=[{"shader": "Standard", "color": [*colour, alpha]}])]


def see_through(shape, colour):
    return [comp("MeshFilter", mesh=shape),
            comp("MeshRenderer", materials=[{"shader": "Legacy Shaders/Transparent/Diffuse", "color": [*colour, 1.0]}])]


def box(name, pos, size, colour, rot=None, collider=False, children=(), active=True):
    comps = mesh("Cube", colour)
    if collider:
        comps.append(needs("physics", comp("BoxCollider")))
    return obj(name, pos=pos, rot=rot, scale=size, components=comps, children=children, active=active)


def rect(anchor_min, anchor_max, size=(0, 0), pos=(0, 0), pivot=None):
    r = comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), sizeDelta=list(size),
             anchoredPosition=list(pos))
    if pivot:
        r["pivot"] = list(pivot)
    return r


def full_screen():
    return rect((0, 0), (1, 1))


def text(value, size, colour, alignment=4, raycast=False):
    return comp("Text", text=value, fontSize=size, alignment=alignment, color=list(colour), raycastTarget=raycast)


def sound(name, clip, *, active=False, loop=False, volume=1.0, spatial=0.0, children=(), extra=()):
    return obj(name, active=active, components=[
        needs("audio", comp("AudioSource", clip=f"daycycle/{clip}", loop=loop, volume=volume, spatialBlend=spatial)),
        *extra],
        children=children)


def animation(*clips, auto=False):
    return needs("animation", comp("Animation", clips=[f"daycycle/{c}" for c in clips], playAutomatically=auto))


def place(name):
    return f"{LEVEL_PLACES}/{name}"


# ---- clips ----------------------------------------------------------------------------------

def clip(name, length, wrap="once", tracks=(), events=()):
    return {"name": name, "length": length, "wrapMode": wrap, "tracks": list(tracks), "events": list(events)}


def track(path="", position=None, rotation=None, scale=None):
    t = {"path": path}
    if position:
        t["position"] = [list(k) for k in position]
    if rotation:
        t["rotation"] = [list(k) for k in rotation]
    if scale:
        t["scale"] = [list(k) for k in scale]
    return t


def walk(path_points, step=0.5, bob=0.08):
    """Position keys along (time, x, z) way points at eye height with a gentle head bob."""
    keys = []
    for (t0, x0, z0), (t1, x1, z1) in zip(path_points, path_points[1:]):
        moving = (x0, z0) != (x1, z1)
        n = max(1, int((t1 - t0) / step))
        for i in range(n):
            f = i / n
            t = t0 + (t1 - t0) * f
            y = EYE + (bob * math.sin(t * 2 * math.pi * 0.9) if moving else 0)
            keys.append((round(t, 3), round(x0 + (x1 - x0) * f, 3), round(y, 3), round(z0 + (z1 - z0) * f, 3)))
    t, x, z = path_points[-1]
    keys.append((t, x, EYE, z))
    return keys


# Where the walk ends and the old man steps up behind the player. The intro set's animated object
# (with the IntroScript, which plays the jump scare at its own position) stands here, so the scare
# sounds at the listener's ear; the camera's keys are relative to it.
SCARE_SPOT = (0.0, EYE, -31.0)
INTRO_START = (0.0, EYE, -100.0)


def relative_to_scare_spot(keys):
    sx, sy, sz = SCARE_SPOT
    return [(t, round(x - sx, 3), round(y - sy, 3), round(z - sz, 3)) for t, x, y, z in keys]


def intro_clips():
    # The intro's timeline, 64 s: the walk and the looks around as camera keys, the set pieces as
    # events that the IntroScript on the same object receives.
    path = [(0, 0, -100), (13.5, 0, -76), (19, 0, -76), (25, 0, -66.5), (32, 0, -66.5), (40, 0, -47),
            (48, 0, -47), (56, 0, -31), (64, 0, -31)]
    assert path[-1][1:] == (SCARE_SPOT[0], SCARE_SPOT[2]) and path[0][1:] == (INTRO_START[0], INTRO_START[2])
    look = [(0, 0, 0, 0), (13.5, 4, 0, 0), (24, 0, 0, 0), (25.5, 0, 170, 0), (29.5, 0, 170, 0), (31, 0, 0, 0),
            (40, 0, 0, 0), (41.5, -5, 190, 0), (45.5, -5, 190, 0), (47.5, 0, 360, 0), (56.5, 0, 360, 0),
            (57.2, 0, 180, 0), (60.5, 8, 180, 0), (64, 8, 180, 0)]
    intro = clip("IntroAnimation", 64, tracks=[track("IntroCamEye", position=relative_to_scare_spot(walk(path)), rotation=look)], events=[
        {"time": 0.5, "method": "startWalkSound"},
        {"time": 14.0, "method": "openGrind"},
        {"time": 25.0, "method": "closeGrind"},
        {"time": 40.0, "method": "bryggaUp"},
        {"time": 56.0, "method": "granpaStandBehind"},
        {"time": 57.0, "method": "granpaJumpScare"},
        {"time": 59.0, "method": "granpaShoot"},
        {"time": 60.5, "method": "playerGetShot"},
    ])
    idle = clip("idle", 2, "loop", tracks=[track("Body", position=[(0, 0, 2.0, 0), (1, 0, 2.04, 0), (2, 0, 2.0, 0)])])
    shoot = clip("shootGun", 1.5, tracks=[
        track("Gun", rotation=[(0, 60, 0, 0), (0.5, 0, 0, 0), (0.8, -25, 0, 0), (1.5, 0, 0, 0)])])
    return {"IntroAnimation": intro, "IntroGranpaIdle": idle, "IntroGranpaShoot": shoot}


def player_clips():
    # The head rises from lying in bed, looking at the ceiling, to sitting up; it ends where the
    # rig's idle clip ("Player/playerIdleNY", also on CameraShakeAnim) begins.
    rise = clip("PlayerRiseNy", 3.12, tracks=[track("CameraShakeAnim",
        position=[(0, 0, -0.9, -0.35), (1.6, 0, -0.5, -0.05), (3.12, 0, 0, 0)],
        rotation=[(0, -80, 0, 0), (1.4, -45, 0, 8), (2.4, -8, 0, -3), (3.12, 0, 0, 0)])])
    return {"PlayerRiseNy": rise}


# ---- the game controller, the intro set and the day screens ---------------------------------

CONTROLS = ["joystick", "crouchButtonParent", "crouchButton", "optionButton", "mittPrick", "pickUpButton",
            "openDoorButton", "swipeControl", "lockpickButton", "beartrapButton", "allBedButtons"]
CONTROLS_CANVAS = "PlayerControls"
CONTROL_PATHS = {
    "joystick": f"{CONTROLS_CANVAS}/JoystickParent",
    "joystickScript": f"{CONTROLS_CANVAS}/JoystickParent/JoystickBackground",
    "swipeControl": f"{CONTROLS_CANVAS}/CNThrowableTouchpad",
    # The crouch button stands on its own, so it is its own parent.
    "crouchButtonParent": f"{CONTROLS_CANVAS}/PlayerHukarSigButton",
    "crouchButton": f"{CONTROLS_CANVAS}/PlayerHukarSigButton",
    "optionButton": f"{CONTROLS_CANVAS}/OptionButton",
    "mittPrick": f"{CONTROLS_CANVAS}/MittPrick",
    "pickUpButton": f"{CONTROLS_CANVAS}/PickUpButton",
    "openDoorButton": f"{CONTROLS_CANVAS}/OpenDoorButton",
    "lockpickButton": f"{CONTROLS_CANVAS}/LockpickButton",
    "beartrapButton": f"{CONTROLS_CANVAS}/BeartrapButton",
    "allBedButtons": f"{CONTROLS_CANVAS}/AllBedButtons",
}

LAYOUTS = {  # object layouts: the place object and its op objects (rooms of the house, floor 1..3)
    1: [(-20, 1, -14), (-16, 7, -6), (10, 13, 10)],
    2: [(12, 1, -12), (-20, 7, 10), (0, 13, -10)],
    3: [(-4, 1, 10), (10, 7, -10), (-18, 13, 8), (6, 1, -4), (-10, 7, -14)],
    4: [(18, 1, -6), (-6, 7, 12), (14, 13, -14)],
    5: [(-12, 1, -6), (8, 13, 12)],
    6: [(2, 7, 8), (-22, 1, 14)],
}
KEY_ITEMS = {"padlockKey_Vexandria": (-10, 13, 2), "safeKey_Vexandria": (10, 13, 2),
             "padlockKey_Coconut": (-2, 1, -46), "safeKey_Coconut": (2, 1, -46), "Coin_Coconut": (0, 1, -44)}


def game_controller():
    import make_endday as end_of_day  # it builds on this file's helpers
    import make_escapes as escapes  # so does this one
    fields = {
        "DayCounter": 0, "fadeTextSpeed": 0.5,
        "blackScreenStartTexture": "IntroScene/IntroCanvas/BlackScreenStart", "blackScreenTexture": "DayCanvas/BlackScreen",
        "Player": "Player", "PlayerCam": "Player/CameraPivot", "mainCam": RIG_CAMERA,
        "PlayerSpawnPosition_1": place("PlayerSpawnPosition_1"), "savedValue": "SensitivityHolder",
        "krolla": "KrollaParent", "krollaSkin": "KrollaParent/KrollaBody/KrollaSkin",
        "krollaBone": "KrollaParent/KrollaBody/Bip01",
        "granpa": "GranpaParent", "granpaSkin": "GranpaParent/GranpaBody/GranpaSkin",
        "granpaBone": "GranpaParent/GranpaBody/Bip01",
        "Vexandria": "VexandriaParent", "ticketRobot": "SubwayRobotParent", "Crow": "CrowParent",
        "soundHolder": "DaySounds/NewDaySound", "soundHolder2": "DaySounds/NightSound",
        "backgroundSoundOutside": "DaySounds/BackgroundSoundOutside",
        "backgroundSoundInside": "DaySounds/BackgroundSoundInside",
        "musicHolder": "DaySounds/MusicHolder", "musicHolderNightmare": "DaySounds/MusicHolderNightmare",
        "fadeMusicHolder": "DaySounds/HuntMusic", "fadeMusicHolderNightmare": "DaySounds/HuntMusicNightmare",
        "IntroScene": "IntroScene", "startIntroScene": "IntroScene/StartIntroScene",
        "SkipIntroButton": "DayCanvas/SkipIntroButton",
        "Grind": GATE, "GrindLock": f"{GATE}/GrindLock", "Brygga": BRIDGE,
        "pianoLucka": "DayProps/pianoLucka", "bloodOnGround": "DayProps/bloodOnGround",
        "bloodDay4": "DayProps/bloodDay4", "nightmareObjects": "DayProps/nightmareObjects",
        "Leaf": "DayProps/Leaf", "skyMaterial": "daycycle/SkyNormal", "skyMaterial_Nightmare": "daycycle/SkyNightmare",
        "gameController": "GameController", "AllStoneSpawnAreas": "DayProps/AllStoneSpawnAreas",
    }
    for i in range(1, 6):
        fields[f"day{i}"] = f"DayCanvas/Day{i}Text"
        fields[f"day{i}Text"] = f"DayCanvas/Day{i}Text"
    for i in range(1, 4):
        fields[f"krollaStartPos{i}"] = place(f"krollaStartPos{i}")
    for i in range(1, 5):
        fields[f"granpaStartPos{i}"] = place(f"granpaStartPos{i}")
    for key, path in CONTROL_PATHS.items():
        fields[key] = path
    for n, spots in LAYOUTS.items():
        fields[f"objectsPlace{n}"] = f"ObjectLayouts/objectsPlace{n}"
        for j in range(1, len(spots) + 1):
            fields[f"op{n}_{j}"] = f"ObjectLayouts/op{n}_{j}"
    for key in KEY_ITEMS:
        fields[key] = f"ObjectLayouts/{key}"
    return obj("GameController", components=[
        comp("StartNewDay", **fields),
        comp("FetchAds", blackScreen="DayCanvas/AdBlackScreen", gameController="."),
        comp("FireplaceTimer"), comp("plasmaGunChecker"),
        *item_components(),
        comp("generatorController"), comp("MathissControls"), *escapes.game_controller_components(),
        *end_of_day.game_controller_components(),
    ])


def day_canvas():
    days = [obj(f"Day{i}Text", components=[
        rect((0.5, 0.5), (0.5, 0.5), (900, 200)),
        text(f"DAY {i}", 120, (0.72, 0.05, 0.04, 0))]) for i in range(1, 6)]
    skip = obj("SkipIntroButton", active=False, components=[
        rect((1, 0), (1, 0), (220, 80), (-140, 70)),
        comp("Image", color=[0.1, 0.1, 0.1, 0.6]),
        comp("Button", onClick=[{"target": "GameController", "component": "StartNewDay", "method": "skipIntro"}]),
    ], children=[obj("Label", components=[full_screen(), text("SKIP", 40, (0.9, 0.9, 0.9, 1))])])
    return obj("DayCanvas", components=[comp("Canvas", sortOrder=10)], children=[
        obj("BlackScreen", components=[full_screen(), comp("Image", color=BLACK, raycastTarget=False)]),
        *days,
        skip,
        obj("AdBlackScreen", active=False, components=[full_screen(), comp("Image", color=BLACK)]),
    ])


def day_sounds():
    return obj("DaySounds", children=[
        sound("NewDaySound", "newDayBell"),
        sound("NightSound", "nightAmbience", active=True, loop=True, volume=0.0, extra=[comp("backgroundSound")]),
        sound("BackgroundSoundOutside", "windOutside", active=True, loop=True, volume=0.0,
              extra=[comp("backgroundSound")]),
        sound("BackgroundSoundInside", "houseInside", active=True, loop=True, volume=0.0,
              extra=[comp("backgroundSound")]),
        sound("MusicHolder", "musicNormal", loop=True, volume=0.5),
        sound("MusicHolderNightmare", "musicNightmare", loop=True, volume=0.5),
        obj("HuntMusic", components=[comp("fadeUpDownKrollaHunt")]),
        obj("HuntMusicNightmare", components=[comp("fadeUpDownKrollaHunt")]),
    ])


def intro_scene():
    eye = obj("IntroCamEye", pos=relative_to_scare_spot([(0, *INTRO_START)])[0][1:], components=[
        comp("Camera", depth=5, fieldOfView=60), needs("audio", comp("AudioListener"))])
    overview = obj("IntroCamOverview", pos=(7, 6, -22), rot=(27, 221, 0), components=[comp("Camera", depth=4)])
    # The road up to the gate lies outside the level's grounds.
    road = box("IntroRoad", (0, -0.05, -92), (8, 0.1, 44), (0.32, 0.30, 0.27))
    granpa = obj("IntroGranpa", active=False, pos=(0, 0, -120), children=[
        obj("IntroGranpaAnim", components=[animation("IntroGranpaIdle", "IntroGranpaShoot")], children=[
            obj("Body", pos=(0, 2.0, 0), scale=(1.5, 2.0, 1.5), components=mesh("Capsule", (0.30, 0.28, 0.26))),
            obj("Head", pos=(0, 3.9, 0), scale=(0.9, 0.9, 0.9), components=mesh("Sphere", (0.75, 0.62, 0.55))),
            obj("Gun", pos=(0.6, 2.8, 0.5), children=[box("Barrel", (0, 0, 1.0), (0.15, 0.15, 2.0), (0.1, 0.1, 0.1))]),
        ])])
    script = comp("IntroScript", Grind=GATE, GrindLock=f"{GATE}/GrindLock", Brygga=BRIDGE,
                  granpa="IntroScene/IntroGranpa",
                  granpaAnim="IntroScene/IntroGranpa/IntroGranpaAnim", granpaPos="IntroScene/IntroGranpaPos",
                  playerCamEye="IntroScene/StartIntroScene/IntroCamEye", playerRagdoll="prefab:PlayerRagdoll",
                  playerRagdollPos="IntroScene/PlayerRagdollPos", granpaJumpscareSound="daycycle/granpaJumpscare",
                  playerWalkSound="IntroScene/IntroSounds/PlayerWalkSound",
                  gateOpenSound="IntroScene/IntroSounds/GateOpenSound",
                  gateCloseSound="IntroScene/IntroSounds/GateCloseSound",
                  BryggaUppSound="IntroScene/IntroSounds/BryggaUppSound",
                  introMusic="IntroScene/IntroSounds/IntroMusic")
    if not FEATURES["audio"]:
        del script["granpaJumpscareSound"]
    return obj("IntroScene", children=[
        # The intro's own black cover goes with the intro set, also when the intro is skipped.
        obj("IntroCanvas", components=[comp("Canvas", sortOrder=9)], children=[
            obj("BlackScreenStart", components=[full_screen(), comp("Image", color=BLACK, raycastTarget=False)])]),
        obj("StartIntroScene", pos=SCARE_SPOT, components=[animation("IntroAnimation"), needs("animation", script)],
            children=[eye]),
        overview,
        road,
        granpa,
        obj("IntroGranpaPos", pos=(0, 0, -37), rot=(0, 0, 0)),
        obj("PlayerRagdollPos", pos=(0, 0.6, -30), rot=(0, 0, 0)),
        obj("IntroSounds", children=[
            sound("PlayerWalkSound", "footstepsGravel", loop=True),
            sound("GateOpenSound", "gateCreak"),
            sound("GateCloseSound", "gateSlam"),
            sound("BryggaUppSound", "bridgeChains"),
            sound("IntroMusic", "musicIntro", volume=0.6),
        ]),
    ])


def day_props():
    blood = (0.35, 0.02, 0.02)
    return obj("DayProps", children=[
        box("Piano", (-22.6, 1.4, -8), (1.4, 2.8, 4.4), (0.12, 0.08, 0.06), collider=True),
        box("pianoLucka", (-22.2, 2.85, -8), (1.0, 0.08, 4.2), (0.1, 0.07, 0.05)),
        box("bloodOnGround", (-20, -5.95, -11), (3, 0.02, 2), blood, active=False),
        box("bloodDay4", (-17, -5.95, -14), (2, 0.02, 3), blood, active=False),
        obj("nightmareObjects", active=False, children=[
            box("NightmareCandles", (-20, -5.2, -17), (0.3, 1.2, 0.3), (0.8, 0.1, 0.05))]),
        obj("Leaf", children=[box("Leaves", (-30, 0.05, -40), (6, 0.05, 6), (0.35, 0.42, 0.16))]),
        obj("AllStoneSpawnAreas", active=False),
    ])


def object_layouts():
    items = []
    for n, spots in LAYOUTS.items():
        items.append(obj(f"objectsPlace{n}", active=False))
        for j, pos in enumerate(spots, 1):
            items.append(box(f"op{n}_{j}", pos, (0.5, 0.5, 0.5), (0.85, 0.7, 0.2), active=False))
    for key, pos in KEY_ITEMS.items():
        items.append(box(key, pos, (0.4, 0.15, 0.8), (0.9, 0.8, 0.3), active=False))
    return obj("ObjectLayouts", children=items)


def daycycle_scene():
    objects = [
        game_controller(),
        day_canvas(),
        day_sounds(),
        # The old woman is Scene.krolla.json (tools/make_krolla.py), the old man Scene.granpa.json
        # (tools/make_granpa.py).
        obj("VexandriaParent", pos=(0, -50, 0), components=[comp("EnemyAIVexandria")], children=[
            # She fades in and out at an escape: her body and her hair are drawn see-through.
            obj("VexandriaBody", pos=(0, 2, 0), scale=(1.2, 2, 1.2),
                components=see_through("Capsule", (0.9, 0.9, 0.95))),
            obj("VexandriaHair", active=False, pos=(0, 3.9, -0.2), scale=(0.9, 1.2, 0.7),
                components=see_through("Sphere", (0.08, 0.06, 0.05))),
            obj("VexandriaEye", pos=(0, 3.5, 0.3))]),
        # The moat's monster: for now its flags, its body and the clips of its game-over scene.
        obj("MoatMonsterParent", pos=(0, -60, 0), components=[
            comp("MoatMonsterControls"),
            needs("animation", comp("Animation", clips=["gameover/MonsterIdle", "gameover/MonsterAttack"],
                                    playAutomatically=False)),
        ], children=[
            obj("MonsterBody", pos=(0, 1.5, 0), scale=(2.4, 3, 2.4), components=mesh("Sphere", (0.15, 0.25, 0.12))),
            obj("MonsterEye", pos=(0, 3.2, 0.8)),
            obj("MonsterSound", active=False, components=[
                needs("audio", comp("AudioSource", clip="gameover/monsterGrowl"))]),
        ]),
        obj("SubwayRobotParent", pos=(60, -12, -7), components=[comp("TicketRobotScript")], children=[
            box("RobotBody", (0, 2, 0), (2, 4, 2), (0.5, 0.55, 0.6))]),
        obj("CrowParent", active=False, pos=(-40, 8, 30), components=[comp("CrowControl")], children=[
            obj("CrowBody", scale=(0.6, 0.5, 1.0), components=mesh("Sphere", (0.05, 0.05, 0.06)))]),
        intro_scene(),
        day_props(),
        object_layouts(),
        # The doorway of the start room: the first step out wakes both old enemies.
        obj("FirstDayTrigger", pos=(-18, -4, -7), components=[
            needs("physics", comp("BoxCollider", isTrigger=True, size=[3.2, 4, 1.5])),
            comp("firstDayTrigger", krolla="KrollaParent", granpa="GranpaParent")]),
    ]
    return {"objects": objects}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    write(SCENES / "Scene.daycycle.json", daycycle_scene())
    if FEATURES["animation"]:
        for name, data in {**intro_clips(), **player_clips()}.items():
            write(CLIPS / "daycycle" / f"{name}.json", data)
    write(ROOT / "assets" / "materials" / "daycycle" / "SkyNormal.json",
          {"shader": "Skybox/Panoramic", "color": [0.12, 0.14, 0.2, 1]})
    write(ROOT / "assets" / "materials" / "daycycle" / "SkyNightmare.json",
          {"shader": "Skybox/Panoramic", "color": [0.25, 0.03, 0.03, 1]})


if __name__ == "__main__":
    main()
