#!/usr/bin/env python3
"""Writes the end-of-day and game-over part of the game scene: assets/scenes/Scene.endday.json
(the caught overlays, the game-over text, the three game-over sets far from the house), their
clips (assets/animations/gameover/*.json) and sounds (assets/sounds/gameover/*.wav), and gives
tools/make_daycycle.py the components it puts on "GameController" (EndDay, playerCaughtUnderBed,
resetDay, playerDead and the two enemy returns).

    python3 tools/make_endday.py            write the files
    python3 tools/make_endday.py --check    fail if the committed files are out of date

The sets stand 400 units east of the house, each on its own greybox ground with its camera: the
car (z = 0), the roof (z = 100) and the station platform with its train (z = 200).
"""
from __future__ import annotations

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_daycycle import (BLACK, CONTROL_PATHS, RIG_CAMERA, box, comp, full_screen, mesh, obj, place,  # noqa: E402
                           rect, text)
import scene_json  # noqa: E402
from scene_json import json_text, run_generator  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes"
CLIPS = ROOT / "assets" / "animations" / "gameover"
SOUNDS = ROOT / "assets" / "sounds" / "gameover"
RATE = 11025

KROLLA, GRANPA, MONSTER = "KrollaParent", "GranpaParent", "MoatMonsterParent"
KROLLA_ANIM, GRANPA_ANIM = f"{KROLLA}/KrollaBody/Bip01", f"{GRANPA}/GranpaBody/Bip01"
# Both old enemies stand on one bone chain (tools/make_krolla.py): the head from their clip player.
HEAD_BONE = "Pelvis/Spine/Chest/Bip01 Head"
GRANPA_SHOTGUN = f"{GRANPA_ANIM}/Pelvis/Spine/Chest/ShoulderR/ShotgunHand"  # tools/make_granpa.py
SETS = "GameOverScenes"
CAR, ROOF, SUBWAY = f"{SETS}/GameOverSceneCarScene", f"{SETS}/GameOverSceneRoofScene", f"{SETS}/GameOverSceneSubwayScene"
CAR_AT, ROOF_AT, SUBWAY_AT = (400, 0, 0), (400, 0, 100), (400, 0, 200)
CAUGHT_CANVAS, GAME_OVER_CANVAS = "CaughtCanvas", "GameOverCanvas"
HOUSE = "Level/House"
HIDING = "HidingPlaces"  # tools/make_hiding.py
KROLLA_EYE = f"{KROLLA_ANIM}/{HEAD_BONE}/KrollaEyes"
GRANPA_EYE = f"{GRANPA_ANIM}/{HEAD_BONE}/GranpaEyes"

# The house doors beyond door1 ... door12 that the daily reset closes too.
MORE_DOORS = [f"{HOUSE}/Floor3/Doors/BalconyDoor/Door", f"{HOUSE}/Floor4/Doors/AtticDoor/Door",
              "Level/Station/TicketRoom/ticketRoomDoor/Door"]
FLOOR_OF_DOOR = {**{i: "Floor1" for i in range(1, 6)}, **{i: "Floor2" for i in range(6, 9)},
                 **{i: "Floor3" for i in range(9, 13)}}
DRESSER_OF_DRAWER = {1: "BedsideTable1", 2: "BedsideTable2", 3: "BedsideTable3", 4: "HallDresser", 5: "HallDresser",
                     6: "KitchenCounter", 7: "KitchenCounter", 8: "KitchenCounter", 9: "MasterDresser",
                     10: "MasterDresser", 11: "MasterDresser", 12: "AtticDresser", 13: "AtticDresser",
                     14: "StorageDresser", 15: "StorageDresser"}


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


# ---- clips ------------------------------------------------------------------------------------

def clip(name, length, tracks, wrap="once"):
    return {"name": name, "length": length, "wrapMode": wrap, "tracks": tracks, "events": []}


def track(path, position=None, rotation=None):
    t = {"path": path}
    if position:
        t["position"] = [list(k) for k in position]
    if rotation:
        t["rotation"] = [list(k) for k in rotation]
    return t


def clips():
    head = HEAD_BONE
    car_granpa = add(CAR_AT, (3, 0, 2))
    walk_away = [(0, *car_granpa), (1.6, *add(car_granpa, (4, 0, 3))), (6, *add(car_granpa, (14, 0, 10)))]
    train = [(0, 0, 0, 0), (2, 0, 0, 3), (5, 0, 0, 25), (8.4, 0, 0, 90)]
    dolly = [(0, 0, 4, -12), (20, 0, 5, -9)]
    return {
        # The old woman bends to the car and straightens up with the dynamite.
        "dropDynamite": clip("dropDynamite", 3, [track(HEAD_BONE, rotation=[(0, 0, 0, 0), (1.2, 40, 0, 0), (3, 0, 0, 0)])]),
        "LookInCar": clip("LookInCar", 3, [track(head, rotation=[(0, 0, 0, 0), (1.5, 25, -20, 0), (3, 25, -20, 0)])]),
        "walkExplosion": clip("walkExplosion", 1.6, [track(head, rotation=[(0, 25, -20, 0), (1.6, 0, 160, 0)])]),
        "WalkFromCar": clip("WalkFromCar", 6, [track("", position=walk_away)]),
        "dancing": clip("dancing", 1, [track(head, rotation=[(0, 0, -20, 0), (0.5, 0, 20, 0), (1, 0, -20, 0)])], "loop"),
        "MonsterIdle": clip("idle", 2, [track("MonsterBody", position=[(0, 0, 1.5, 0), (1, 0, 1.8, 0), (2, 0, 1.5, 0)])],
                            "loop"),
        "MonsterAttack": clip("attack", 1, [track("MonsterBody", position=[(0, 0, 1.5, 0), (0.5, 0, 2.5, 1.5), (1, 0, 1.5, 0)])]),
        "TrainAway": clip("TrainAway", 8.4, [track("", position=[(t, *add(add(SUBWAY_AT, (6, 0, 0)), (x, y, z)))
                                                                   for t, x, y, z in train])]),
        # The set cameras drift while a scene plays.
        "CarSceneCam": clip("CarSceneCam", 20, [track("", position=[(t, *add(CAR_AT, (x, y, z))) for t, x, y, z in dolly])]),
        "LookAtVexandria": clip("LookAtVexandria", 0.5, [track("", position=[
            (0, 0, 0, 0), (0.125, 0.02, 0, 0), (0.25, 0, 0.02, 0), (0.375, -0.02, 0, 0), (0.5, 0, 0, 0)])], "loop"),
    }


# ---- sounds -----------------------------------------------------------------------------------

def tone(freqs, length, level, seed):
    rng = random.Random(seed)
    out = []
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        env = min(1, t * 4) * min(1, (length - t) * 2)
        s = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        out.append(level * env * (s + 0.05 * rng.uniform(-1, 1)))
    return out


def boom(length, level, seed):
    rng = random.Random(seed)
    out, v = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        v = 0.97 * v + 0.03 * rng.uniform(-1, 1)
        out.append(level * math.exp(-3 * t) * v * 12)
    return out


def sounds():
    return {
        "gameOverCar": tone([110, 131, 165], 6, 0.25, 1),
        "gameOverRoof": tone([98, 117, 147], 6, 0.25, 2),
        "gameOverTrain": tone([123, 147, 185], 6, 0.25, 3),
        "explosion": boom(2.5, 0.9, 4),
        "caughtNightmare": tone([220, 233, 311], 1.2, 0.4, 5),
        "stareMusic": tone([73, 78], 4, 0.3, 6),
        "monsterGrowl": boom(1.5, 0.5, 7),
    }


def wav_bytes(samples):
    return scene_json.wav_bytes(samples, RATE)


# ---- the scene part ---------------------------------------------------------------------------

def audio(name, clip_name, *, active=False, loop=False, volume=1.0):
    return obj(name, active=active, components=[
        comp("AudioSource", clip=f"gameover/{clip_name}", loop=loop, volume=volume)])


def camera(name, pos, rot, active=True, animated=None):
    comps = [comp("Camera", depth=6, fieldOfView=55), comp("AudioListener")]
    if animated:
        comps.append(comp("Animation", clip=f"gameover/{animated}", clips=[f"gameover/{animated}"]))
    return obj(name, pos=pos, rot=rot, active=active, components=comps)


def ground(name, at, size, colour):
    return box(name, add(at, (0, -0.5, 0)), size, colour, collider=True)


def car_set():
    x, y, z = CAR_AT
    return obj("GameOverSceneCarScene", active=False, children=[
        ground("CarGround", CAR_AT, (40, 1, 40), (0.25, 0.25, 0.24)),
        box("Car", add(CAR_AT, (0, 1.2, 0)), (4, 2.4, 8), (0.35, 0.05, 0.05), collider=True),
        box("CarWindow", add(CAR_AT, (0, 2.2, -1)), (3.6, 0.8, 3), (0.6, 0.7, 0.8)),
        camera("playerEyeCam", add(CAR_AT, (0, 2.6, -0.5)), (10, 150, 0)),
        camera("CamOutsideCar", add(CAR_AT, (0, 4, -12)), (12, 0, 0), active=False, animated="CarSceneCam"),
        obj("krollaStandPoint", pos=add(CAR_AT, (-3, 0, 1)), rot=(0, 90, 0)),
        obj("granpaStandPoint", pos=add(CAR_AT, (3, 0, 2)), rot=(0, -90, 0)),
        obj("DynamiteHand", pos=add(CAR_AT, (-2.2, 2.6, 1)), children=[
            obj("dynamite", active=False, components=[
                *mesh("Cube", (0.8, 0.1, 0.05)), comp("BoxCollider"),
                comp("Rigidbody", isKinematic=True, mass=0.5)], scale=(0.2, 0.6, 0.2))]),
        obj("Explosion", active=False, pos=add(CAR_AT, (0, 2, 0)), scale=(9, 9, 9), components=[
            *mesh("Sphere", (1.0, 0.55, 0.1), 0.8),
            comp("AudioSource", clip="gameover/explosion", volume=1.0)]),
        audio("GameOverMusic", "gameOverCar", loop=True, volume=0.5),
    ])


def roof_set():
    return obj("GameOverSceneRoofScene", active=False, children=[
        ground("Roof", ROOF_AT, (24, 1, 24), (0.3, 0.12, 0.1)),
        box("Chimney", add(ROOF_AT, (6, 2, 6)), (2, 4, 2), (0.35, 0.2, 0.15), collider=True),
        camera("playerEyeCamRoof", add(ROOF_AT, (0, 3.4, -9)), (8, 0, 0)),
        obj("krollaStandPointRoof", pos=add(ROOF_AT, (-3, 0, 0)), rot=(0, 160, 0)),
        obj("granpaStandPointRoof", pos=add(ROOF_AT, (3, 0, 0)), rot=(0, 200, 0)),
        obj("monsterStandPointRoof", pos=add(ROOF_AT, (0, 0, 4)), rot=(0, 180, 0)),
        obj("monsterBodyStandPointRoof", pos=add(ROOF_AT, (0, 0, 4)), rot=(0, 180, 0)),
        audio("GameOverMusic2", "gameOverRoof", loop=True, volume=0.5),
    ])


def subway_set():
    return obj("GameOverSceneSubwayScene", active=False, children=[
        ground("Platform", add(SUBWAY_AT, (-3, 0, 0)), (6, 1, 60), (0.4, 0.4, 0.42)),
        ground("Tracks", add(SUBWAY_AT, (6, -1, 0)), (12, 1, 200), (0.2, 0.18, 0.16)),
        camera("playerEyeCamSubway", add(SUBWAY_AT, (-3, 3.4, -8)), (5, 25, 0)),
        obj("Train", pos=add(SUBWAY_AT, (6, 0, 0)), components=[
            comp("Animation", clips=["gameover/TrainAway"], playAutomatically=False)], children=[
            box("Carriage", (0, 2.5, 0), (6, 5, 30), (0.55, 0.1, 0.1)),
            obj("krollaStandPointTrain", pos=(-3.5, 0, -2), rot=(0, -90, 0)),
            obj("granpaStandPointTrain", pos=(-3.5, 0, 2), rot=(0, -90, 0)),
        ]),
        obj("navCarve"),
        audio("GameOverMusic3", "gameOverTrain", loop=True, volume=0.5),
    ])


def overlays():
    caught = obj(CAUGHT_CANVAS, components=[comp("Canvas", sortOrder=8)], children=[
        obj("BloodScreen", components=[full_screen(), comp("Image", color=[0.45, 0.0, 0.0, 0.75], raycastTarget=False)]),
        obj("BloodScreenVexandria", active=False, components=[
            full_screen(), comp("Image", color=[0.5, 0.0, 0.0, 0.6], raycastTarget=False)]),
    ])
    over = obj(GAME_OVER_CANVAS, components=[comp("Canvas", sortOrder=11)], children=[
        obj("GameOverText", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (1000, 220)), text("GAME OVER", 120, (0.75, 0.04, 0.03, 1))]),
    ])
    return [caught, over]


def house_pieces():
    """What the daily reset and the returns need that the level does not have yet."""
    return obj("DayResetPieces", children=[
        box("electricityLucka", add((7.6, -6, -9), (0, 3, 0.2)), (1.2, 1.4, 0.1), (0.3, 0.32, 0.3)),
        obj("Fire", active=False, pos=(-22, 0.5, -4), components=mesh("Sphere", (1.0, 0.45, 0.05))),
    ])


def endday_scene():
    return {"objects": [*overlays(), house_pieces(),
                        obj(SETS, pos=(0, 0, 0), children=[car_set(), roof_set(), subway_set()])]}


# ---- the game controller's components --------------------------------------------------------

def reset_day():
    fields = {"gameController": ".", "robot": "SubwayRobotParent", "robotStartPos": place("robotStartPos"),
              "electricityLucka": "DayResetPieces/electricityLucka",
              "cellardoor1": f"{HOUSE}/Cellar/Doors/cellardoor1/CellarDoor",
              "cellardoor2": f"{HOUSE}/Cellar/Doors/cellardoor2/Door",
              "lockpickCollider1": f"{HOUSE}/Cellar/Doors/cellardoor1/lockpickCollider1",
              "lockpickCollider2": f"{HOUSE}/Cellar/Doors/SecurityDoor/lockpickCollider2",
              "lockpickCollider3": f"{HOUSE}/Cellar/Doors/cellardoor2/lockpickCollider3",
              "moreDoors": MORE_DOORS}
    for i, floor in FLOOR_OF_DOOR.items():
        fields[f"door{i}"] = f"{HOUSE}/{floor}/Doors/door{i}/Door"
    for i, dresser in DRESSER_OF_DRAWER.items():
        fields[f"loda{i}"] = f"{HOUSE}/Furniture/{dresser}/loda{i}/Drawer"
    for i in (1, 2):
        fields[f"garderob{i}"] = f"{HOUSE}/Furniture/garderob{i}/Door"
    for i in range(1, 12):
        fields[f"closetDoor{i}"] = (f"{HOUSE}/Furniture/closetDoor9/Door" if i == 9 else
                                    f"{HOUSE}/Furniture/closetDoor{i}Cupboard/closetDoor{i}/Door")
    return comp("resetDay", **fields)


def end_day():
    return comp("EndDay", bloodScreenTexture=f"{CAUGHT_CANVAS}/BloodScreen", blackScreenTexture="DayCanvas/BlackScreen",
                gameController=".", daysCountHolder=".", krolla=KROLLA, granpa=GRANPA, monster=MONSTER,
                vexandria="VexandriaParent", krollaEye=KROLLA_EYE, granpaEye=GRANPA_EYE,
                boneControllerKrolla=f"{KROLLA_ANIM}/{HEAD_BONE}",
                boneControllerGranpa=f"{GRANPA_ANIM}/{HEAD_BONE}", krollaStartPos1=place("krollaStartPos1"),
                granpaStartPos1=place("granpaStartPos1"), monsterStartPos1=place("monsterStartPos1"),
                PlayerSpawnPosition_1=place("PlayerSpawnPosition_1"), Player="Player", playerCam=RIG_CAMERA,
                playerHead="Player/CameraPivot", ScreenSwipe=RIG_CAMERA, swipe=CONTROL_PATHS["swipeControl"],
                shootButtonHolder="ItemCanvas", bedButton1=f"{CONTROL_PATHS['allBedButtons']}/BedButton1",
                bedButton2=f"{CONTROL_PATHS['allBedButtons']}/BedButton2",
                bedButton3=f"{CONTROL_PATHS['allBedButtons']}/BedButton3", PickUpHolder="PickUpHolder",
                DoorHolder="Player/DoorHolder", playerHukarSigButton=CONTROL_PATHS["crouchButton"],
                fadeMusicHolder="DaySounds/HuntMusic", fadeMusicHolderNightmare="DaySounds/HuntMusicNightmare",
                backgroundSound="DaySounds/BackgroundSoundInside",
                backgroundSoundOutside="DaySounds/BackgroundSoundOutside",
                granpaWeapon=GRANPA_SHOTGUN, FireplaceHolder=".", Fire="DayResetPieces/Fire",
                Crow="CrowParent")


def under_bed_end():
    beds = CONTROL_PATHS["allBedButtons"]
    views = {f"bedCam{i}Holder": f"{HIDING}/Bed{i}Hiding/UnderBed{i}" for i in (1, 2, 3)}
    views.update({f"bedCam{i}": f"{HIDING}/Bed{i}Hiding/UnderBed{i}/BedCam{i}" for i in (1, 2, 3)})
    views.update({f"bedButton{i}": f"{beds}/BedButton{i}" for i in (1, 2, 3)})
    return comp("playerCaughtUnderBed", gameController=".", blackScreenTexture="DayCanvas/BlackScreen",
                daysCountHolder=".", Krolla=KROLLA, Granpa=GRANPA, vexandria="VexandriaParent", Player="Player",
                PlayerStartPos=place("PlayerStartPos"), KrollaStartPos=place("krollaStartPos1"),
                GranpaStartPos=place("granpaStartPos1"), PlayerSpawnPosition_1=place("PlayerSpawnPosition_1"),
                playerCam=RIG_CAMERA, playerHead="Player/CameraPivot", joystick=CONTROL_PATHS["joystick"],
                crouchButton=CONTROL_PATHS["crouchButton"], optionButton=CONTROL_PATHS["optionButton"],
                mittPrick=CONTROL_PATHS["mittPrick"], allBedButtons=beds, dropButtonHolder="ItemCanvas",
                shootButtonHolder="ItemCanvas", dropButton="ItemCanvas/DropButton",
                playerHukarSigButton=CONTROL_PATHS["crouchButton"], **views, DoorHolder="Player/DoorHolder",
                PickUpHolder="PickUpHolder", teddyMusicHolder="TeddyMusic", soundHolder2="DaySounds/NightSound",
                fadeMusicHolder="DaySounds/HuntMusic", fadeMusicHolderNightmare="DaySounds/HuntMusicNightmare",
                backgroundSound="DaySounds/BackgroundSoundInside",
                backgroundSoundOutside="DaySounds/BackgroundSoundOutside",
                granpaWeapon=GRANPA_SHOTGUN, FireplaceHolder=".", Fire="DayResetPieces/Fire",
                Crow="CrowParent")


def player_dead():
    return comp("playerDead", gameController=".", blackScreen="DayCanvas/BlackScreen",
                blackScreenFade="DayCanvas/BlackScreen", GameOverText=f"{GAME_OVER_CANVAS}/GameOverText",
                GameOverTextFade=f"{GAME_OVER_CANVAS}/GameOverText", player="Player", krolla=KROLLA, granpa=GRANPA,
                krollaBone=KROLLA_ANIM, granpaBone=GRANPA_ANIM, krollaSkin=f"{KROLLA}/KrollaBody/KrollaSkin",
                granpaSkin=f"{GRANPA}/GranpaBody/GranpaSkin", krollaAnim=KROLLA_ANIM, granpaAnim=GRANPA_ANIM,
                vexandria="VexandriaParent", krollaRagdoll="prefab:KrollaRagdollShoot", monster=MONSTER,
                monsterBody=f"{MONSTER}/MonsterBody", monsterAnim=MONSTER, monsterSound=f"{MONSTER}/MonsterSound",
                joystick=CONTROL_PATHS["joystick"], swipe=CONTROL_PATHS["swipeControl"],
                pickUpButton=CONTROL_PATHS["pickUpButton"], openDoorButton=CONTROL_PATHS["openDoorButton"],
                optionButton=CONTROL_PATHS["optionButton"], crouchButton=CONTROL_PATHS["crouchButton"],
                gunButton="ItemCanvas/shootGunButton", stoneImages="ItemCanvas/shootSlingshotButton",
                lockpickPic="ItemCanvas/LockpickImage", handObjects=f"{RIG_CAMERA}/PlayerHands",
                objectPlaces="ObjectLayouts", bloodscreen=f"{CAUGHT_CANVAS}/BloodScreen",
                backgroundSoundInside="DaySounds/BackgroundSoundInside",
                backgroundSoundOutside="DaySounds/BackgroundSoundOutside", MusicHolder="DaySounds/MusicHolder",
                MusicHolderNightmare="DaySounds/MusicHolderNightmare", GameOverMusic=f"{CAR}/GameOverMusic",
                GameOverMusic2=f"{ROOF}/GameOverMusic2", GameOverMusic3=f"{SUBWAY}/GameOverMusic3",
                GameOverSceneCarScene=CAR, playerEyeCam=f"{CAR}/playerEyeCam",
                krollaStandPoint=f"{CAR}/krollaStandPoint", granpaStandPoint=f"{CAR}/granpaStandPoint",
                CamOutsideCar=f"{CAR}/CamOutsideCar", Explosion=f"{CAR}/Explosion",
                dynamite=f"{CAR}/DynamiteHand/dynamite", GameOverSceneRoofScene=ROOF,
                playerEyeCamRoof=f"{ROOF}/playerEyeCamRoof", krollaStandPointRoof=f"{ROOF}/krollaStandPointRoof",
                granpaStandPointRoof=f"{ROOF}/granpaStandPointRoof",
                monsterStandPointRoof=f"{ROOF}/monsterStandPointRoof",
                monsterBodyStandPointRoof=f"{ROOF}/monsterBodyStandPointRoof", GameOverSceneSubwayScene=SUBWAY,
                playerEyeCamSubway=f"{SUBWAY}/playerEyeCamSubway", Train=f"{SUBWAY}/Train",
                krollaStandPointTrain=f"{SUBWAY}/Train/krollaStandPointTrain",
                granpaStandPointTrain=f"{SUBWAY}/Train/granpaStandPointTrain", navCarve=f"{SUBWAY}/navCarve")


def enemy_return(kind):
    if kind == "Krolla":
        return comp("krollaRestartReal", gameController=".", Krolla=KROLLA, KrollaBody=f"{KROLLA}/KrollaBody",
                    starsStunned=f"{KROLLA}/StarsStunned", afterFadeStartTimer=20,
                    **{f"KrollaStartPos{i}": place(f"KrollaStartPos{i}") for i in range(1, 5)})
    return comp("granpaRestartReal", gameController=".", Grandpa=GRANPA, GrandpaBody=f"{GRANPA}/GranpaBody",
                starsStunned=f"{GRANPA}/StarsStunned", afterFadeStartTimer=20,
                GrandpaShotgun=GRANPA_SHOTGUN, GrandpaSleepShotgun="SleepingGranpa/shotgun",
                **{f"GrandpaStartPos{i}": place(f"GrandpaStartPos{i}") for i in range(1, 5)})


def game_controller_components():
    """The end of day's components on "GameController" (written there by tools/make_daycycle.py);
    the sound source plays the ghost girl's stare music."""
    return [enemy_return("Krolla"), enemy_return("Grandpa"), end_day(), under_bed_end(), reset_day(),
            player_dead(), comp("AudioSource", clip="gameover/stareMusic", loop=True, volume=0.0)]


# ---- writing and checking ---------------------------------------------------------------------

def outputs():
    files = {SCENES / "Scene.endday.json": json_text(endday_scene())}
    for name, data in clips().items():
        files[CLIPS / f"{name}.json"] = json_text(data)
    for name, samples in sounds().items():
        files[SOUNDS / f"{name}.wav"] = wav_bytes(samples)
    return files


def main():
    return run_generator(outputs(), "tools/make_endday.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
