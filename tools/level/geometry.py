"""Greybox building blocks: boxes, walls with openings, slabs with holes, ramps under steps.

Every block is a scene object (a dict in the scene format of platform/README.md). A box is a
unit cube scaled to its size, so its collider is the unit box and its renderer the unit cube.
Which components a box carries depends on the engine features the generator is told exist
(see `Features`), so the level can be written before every facility has landed.
"""
from __future__ import annotations

import math
from dataclasses import dataclass, field

WALL_THICKNESS = 0.4
SLAB_THICKNESS = 0.4


@dataclass
class Features:
    """Engine component families that the generated level may use."""
    physics: bool = False      # BoxCollider (with navigationStatic)
    render: bool = False       # MeshFilter / MeshRenderer with a colour
    navigation: bool = False   # NavMeshObstacle on doors, NavMeshSettings
    animation: bool = False    # Animation clip players on doors and drawers


@dataclass
class Style:
    colour: tuple = (0.7, 0.7, 0.7)
    tag: str | None = None
    static: bool = True        # never moves: part of the nav-mesh bake (floors, walls, furniture)
    solid: bool = True         # has a collider at all
    trigger: bool = False
    visible: bool = True
    layer: int | None = None
    texture: str | None = None   # a texture under assets/textures, tiled in world space, tinted by colour
    tiling: float = 0.5          # texture repeats per unit
    material: str | None = None  # a material asset instead (assets/materials)


def material(style: Style):
    if style.material:
        return style.material
    m = {"color": [*vec(*style.colour), 1]}
    if style.texture:
        m = {"shader": "Standard", "mainTexture": style.texture, "color": m["color"],
             "floats": {"_WorldScale": style.tiling, "_Glossiness": 0.15}}
    return m


def r(v: float) -> float:
    """Rounds for stable, readable JSON."""
    out = round(v, 4)
    return 0.0 if out == 0 else out


def vec(*vs) -> list:
    return [r(v) for v in vs]


@dataclass
class Builder:
    features: Features = field(default_factory=Features)

    def box(self, name: str, centre, size, style: Style, rotation=None) -> dict:
        o = {"name": name, "position": vec(*centre), "scale": vec(*size)}
        if rotation is not None and any(abs(a) > 1e-9 for a in rotation):
            o["rotation"] = vec(*rotation)
        if style.tag:
            o["tag"] = style.tag
        if style.layer is not None:
            o["layer"] = style.layer
        comps = []
        f = self.features
        if f.physics and style.solid:
            c = {"type": "BoxCollider", "size": [1, 1, 1]}
            if style.trigger:
                c["isTrigger"] = True
            elif style.static:
                c["navigationStatic"] = True
            comps.append(c)
        if f.render and style.visible:
            comps.append({"type": "MeshFilter", "mesh": "Cube"})
            comps.append({"type": "MeshRenderer", "materials": [material(style)]})
        if comps:
            o["components"] = comps
        # Kept for the plan pictures only; keys starting with "_" are not written to the scene.
        o["_colour"] = style.colour if style.visible else None
        return o

    def marker(self, name: str, position, rotation=(0, 0, 0), tag: str | None = None) -> dict:
        """A named place: an empty object others read the position and rotation of."""
        o = {"name": name, "position": vec(*position)}
        if any(abs(a) > 1e-9 for a in rotation):
            o["rotation"] = vec(*rotation)
        if tag:
            o["tag"] = tag
        return o

    def light(self, name: str, position, colour=(1.0, 0.88, 0.70), intensity=1.0, range_=12.0,
              kind="Point", rotation=None) -> dict | None:
        """A lamp; None while the renderer is not there."""
        if not self.features.render:
            return None
        o = {"name": name, "position": vec(*position),
             "components": [{"type": "Light", "lightType": kind, "color": vec(*colour),
                             "intensity": r(intensity), "range": r(range_)}]}
        if rotation is not None:
            o["rotation"] = vec(*rotation)
        return o

    def volume(self, name: str, lo, hi, tag: str | None = None) -> dict:
        """A trigger volume between two corners (components are added by who gives it behaviour)."""
        centre = [(a + b) / 2 for a, b in zip(lo, hi)]
        size = [abs(b - a) for a, b in zip(lo, hi)]
        return self.box(name, centre, size, Style(tag=tag, trigger=True, visible=False))

    # ---- walls -------------------------------------------------------------------------------

    def wall(self, name: str, a, b, y: float, height: float, style: Style, openings=(),
             thickness: float = WALL_THICKNESS) -> list[dict]:
        """A straight wall from a to b (points (x, z), axis-aligned) standing on y.

        `openings` are (offset along the wall from a, width, height[, sill]); each leaves a gap
        with a lintel above it when it is lower than the wall, and a sill below a window."""
        (ax, az), (bx, bz) = a, b
        along_x = abs(bz - az) < 1e-9
        length = abs(bx - ax) if along_x else abs(bz - az)
        sign = 1 if (bx - ax if along_x else bz - az) >= 0 else -1
        pieces = []
        cursor = 0.0
        cuts = sorted(openings)

        def piece(s0: float, s1: float, y0: float, y1: float, suffix: str):
            if s1 - s0 < 1e-6 or y1 - y0 < 1e-6:
                return
            mid = (s0 + s1) / 2 * sign
            cx, cz = (ax + mid, az) if along_x else (ax, az + mid)
            size = (s1 - s0, y1 - y0, thickness) if along_x else (thickness, y1 - y0, s1 - s0)
            pieces.append(self.box(f"{name}{suffix}", (cx, (y0 + y1) / 2, cz), size, style))

        for opening in cuts:
            offset, width, oheight = opening[:3]
            sill = opening[3] if len(opening) > 3 else 0.0
            s0, s1 = offset - width / 2, offset + width / 2
            piece(cursor, s0, y, y + height, f"_{len(pieces)}")
            piece(s0, s1, y, y + sill, f"_{len(pieces)}")
            if sill + oheight < height:
                piece(s0, s1, y + sill + oheight, y + height, f"_{len(pieces)}")
            cursor = s1
        piece(cursor, length, y, y + height, f"_{len(pieces)}" if cuts else "")
        if len(pieces) == 1:
            pieces[0]["name"] = name
        return pieces

    # ---- slabs -------------------------------------------------------------------------------

    def slab(self, name: str, rect, top: float, style: Style, holes=(),
             thickness: float = SLAB_THICKNESS) -> list[dict]:
        """A floor (or roof) over rect=(x0, z0, x1, z1) with its top at `top`, minus holes."""
        rects = subtract(rect, holes)
        out = []
        for i, (x0, z0, x1, z1) in enumerate(rects):
            n = name if len(rects) == 1 else f"{name}_{i}"
            out.append(self.box(n, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2),
                                (x1 - x0, thickness, z1 - z0), style))
        return out

    # ---- stairs ------------------------------------------------------------------------------

    def stairs(self, name: str, x0: float, x1: float, z_start: float, z_end: float, y_start: float,
               y_end: float, ramp: Style, step: Style, steps: int | None = None) -> dict:
        """A flight along z: a walkable ramp (the mover only steps 0.09, so it walks the slope)
        with visible steps whose noses touch the ramp's surface from below."""
        run = z_end - z_start
        rise = y_end - y_start
        length = math.hypot(run, rise)
        # Rotation about x that tilts a box lying along +z (or -z) up by the flight's slope.
        pitch = -math.degrees(math.atan2(rise, abs(run))) * (1 if run > 0 else -1)
        t = 0.3
        # The ramp's top surface runs through (z_start, y_start) and (z_end, y_end).
        nx, ny = -rise / length * (1 if run > 0 else -1), abs(run) / length  # normal in (z, y)
        cz = (z_start + z_end) / 2 - nx * t / 2
        cy = (y_start + y_end) / 2 - ny * t / 2
        children = [self.box("Ramp", ((x0 + x1) / 2, cy, cz), (x1 - x0, t, length), ramp,
                             rotation=(pitch, 0, 0))]
        n = steps or max(2, round(abs(rise) / 0.5))
        dz, dy = run / n, rise / n
        for i in range(n):
            # Step i spans one tread; its top sits at the lower nose of the next tread so the
            # visible steps stay under the ramp's surface.
            lo_y = min(y_start, y_end) - 0.2
            top = y_start + dy * i if rise > 0 else y_start + dy * (i + 1)
            if top - lo_y < 0.05:
                continue
            zc = z_start + dz * (i + 0.5)
            children.append(self.box(f"Step{i + 1}", ((x0 + x1) / 2, (top + lo_y) / 2, zc),
                                     (x1 - x0 - 0.02, top - lo_y, abs(dz)), step))
        return {"name": name, "children": children}


def subtract(rect, holes) -> list[tuple]:
    """Rectangle minus rectangles, as a few disjoint rectangles (row strips, merged)."""
    x0, z0, x1, z1 = rect
    clipped = [(max(x0, a), max(z0, b), min(x1, c), min(z1, d)) for a, b, c, d in holes]
    clipped = [h for h in clipped if h[2] - h[0] > 1e-6 and h[3] - h[1] > 1e-6]
    if not clipped:
        return [rect]
    xs = sorted({x0, x1, *[h[0] for h in clipped], *[h[2] for h in clipped]})
    zs = sorted({z0, z1, *[h[1] for h in clipped], *[h[3] for h in clipped]})

    def free(cx, cz):
        return not any(h[0] <= cx <= h[2] and h[1] <= cz <= h[3] for h in clipped)

    strips = []
    for j in range(len(zs) - 1):
        cz = (zs[j] + zs[j + 1]) / 2
        run_start = None
        for i in range(len(xs) - 1):
            cx = (xs[i] + xs[i + 1]) / 2
            if free(cx, cz):
                if run_start is None:
                    run_start = xs[i]
            elif run_start is not None:
                strips.append((run_start, zs[j], xs[i], zs[j + 1]))
                run_start = None
        if run_start is not None:
            strips.append((run_start, zs[j], xs[-1], zs[j + 1]))
    # Merge strips that stack exactly on each other.
    merged = []
    for s in strips:
        for k, m in enumerate(merged):
            if abs(m[0] - s[0]) < 1e-9 and abs(m[2] - s[2]) < 1e-9 and abs(m[3] - s[1]) < 1e-9:
                merged[k] = (m[0], m[1], m[2], s[3])
                break
        else:
            merged.append(s)
    return merged
