"""Helpers the scene generators share: scene objects and components as JSON-ready dicts, the
committed text of a JSON file, the bytes of a sound file, and writing generated files or checking
the committed ones.

    from scene_json import obj, rounded_obj, comp, json_text, wav_bytes, run_generator
"""
from __future__ import annotations

import argparse
import io
import json
import struct
import subprocess
import sys
import wave
from pathlib import Path


def obj(name, *, pos=None, rot=None, scale=None, active=True, tag=None, layer=None, components=(), children=()):
    """A scene object; components and children that are None are left out, so a caller can write
    `comp(...) if feature else None`."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    comps = [c for c in components if c]
    if comps:
        o["components"] = comps
    kids = [c for c in children if c]
    if kids:
        o["children"] = kids
    return o


def rounded_obj(name, *, pos=None, **fields):
    """`obj` with its position kept to four decimals, for positions summed from offsets."""
    return obj(name, pos=None if pos is None else [round(v, 4) for v in pos], **fields)


def comp(type_, **fields):
    return {"type": type_, **fields}


def json_text(data):
    """A JSON file as it is committed: one-space indents and a final newline."""
    return json.dumps(data, indent=1) + "\n"


def wav_bytes(samples, rate, full_scale=32000):
    """A mono 16-bit WAV file of `samples` (-1..1, clipped) at `rate` per second."""
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * full_scale)) for s in samples))
    return out.getvalue()


def stale_files(files):
    """The paths of `files` ({path: text}) whose committed text differs or that are missing."""
    return [p for p, t in files.items() if not Path(p).exists() or Path(p).read_text() != t]


def write_files(files):
    for path, t in files.items():
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        Path(path).write_text(t)


def report_stale(stale, script):
    """Says which files are out of date; the exit status of a `--check` run."""
    for p in stale:
        print(f"{p} is out of date; run {script}", file=sys.stderr)
    return 1 if stale else 0


def run_generator(outputs, source, description, *, lists_assets=False):
    """The command line of the generator `source` ("tools/make_x.py"), whose `outputs`
    ({path: text or bytes}) are committed: writes them, or with --check lists the ones that
    differ and returns 1. With `lists_assets`, writing also brings the asset list up to date."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="fail if the committed files differ")
    args = parser.parse_args()
    stale = []
    for path, content in outputs.items():
        data = content.encode() if isinstance(content, str) else content
        if args.check:
            if not Path(path).is_file() or Path(path).read_bytes() != data:
                stale.append(path)
            continue
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        Path(path).write_bytes(data)
    if lists_assets and not args.check:
        tools = Path(__file__).resolve().parent
        subprocess.run([sys.executable, str(tools / "update_asset_list.py"), "--source", source], check=True)
    return report_stale(stale, f"python3 {source}")
