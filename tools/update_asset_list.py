#!/usr/bin/env python3
"""Adds an entry to assets/assets.json for every asset file that has none yet.

    python3 tools/update_asset_list.py [--source TEXT] [--licence TEXT]

Only folders whose kind is known are scanned (sounds, animations, textures, meshes, materials);
existing entries are kept as they are. Check the result with `fivedays --check-scene NAME`.
"""
import argparse
import json
import os

FOLDERS = {  # folder: (kind, file extensions)
    "sounds": ("audio clip", (".wav", ".ogg")),
    "animations": ("animation clip", (".json",)),
    "textures": ("texture", (".png", ".jpg")),
    "meshes": ("mesh", (".obj", ".mesh.json")),
    "materials": ("material", (".json",)),
}


def asset_name(relative_in_folder, extensions):
    for ext in extensions:
        if relative_in_folder.endswith(ext):
            return relative_in_folder[: -len(ext)]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", default="written for this project")
    parser.add_argument("--licence", default="own work (this project)")
    args = parser.parse_args()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    path = os.path.join(root, "assets.json")
    with open(path) as f:
        doc = json.load(f)
    listed = {e.get("file") for e in doc["assets"]}
    added = 0
    for folder, (kind, extensions) in FOLDERS.items():
        top = os.path.join(root, folder)
        for dirpath, _, files in sorted(os.walk(top)):
            for name in sorted(files):
                relative = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                stem = asset_name(relative[len(folder) + 1:], extensions)
                if stem is None or relative in listed:
                    continue
                doc["assets"].append({"kind": kind, "name": stem, "file": relative,
                                      "source": args.source, "licence": args.licence})
                added += 1
    with open(path, "w") as f:
        f.write("{\n")
        for key in doc:
            if key != "assets":
                f.write(f"  {json.dumps(key)}: {json.dumps(doc[key])},\n")
        f.write('  "assets": [\n')
        f.write(",\n".join("    " + json.dumps(e) for e in doc["assets"]))
        f.write("\n  ]\n}\n")
    print(f"{added} entries added")


if __name__ == "__main__":
    main()
