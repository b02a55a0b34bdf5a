"""Top-down plan pictures of the generated level, one per storey, without the engine.

A quick look while the renderer is not there (or from a machine without a GPU): every box whose
height range meets the storey's band is drawn from above by its footprint, lower ones first,
named places as dots. The engine's own screenshots (tools/level_shots.sh) are the real view.
"""
from __future__ import annotations

import math
import struct
import zlib
from pathlib import Path


def _mul(parent, child):
    """Composes (x, y, z, yaw) transforms; only turns about y are followed (enough for plans)."""
    px, py, pz, pyaw = parent
    cx, cy, cz, cyaw = child
    a = math.radians(pyaw)
    wx = px + cx * math.cos(a) + cz * math.sin(a)
    wz = pz - cx * math.sin(a) + cz * math.cos(a)
    return (wx, py + cy, wz, pyaw + cyaw)


def collect(objects, prefabs, parent=(0.0, 0.0, 0.0, 0.0), out=None):
    """Yields (kind, data): boxes as (x0, z0, x1, z1, y0, y1, colour), markers as (x, y, z, name)."""
    if out is None:
        out = []
    for o in objects:
        pos = o.get("position", [0, 0, 0])
        rot = o.get("rotation", [0, 0, 0])
        t = _mul(parent, (pos[0], pos[1], pos[2], rot[1]))
        kids = list(o.get("children", []))
        if "prefab" in o and o["prefab"] in prefabs:
            kids = prefabs[o["prefab"]].get("children", []) + kids
        colour = o.get("_colour")
        if "scale" in o and colour is not None:
            sx, sy, sz = o["scale"]
            tilt = math.radians(max(abs(rot[0]), abs(rot[2])))
            # A tilted box (ramp) covers its length times the cosine of the tilt.
            if abs(rot[0]) > 1e-6:
                sz = sz * math.cos(tilt)
            if abs(rot[2]) > 1e-6:
                sx = sx * math.cos(tilt)
            a = math.radians(t[3])
            hx = abs(sx * math.cos(a)) / 2 + abs(sz * math.sin(a)) / 2
            hz = abs(sx * math.sin(a)) / 2 + abs(sz * math.cos(a)) / 2
            half_y = sy / 2 + (o["scale"][2] / 2 * math.sin(tilt) if tilt else 0)
            out.append(("box", (t[0] - hx, t[2] - hz, t[0] + hx, t[2] + hz, t[1] - half_y, t[1] + half_y, colour)))
        elif not kids and "scale" not in o:
            out.append(("marker", (t[0], t[1], t[2], o.get("name", ""))))
        collect(kids, prefabs, t, out)
    return out


def render(items, band, area, px_per_unit=6, background=(0.08, 0.08, 0.10)) -> bytes:
    x0, z0, x1, z1 = area
    w, h = int((x1 - x0) * px_per_unit), int((z1 - z0) * px_per_unit)
    img = [[background] * w for _ in range(h)]
    lo, hi = band
    boxes = [d for k, d in items if k == "box" and d[5] > lo and d[4] < hi]
    boxes.sort(key=lambda d: d[5])
    for bx0, bz0, bx1, bz1, _, top, colour in boxes:
        shade = 0.6 + 0.4 * min(1.0, max(0.0, (top - lo) / max(1e-6, hi - lo)))
        c = tuple(min(1.0, ch * shade) for ch in colour)
        for py in range(max(0, int((z1 - bz1) * px_per_unit)), min(h, int(math.ceil((z1 - bz0) * px_per_unit)))):
            row = img[py]
            for px in range(max(0, int((bx0 - x0) * px_per_unit)), min(w, int(math.ceil((bx1 - x0) * px_per_unit)))):
                row[px] = c
    for k, d in items:
        if k != "marker" or not (lo - 0.5 <= d[1] < hi):
            continue
        mx, _, mz, _ = d
        cx, cy = int((mx - x0) * px_per_unit), int((z1 - mz) * px_per_unit)
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                if 0 <= cy + dy < h and 0 <= cx + dx < w:
                    img[cy + dy][cx + dx] = (1.0, 0.15, 0.15)
    return png(img)


def png(rows) -> bytes:
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(int(max(0, min(1, ch)) * 255) for c in row for ch in c) for row in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_plans(objects, prefabs, bands, folder: Path):
    folder.mkdir(parents=True, exist_ok=True)
    items = collect(objects, prefabs)
    for name, (band, area, scale) in bands.items():
        (folder / f"{name}.png").write_bytes(render(items, band, area, scale))
