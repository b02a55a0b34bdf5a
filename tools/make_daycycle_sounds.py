#!/usr/bin/env python3
"""Writes the day cycle's placeholder sounds (assets/sounds/daycycle/*.wav): short, quiet,
synthesised with the standard library only, so the game has no third-party audio."""
from __future__ import annotations

import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from scene_json import wav_bytes  # noqa: E402

OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds" / "daycycle"
RATE = 11025


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.wav").write_bytes(wav_bytes(samples, RATE))


def seconds(s):
    return range(int(s * RATE))


def noise(seed, length, level, smooth=0.9):
    rng = random.Random(seed)
    out, v = [], 0.0
    for _ in seconds(length):
        v = smooth * v + (1 - smooth) * rng.uniform(-1, 1)
        out.append(v * level)
    return out


def loopable(samples, fade=0.25):
    # Cross-fades the end into the start so a looping source has no click.
    n = int(fade * RATE)
    head, body = samples[:n], samples[n:]
    for i in range(n):
        f = i / n
        body[-n + i] = body[-n + i] * (1 - f) + head[i] * f
    return body


def tone(freqs, length, level, attack=0.01, decay=1.0):
    out = []
    for i in seconds(length):
        t = i / RATE
        env = min(1, t / attack) * math.exp(-t / decay)
        out.append(level * env * sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs))
    return out


def drone(base, length, level, wobble=0.2):
    out = []
    for i in seconds(length):
        t = i / RATE
        v = sum(math.sin(2 * math.pi * base * k * t + wobble * math.sin(2 * math.pi * 0.25 * t)) / k
                for k in (1, 1.5, 2.01))
        out.append(level * v / 2)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def steps(length, every, level, seed):
    rng = random.Random(seed)
    out = [0.0] * len(seconds(length))
    t = 0.1
    while t < length - 0.2:
        start = int(t * RATE)
        for i, s in enumerate(noise(rng.random(), 0.12, level, 0.6)):
            if start + i < len(out):
                out[start + i] += s * math.exp(-i / (0.03 * RATE))
        t += every * rng.uniform(0.9, 1.1)
    return out


def main():
    write("windOutside", loopable(noise(1, 4, 0.5, 0.985)))
    write("houseInside", loopable(mix(noise(2, 4, 0.25, 0.995), drone(55, 4, 0.05))))
    write("nightAmbience", loopable(mix(noise(3, 4, 0.2, 0.99), tone([2600], 4, 0.02, 0.5, 9))))
    write("musicNormal", loopable(drone(65.4, 6, 0.25)))
    write("musicNightmare", loopable(drone(61.7, 6, 0.3, 0.8)))
    write("musicIntro", drone(73.4, 8, 0.3, 0.4))
    write("newDayBell", tone([220, 330, 441], 3, 0.5, 0.005, 1.2))
    write("footstepsGravel", loopable(steps(2.2, 0.55, 0.8, 4), 0.05))
    write("gateCreak", [s * math.sin(2 * math.pi * (180 + 60 * math.sin(i / RATE * 3)) * i / RATE) * 4
                        for i, s in enumerate(noise(5, 3, 0.12, 0.5))])
    write("gateSlam", mix(noise(6, 0.8, 0.9, 0.3), tone([80, 120], 0.8, 0.6, 0.002, 0.15)))
    write("bridgeChains", mix(steps(5, 0.12, 0.35, 7), drone(40, 5, 0.08)))
    write("granpaJumpscare", mix(tone([311, 440, 622, 880], 1.5, 0.7, 0.003, 0.5), noise(8, 1.5, 0.4, 0.2)))


if __name__ == "__main__":
    main()
