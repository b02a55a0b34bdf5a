#!/usr/bin/env python3
"""Writes the ragdoll prefabs: limp bodies of a few rigid parts held together by joints.

The player, the old woman and the old man share one plan of parts, scaled to each figure's
height. `--check` fails if the committed prefabs differ from what this script writes.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_json import run_generator  # noqa: E402

PREFABS = Path(__file__).resolve().parent.parent / "assets" / "prefabs"

# name, height in world units (the player's mover is about 4 tall), clothes, skin
FIGURES = [
    ("PlayerRagdoll", 3.9, [0.35, 0.30, 0.28, 1], [0.80, 0.65, 0.55, 1]),
    ("KrollaRagdollShoot", 3.5, [0.32, 0.22, 0.30, 1], [0.78, 0.66, 0.60, 1]),
    ("GranpaRagdollShoot", 3.8, [0.25, 0.28, 0.22, 1], [0.75, 0.60, 0.52, 1]),
]

SPINE, ACROSS, AHEAD = [0, 1, 0], [1, 0, 0], [0, 0, 1]
TOP, BOTTOM = [0, 1, 0], [0, -0.5, 0]  # a capsule's top, a box's or a sphere's bottom (unit shapes)

# name, shape, centre and size as shares of the height, mass, skin or clothes, and the joint:
# (connected part, anchor in the part's unit space, twist axis, swing axis, low twist, high
# twist, swing 1, swing 2), degrees.
PARTS = [
    ("Pelvis", "box", (0, 0.52, 0), (0.20, 0.12, 0.12), 12, "clothes", None),
    ("Chest", "box", (0, 0.705, 0), (0.22, 0.25, 0.13), 16, "clothes",
     ("Pelvis", BOTTOM, SPINE, ACROSS, -25, 25, 35, 20)),
    ("Head", "sphere", (0, 0.895, 0), (0.13, 0.13, 0.13), 5, "skin",
     ("Chest", BOTTOM, SPINE, ACROSS, -45, 45, 35, 25)),
    ("ArmL", "capsule", (-0.145, 0.62, 0), (0.06, 0.19, 0.06), 3, "clothes",
     ("Chest", TOP, SPINE, ACROSS, -30, 30, 80, 60)),
    ("ArmR", "capsule", (0.145, 0.62, 0), (0.06, 0.19, 0.06), 3, "clothes",
     ("Chest", TOP, SPINE, ACROSS, -30, 30, 80, 60)),
    ("LegL", "capsule", (-0.05, 0.23, 0), (0.08, 0.23, 0.08), 8, "clothes",
     ("Pelvis", TOP, SPINE, ACROSS, -15, 15, 70, 25)),
    ("LegR", "capsule", (0.05, 0.23, 0), (0.08, 0.23, 0.08), 8, "clothes",
     ("Pelvis", TOP, SPINE, ACROSS, -15, 15, 70, 25)),
]

MESH = {"box": "Cube", "sphere": "Sphere", "capsule": "Capsule"}
COLLIDER = {
    "box": {"type": "BoxCollider", "size": [1, 1, 1]},
    "sphere": {"type": "SphereCollider", "radius": 0.5},
    "capsule": {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "direction": 1},
}


def rounded(values, height):
    return [round(v * height, 4) for v in values]


def part(plan, height, colours):
    name, shape, centre, size, mass, colour, joint = plan
    components = [
        {"type": "MeshFilter", "mesh": MESH[shape]},
        {"type": "MeshRenderer", "materials": [{"shader": "Standard", "color": colours[colour]}]},
        COLLIDER[shape],
        # Air drag and a stiff angular drag let the limp body settle instead of rocking.
        {"type": "Rigidbody", "mass": mass, "drag": 0.2, "angularDrag": 2},
    ]
    if joint:
        other, anchor, axis, swing, low, high, swing1, swing2 = joint
        components.append({"type": "CharacterJoint", "connectedBody": "../" + other, "anchor": anchor,
                           "axis": axis, "swingAxis": swing, "lowTwistLimit": low, "highTwistLimit": high,
                           "swing1Limit": swing1, "swing2Limit": swing2})
    return {"name": name, "position": rounded(centre, height), "scale": rounded(size, height),
            "components": components}


def prefab(name, height, clothes, skin):
    colours = {"clothes": clothes, "skin": skin}
    return {"name": name, "tag": "Untagged", "children": [part(p, height, colours) for p in PARTS]}


def dumped(value, depth=0):
    """JSON with one object per line group and short lists of numbers kept on one line."""
    pad = "  " * depth
    if isinstance(value, dict):
        items = [f'{pad}  {json.dumps(k)}: {dumped(v, depth + 1).lstrip()}' for k, v in value.items()]
        return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and any(isinstance(v, (dict, list)) for v in value):
        return pad + "[\n" + ",\n".join(dumped(v, depth + 1) for v in value) + "\n" + pad + "]"
    return pad + json.dumps(value)


def files():
    return {PREFABS / f"{name}.json": dumped(prefab(name, h, c, s)) + "\n" for name, h, c, s in FIGURES}


def main():
    return run_generator(files(), "tools/make_ragdolls.py", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
