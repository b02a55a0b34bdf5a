#!/usr/bin/env python3
"""Writes the escapes' part of the game scene: assets/scenes/Scene.escapes.json (the congratulation
text, the items the difficulty puts out, the train's power lamps, the three escape sets with their
cameras, actor points and music, the tunnel and its gates, the balloon's wreck), their clips
(assets/animations/escapes/), sounds (assets/sounds/escapes/) and the balloon envelope's mesh
(assets/meshes/escapes/), and gives tools/make_daycycle.py the escape components it puts on
"GameController" (CheckExitDoors, BalloonFillController).

    python3 tools/make_escapes.py            write everything (and update assets/assets.json)
    python3 tools/make_escapes.py --check    fail if the committed files are out of date

The sets stand where the escapes happen: the road south of the front gate (z < -70), the station
(the train leaves east through the tunnel gates at x = 116) and the balloon's place in the garden.
"""
from __future__ import annotations

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_daycycle import CONTROL_PATHS, RIG_CAMERA, full_screen, rect, text  # noqa: E402
from make_items import blip, wav_bytes  # noqa: E402
from scene_json import comp, json_text, obj, run_generator  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

STATION_Y = -12.0
GATE_Z = -70.0
BALLOON_SITE = (-36.0, 0.0, -34.0)
KROLLA, GRANPA, VEXANDRIA = "KrollaParent", "GranpaParent", "VexandriaParent"
KROLLA_ANIM, GRANPA_ANIM = f"{KROLLA}/KrollaBody/Bip01", f"{GRANPA}/GranpaBody/Bip01"
SETS = "EscapeSets"
GATE_SET, TRAIN_SET, BALLOON_SET = f"{SETS}/GateEscapeScene", f"{SETS}/TrainEscapeScene", f"{SETS}/BalloonEscapeScene"
TRAIN = "Level/Station/Subway_Train"
BALLOON = "Fixtures/Grounds/BalloonSet"
BASKET = f"{BALLOON}/AirballonPart1_InPlace"
ACCELERATOR = "Fixtures/Station/StationSet/Accelerator_InPlace"
CANVAS = "EscapeCanvas"

# The train's run out of the station: (time, distance east), slow off the mark, then away.
TRAIN_RUN = [(0, 0), (2, 1.5), (5, 10), (8, 30), (11, 70), (14.3, 130)]
# The balloon's climb: (time, height).
BALLOON_CLIMB = [(0, 0), (4, 3), (10, 14), (20, 40), (45, 120)]
ENVELOPE_SHAPE = "DinBlendShapeHär"


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def model(shape, colour, size, *, alpha=1.0, name="Model", pos=None, shader="Standard"):
    return obj(name, pos=pos, scale=size, components=[
        comp("MeshFilter", mesh=shape), comp("MeshRenderer", materials=[{"shader": shader, "color": [*colour, alpha]}])])


def music(name, clip):
    return obj(name, active=False, components=[comp("AudioSource", clip=f"escapes/{clip}", loop=True, volume=0.6)])


def camera(name, pos, rot, *, active=True, clip=None):
    comps = [comp("Camera", depth=6, fieldOfView=55), comp("AudioListener")]
    if clip:
        comps.append(comp("Animation", clip=f"escapes/{clip}", clips=[f"escapes/{clip}"]))
    return obj(name, pos=pos, rot=rot, active=active, components=comps)


def point(name, pos, heading):
    return obj(name, pos=pos, rot=(0, heading, 0))


# ---- clips ------------------------------------------------------------------------------------

def clip(name, length, tracks):
    return {"name": name, "length": length, "wrapMode": "once", "tracks": tracks, "events": []}


def moves(path, keys):
    return {"path": path, "position": [list(k) for k in keys]}


def turns(path, keys):
    return {"path": path, "rotation": [list(k) for k in keys]}


GATE_CAM = (0.0, 3.4, GATE_Z - 4)
CAB_CAM = (101.0, STATION_Y + 3.4, 11.8)
BALLOON_CAM = add(BALLOON_SITE, (16.0, 3.0, -18.0))


def clips():
    length = TRAIN_RUN[-1][0]
    return {
        # He walks off down the road, looking back at the gate.
        "GateEscapeCam": clip("GateEscapeCam", 12, [moves("", [(0, *GATE_CAM), (12, *add(GATE_CAM, (0, 0.6, -16)))])]),
        # The train is a kinematic body: moving its root carries every car wall and door with it.
        "TrainAway": clip("TrainAway", length, [moves("", [(t, x, 0, 0) for t, x in TRAIN_RUN])]),
        # The driver's view rides the same run.
        "TrainCabCam": clip("TrainCabCam", length, [moves("", [(t, *add(CAB_CAM, (x, 0, 0))) for t, x in TRAIN_RUN])]),
        "AcceleratorBack": clip("AcceleratorBack", 0.6, [turns("", [(0, 0, 0, 0), (0.6, 0, 0, 40)])]),
        "AcceleratorForward": clip("AcceleratorForward", 0.6, [turns("", [(0, 0, 0, 40), (0.6, 0, 0, 0)])]),
        # The tunnel gates burst open, each leaf about its hinge.
        "SubwayGatesOpen": clip("SubwayGatesOpen", 0.8, [turns("LeafN", [(0, 0, 0, 0), (0.8, 0, 100, 0)]),
                                                          turns("LeafS", [(0, 0, 0, 0), (0.8, 0, -100, 0)])]),
        # The balloon climbs and drifts north-east, its basket with it.
        "BalloonUp": clip("BalloonUp", BALLOON_CLIMB[-1][0], [moves("", [
            (t, *add(add(BALLOON_SITE, (0, 0.6, 0)), (h * 0.15, h, h * 0.1))) for t, h in BALLOON_CLIMB])]),
        # The balloon escape's camera tilts up after it.
        "BalloonEscapeCam": clip("BalloonEscapeCam", 24, [turns("", [(0, 0, -40, 0), (24, -40, -40, 0)])]),
    }


# ---- sounds -----------------------------------------------------------------------------------

SOUNDS = {
    "escapeGate": lambda: blip([196, 247, 294], 6.0, 0.3, 4.0, noise=0.05, seed=41),
    "escapeSubway": lambda: blip([220, 277, 330], 6.0, 0.3, 4.0, noise=0.1, seed=42),
    "escapeBalloon": lambda: blip([262, 330, 392], 6.0, 0.3, 4.0, noise=0.05, seed=43),
    "electric": lambda: blip([1200, 2500], 1.0, 0.3, 0.8, noise=0.8, seed=44),
    "gateCrash": lambda: blip([90, 180, 900], 1.2, 0.7, 0.5, noise=0.8, seed=45),
    "explosion": lambda: blip([40, 70], 2.0, 0.9, 0.8, noise=0.95, seed=46),
}


# ---- the balloon envelope -------------------------------------------------------------------------

def envelope_mesh():
    """A sphere of diameter 3 on its bottom point; its one blend shape is the envelope empty, lying
    slack in the basket (weight 100), and the burner takes the weight down to 0."""
    rings, segments, radius = 8, 12, 1.5
    vertices, normals, deltas, triangles = [], [], [], []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        for j in range(segments + 1):
            phi = 2 * math.pi * j / segments
            n = (math.sin(theta) * math.cos(phi), -math.cos(theta), math.sin(theta) * math.sin(phi))
            v = tuple(radius * c for c in n)
            v = (v[0], v[1] + radius, v[2])
            vertices.append([round(c, 4) for c in v])
            normals.append([round(c, 4) for c in n])
            slack = (v[0] * 0.5, v[1] * 0.12, v[2] * 0.5)
            deltas.append([round(s - c, 4) for s, c in zip(slack, v)])
    for i in range(rings):
        for j in range(segments):
            a = i * (segments + 1) + j
            b = a + segments + 1
            triangles += [a, a + 1, b, a + 1, b + 1, b]
    colours = [[0.75, 0.2, 0.15, 1] if (k // (segments + 1)) % 2 else [0.85, 0.7, 0.2, 1] for k in range(len(vertices))]
    return {"vertices": vertices, "normals": normals, "colors": colours, "triangles": triangles,
            "blendShapes": [{"name": ENVELOPE_SHAPE, "deltas": deltas}]}


# ---- the scene part ---------------------------------------------------------------------------

def congratulation():
    return obj(CANVAS, components=[comp("Canvas", sortOrder=11)], children=[
        obj("CongratulationsText", active=False, components=[
            rect((0.5, 0.5), (0.5, 0.5), (1100, 320)),
            text("CONGRATULATIONS!\nYOU ESCAPED", 96, (0.95, 0.85, 0.4, 1))]),
    ])


def difficulty_items():
    """Put out by the difficulty when the game starts: a second board over the crawl hole that
    needs the crowbar, and the shotgun's cartridges about the house."""
    cartridges = [(-20.0, 0.9, -12.0), (16.0, 6.9, 10.0), (-10.0, 12.9, -12.0), (20.0, -5.1, 4.0)]
    return obj("EscapeItems", children=[
        obj("extraCrowbarPlank", active=False, pos=(8.0, -4.2, 14.6), components=[
            comp("BoxCollider", size=[3.0, 0.4, 0.1])], children=[model("Cube", (0.45, 0.32, 0.2), (3.0, 0.4, 0.1))]),
        *[obj(f"ammo_{i + 1}", active=False, pos=p, children=[model("Cube", (0.7, 0.15, 0.1), (0.3, 0.2, 0.2))])
          for i, p in enumerate(cartridges)],
    ])


def train_power():
    x, y, z = 44.9, STATION_Y + 3.0, 4.0
    return obj("TrainPower", children=[
        obj("electricSparkle", active=False, pos=(x, y, z), children=[
            model("Sphere", (0.6, 0.8, 1.0), (0.3, 0.3, 0.3), shader="Unlit/Color")]),
        obj("electricSound", active=False, pos=(x, y, z), components=[
            comp("AudioSource", clip="escapes/electric", loop=True, volume=0.4, spatialBlend=1)]),
    ])


def gate_set():
    x, y, z = GATE_CAM
    return obj("GateEscapeScene", active=False, children=[
        camera("GateEscapeCam", GATE_CAM, (8, 0, 0), clip="GateEscapeCam"),
        point("krollaStandPoint", (-2.5, 0, GATE_Z + 4), 180),
        point("granpaStandPoint", (2.5, 0, GATE_Z + 4), 180),
        point("vexandriaStandPoint", (0, 0, GATE_Z + 7), 180),
        music("EscapeMusic", "escapeGate"),
    ])


def train_set():
    y = STATION_Y
    return obj("TrainEscapeScene", active=False, children=[
        camera("TrainCabCam", CAB_CAM, (6, 90, 0), active=False, clip="TrainCabCam"),
        camera("EndCam", (112.0, y + 3.4, 3.0), (6, -100, 0), active=False),
        point("SubwaykrollaStandPoint", (92.0, y, 3.0), 80),
        point("SubwaygranpaStandPoint", (95.0, y, 2.0), 80),
        point("SubwayvexandriaStandPoint", (98.0, y, 4.0), 80),
        music("EscapeMusicSubway", "escapeSubway"),
    ])


def tunnel():
    """The line beyond the station, seen only from the leaving train; its gates shut the track."""
    y, z0, z1 = STATION_Y, 7.8, 16.2
    grey = (0.3, 0.3, 0.32)
    gates = obj("SubwayGates", pos=(116.0, y, 12.0), components=[
        comp("BoxCollider", isTrigger=True, center=[-1.0, 2.5, 0], size=[1.0, 5.0, 8.0]),
        comp("Animation", playAutomatically=False, clips=["escapes/SubwayGatesOpen"]),
        comp("TrainHitGateTrigger", Crash_Gnistor=f"{SETS}/SubwayTunnel/SubwayGates/Crash_Gnistor"),
    ], children=[
        obj(f"Leaf{side}", pos=(0, 0, dz), components=[comp("BoxCollider", center=[0, 2.5, -dz / 2],
                                                            size=[0.3, 5.0, 4.0])],
            children=[model("Cube", (0.2, 0.2, 0.22), (0.3, 5.0, 4.0), pos=(0, 2.5, -dz / 2))])
        for side, dz in (("N", 4.0), ("S", -4.0))
    ] + [obj("Crash_Gnistor", active=False, pos=(0, 2.5, 0), components=[
        comp("AudioSource", clip="escapes/gateCrash", volume=0.9, spatialBlend=1),
        comp("ParticleSystem", duration=0.8, looping=False, playOnAwake=True, startLifetime=[0.3, 0.8],
             startSpeed=[4, 9], startSize=[0.1, 0.25], startColor=[1, 0.8, 0.3, 1], burstCount=60,
             rateOverTime=0, shapeRadius=1.5, gravityModifier=1, randomSeed=7)])])
    return obj("SubwayTunnel", children=[
        gates,
        model("Cube", grey, (260, 0.4, 8.4), name="TunnelBed", pos=(246.0, y - 1.8, 12.0)),
        model("Cube", grey, (260, 9.6, 0.4), name="TunnelN", pos=(246.0, y + 3.2, z1)),
        model("Cube", grey, (260, 9.6, 0.4), name="TunnelS", pos=(246.0, y + 3.2, z0)),
        model("Cube", grey, (260, 0.4, 8.4), name="TunnelRoof", pos=(246.0, y + 8.0, 12.0)),
    ])


def balloon_set():
    x, y, z = BALLOON_SITE
    return obj("BalloonEscapeScene", active=False, children=[
        camera("BalloonEscapeCam", BALLOON_CAM, (0, -40, 0), clip="BalloonEscapeCam"),
        point("krollaStandPointBalloon", (x - 3, y, z - 4), 20),
        point("granpaStandPointBalloon", (x + 3, y, z - 4), -20),
        point("vexandriaStandPointBalloon", (x + 6, y, z - 8), -40),
        music("EscapeMusicBalloon", "escapeBalloon"),
    ])


def balloon_wreck():
    x, y, z = BALLOON_SITE
    return obj("BalloonWreck", active=False, pos=(x, y, z), children=[
        model("Cube", (0.35, 0.25, 0.15), (1.8, 0.6, 1.8), pos=(0, 0.3, 0), name="Basket"),
        model("Sphere", (0.3, 0.1, 0.08), (3.0, 0.4, 2.2), pos=(1.8, 0.2, 1.0), name="Envelope"),
    ])


def escapes_scene():
    return {"objects": [
        congratulation(), difficulty_items(), train_power(),
        obj(SETS, children=[gate_set(), train_set(), balloon_set(), tunnel(), balloon_wreck(),
                            point("vexandriaStartPos", (0, -50, 0), 0)]),
    ]}


# ---- the game controller's components --------------------------------------------------------

def check_exit_doors():
    controls = {k: CONTROL_PATHS[k] for k in ("joystick", "pickUpButton", "openDoorButton", "optionButton",
                                              "crouchButton")}
    return comp(
        "CheckExitDoors", gameController=".", player="Player", playerHead=f"{TRAIN_SET}/TrainCabCam",
        blackScreen="DayCanvas/BlackScreen", blackScreenFade="DayCanvas/BlackScreen",
        CongratulationsText=f"{CANVAS}/CongratulationsText", CongratulationsTextFade=f"{CANVAS}/CongratulationsText",
        krolla=KROLLA, krollaSkin=f"{KROLLA}/KrollaBody/KrollaSkin", krollaBone=KROLLA_ANIM, krollaAnim=KROLLA_ANIM,
        granpa=GRANPA, granpaSkin=f"{GRANPA}/GranpaBody/GranpaSkin", granpaBone=GRANPA_ANIM, granpaAnim=GRANPA_ANIM,
        vexandria=VEXANDRIA, vexandriaHair=f"{VEXANDRIA}/VexandriaHair", vexandriaStartPos=f"{SETS}/vexandriaStartPos",
        vexandriaTexture=f"{VEXANDRIA}/VexandriaBody", hairTexture=f"{VEXANDRIA}/VexandriaHair",
        KnarrGolv="NoiseSources/KnarrGolv", extraCrowbarPlank="EscapeItems/extraCrowbarPlank",
        **{f"ammo_{i}": f"EscapeItems/ammo_{i}" for i in range(1, 5)},
        electricSparkle="TrainPower/electricSparkle", electricSound="TrainPower/electricSound",
        trainControlLamp=f"{TRAIN}/TrainControlLamp",
        swipe=CONTROL_PATHS["swipeControl"], gunButton="ItemCanvas/shootGunButton",
        stoneImages="ItemCanvas/shootSlingshotButton", handObjects=f"{RIG_CAMERA}/PlayerHands",
        lockpickPic="ItemCanvas/LockpickImage", bloodScreen="CaughtCanvas/BloodScreen", dropButton="ItemCanvas/DropButton",
        **controls,
        MusicHolder="DaySounds/MusicHolder", MusicHolderNightmare="DaySounds/MusicHolderNightmare",
        EscapeMusic=f"{GATE_SET}/EscapeMusic", EscapeMusicSubway=f"{TRAIN_SET}/EscapeMusicSubway",
        EscapeMusicBalloon=f"{BALLOON_SET}/EscapeMusicBalloon", HuntMusicHolder="DaySounds/HuntMusic",
        HuntMusicHolderNightmare="DaySounds/HuntMusicNightmare",
        GateEscapeScene=GATE_SET, krollaStandPoint=f"{GATE_SET}/krollaStandPoint",
        granpaStandPoint=f"{GATE_SET}/granpaStandPoint", vexandriaStandPoint=f"{GATE_SET}/vexandriaStandPoint",
        TrainEscapeScene=TRAIN_SET, Train=TRAIN, Accelerator=ACCELERATOR, EndCam=f"{TRAIN_SET}/EndCam",
        SubwaykrollaStandPoint=f"{TRAIN_SET}/SubwaykrollaStandPoint",
        SubwaygranpaStandPoint=f"{TRAIN_SET}/SubwaygranpaStandPoint",
        SubwayvexandriaStandPoint=f"{TRAIN_SET}/SubwayvexandriaStandPoint",
        BalloonEscapeScene=BALLOON_SET, krollaStandPointBalloon=f"{BALLOON_SET}/krollaStandPointBalloon",
        granpaStandPointBalloon=f"{BALLOON_SET}/granpaStandPointBalloon",
        vexandriaStandPointBalloon=f"{BALLOON_SET}/vexandriaStandPointBalloon")


def balloon_fill_controller():
    return comp(
        "BalloonFillController", balloonRenderer=f"{BASKET}/BalloonPart3_InPlace", blendShapeName=ENVELOPE_SHAPE,
        fillSpeed=10, balloonAnimation=BASKET, takeOffAnimation="BalloonUp", airBallonParent=BALLOON,
        airBallonDestroyedOnGround=f"{SETS}/BalloonWreck", GasValveInPlace=f"{BASKET}/GasValve_InPlace",
        AirBalloon=BASKET, propaneGasCollider=f"{BASKET}/PropaneTank_InPlace",
        playerSilhouette=f"{BASKET}/PlayerSilhouette", gameController=".")


def game_controller_components():
    """The escapes' components on "GameController" (written there by tools/make_daycycle.py)."""
    return [check_exit_doors(), balloon_fill_controller()]


# The old man looks about at the escape place (the old woman plays her own "Look"); his clip
# player is written by tools/make_daycycle.py.
def grandpa_clips():
    return ["escapes/search"]


def enemy_clips():
    look = [(0, 0, 0, 0), (1, 0, -30, 0), (2.5, 0, 30, 0), (3.5, 0, 0, 0)]
    return {"search": {**clip("search", 3.5, [turns("Bip01 Head", look)]), "wrapMode": "loop"}}


# ---- writing and checking ---------------------------------------------------------------------

def outputs():
    files = {ASSETS / "scenes" / "Scene.escapes.json": json_text(escapes_scene())}
    for name, c in {**clips(), **enemy_clips()}.items():
        files[ASSETS / "animations" / "escapes" / f"{name}.json"] = json_text(c)
    files[ASSETS / "meshes" / "escapes" / "BalloonEnvelope.mesh.json"] = json_text(envelope_mesh())
    return files


def sound_files():
    return {ASSETS / "sounds" / "escapes" / f"{name}.wav": wav_bytes(make()) for name, make in SOUNDS.items()}


def main():
    files = {**outputs(), **sound_files()}
    return run_generator(files, "tools/make_escapes.py", __doc__.splitlines()[0], lists_assets=True)


if __name__ == "__main__":
    sys.exit(main())
