#!/usr/bin/env python3
"""Writes the player's hiding places in the game scene: assets/scenes/Scene.hiding.json, the
pictures of the crouch and hide buttons (assets/textures/hiding/) and the sound of being found
under a bed (assets/sounds/hiding/).

    python3 tools/make_hiding.py [--check]

The beds are the level's (tools/make_level.py, BEDS): beside each stands a volume that shows its
hide button, and under it lies its view, switched on while the player hides there; beds 1 to 3,
where the enemies look, each have a sound holder that sounds when one finds him there. The two
coffins (the cellar's, built here, and the backyard's, whose box the level has) get a lid, a view
and a volume that shows their button. A low table in the cellar storage room is a hiding corner
the player reaches only crouched, and the crawl hole in the storage room's west wall (3.2 high:
a crouched player passes, the enemies' agents, 3.6 high, do not) hides him from the old woman.
The hiding wardrobe in bedroom 2 shuts its two doors on a player who steps in, and the dark
corner of the cellar hall shortens both enemies' sight while he stands in it.
The buttons themselves are on the player's controls (Scene.player.json).
"""
from __future__ import annotations

import argparse
import math
import random
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
sys.path.insert(0, str(ROOT / "tools" / "render"))
import make_sounds as snd  # noqa: E402
import make_textures  # noqa: E402
from make_krolla import wav_bytes  # noqa: E402
from make_level import BED_SIZE, BEDS, CELLAR_Y, FLOOR_Y  # noqa: E402
from scene_json import comp, json_text, obj, report_stale, stale_files, write_files  # noqa: E402

SCENE = ROOT / "assets" / "scenes" / "Scene.hiding.json"
TEXTURES = ROOT / "assets" / "textures" / "hiding"
SOUNDS = ROOT / "assets" / "sounds" / "hiding"

KROLLA, GRANPA, VEXANDRIA = "KrollaParent", "GranpaParent", "VexandriaParent"
KROLLA_EYE = "KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/KrollaEyes"
GRANPA_EYE = "GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/GranpaEyes"
CONTROLS = "PlayerControls"
CROUCH_BUTTON = f"{CONTROLS}/PlayerHukarSigButton"
BED_BUTTONS = f"{CONTROLS}/AllBedButtons"
COFFIN_BUTTONS = {"CellarCoffin": f"{CONTROLS}/CoffinButton", "BackyardCoffinHiding": f"{CONTROLS}/CoffinButtonBackyard"}

# Coffins: (name, centre of the floor under it, heading, whether the level already has its box).
COFFINS = [("CellarCoffin", (3, CELLAR_Y, 14), 0, False), ("BackyardCoffinHiding", (12, 0, 46), 0, True)]
COFFIN_SIZE = (2.0, 1.2, 4.5)
LID_SHUT, LID_OPEN = 0, -80  # the lid's angle about its hinge at the head end

# The low table: centre of the floor under it and its top's height (a standing player's head
# does not pass under it; a crouched one does, and cannot stand up there).
TABLE = ("StorageTable", (19.5, CELLAR_Y, 7.5), 2.6, (4.0, 3.0))
# The crawl hole in the storage room's west wall (x = 8), 2.4 wide and 3.2 high at z = 15.
CRAWL_HOLE = ("CrawlHole", (8, CELLAR_Y, 15), (3.0, 3.2, 2.4))


def box(name, pos, size, colour, *, tag=None, collider=True, moves=False):
    """A box; a fixed one shapes the nav mesh, one that moves (a door leaf) does not."""
    return obj(name, pos=pos, scale=size, tag=tag, components=[
        (comp("BoxCollider", size=[1, 1, 1]) if moves else comp("BoxCollider", size=[1, 1, 1], navigationStatic=True))
        if collider else None,
        comp("MeshFilter", mesh="Cube"),
        comp("MeshRenderer", materials=[{"color": [*colour, 1]}])])


def volume(name, pos, size, *components):
    return obj(name, pos=pos, scale=size, components=[comp("BoxCollider", size=[1, 1, 1], isTrigger=True),
                                                       *components])


def view(holder, cam, cam_pos, cam_rot, *extra):
    """A hiding view: a holder that turns with the look pad and a camera in it that tilts."""
    return obj(holder, active=False, children=[
        obj(cam, pos=cam_pos, rot=cam_rot, components=[
            comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=400, depth=1),
            comp("CameraFollowExample", player="..", playerHead=".", playerActive="..",
                 senseHolder="SensitivityHolder"), *extra])])


# The under-bed cameras' turn towards the enemy who looks under the bed (radians per second).
BED_VIEW_TURN = 2.0
BED_VIEWS = ["bedEyes", "bedEyes2", "bedEyes3", "bedEyes4"]
# The beds the enemies look under (1 to 3) sound from a holder of their own; the enemies'
# `soundHolder1`..`soundHolder3` (tools/make_krolla.py, tools/make_granpa.py) point here.
BED_SOUND = "BedSound"
ENEMY_BEDS = 3


def bed_sound_path(i):
    return f"HidingPlaces/{BEDS[i - 1][0]}Hiding/{BED_SOUND}"


def beds():
    out = []
    w, _, d = BED_SIZE
    for i, (name, floor, (x, z), heading, cam, cam_rot, _) in enumerate(BEDS, start=1):
        sound = obj(BED_SOUND, pos=[0, 0.6, 0], components=[
            comp("AudioSource", playOnAwake=False),
            comp("soundEffectsBeds", caughtSound="hiding/caughtUnderBed")]) if i <= ENEMY_BEDS else None
        out.append(obj(f"{name}Hiding", pos=[x, FLOOR_Y[floor], z], rot=[0, heading, 0], children=[
            volume("bedTrigger", [0, 1.5, 0], [w + 3, 3, d + 3],
                   comp("bedTrigger", button=f"{BED_BUTTONS}/BedButton{i}", krolla=KROLLA, granpa=GRANPA)),
            view(f"UnderBed{i}", cam, [0, 0.6, 0], list(cam_rot),
                 comp(BED_VIEWS[i - 1], krolla=KROLLA, granpa=GRANPA, speed=BED_VIEW_TURN)), sound]))
    return out


def coffins():
    out = []
    w, h, d = COFFIN_SIZE
    wood = (0.25, 0.18, 0.14)
    for name, (x, y, z), heading, level_has_box in COFFINS:
        lid = obj("CoffinLid", pos=[0, h, -d / 2], rot=[LID_OPEN, 0, 0],
                  children=[box("Lid", [0, 0.08, d / 2], [w + 0.1, 0.15, d], tint(wood, 1.3), collider=False)])
        kids = [] if level_has_box else [box("CoffinBox", [0, h / 2, 0], [w, h, d], wood)]
        kids += [lid, view("InCoffin", "CoffinCam", [0, h - 0.3, 0], [0, 180, 0]),
                 obj("playerPosition", pos=[w / 2 + 1.2, 1.2, 0]),
                 volume("coffinTrigger", [0, 1.5, 0], [w + 3, 3, d + 3],
                        comp("showButtonTrigger", button=COFFIN_BUTTONS[name]))]
        out.append(obj(name, pos=[x, y, z], rot=[0, heading, 0], children=kids))
    return out


def tint(colour, k):
    return tuple(min(1.0, c * k) for c in colour)


def table():
    name, (x, y, z), top, (w, d) = TABLE
    wood = (0.42, 0.30, 0.20)
    legs = [box(f"Leg{i}", [sx * (w / 2 - 0.15), (top - 0.2) / 2, sz * (d / 2 - 0.15)], [0.2, top - 0.2, 0.2], wood)
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return obj(name, pos=[x, y, z], children=[
        box("Top", [0, top - 0.1, 0], [w, 0.2, d], wood, tag="walls"), *legs,
        volume("hideTrigger", [0, (top - 0.2) / 2, 0], [w - 0.4, top - 0.2, d - 0.4],
               comp("hideTrigger", krolla=KROLLA, granpa=GRANPA))])


def crawl_hole():
    name, (x, y, z), (sx, sy, sz) = CRAWL_HOLE
    return volume(name, [x, y + sy / 2, z], [sx, sy, sz],
                  comp("crawlHoleTrigger", krolla=KROLLA, krollaEyes=KROLLA_EYE, crouchButton=CROUCH_BUTTON))


# The hiding wardrobe against the west wall of bedroom 2 (by the level's Spot_HidingWardrobe, 1.5
# further south so that the way between it and bed 2 stays wide enough for the agents): a cabinet
# open at the front, two doors hung at its front corners, standing open, and the volume inside
# that shuts them on the player.
WARDROBE = ("HidingWardrobe", (-7.6, FLOOR_Y["Floor3"], 6.5), 90)
WARDROBE_SIZE = (3.0, 4.4, 1.6)  # wide, high, deep
DOOR_OPEN = {"V": -100, "H": 100}


def wardrobe():
    name, (x, y, z), heading = WARDROBE
    w, h, d = WARDROBE_SIZE
    wood = (0.40, 0.28, 0.18)
    body = [box("Back", [0, h / 2, -d / 2 + 0.05], [w, h, 0.1], wood, tag="walls"),
            box("SideL", [-w / 2 + 0.05, h / 2, 0], [0.1, h, d], wood, tag="walls"),
            box("SideR", [w / 2 - 0.05, h / 2, 0], [0.1, h, d], wood, tag="walls"),
            box("Top", [0, h - 0.05, 0], [w, 0.1, d], wood, tag="walls")]
    path = f"HidingPlaces/{name}"
    common = dict(doorButton=f"{CONTROLS}/WardrobeDoorButton", doorV=f"{path}/doorV", doorH=f"{path}/doorH",
                  player="Player")

    def door(side, hinge_x, leaf_x, watcher):
        clips = [f"level/{side}garderobDoorOpen", f"level/{side}garderobDoorClose"]
        return obj(f"door{side}", pos=[hinge_x, 0, d / 2], rot=[0, DOOR_OPEN[side], 0], components=[
            comp("Animation", playAutomatically=False, clips=clips), watcher],
            children=[box("Leaf", [leaf_x, h / 2, 0.05], [w / 2 - 0.05, h - 0.1, 0.08], tint(wood, 1.2), moves=True)])
    doors = [door("V", -w / 2, w / 4, comp("IfgarderobDoorOpens", gardeDoorH=f"{path}/doorH",
                                          gardeDoorsOpen="cupboard_creak", **common)),
             door("H", w / 2, -w / 4, comp("IfHgarderobDoorOpens", gardeDoorV=f"{path}/doorV", **common))]
    inside = volume("triggerCloseGarderobdoor", [0, h / 2, 0], [w - 0.6, h - 0.6, d - 0.6],
                    comp("triggerCloseGarderobdoor", doorV=f"{path}/doorV", doorH=f"{path}/doorH",
                         doorButton=f"{CONTROLS}/WardrobeDoorButton", player="Player", gardeDoorsClose="door_close"))
    return obj(name, pos=[x, y, z], rot=[0, heading, 0], children=[*body, *doors, inside])


# Dark corners (the level's Spot_DarkCorner in the cellar hall): centre of the floor and size.
DARK_CORNERS = [("DarkCorner", (-22, CELLAR_Y, 2), (4.0, 3.5, 4.0))]


def dark_corners():
    return [volume(name, [x, y + sy / 2, z], [sx, sy, sz], comp("HideDarkness", krollaEye=KROLLA_EYE, granpaEye=GRANPA_EYE))
            for name, (x, y, z), (sx, sy, sz) in DARK_CORNERS]


def scene():
    return {"objects": [obj("HidingPlaces", children=[*beds(), *coffins(), table(), crawl_hole(), wardrobe(), *dark_corners()])]}


# ---- button pictures -----------------------------------------------------------------------------

def figure(kind):
    """White signs on dark grey, 96 px: a standing and a crouching figure, an arrow down under a
    bar (hide) and up out of it (come out)."""
    size = 96

    def inside(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        if kind in ("stand", "crouch"):
            head_v = 0.2 if kind == "stand" else 0.45
            body = (0.44 <= u <= 0.56 and head_v + 0.08 <= v <= 0.85) if kind == "stand" else \
                (0.3 <= u <= 0.7 and 0.55 <= v <= 0.85 and abs(v - 0.55 - (u - 0.3) * 0.5) < 0.08)
            return math.hypot(u - 0.5, v - head_v) < 0.09 or body
        bar = 0.15 <= u <= 0.85 and 0.78 <= v <= 0.86
        shaft = 0.45 <= u <= 0.55 and 0.2 <= v <= 0.6
        tip = (v - 0.6 if kind == "hide" else 0.28 - v)
        head = 0 <= tip <= 0.15 and abs(u - 0.5) < 0.15 - tip
        return bar or shaft or head

    def px(x, y):
        return (235, 235, 235) if inside(x, y) else (40, 40, 44)
    return size, size, px


PICTURES = {"stand": "stand", "crouch": "crouch", "hide": "hide", "unhide": "unhide"}


# ---- the sound of being found ----------------------------------------------------------------------

def caught_under_bed(rng):
    """The bed frame knocks as she (or he) bends to look, and a shrill, out-of-tune string stab
    rises over it and dies away in about 1.6 s."""
    n = snd.seconds(1.6)
    stab, phases = [], [0.0, 0.0, 0.0]
    for i in range(n):
        t = i / snd.RATE
        v = 0.0
        for k, f in enumerate((311.1, 329.6, 466.2)):
            phases[k] += f * (1 + 0.006 * math.sin(2 * math.pi * (5 + k) * t) + 0.04 * min(1, t / 0.25)) / snd.RATE
            v += sum(math.sin(2 * math.pi * h * phases[k]) / h for h in range(1, 7))
        stab.append(v)
    env = snd.envelope(n, 0.015, 2.2)
    stab = [a * b for a, b in zip(snd.bandpass(stab, 1400, 0.8), env)]
    knock = snd.scale(snd.lowpass(snd.noise(rng, snd.seconds(0.12)), 300), 3)
    knock = [v * (1 - i / len(knock)) ** 2 for i, v in enumerate(knock)]
    return snd.mix(knock, stab)


SOUND_CLIPS = {"caughtUnderBed": (caught_under_bed, 601)}


def sound_files():
    return {SOUNDS / f"{name}.wav": wav_bytes(snd.fade_edges(snd.normalise(make(random.Random(seed)), 0.85)))
            for name, (make, seed) in SOUND_CLIPS.items()}


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail if a committed file is out of date")
    args = ap.parse_args(argv)
    files = {SCENE: json_text(scene())}
    pictures = {TEXTURES / f"{name}.png": figure(kind) for name, kind in PICTURES.items()}
    sounds = sound_files()
    if args.check:
        stale = stale_files(files) + [p for p, data in sounds.items() if not p.exists() or p.read_bytes() != data]
        with tempfile.TemporaryDirectory() as scratch:
            for path, (w, h, px) in pictures.items():
                fresh = Path(scratch) / path.name
                make_textures.write_png(str(fresh), w, h, px)
                if not path.exists() or path.read_bytes() != fresh.read_bytes():
                    stale.append(path)
        return report_stale(stale, "tools/make_hiding.py")
    write_files(files)
    for path, data in sounds.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    TEXTURES.mkdir(parents=True, exist_ok=True)
    for path, (w, h, px) in pictures.items():
        make_textures.write_png(str(path), w, h, px)
    import subprocess
    subprocess.run([sys.executable, str(ROOT / "tools" / "update_asset_list.py"), "--source", "tools/make_hiding.py"],
                   check=True)
    print(f"{SCENE}: written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
