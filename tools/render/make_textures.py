#!/usr/bin/env python3
"""Makes the game's plain textures (assets/textures/*.png) from code, so every picture is the
project's own. Deterministic: the same run writes the same files.

Usage: python3 tools/render/make_textures.py [OUTPUT_FOLDER]
"""
import math
import os
import random
import struct
import sys
import zlib


def png_bytes(width, height, pixel):
    """An RGB picture as the bytes of a PNG file; `pixel(x, y)` gives each pixel's (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b = pixel(x, y)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b)))))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    return data


def write_png(path, width, height, pixel):
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, pixel))


class Noise:
    """Tileable value noise on a grid of `cells` per side."""

    def __init__(self, seed, cells):
        rnd = random.Random(seed)
        self.cells = cells
        self.grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        g = self.grid
        a = g[y0 % c][x0 % c] + (g[y0 % c][(x0 + 1) % c] - g[y0 % c][x0 % c]) * fx
        b = g[(y0 + 1) % c][x0 % c] + (g[(y0 + 1) % c][(x0 + 1) % c] - g[(y0 + 1) % c][x0 % c]) * fx
        return a + (b - a) * fy


def fractal(seed, octaves=4, base=4):
    layers = [Noise(seed + i, base << i) for i in range(octaves)]

    def f(u, v):
        total, weight, amp = 0.0, 0.0, 1.0
        for n in layers:
            total += n.at(u, v) * amp
            weight += amp
            amp *= 0.5
        return total / weight

    return f


def shade(colour, k):
    return tuple(c * k for c in colour)


def plaster(size=128):
    n = fractal(1)
    return size, size, lambda x, y: shade((196, 188, 170), 0.82 + 0.3 * n(x / size, y / size))


def wallpaper(size=128):
    n = fractal(2, 3)

    def px(x, y):
        stripe = 1.0 if (x // 16) % 2 == 0 else 0.9
        dot = 0.85 if ((x % 16) - 8) ** 2 + ((y % 32) - 16) ** 2 < 9 else 1.0
        return shade((120, 104, 86), stripe * dot * (0.85 + 0.25 * n(x / size, y / size)))

    return size, size, px


def wood_floor(size=128):
    n = fractal(3, 3, 2)
    grain = fractal(4, 2, 8)
    rnd = random.Random(5)
    plank_tone = [0.8 + 0.35 * rnd.random() for _ in range(8)]

    def px(x, y):
        plank = y // 16
        offset = (plank * 37) % size
        along = ((x + offset) % size) / size
        seam = 0.55 if y % 16 == 0 or (x + offset) % 64 == 0 else 1.0
        g = 0.85 + 0.3 * grain(along, (y % 16) / size * 0.25 + plank * 0.1)
        return shade((122, 82, 48), plank_tone[plank % 8] * g * seam * (0.9 + 0.2 * n(x / size, y / size)))

    return size, size, px


def brick(size=128):
    n = fractal(6)
    rnd = random.Random(7)
    tones = [0.8 + 0.35 * rnd.random() for _ in range(64)]

    def px(x, y):
        row = y // 16
        bx = (x + (8 if row % 2 else 0) * 2) % size
        mortar = y % 16 < 2 or bx % 32 < 2
        if mortar:
            return shade((150, 144, 134), 0.9 + 0.2 * n(x / size, y / size))
        return shade((128, 58, 42), tones[(row * 4 + bx // 32) % 64] * (0.85 + 0.3 * n(x / size, y / size)))

    return size, size, px


def concrete(size=128):
    n = fractal(8, 5)
    return size, size, lambda x, y: shade((128, 128, 124), 0.75 + 0.45 * n(x / size, y / size))


def tiles(size=128):
    n = fractal(9, 3)

    def px(x, y):
        grout = x % 32 < 2 or y % 32 < 2
        base = (90, 90, 86) if grout else ((200, 204, 196) if ((x // 32) + (y // 32)) % 2 == 0 else (70, 84, 92))
        return shade(base, 0.9 + 0.15 * n(x / size, y / size))

    return size, size, px


def grass(size=128):
    n = fractal(10, 5)
    blades = fractal(11, 2, 32)
    return size, size, lambda x, y: shade((58, 86, 38), 0.65 + 0.35 * n(x / size, y / size) + 0.25 * blades(x / size, y / size))


def dirt(size=128):
    n = fractal(12, 5)
    return size, size, lambda x, y: shade((96, 74, 52), 0.7 + 0.45 * n(x / size, y / size))


def metal(size=128):
    n = fractal(13, 3)
    scratch = fractal(14, 1, 64)
    return size, size, lambda x, y: shade((112, 116, 120), 0.85 + 0.15 * n(x / size, y / size) + 0.1 * scratch(x / size, y / size * 0.1))


def water(size=128):
    n = fractal(15, 4)
    return size, size, lambda x, y: shade((30, 60, 70), 0.8 + 0.5 * n(x / size, y / size))


def night_sky(width=512, height=256):
    """A panorama: u around the horizon, v from below (0) to the zenith (1)."""
    clouds = fractal(16, 5, 4)
    rnd = random.Random(17)
    stars = {(rnd.randrange(width), rnd.randrange(height // 2)) for _ in range(400)}

    def px(x, y):
        up = 1 - y / (height - 1)  # 1 at the top row
        elevation = (up - 0.5) * 2  # -1 below, 1 at the zenith
        if elevation < 0:
            return shade((10, 10, 14), 1 + elevation * 0.5)
        horizon = math.exp(-elevation * 6)
        base = (14 + 40 * horizon, 16 + 30 * horizon, 30 + 30 * horizon)
        c = clouds(x / width, y / height)
        k = 0.75 + 0.5 * c * (1 - elevation * 0.5)
        if (x, y) in stars and c < 0.55:
            return (200, 200, 210)
        return shade(base, k)

    return width, height, px


TEXTURES = {
    "plaster": plaster,
    "wallpaper": wallpaper,
    "wood_floor": wood_floor,
    "brick": brick,
    "concrete": concrete,
    "tiles": tiles,
    "grass": grass,
    "dirt": dirt,
    "metal": metal,
    "water": water,
    "night_sky": night_sky,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, make in TEXTURES.items():
        w, h, px = make()
        write_png(os.path.join(out, name + ".png"), w, h, px)
        print(f"{name}.png {w}x{h}")


if __name__ == "__main__":
    main()
