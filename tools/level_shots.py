#!/usr/bin/env python3
"""Top-down screenshots of the level, one per storey, through the game's own renderer.

Builds a scratch asset folder holding the level (from the plan in make_level.py) under a bright,
fog-free sky, adds a camera above each storey whose near plane cuts away everything higher
up, and runs `fivedays --screenshot` for each. The pictures are for looking at (and for
assets/level/README.md), not goldens.

    python3 tools/level_shots.py [--binary build/fivedays] [--out assets/level/shots]
"""
from __future__ import annotations

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_level as ml  # noqa: E402

# name: (floor height, centre (x, z), half the height of the view in units)
VIEWS = {
    "cellar": (ml.CELLAR_Y, (8.0, 0.0), 30.0),
    "floor1": (ml.FLOOR1_Y, (0.0, -3.0), 27.0),
    "floor2": (ml.FLOOR2_Y, (0.0, -3.0), 27.0),
    "floor3": (ml.FLOOR3_Y, (0.0, -3.0), 27.0),
    "floor4": (ml.FLOOR4_Y, (0.0, -3.0), 27.0),
    "roof": (ml.ROOF_Y, (0.0, -3.0), 27.0),
    "station": (ml.STATION_Y, (72.0, 5.0), 30.0),
    "grounds": (0.0, (0.0, -5.0), 92.0),
}
# Eye-level views under the game's own night: name: (eye position, (pitch, heading)).
EYES = {
    "eye_hall": ((0.0, 3.3, -16.0), (5, 0)),
    "eye_stairs": ((18.0, 3.3, 1.0), (-10, 0)),
    "eye_garden": ((0.0, 3.3, -45.0), (0, 0)),
    "eye_station": ((50.0, -8.7, 5.0), (5, 90)),
}
HEIGHT_ABOVE = 120.0     # the camera's height over the storey's floor
CUT = 5.3                # what is higher than this over the floor is clipped away


def plan_environment():
    return {"name": "PlanLight", "components": [
        {"type": "RenderSettings", "skyColor": [0.1, 0.1, 0.12], "fog": False,
         "ambientLight": [0.30, 0.30, 0.30]}], "children": [
        {"name": "Sun", "rotation": [70, 20, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": [1, 1, 1], "intensity": 0.45}]}]}


def camera(name, floor_y, centre, half):
    import math
    fov = 2 * math.degrees(math.atan(half / HEIGHT_ABOVE))
    return {"name": name, "position": [centre[0], floor_y + HEIGHT_ABOVE, centre[1]], "rotation": [90, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": round(fov, 3),
                            "nearClipPlane": HEIGHT_ABOVE - CUT, "farClipPlane": HEIGHT_ABOVE + 30,
                            "clearFlags": "SolidColor", "backgroundColor": [0.08, 0.08, 0.1]}]}


def eye_camera(position, pitch_heading):
    return {"name": "EyeCamera", "position": list(position), "rotation": [pitch_heading[0], pitch_heading[1], 0],
            "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 300}]}


def level_without_environment():
    level = ml.Level(ml.FEATURES)
    objects = level.objects()
    root = objects[0]
    root["children"] = [c for c in root["children"] if c.get("name") not in ("Environment", "Moon")]
    return ml.strip_private(objects)


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", type=Path, default=ml.ROOT / "build" / "fivedays")
    ap.add_argument("--out", type=Path, default=ml.ROOT / "assets" / "level" / "shots")
    ap.add_argument("--size", default="1000x900")
    ap.add_argument("--only", nargs="*", help="just these views")
    args = ap.parse_args(argv)
    args.out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        assets = Path(tmp) / "assets"
        assets.mkdir()
        for entry in (ml.ROOT / "assets").iterdir():
            if entry.name != "scenes":
                os.symlink(entry, assets / entry.name)
        scenes = assets / "scenes"
        scenes.mkdir()
        (scenes / "LevelPlan.level.json").write_text(json.dumps({"objects": level_without_environment()}))
        names = []
        for view, (y, centre, half) in VIEWS.items():
            if args.only and view not in args.only:
                continue
            name = f"LevelPlan_{view}"
            names.append((view, name))
            (scenes / f"{name}.json").write_text(json.dumps({
                "objects": [plan_environment(), camera("PlanCamera", y, centre, half)],
                "include": ["LevelPlan.level.json"]}))
        (scenes / "LevelEye.level.json").write_text(json.dumps({"objects": ml.strip_private(ml.Level(ml.FEATURES).objects())}))
        for view, (pos, rot) in EYES.items():
            if args.only and view not in args.only:
                continue
            name = f"LevelEye_{view}"
            names.append((view, name))
            (scenes / f"{name}.json").write_text(json.dumps({"objects": [eye_camera(pos, rot)],
                                                             "include": ["LevelEye.level.json"]}))
        (scenes / "index.json").write_text(json.dumps({"scenes": [n for _, n in names]}))
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        for view, name in names:
            shot = args.out / f"{view}.png"
            cmd = [str(args.binary), "--assets", str(assets), "--scene", name, "--screenshot", str(shot),
                   "--size", args.size, "--frames", "2"]
            done = subprocess.run(cmd, env=env, capture_output=True, text=True)
            if done.returncode != 0:
                print(done.stdout, done.stderr, file=sys.stderr)
                return done.returncode
            print(f"{shot}: {done.stdout.strip().splitlines()[-1] if done.stdout.strip() else 'written'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
