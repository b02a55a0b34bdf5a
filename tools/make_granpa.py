#!/usr/bin/env python3
"""Writes the old man of the game scene: his figure, his brain and his sleeping figure on the
sofa (assets/scenes/Scene.granpa.json), his clips (assets/animations/Granpa/) and his voice and
shotgun (assets/sounds/Granpa/).

    python3 tools/make_granpa.py            # write
    python3 tools/make_granpa.py --check    # fail if the committed files differ

He stands on the same bone chain as the old woman (tools/make_krolla.py), so her clip writer and
voice maker serve him too: a long coat, trousers, arms, a bald head with a beard and a shotgun in
his right hand. His origin is at his feet; he is about 4.4 units tall.
"""
from __future__ import annotations

import json
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_krolla as kr  # noqa: E402
import make_sounds as snd  # noqa: E402
from scene_json import comp, obj, run_generator  # noqa: E402
from make_senses import eye, near_volume  # noqa: E402
from make_krolla import ARM_L, ARM_R, CHEST, HEAD, PELVIS, THIGH_L, THIGH_R, clip, shape, swing  # noqa: E402

ROOT = kr.ROOT
SCENE = ROOT / "assets" / "scenes" / "Scene.granpa.json"
CLIPS = ROOT / "assets" / "animations" / "Granpa"
SOUNDS = ROOT / "assets" / "sounds" / "Granpa"

COAT = [0.26, 0.24, 0.20]
TROUSERS = [0.18, 0.18, 0.22]
SKIN = [0.74, 0.60, 0.52]
BEARD = [0.85, 0.85, 0.83]
GUN = [0.15, 0.13, 0.12]
STOCK = [0.38, 0.24, 0.14]

ROOT_PATH = "GranpaParent"
BODY = f"{ROOT_PATH}/GranpaBody"
BONES = f"{BODY}/Bip01"
HEAD_PATH = f"{BONES}/{HEAD}"
HAND_R = f"{BONES}/{ARM_R}"
SHOTGUN = f"{HAND_R}/ShotgunHand"
# Where he sleeps: on the living room sofa by patrol point 9 (see GranpaSoffa in make_level.py).
SOFA_SEAT = (-20.8, 7.2, 4.0)

CLIP_NAMES = ["walk", "idle", "search", "attack", "underbed", "shootGun", "Stunned"]
# His part in the game-over scenes (tools/make_endday.py writes them); the roof scene plays his own
# "idle" and "shootGun".
GAME_OVER_CLIPS = ["gameover/LookInCar", "gameover/walkExplosion", "gameover/dancing"]


# ---- the figure ---------------------------------------------------------------------------------

def leg(side, x):
    return obj(f"Thigh{side}", pos=(x, 0, 0), children=[
        shape(f"Leg{side}Mesh", "Capsule", (0, -1.0, 0), (0.34, 1.0, 0.34), TROUSERS),
        shape(f"Foot{side}", "Cube", (0, -1.95, 0.14), (0.32, 0.12, 0.55), [0.10, 0.08, 0.07]),
    ])


def shotgun():
    # Held along his forearm, muzzle forward; the muzzle is where the bullet starts.
    return obj("ShotgunHand", tag="granpa", pos=(0, -1.45, 0.2), rot=(90, 0, 0), children=[
        shape("Barrel", "Cylinder", (0, 0.5, 0), (0.09, 0.8, 0.09), GUN),
        shape("Stock", "Cube", (0, -0.55, 0), (0.14, 0.6, 0.22), STOCK),
        obj("Muzzle", pos=(0, 1.35, 0), children=[
            shape("MuzzleFlash", "Sphere", (0, 0.1, 0), (0.35, 0.35, 0.35), [1.0, 0.8, 0.3]) | {"active": False}]),
    ])


def arm(side, x, gun=False):
    return obj(f"Shoulder{side}", pos=(x, 0.25, 0), children=[
        shape(f"Arm{side}Mesh", "Capsule", (0, -0.7, 0), (0.28, 0.72, 0.28), COAT),
        shape(f"Hand{side}", "Sphere", (0, -1.45, 0), (0.23, 0.23, 0.23), SKIN),
        *([shotgun()] if gun else []),
    ])


def head():
    return obj("Bip01 Head", pos=(0, 0.8, 0), components=[
        comp("HeadLookAt", smoothing=5, maxAngle=70)], children=[
        shape("Face", "Sphere", (0, 0.1, 0), (0.7, 0.82, 0.72), SKIN),
        shape("Beard", "Sphere", (0, -0.2, 0.2), (0.55, 0.45, 0.4), BEARD),
        shape("Nose", "Cube", (0, 0.08, 0.37), (0.1, 0.18, 0.14), SKIN),
        shape("Brows", "Cube", (0, 0.28, 0.32), (0.45, 0.06, 0.06), BEARD),
        eye(ROOT_PATH, pos=(0, 0.2, 0.38)),
        # Glowing while the player carries the teddy.
        obj("RedEyes", active=False, children=[
            shape(f"RedEye{side}", "Sphere", (x, 0.2, 0.36), (0.1, 0.08, 0.04), [1.0, 0.05, 0.02])
            for side, x in (("L", -0.14), ("R", 0.14))]),
    ])


def bones():
    chest = obj("Chest", pos=(0, 1.2, 0), children=[
        shape("Torso", "Capsule", (0, -0.35, 0), (1.0, 0.8, 0.72), COAT),
        arm("L", -0.64), arm("R", 0.64, gun=True), head()])
    pelvis = obj("Pelvis", pos=(0, 2.0, 0), children=[leg("L", -0.3), leg("R", 0.3), obj("Spine", children=[chest])])
    steps = {"footstepKrolla": [f"footstep_floor_{i}" for i in (1, 2, 3)],
             "footstepGrusKrolla": [f"footstep_gravel_{i}" for i in (1, 2, 3)],
             "footstepWaterKrolla": [f"footstep_water_{i}" for i in (1, 2, 3)]}
    gun = {"granpa": ROOT_PATH, "shootPoint": f"{SHOTGUN}/Muzzle", "player": "Player",
           "playerHitpoint": "Player/CameraPivot", "krolla": "KrollaParent", "muzzleFlash": f"{SHOTGUN}/Muzzle/MuzzleFlash",
           "impactSound": "prefab:GranpaShotImpact", "muzzleSmoke": "prefab:GranpaMuzzleSmoke"}
    return obj("Bip01", components=[
        comp("Animation", clip="Granpa/idle", clips=[f"Granpa/{c}" for c in CLIP_NAMES] + GAME_OVER_CLIPS,
             playAutomatically=True),
        comp("AudioSource", playOnAwake=False, spatialBlend=1.0, minDistance=3, maxDistance=40, volume=0.8),
        comp("GranpaFootstep", **steps, **gun),
    ], children=[pelvis, kr.track_body("granpa")])


def brain():
    fields = {
        "boneController": HEAD_PATH, "gameController": "GameController", "animationHolder": BONES,
        "doorRay": f"{ROOT_PATH}/DoorRay", "checkGround": f"{ROOT_PATH}/CheckGround",
        "playerHukaKnapp": "PlayerControls/PlayerHukarSigButton",
        "playerHukaKnappParent": "PlayerControls/PlayerHukarSigButton",
        "allBedButtons": "PlayerControls/AllBedButtons", "playerSounds": "soundEffects",
        "krollaSounds": f"{ROOT_PATH}/GranpaVoice", "krollaForceRagdoll": "prefab:GranpaRagdollShoot",
        "krollaDisaper": BODY, "teddyMusicHolder": "TeddyMusic",
        "KrollaHuntMusicHolder": "DaySounds/HuntMusic", "KrollaHuntMusicHolderNightmare": "DaySounds/HuntMusicNightmare",
        "playerCaughtLastTime": True,
        "walkSpeed": 2.5, "speed": 3, "shootDistance": 14, "Sleepingtime": 30,
        "granpaEye": f"{HEAD_PATH}/GranpaEyes", "krolla": "KrollaParent", "player": "Player",
        "SleepingGranpa": "SleepingGranpa", "shotgunHand": SHOTGUN, "redEyes": f"{HEAD_PATH}/RedEyes",
    }
    for i in (1, 2, 3):
        fields[f"bedtargetTemp{i}"] = f"Level/House/Furniture/bedtargetTemp{i}"
        fields[f"bedCam{i}"] = f"HidingPlaces/Bed{i}Hiding/UnderBed{i}/BedCam{i}"  # tools/make_hiding.py
        fields[f"soundHolder{i}"] = f"HidingPlaces/Bed{i}Hiding/BedSound"  # tools/make_hiding.py
    for level in ("Easy", "Normal", "Hard", "Extreme"):
        fields[f"krollaGone{level}ShotText"] = f"KrollaShotCanvas/krollaGone{level}ShotText"
    return comp("EnemyAIGrandpa", **fields)


def granpa():
    voice = comp("KrollaSounds", Talk=[f"Granpa/talk_{i}" for i in (1, 2)], See=["Granpa/laugh"])
    return obj(ROOT_PATH, tag="granpa", pos=(14, 0, -10), components=[
        comp("NavMeshAgent", speed=2, acceleration=8, angularSpeed=240, radius=0.6, height=4.3),
        brain(),
        comp("CapsuleCollider", radius=1.0, height=4.4, center=[0, 2.2, 0]),
        comp("SphereCollider", isTrigger=True, radius=1.8, center=[0, 2.2, 0]),
        comp("Rigidbody", isKinematic=True),
        # His walk away from the car in the first game-over scene moves his whole body.
        comp("Animation", clips=["gameover/WalkFromCar"], playAutomatically=False),
    ], children=[
        obj("GranpaBody", children=[
            shape("GranpaSkin", "Cylinder", (0, 1.6, 0), (1.4, 0.9, 1.25), COAT),
            bones(),
        ]),
        obj("DoorRay", pos=(0, 2.0, 0.3)),
        obj("CheckGround", pos=(0, 1.0, 0)),
        near_volume(ROOT_PATH),
        # Shown over him while he is stunned (granpaRestartReal).
        shape("StarsStunned", "Cylinder", (0, 4.8, 0), (1.2, 0.2, 1.2), [1.0, 0.9, 0.2]) | {"active": False},
        obj("GranpaVoice", pos=(0, 3.8, 0), components=[
            comp("AudioSource", playOnAwake=False, spatialBlend=1.0, minDistance=4, maxDistance=50), voice]),
    ])


def sleeper():
    # Lying on his back along the sofa; StartSnarkning brings up his snore, the letters of his
    # sleep over his head and, while he has it, the shotgun beside him.
    letters = [shape(f"Z{i}", "Cube", (0.3 * i, 1.4 + 0.45 * i, -2.2), (0.3 - 0.06 * i, 0.3 - 0.06 * i, 0.04),
                     [0.9, 0.9, 1.0]) for i in range(3)]
    return obj("SleepingGranpa", active=False, pos=SOFA_SEAT, rot=(0, 90, 0), components=[
        comp("StartSnarkning", snarkLjud="SleepingGranpa/snarkLjud", zzzzzzz="SleepingGranpa/zzzzzzz",
             shotgun="SleepingGranpa/shotgun")], children=[
        shape("SleepingBody", "Capsule", (0, 0.45, 0), (1.0, 1.9, 0.8), COAT, rot=(90, 0, 0)),
        shape("granpaHeadSleep", "Sphere", (0, 0.6, -2.2), (0.7, 0.7, 0.8), SKIN),
        shape("SleepingBeard", "Sphere", (0, 0.9, -2.0), (0.5, 0.35, 0.45), BEARD),
        obj("snarkLjud", active=False, pos=(0, 0.6, -2.2), components=[
            comp("AudioSource", clip="Granpa/snore", loop=True, playOnAwake=True, spatialBlend=1.0, minDistance=3,
                 maxDistance=25)]),
        obj("zzzzzzz", active=False, children=letters),
        obj("shotgun", active=False, pos=(0.9, 0.2, 0), rot=(0, 0, 90), children=[
            shape("SleepShotgunBarrel", "Cylinder", (0, 0, 0), (0.09, 1.1, 0.09), GUN)]),
    ])


def scene():
    return {"objects": [granpa(), sleeper()]}


def effect(name, colour, size, sound):
    return obj(name, components=[
        comp("AudioSource", clip=f"Granpa/{sound}", playOnAwake=True, spatialBlend=1.0, minDistance=5, maxDistance=60)],
        children=[shape(f"{name}Puff", "Sphere", (0, 0, 0), (size, size, size), colour)])


# ---- clips --------------------------------------------------------------------------------------

def clips():
    walk = clip("walk", 1.0, "loop", {
        THIGH_L: swing(1.0, 24), THIGH_R: swing(1.0, 24, 0.5),
        ARM_L: swing(1.0, 16, 0.5), ARM_R: [(0, -25, 0, 0), (0.5, -20, 0, 0), (1.0, -25, 0, 0)],  # the gun held low
        CHEST: [(0, 4, 0, 0), (1.0, 4, 0, 0)],
        "height": [(0, 2.0), (0.25, 2.05), (0.5, 2.0), (0.75, 2.05), (1.0, 2.0)],
    }, events=[{"time": 0.25, "method": "step"}, {"time": 0.75, "method": "step"}])
    idle = clip("idle", 3.0, "loop", {
        CHEST: [(0, 3, 0, 0), (1.5, 6, 0, 0), (3.0, 3, 0, 0)],
        ARM_R: [(0, -25, 0, 0), (1.5, -28, 0, 0), (3.0, -25, 0, 0)],
    })
    search = clip("search", 4.0, "loop", {
        HEAD: [(0, 5, 0, 0), (1.0, 5, -60, 0), (2.0, 5, 0, 0), (3.0, 5, 60, 0), (4.0, 5, 0, 0)],
        CHEST: [(0, 8, 0, 0), (1.0, 8, -25, 0), (2.0, 8, 0, 0), (3.0, 8, 25, 0), (4.0, 8, 0, 0)],
        ARM_R: [(0, -45, 0, 0), (4.0, -45, 0, 0)],
    })
    attack = clip("attack", 1.0, "once", {
        ARM_R: [(0, -25, 0, 0), (0.35, -150, 0, 0), (0.6, -20, 0, 0), (1.0, -25, 0, 0)],  # a blow with the stock
        ARM_L: [(0, 0, 0, 0), (0.35, -120, 0, 0), (0.6, -30, 0, 0), (1.0, 0, 0, 0)],
        CHEST: [(0, 0, 0, 0), (0.35, -12, 0, 0), (0.6, 25, 0, 0), (1.0, 10, 0, 0)],
    })
    underbed = clip("underbed", 1.5, "clampForever", {
        CHEST: [(0, 0, 0, 0), (1.5, 75, 0, 0)], HEAD: [(0, 0, 0, 0), (1.5, 10, 0, 0)],
        ARM_L: [(0, 0, 0, 0), (1.5, -60, 0, 0)], ARM_R: [(0, -25, 0, 0), (1.5, -70, 0, 0)],
        THIGH_L: [(0, 0, 0, 0), (1.5, -20, 0, 0)], THIGH_R: [(0, 0, 0, 0), (1.5, -20, 0, 0)],
        "height": [(0, 2.0), (1.5, 1.75)],
    })
    # Raise the gun to the shoulder, hold still (no turning) while the shot goes, lower it.
    shoot = clip("shootGun", 2.0, "once", {
        ARM_R: [(0, -25, 0, 0), (0.5, -90, 0, 0), (1.3, -90, 0, 0), (1.4, -105, 0, 0), (2.0, -25, 0, 0)],
        ARM_L: [(0, 0, 0, 0), (0.5, -80, 0, 20), (1.4, -80, 0, 20), (2.0, 0, 0, 0)],
        HEAD: [(0, 0, 0, 0), (0.5, 8, 10, 0), (1.4, 8, 10, 0), (2.0, 0, 0, 0)],
        CHEST: [(0, 0, 0, 0), (1.3, 0, 0, 0), (1.4, -6, 0, 0), (2.0, 0, 0, 0)],
    }, events=[{"time": 0.9, "method": "granpaNoRotate"}, {"time": 1.3, "method": "granpaShoot"},
               {"time": 1.7, "method": "granpaRotate"}])
    stunned = clip("Stunned", 2.0, "loop", {
        HEAD: [(0, 35, 0, 15), (1.0, 35, 0, -15), (2.0, 35, 0, 15)],
        CHEST: [(0, 20, 0, 8), (1.0, 20, 0, -8), (2.0, 20, 0, 8)],
        ARM_L: [(0, -120, 0, 0), (1.0, -100, 0, 0), (2.0, -120, 0, 0)],
        ARM_R: [(0, -100, 0, 0), (1.0, -120, 0, 0), (2.0, -100, 0, 0)],
    })
    return {c["name"]: c for c in (walk, idle, search, attack, underbed, shoot, stunned)}


# ---- sounds -------------------------------------------------------------------------------------

def blast(rng):
    n = snd.seconds(0.9)
    crack = snd.mix(snd.noise(rng, n), snd.scale(snd.lowpass(snd.noise(rng, n), 200), 2.0))
    return [v * snd.envelope(n, 0.002, 9)[i] for i, v in enumerate(crack)]


def snore(rng):
    out = []
    for breath in range(2):
        n = snd.seconds(1.3)
        rasp = snd.bandpass(snd.noise(rng, n), 180 + breath * 20, 2)
        out += [v * (1 - abs(2 * i / n - 1)) for i, v in enumerate(rasp)]
        out += [0.0] * snd.seconds(0.7)
    return out


def sounds():
    return {"talk_1": (lambda r: kr.mutter(r, 1.7, 120), 401), "talk_2": (lambda r: kr.mutter(r, 1.4, 110), 402),
            "laugh": (lambda r: sum((kr.mutter(r, 0.18, 170 - b * 10) + [0.0] * snd.seconds(0.08)
                                     for b in range(5)), []), 403),
            "shotgun_blast": (blast, 404), "snore": (snore, 405)}


# ---- writing ------------------------------------------------------------------------------------

def outputs():
    files = {SCENE: json.dumps(scene(), indent=1) + "\n"}
    for name, data in clips().items():
        files[CLIPS / f"{name}.json"] = json.dumps(data, indent=1) + "\n"
    files[kr.PREFABS / "GranpaMuzzleSmoke.json"] = json.dumps(effect("GranpaMuzzleSmoke", [0.6, 0.6, 0.6], 0.5,
                                                                     "shotgun_blast"), indent=1) + "\n"
    files[kr.PREFABS / "GranpaShotImpact.json"] = json.dumps(effect("GranpaShotImpact", [0.2, 0.18, 0.15], 0.25,
                                                                    "shotgun_blast"), indent=1) + "\n"
    for name, (make, seed) in sounds().items():
        samples = snd.fade_edges(snd.normalise(make(random.Random(seed)), 0.8))
        files[SOUNDS / f"{name}.wav"] = kr.wav_bytes(samples)
    return files


def main():
    return run_generator(outputs(), "tools/make_granpa.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
