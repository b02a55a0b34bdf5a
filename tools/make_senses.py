#!/usr/bin/env python3
"""Writes what the old enemies hear in the game scene: assets/scenes/Scene.senses.json (the
things that fall and make a noise, the creaking floorboard), the hear-marker and noise-object
prefabs, and their sounds (assets/sounds/noise/*.wav, synthesised with the standard library only).
Fallen things go back to the level's "ObjectResetPoint" and "ObjectSpawnpointVallgrav".

    python3 tools/make_senses.py            write the files
    python3 tools/make_senses.py --check    fail if the committed files are out of date

The enemies' eyes and near volumes are written with the enemies (`eye()` and `near_volume()` here,
called by tools/make_daycycle.py), the drop templates' fall noise by tools/make_items.py
(`hand_fall_noise()`); the player's side sight points are in Scene.player.json. Axes: +x east, +y up,
+z north; floor tops at 0, 6, 12, 18 (attic), the cellar at -6.
"""
from __future__ import annotations

import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_json import comp, rounded_obj as obj, run_generator, wav_bytes  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes"
PREFABS = ROOT / "assets" / "prefabs"
SOUNDS = ROOT / "assets" / "sounds" / "noise"
RATE = 22050

CELLAR, FLOOR1, FLOOR2, FLOOR3 = -6.0, 0.0, 6.0, 12.0
# The house's door the cellar's start room keeps shut: while it is locked the eyes see nothing.
CELLAR_DOOR = "Level/House/Cellar/Doors/cellardoor1/CellarDoor"
PLAYER = "Player"

# ---- scene data helpers ---------------------------------------------------------------------------


def model(shape, colour, size):
    if shape == "Cylinder":  # the engine's cylinder is 2 tall
        size = (size[0], size[1] / 2, size[2])
    return obj("Model", scale=size, components=[
        comp("MeshFilter", mesh=shape),
        comp("MeshRenderer", materials=[{"shader": "Standard", "color": [*colour, 1], "floats": {"_Glossiness": 0.3}}])])


def voice(clip, volume=1.0):
    return comp("AudioSource", clip=f"noise/{clip}", playOnAwake=False, spatialBlend=1.0, minDistance=2.0,
                maxDistance=40.0, volume=volume)


def stand(name, pos, size, colour=(0.36, 0.25, 0.16)):
    """A small table or shelf the falling things stand on (solid, but not part of the nav mesh)."""
    x, y, z = pos
    return obj(name, pos=(x, y + size[1] / 2, z), components=[comp("BoxCollider", size=list(size))],
               children=[model("Cube", colour, size)])


# ---- the enemies' senses (used by make_daycycle.py) -----------------------------------------------

def eye(enemy, pos=(0, 0.1, 0.4)):
    """The eye in an enemy's head: it looks along the head's forward axis at the player's three
    sight points. The old man's carries his second target, which the sight test does not use."""
    old_man = enemy == "GranpaParent"
    fields = {"myTransform": ".", "target": PLAYER, "targetR": f"{PLAYER}/PlayerSightR",
              "targetL": f"{PLAYER}/PlayerSightL", ("granpa" if old_man else "krolla"): enemy,
              "seeRange": 550, "SeeAngle": 90, "cellardoor": CELLAR_DOOR}
    if old_man:
        fields["target2"] = f"{PLAYER}/CameraPivot"
    return obj("GranpaEyes" if old_man else "KrollaEyes", pos=pos,
               components=[comp("EnemyEyeGranpa" if old_man else "EnemyEye", **fields)])


def near_volume(enemy):
    """A box around the enemy: the player inside it counts as seen, behind her back or in the dark."""
    old_man = enemy == "GranpaParent"
    components = [comp("BoxCollider", isTrigger=True, size=[4.0, 4.4, 4.0], center=[0, 2.2, 0.6])]
    if old_man:
        components.append(comp("PlayerNearGranpa", Granpa=enemy))
    else:
        components += [comp("PlayerNearKrolla", Krolla=enemy), comp("krollaSeePlayerTrigger", krolla=enemy)]
    return obj("PlayerNearGranpa" if old_man else "PlayerNearKrolla", components=components)


# ---- the drop templates' fall noise (used by make_items.py) ----------------------------------------

def hand_fall_noise(reach, heard_by_both=False):
    """The volume that travels with a dropped item: where it lands on a floor the old woman hears it
    (on a rug or in water it falls silent for good; below the world or in the moat it is put back).
    Heard by both (the shotgun, the old man's own gun): its first landing on a floor calls both old
    enemies, and the hand object's floor contacts only sound."""
    hand = comp("HandObjectFalls", spawnObject="prefab:KrollaGranpaHearObj", ObjectLjud=".", waterSplash="./Splash")
    both = []
    if heard_by_both:
        hand["noicePlayed"] = True
        both = [comp("shotgunNoiceObj", spawnObject="prefab:KrollaGranpaHearObj")]
    return obj("FallNoise", components=[
        comp("SphereCollider", isTrigger=True, radius=reach),
        voice("fall_thud", 0.8),
        hand, *both,
    ], children=[obj("Splash", components=[voice("water_splash")])])


# ---- things that fall in the house -----------------------------------------------------------------

def faller(name, member, pos, size, colour, clip, *, shape="Cube", collider="BoxCollider", marker="TempNavObjects",
           volume_at=(0, 0, 0), reach=None, extra=(), fields=None, children=()):
    """A loose thing that falls when knocked (the player's or an enemy's body shoves it) and makes
    its noise through the member on its "FallNoise" volume."""
    reach = reach if reach is not None else max(size) / 2 + 0.15
    solid = comp(collider, size=list(size)) if collider == "BoxCollider" else comp(
        "CapsuleCollider", radius=max(size[0], size[2]) / 2, height=size[1])
    member_fields = {"spawnObject": f"prefab:{marker}", **(fields or {})}
    if member not in ("NoiceObjectGranpa", "noiceObjectFalls"):
        member_fields["ParentObject"] = ".."
    if member not in ("NoiceObjectGranpa", "noiceObjectFalls", "babyCallKrolla"):
        member_fields["ObjectLjud"] = ".."

    if member == "objectsFallFloorTavla":
        member_fields["ObjectLjud"] = ["noise/painting_crash_1", "noise/painting_crash_2"]
    x, y, z = pos
    sound = [voice(clip)] if clip else []
    return obj(name, pos=(x, y + size[1] / 2, z), components=[
        solid, *extra, comp("Rigidbody", mass=1, angularDrag=0.5), *sound],
        children=[model(shape, colour, size),
                  obj("FallNoise", pos=volume_at, components=[
                      comp("SphereCollider", isTrigger=True, radius=reach), comp(member, **member_fields)]),
                  *children])


def noise_sources():
    wood, brass, paper = (0.45, 0.30, 0.18), (0.78, 0.62, 0.25), (0.62, 0.50, 0.34)
    places = []
    # Floor 1: a vase on a stand by the hall's west wall ("floor"), a bottle on the dining room's
    # sideboard ("golv"); both out of the way of the enemies' rounds, which would knock them over.
    places += [stand("HallStand", (-7.2, FLOOR1, -3.0), (1.2, 1.6, 1.2)),
               faller("HallVase", "objectFallFloor", (-7.2, FLOOR1 + 1.6, -3.0), (0.4, 0.7, 0.4),
                      (0.3, 0.45, 0.6), "fall_thud", shape="Cylinder")]
    places += [stand("DiningSideboard", (-3.0, FLOOR1, 16.8), (4.0, 1.5, 1.2)),
               faller("DiningBottle", "ObjectFallFloorMultiple", (-1.6, FLOOR1 + 1.5, 16.6), (0.25, 0.8, 0.25),
                      (0.2, 0.4, 0.25), "fall_thud", shape="Cylinder")]
    # Floor 1, living room ("golv"): two candlesticks on the side table by the wall.
    places += [stand("LivingRoomTable", (-12.0, FLOOR1, -1.6), (3.0, 1.5, 1.5))]
    places += [faller(f"Ljusstake{i}", "ljusstakeFallFloar", (-12.0 + dx, FLOOR1 + 1.5, -1.2), (0.3, 1.0, 0.3),
                      brass, "candlestick_clang", shape="Cylinder", collider="CapsuleCollider")
               for i, dx in ((1, -1.0), (2, 1.0))]
    # Floor 2: a painting propped on the library's sideboard, a bottle by the old man's sofa.
    places += [stand("LibrarySideboard", (4.0, FLOOR2, 13.0), (3.0, 1.4, 1.0)),
               faller("Tavla", "objectsFallFloorTavla", (4.0, FLOOR2 + 1.4, 12.9), (1.6, 1.2, 0.1), wood, "",
                      extra=(comp("AudioSource", playOnAwake=False),), reach=0.5)]
    places += [stand("SofaSideTable", (-22.8, FLOOR2, 1.5), (1.0, 1.2, 1.0)),
               faller("GranpaBottle", "NoiceObjectGranpa", (-22.8, FLOOR2 + 1.2, 1.5), (0.25, 0.8, 0.25),
                      (0.35, 0.25, 0.1), "", shape="Cylinder", marker="TempNavObjectsGranpa")]
    # Floor 2, bedroom 1 ("golv"): cardboard boxes stacked in a corner.
    places += [stand("Bedroom1Crate", (-23.0, FLOOR2, -3.0), (1.4, 1.0, 1.4), (0.3, 0.3, 0.3)),
               faller("Kartong1", "kartongTrigger", (-23.0, FLOOR2 + 1.0, -3.0), (1.0, 0.8, 1.0), paper, "box_fall",
                      fields={"extraCollider": "../ExtraCollider"},
                      children=(obj("ExtraCollider", components=[comp("BoxCollider", size=[1.0, 0.8, 1.0])]),))]
    # Floor 3: planks on the nursery's bench, a doll on its stool, a box in the study, a glass in the
    # master bedroom.
    places += [stand("NurseryBench", (-10.5, FLOOR3, 16.5), (1.2, 1.0, 2.8)),
               faller("Plankor", "PlanksMakesSound", (-10.5, FLOOR3 + 1.0, 16.5), (0.9, 0.15, 2.5), wood,
                      "planks_fall", reach=0.3)]
    places += [stand("NurseryStool", (-14.0, FLOOR3, 14.0), (0.9, 1.0, 0.9)),
               faller("BabyDoll", "babyCallKrolla", (-14.0, FLOOR3 + 1.0, 14.0), (0.35, 0.5, 0.3),
                      (0.9, 0.75, 0.7), "")]
    places += [stand("StudyShelf", (23.0, FLOOR3, -10.0), (1.4, 1.6, 1.4)),
               faller("StudyBox", "KartongMakeSound", (23.0, FLOOR3 + 1.6, -10.0), (0.9, 0.6, 0.9), paper,
                      "box_fall")]
    places += [stand("MasterNightstand", (-22.8, FLOOR3, -6.0), (1.0, 1.2, 1.0)),
               faller("WaterGlass", "objectSoundAndDestroys", (-22.8, FLOOR3 + 1.2, -6.0), (0.2, 0.35, 0.2),
                      (0.7, 0.85, 0.9), "fall_thud", shape="Cylinder")]
    # Floor 4, the attic ("golvVind"): a box that only sounds there.
    places += [stand("AtticCrate", (-20.0, 18.0, -14.0), (1.4, 1.0, 1.4), (0.3, 0.3, 0.3)),
               faller("Kartong2", "kartongTrigger", (-20.0, 19.0, -14.0), (1.0, 0.8, 1.0), paper, "box_fall",
                      fields={"extraCollider": "../ExtraCollider"},
                      children=(obj("ExtraCollider", components=[comp("BoxCollider", size=[1.0, 0.8, 1.0])]),))]
    # The cellar's generator room ("concrete"): a can on the shelf that rings once and stays quiet.
    places += [stand("GeneratorShelf", (-6.0, CELLAR, -16.5), (1.6, 1.6, 1.0)),
               faller("OilCan", "MakeNoiceAndDestroys", (-6.0, CELLAR + 1.6, -16.5), (0.35, 0.5, 0.35),
                      (0.5, 0.5, 0.45), "fall_thud", fields={"trigger": "."})]
    return places


def creaking_floor():
    """The creaking floorboard in the hall: a fixed volume in the floor that the player's step sets off.
    It is put out from Normal up (CheckExitDoors)."""
    return obj("KnarrGolv", active=False, pos=(0.0, FLOOR1 + 0.3, -6.0), components=[
        comp("BoxCollider", isTrigger=True, size=[2.0, 0.6, 2.0]),
        voice("creak_board"),
        comp("KrollaHear", Krolla="KrollaParent", spawnObject="prefab:KrollaGranpaHearObj", PlayerLjud="."),
    ], children=[dict(model("Cube", (0.42, 0.30, 0.2), (2.0, 0.02, 2.0)), position=[0, -0.29, 0])])


def senses_scene():
    return {"objects": [obj("NoiseSources", children=[creaking_floor(), *noise_sources()])]}


# ---- prefabs ----------------------------------------------------------------------------------------

def prefabs():
    stone = (0.35, 0.33, 0.3)

    def noise_object(name, member):
        return obj(name, components=[
            comp("BoxCollider", size=[0.2, 0.2, 0.2]),
            comp("SphereCollider", isTrigger=True, radius=0.25),
            comp("Rigidbody", mass=0.3),
            comp(member, spawnObject="prefab:KrollaGranpaHearObj"),
        ], children=[model("Cube", stone, (0.2, 0.2, 0.2))])

    return {
        # Where a noise was: the enemies walk to the newest one.
        "TempNavObjects": obj("TempNavObjects"),
        "TempNavObjectsGranpa": obj("TempNavObjectsGranpa"),
        "KrollaGranpaHearObj": obj("KrollaGranpaHearObj", tag="noiseobject"),
        # Dropped by things that call both enemies (the toilet, the piano, the ticket robot's alarm).
        "NoiseObject": noise_object("NoiseObject", "noiceObjectKrollaGranpa"),
        # Left by the shotgun at every shot.
        "ShotgunNoiseObject": noise_object("ShotgunNoiseObject", "shotgunNoiceObj"),
    }


# ---- sounds -----------------------------------------------------------------------------------------

def seconds(s):
    return range(int(s * RATE))


def noise(seed, length, level, smooth=0.5):
    rng = random.Random(seed)
    out, v = [], 0.0
    for _ in seconds(length):
        v = smooth * v + (1 - smooth) * rng.uniform(-1, 1)
        out.append(v * level)
    return out


def decay(samples, rate):
    return [s * math.exp(-i / (rate * RATE)) for i, s in enumerate(samples)]


def tone(freqs, length, level, rate):
    return [level * math.exp(-i / (rate * RATE)) * sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
            for i in seconds(length)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def later(samples, at):
    return [0.0] * int(at * RATE) + samples


def sounds():
    return {
        "fall_thud": mix(decay(noise(1, 0.4, 0.9, 0.8), 0.05), tone([90, 140], 0.4, 0.5, 0.06)),
        "creak_board": [s * math.sin(2 * math.pi * (260 + 90 * math.sin(i / RATE * 5)) * i / RATE) * 3
                        for i, s in enumerate(decay(noise(2, 0.9, 0.2, 0.6), 0.4))],
        "box_fall": mix(decay(noise(3, 0.5, 0.8, 0.9), 0.08), later(decay(noise(4, 0.3, 0.4, 0.9), 0.05), 0.15)),
        "painting_crash_1": mix(decay(noise(5, 0.8, 0.9, 0.3), 0.12), tone([120], 0.8, 0.4, 0.1)),
        "painting_crash_2": mix(decay(noise(6, 0.9, 0.9, 0.2), 0.15), tone([95, 180], 0.9, 0.3, 0.12)),
        "candlestick_clang": mix(tone([620, 931, 1405], 1.2, 0.5, 0.35), decay(noise(7, 0.2, 0.5, 0.2), 0.02)),
        "planks_fall": mix(decay(noise(8, 0.6, 0.9, 0.85), 0.07), later(decay(noise(9, 0.5, 0.7, 0.85), 0.06), 0.22),
                           tone([70, 110], 0.9, 0.5, 0.15)),
        "water_splash": decay(noise(10, 0.9, 0.8, 0.1), 0.25),
    }


def wav(samples):
    return wav_bytes(samples, RATE)


# ---- main -------------------------------------------------------------------------------------------

def as_json(data):
    return (json.dumps(data, indent=1) + "\n").encode()


def outputs():
    files = {SCENES / "Scene.senses.json": as_json(senses_scene())}
    for name, data in prefabs().items():
        files[PREFABS / f"{name}.json"] = as_json(data)
    for name, samples in sounds().items():
        files[SOUNDS / f"{name}.wav"] = wav(samples)
    return files


def main():
    return run_generator(outputs(), "tools/make_senses.py", __doc__.splitlines()[0], lists_assets=True)


if __name__ == "__main__":
    sys.exit(main())
