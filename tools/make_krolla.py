#!/usr/bin/env python3
"""Writes the old woman of the game scene: her figure and brain (assets/scenes/Scene.krolla.json),
her clips (assets/animations/Krolla/), her spoken lines (assets/sounds/Krolla/) and the bear-trap
templates she drops (assets/prefabs/BearTrap.json, BearTrapNightmare.json).

    python3 tools/make_krolla.py            # write
    python3 tools/make_krolla.py --check    # fail if the committed files differ

The figure is a greybox on a bone chain the clips move: a long dress, legs that swing under it,
arms, a head with a bun and two pale eyes. Her origin is at her feet; she is about 4.3 units tall
(the player's eyes are at 3.4). Axes: +x right, +y up, +z forward.
"""
from __future__ import annotations

import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_sounds as snd  # noqa: E402
import scene_json  # noqa: E402
from scene_json import comp, obj, run_generator  # noqa: E402
from make_senses import eye, near_volume  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SCENE = ROOT / "assets" / "scenes" / "Scene.krolla.json"
CLIPS = ROOT / "assets" / "animations" / "Krolla"
SOUNDS = ROOT / "assets" / "sounds" / "Krolla"
PREFABS = ROOT / "assets" / "prefabs"

DRESS = [0.30, 0.20, 0.28]
SHAWL = [0.42, 0.38, 0.34]
SKIN = [0.78, 0.66, 0.60]
HAIR = [0.82, 0.82, 0.80]
EYES = [0.8018868, 0.8018868, 0.8018868]

ROOT_PATH = "KrollaParent"
BODY = f"{ROOT_PATH}/KrollaBody"
BONES = f"{BODY}/Bip01"
# Bone paths from the clip player's object (Bip01).
PELVIS = "Pelvis"
THIGH_L, THIGH_R = f"{PELVIS}/ThighL", f"{PELVIS}/ThighR"
CHEST = f"{PELVIS}/Spine/Chest"
ARM_L, ARM_R = f"{CHEST}/ShoulderL", f"{CHEST}/ShoulderR"
HEAD = f"{CHEST}/Bip01 Head"
BONE_PATHS = [PELVIS, THIGH_L, THIGH_R, CHEST, ARM_L, ARM_R, HEAD]
HEAD_PATH = f"{BONES}/{HEAD}"


def shape(name, mesh, pos, scale, colour, rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale, components=[
        comp("MeshFilter", mesh=mesh),
        comp("MeshRenderer", materials=[{"shader": "Standard", "color": [*colour, 1.0]}])])


# ---- the figure ---------------------------------------------------------------------------------

def leg(side, x):
    # The thigh bone sits at the hip; the leg hangs 2 units down to the foot.
    return obj(f"Thigh{side}", pos=(x, 0, 0), children=[
        shape(f"Leg{side}Mesh", "Capsule", (0, -1.0, 0), (0.32, 1.0, 0.32), DRESS),
        shape(f"Foot{side}", "Cube", (0, -1.95, 0.12), (0.3, 0.12, 0.5), [0.12, 0.10, 0.09]),
    ])


def arm(side, x):
    return obj(f"Shoulder{side}", pos=(x, 0.25, 0), children=[
        shape(f"Arm{side}Mesh", "Capsule", (0, -0.7, 0), (0.26, 0.72, 0.26), SHAWL),
        shape(f"Hand{side}", "Sphere", (0, -1.45, 0), (0.22, 0.22, 0.22), SKIN),
    ])


def head():
    return obj("Bip01 Head", pos=(0, 0.8, 0), components=[
        comp("HeadLookAt", smoothing=5, maxAngle=70)], children=[
        shape("Face", "Sphere", (0, 0.1, 0), (0.72, 0.8, 0.72), SKIN),
        shape("Bun", "Sphere", (0, 0.45, -0.22), (0.4, 0.36, 0.4), HAIR),
        shape("Nose", "Cube", (0, 0.05, 0.36), (0.08, 0.16, 0.12), SKIN),
        # One strip across the face carries her eye colour: pale, red while the teddy is seen.
        shape("EyeGlow", "Cube", (0, 0.2, 0.33), (0.4, 0.07, 0.06), EYES),
        # Where she sees from: the eye looks where the head looks.
        eye(ROOT_PATH, pos=(0, 0.2, 0.38)),
    ])


def bones():
    chest = obj("Chest", pos=(0, 1.2, 0), children=[
        shape("Torso", "Capsule", (0, -0.35, 0), (0.95, 0.75, 0.7), SHAWL),
        arm("L", -0.62), arm("R", 0.62), head()])
    pelvis = obj("Pelvis", pos=(0, 2.0, 0), children=[leg("L", -0.3), leg("R", 0.3), obj("Spine", children=[chest])])
    steps = {"footstepKrolla": [f"footstep_floor_{i}" for i in (1, 2, 3)],
             "footstepGrusKrolla": [f"footstep_gravel_{i}" for i in (1, 2, 3)],
             "footstepWaterKrolla": [f"footstep_water_{i}" for i in (1, 2, 3)]}
    return obj("Bip01", components=[
        comp("Animation", clip="Krolla/idle", clips=[f"Krolla/{c}" for c in CLIP_NAMES] + GAME_OVER_CLIPS,
             playAutomatically=True),
        comp("AudioSource", playOnAwake=False, spatialBlend=1.0, minDistance=3, maxDistance=40, volume=0.8),
        comp("KrollaFootstep", **steps),
    ], children=[pelvis, track_body("krolla")])


def track_body(name):
    """What the leaving train's volume knows her by: a volume inside her body named "krolla" (or
    "granpa"). Untagged, so the door and hiding volumes that answer to the enemies' tags take no
    notice of it; clear of the floor and of the player, who cannot come inside her capsule; and on
    her bones, so an enemy the game mode leaves out (bones switched off) is not there to be hit."""
    return obj(name, components=[comp("CapsuleCollider", isTrigger=True, radius=0.8, height=3.6, center=[0, 2.2, 0])])


def shot_texts():
    texts = {"Easy": "She is down. She will be back in a while.",
             "Normal": "She is down. She will be back soon.",
             "Hard": "She is down. Not for long.",
             "Extreme": "She is down. Run."}
    return obj("KrollaShotCanvas", components=[comp("Canvas", sortOrder=6)], children=[
        obj(f"krollaGone{level}ShotText", active=False, components=[
            comp("RectTransform", anchorMin=[0.5, 0.75], anchorMax=[0.5, 0.75], sizeDelta=[1000, 90]),
            comp("Text", text=line, fontSize=44, alignment=4, color=[0.9, 0.85, 0.8, 1], raycastTarget=False)])
        for level, line in texts.items()])


def brain():
    fields = {
        "boneController": HEAD_PATH, "gameController": "GameController", "animationHolder": BONES,
        "doorRay": f"{ROOT_PATH}/DoorRay", "checkGround": f"{ROOT_PATH}/CheckGround",
        "playerHukaKnapp": "PlayerControls/PlayerHukarSigButton",
        "playerHukaKnappParent": "PlayerControls/PlayerHukarSigButton",
        "allBedButtons": "PlayerControls/AllBedButtons", "playerSounds": "soundEffects",
        "krollaSounds": f"{ROOT_PATH}/KrollaVoice", "krollaForceRagdoll": "prefab:KrollaRagdollShoot",
        "krollaDisaper": BODY, "teddyMusicHolder": "TeddyMusic",
        "KrollaHuntMusicHolder": "DaySounds/HuntMusic", "KrollaHuntMusicHolderNightmare": "DaySounds/HuntMusicNightmare",
        # Her catch is a blow: the player is frozen where he stands.
        "playerCaughtLastTime": True,
        "walkSpeed": 2.5, "speed": 3,
        "krollaEye": f"{HEAD_PATH}/KrollaEyes", "granpa": "GranpaParent",
        "bearTrap": "prefab:BearTrap", "bearTrapNightmare": "prefab:BearTrapNightmare",
        "bearTrapSP": f"{ROOT_PATH}/BearTrapSP", "krollaEyeColor": f"{HEAD_PATH}/EyeGlow",
    }
    for i in (1, 2, 3):
        fields[f"bedtargetTemp{i}"] = f"Level/House/Furniture/bedtargetTemp{i}"
        fields[f"bedCam{i}"] = f"HidingPlaces/Bed{i}Hiding/UnderBed{i}/BedCam{i}"
        fields[f"soundHolder{i}"] = f"HidingPlaces/Bed{i}Hiding/BedSound"  # tools/make_hiding.py
    for level in ("Easy", "Normal", "Hard", "Extreme"):
        fields[f"krollaGone{level}ShotText"] = f"KrollaShotCanvas/krollaGone{level}ShotText"
    return comp("EnemyAIKrolla", **fields)


def krolla():
    voice = comp("KrollaSounds", Talk=[f"Krolla/talk_{i}" for i in (1, 2, 3)], See=["Krolla/laugh"])
    return obj(ROOT_PATH, tag="krolla", pos=(8, 6, 6), components=[
        comp("NavMeshAgent", speed=2, acceleration=8, angularSpeed=240, radius=0.6, height=4.2),
        brain(),
        # Her solid body, and the volume in which a player close by is within her reach (small
        # enough to stay clear of the door volumes until her door rays have found the door).
        comp("CapsuleCollider", radius=1.0, height=4.4, center=[0, 2.2, 0]),
        comp("SphereCollider", isTrigger=True, radius=1.8, center=[0, 2.2, 0]),
        comp("Rigidbody", isKinematic=True),
    ], children=[
        obj("KrollaBody", children=[
            shape("KrollaSkin", "Cylinder", (0, 1.55, 0), (1.5, 1.0, 1.35), DRESS),
            bones(),
        ]),
        # Inside her body, so her own colliders never stop the rays.
        obj("DoorRay", pos=(0, 2.0, 0.3)),
        obj("CheckGround", pos=(0, 1.0, 0)),
        obj("BearTrapSP", pos=(0, 0.05, -1.8)),
        near_volume(ROOT_PATH),
        # Shown over her while she is stunned (krollaRestartReal).
        obj("StarsStunned", active=False, pos=(0, 4.8, 0), scale=(1.2, 0.2, 1.2),
            components=[comp("MeshFilter", mesh="Cylinder"),
                        comp("MeshRenderer", materials=[{"shader": "Standard", "color": [1.0, 0.9, 0.2, 1]}])]),
        obj("KrollaVoice", pos=(0, 3.8, 0), components=[
            comp("AudioSource", playOnAwake=False, spatialBlend=1.0, minDistance=4, maxDistance=50), voice]),
    ])


def scene():
    return {"objects": [
        krolla(),
        shot_texts(),
        obj("TeddyMusic", components=[
            comp("AudioSource", clip="music_loop", loop=True, volume=0.0, playOnAwake=False, spatialBlend=0.0),
            comp("fadeUpDownTeddyMusic")]),
    ]}


def bear_trap(nightmare):
    # Only a stand-in: the trap itself (snapping, holding the player) comes with the traps.
    jaw = [0.45, 0.12, 0.10] if nightmare else [0.35, 0.35, 0.37]
    plate = [0.30, 0.05, 0.06] if nightmare else [0.22, 0.22, 0.24]
    return obj("BearTrap", children=[
        shape("Plate", "Cylinder", (0, 0.04, 0), (1.1, 0.04, 1.1), plate),
        shape("JawL", "Cube", (-0.5, 0.15, 0), (0.06, 0.25, 1.1), jaw),
        shape("JawR", "Cube", (0.5, 0.15, 0), (0.06, 0.25, 1.1), jaw),
    ])


# ---- clips --------------------------------------------------------------------------------------

CLIP_NAMES = ["Walk", "idle", "Look", "Hit", "lookBed", "Stunned"]
# Her part in the first game-over scene (tools/make_endday.py writes it).
GAME_OVER_CLIPS = ["gameover/dropDynamite"]


def clip(name, length, wrap, poses, events=()):
    """`poses`: bone path -> rotation keys [(time, x, y, z)]. Every clip keys every bone, so a
    cross-fade never leaves a limb where another clip put it."""
    tracks = []
    for path in BONE_PATHS:
        keys = poses.get(path, [(0, 0, 0, 0), (length, 0, 0, 0)])
        tracks.append({"path": path, "rotation": [list(k) for k in keys]})
    pelvis_height = poses.get("height")
    if pelvis_height:
        tracks[0]["position"] = [[t, 0, y, 0] for t, y in pelvis_height]
    return {"name": name, "length": length, "wrapMode": wrap, "tracks": tracks, "events": list(events)}


def swing(length, amplitude, phase=0.0, steps=8, axis=0):
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        a = round(amplitude * math.sin(2 * math.pi * (i / steps + phase)), 3)
        v = [0, 0, 0]
        v[axis] = a
        keys.append((round(t, 4), *v))
    return keys


def clips():
    # One stride pair per second at playback speed 1, which carries her 2 units: her walk clip
    # plays at half the agent's speed.
    walk = clip("Walk", 1.0, "loop", {
        THIGH_L: swing(1.0, 26), THIGH_R: swing(1.0, 26, 0.5),
        ARM_L: swing(1.0, 18, 0.5), ARM_R: swing(1.0, 18),
        CHEST: [(0, 6, 0, 0), (1.0, 6, 0, 0)],  # a stoop
        "height": [(0, 2.0), (0.25, 2.06), (0.5, 2.0), (0.75, 2.06), (1.0, 2.0)],
    }, events=[{"time": 0.25, "method": "step"}, {"time": 0.75, "method": "step"}])
    idle = clip("idle", 3.0, "loop", {
        CHEST: [(0, 4, 0, 0), (1.5, 7, 0, 0), (3.0, 4, 0, 0)],
        ARM_L: [(0, 0, 0, -4), (1.5, 0, 0, -7), (3.0, 0, 0, -4)],
        ARM_R: [(0, 0, 0, 4), (1.5, 0, 0, 7), (3.0, 0, 0, 4)],
    })
    look = clip("Look", 4.0, "loop", {
        HEAD: [(0, 8, 0, 0), (1.0, 8, -55, 0), (2.0, 8, 0, 0), (3.0, 8, 55, 0), (4.0, 8, 0, 0)],
        CHEST: [(0, 12, 0, 0), (1.0, 12, -20, 0), (2.0, 12, 0, 0), (3.0, 12, 20, 0), (4.0, 12, 0, 0)],
        ARM_R: [(0, -20, 0, 0), (4.0, -20, 0, 0)],
    })
    hit = clip("Hit", 1.0, "once", {
        ARM_R: [(0, 0, 0, 0), (0.35, -165, 0, 10), (0.6, -30, 0, 0), (1.0, -10, 0, 0)],
        ARM_L: [(0, 0, 0, 0), (0.35, -40, 0, 0), (1.0, 0, 0, 0)],
        CHEST: [(0, 0, 0, 0), (0.35, -10, 0, 0), (0.6, 30, 0, 0), (1.0, 15, 0, 0)],
    })
    look_bed = clip("lookBed", 1.5, "clampForever", {
        CHEST: [(0, 0, 0, 0), (1.5, 75, 0, 0)],
        HEAD: [(0, 0, 0, 0), (1.5, 10, 0, 0)],
        ARM_L: [(0, 0, 0, 0), (1.5, -60, 0, 0)],
        ARM_R: [(0, 0, 0, 0), (1.5, -60, 0, 0)],
        THIGH_L: [(0, 0, 0, 0), (1.5, -20, 0, 0)],
        THIGH_R: [(0, 0, 0, 0), (1.5, -20, 0, 0)],
        "height": [(0, 2.0), (1.5, 1.75)],
    })
    stunned = clip("Stunned", 2.0, "loop", {
        HEAD: [(0, 35, 0, 15), (1.0, 35, 0, -15), (2.0, 35, 0, 15)],
        CHEST: [(0, 20, 0, 8), (1.0, 20, 0, -8), (2.0, 20, 0, 8)],
        ARM_L: [(0, -120, 0, 0), (1.0, -100, 0, 0), (2.0, -120, 0, 0)],
        ARM_R: [(0, -100, 0, 0), (1.0, -120, 0, 0), (2.0, -100, 0, 0)],
    })
    return {c["name"]: c for c in (walk, idle, look, hit, look_bed, stunned)}


# ---- her voice ----------------------------------------------------------------------------------

def mutter(rng, length, pitch):
    """A cracked old voice muttering: a buzzing glottal tone through moving vowel formants."""
    n = snd.seconds(length)
    syllables = [rng.uniform(0.12, 0.3) for _ in range(int(length / 0.15))]
    out, phase, t0, k = [], 0.0, 0.0, 0
    for i in range(n):
        t = i / snd.RATE
        while k < len(syllables) - 1 and t > t0 + syllables[k]:
            t0 += syllables[k]
            k += 1
        local = (t - t0) / syllables[k]
        f = pitch * (1 + 0.12 * math.sin(2 * math.pi * 5.5 * t) + 0.2 * (1 - local)) * (1 + rng.uniform(-0.01, 0.01))
        phase += f / snd.RATE
        out.append(sum(math.sin(2 * math.pi * h * phase) / h for h in range(1, 12)) * math.sin(math.pi * local))
    voice = snd.mix(snd.bandpass(out, 700, 3), snd.scale(snd.bandpass(out, 1200, 4), 0.6),
                    snd.scale(snd.highpass(snd.noise(rng, n), 2500), 0.15))
    return [v * min(1, t / 0.03) * min(1, (length - t) / 0.2) for v, t in zip(voice, (i / snd.RATE for i in range(n)))]


def laugh(rng):
    out = []
    for burst in range(6):
        out += mutter(rng, 0.16, 260 - burst * 12)
        out += [0.0] * snd.seconds(0.07)
    return out


def voice_lines():
    return {"talk_1": (lambda r: mutter(r, 1.6, 170), 301), "talk_2": (lambda r: mutter(r, 2.1, 160), 302),
            "talk_3": (lambda r: mutter(r, 1.3, 185), 303), "laugh": (laugh, 304)}


def wav_bytes(samples):
    return scene_json.wav_bytes(samples, snd.RATE, full_scale=32767)


# ---- writing ------------------------------------------------------------------------------------

def outputs():
    files = {SCENE: json.dumps(scene(), indent=1) + "\n"}
    for name, data in clips().items():
        files[CLIPS / f"{name}.json"] = json.dumps(data, indent=1) + "\n"
    files[PREFABS / "BearTrap.json"] = json.dumps(bear_trap(False), indent=1) + "\n"
    files[PREFABS / "BearTrapNightmare.json"] = json.dumps(bear_trap(True), indent=1) + "\n"
    for name, (make, seed) in voice_lines().items():
        samples = snd.fade_edges(snd.normalise(make(random.Random(seed)), 0.8))
        files[SOUNDS / f"{name}.wav"] = wav_bytes(samples)
    return files


def main():
    return run_generator(outputs(), "tools/make_krolla.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
