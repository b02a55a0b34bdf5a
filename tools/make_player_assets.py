#!/usr/bin/env python3
"""Writes the player's camera clips (assets/animations/Player/) and sounds (assets/sounds/Player/).

The sounds are made here rather than recorded: short synthesised footfalls that differ clearly
by surface (a dull knock on floors, a crunch on gravel, a slosh in the moat, a soft pat on rugs),
the wind of a fall and the thuds of landings. Each run writes the same files (fixed seeds).
"""
from __future__ import annotations

import json
import math
import random
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CLIPS = ROOT / "assets" / "animations" / "Player"
SOUNDS = ROOT / "assets" / "sounds" / "Player"
RATE = 22050

# ---- camera clips -----------------------------------------------------------------------------
# They play on the camera pivot and move its child "CameraShakeAnim" (the look tilts the camera
# below it). The walk bobs call Footsteps.step() at each footfall.
SHAKE = "CameraShakeAnim"


def clip(name, length, wrap, position=None, rotation=None, steps=()):
    track = {"path": SHAKE}
    if position:
        track["position"] = position
    if rotation:
        track["rotation"] = rotation
    out = {"name": name, "length": length, "wrapMode": wrap, "tracks": [track] if len(track) > 1 else []}
    if steps:
        out["events"] = [{"time": t, "method": "step"} for t in steps]
    return out


def bob(length, down_left, down_right, roll_right=0.0):
    """Two footfalls per cycle: the head dips at each, deeper (and rolled) on a hurt leg."""
    q = length / 4
    position = [[0, 0, 0, 0], [q, 0.05, -down_left, 0], [2 * q, 0, 0, 0], [3 * q, -0.05, -down_right, 0],
                [length, 0, 0, 0]]
    rotation = [[0, 0, 0, 0], [q, 0, 0, 0], [2 * q, 0, 0, 0], [3 * q, 0, 0, roll_right], [length, 0, 0, 0]]
    return position, rotation, (q, 3 * q)


def clips():
    out = [clip("playerIdleNY", 3.0, "loop", position=[[0, 0, 0, 0], [1.5, 0, 0.03, 0], [3.0, 0, 0, 0]]),
           clip("walk", 1.0, "loop")]
    for name, args, length in (("HeadbobNY", (0.12, 0.12), 0.8),        # even steps
                               ("Headbob2NY", (0.1, 0.35, -4.0), 1.0),   # limping from day 2
                               ("Headbob3NY", (0.1, 0.6, -8.0), 1.2)):   # worse from day 4
        position, rotation, steps = bob(length, *args)
        out.append(clip(name, length, "loop", position=position, rotation=rotation, steps=steps))
    # A hard landing: down on the knees with a lurch, up again as the 3.51 s recovery ends.
    out.append(clip("playerLandBad", 3.5, "once",
                    position=[[0, 0, 0, 0], [0.12, 0, -2.2, 0.2], [2.9, 0, -2.0, 0.2], [3.5, 0, 0, 0]],
                    rotation=[[0, 0, 0, 0], [0.12, 12, 0, 10], [2.9, 6, 0, 4], [3.5, 0, 0, 0]]))
    # Crouching and standing, played on the player: the head goes down to 0.506 and up to 1.356.
    for name, start, end in (("PlayerHukarSig", 1.356, 0.506), ("PlayerReserSig", 0.506, 1.356)):
        out.append({"name": name, "length": 0.25, "wrapMode": "once",
                    "tracks": [{"path": "CameraPivot", "position": [[0, 0, start, 0], [0.25, 0, end, 0]]}]})
    return out


# ---- sounds -----------------------------------------------------------------------------------

def write_wav(name, samples):
    SOUNDS.mkdir(parents=True, exist_ok=True)
    with wave.open(str(SOUNDS / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        peak = max(1e-6, max(abs(s) for s in samples))
        gain = 0.8 / peak
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def envelope(i, n, attack=0.004, decay=0.08):
    t = i / RATE
    a = min(1.0, t / attack)
    return a * math.exp(-t / decay) * (1 - i / n)


def knock(seed, pitch, decay):
    rnd = random.Random(seed)
    n = int(RATE * 0.25)
    return [envelope(i, n, decay=decay) * (math.sin(2 * math.pi * pitch * i / RATE) + 0.3 * rnd.uniform(-1, 1))
            for i in range(n)]


def crunch(seed):
    rnd = random.Random(seed)
    n = int(RATE * 0.3)
    out, grain = [], 0.0
    for i in range(n):
        if rnd.random() < 0.02:
            grain = rnd.uniform(-1, 1)
        grain *= 0.9
        out.append(envelope(i, n, decay=0.1) * (grain + 0.4 * rnd.uniform(-1, 1)))
    return out


def slosh(seed):
    rnd = random.Random(seed)
    n = int(RATE * 0.45)
    out, low = [], 0.0
    for i in range(n):
        low += 0.08 * (rnd.uniform(-1, 1) - low)
        wobble = 0.6 + 0.4 * math.sin(2 * math.pi * 7 * i / RATE)
        out.append(envelope(i, n, attack=0.03, decay=0.2) * low * wobble * 4)
    return out


def wind(seconds):
    rnd = random.Random(99)
    n = int(RATE * seconds)
    out, low = [], 0.0
    for i in range(n):
        low += 0.03 * (rnd.uniform(-1, 1) - low)
        gust = 0.7 + 0.3 * math.sin(2 * math.pi * 0.5 * i / RATE)
        out.append(low * gust)
    # Ends where it starts, so it loops without a click.
    fade = int(RATE * 0.05)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def sounds():
    for k in range(3):
        write_wav(f"stepConcrete{k + 1}", knock(10 + k, 90 + 12 * k, 0.05))
        write_wav(f"stepConcreteSticky{k + 1}", [s + 0.2 * c for s, c in zip(knock(20 + k, 80 + 9 * k, 0.07),
                                                                           crunch(30 + k))])
        write_wav(f"stepGrus{k + 1}", crunch(40 + k))
        write_wav(f"stepWater{k + 1}", slosh(50 + k))
    for k in range(2):
        write_wav(f"stepMatta{k + 1}", knock(60 + k, 60, 0.03))
    write_wav("fallWind", wind(2.0))
    write_wav("landJump", knock(70, 55, 0.12))
    write_wav("landHard", knock(71, 45, 0.3))
    write_wav("landHardGrus", [a + b for a, b in zip(knock(72, 45, 0.3), crunch(73) + [0.0] * 10000)])
    write_wav("fallGolv", knock(74, 38, 0.45))
    write_wav("fallGrus", [a + b for a, b in zip(knock(75, 38, 0.45), crunch(76) + [0.0] * 10000)])
    write_wav("splash", slosh(77) + slosh(78))


def main():
    CLIPS.mkdir(parents=True, exist_ok=True)
    for c in clips():
        (CLIPS / f"{c['name']}.json").write_text(json.dumps(c, indent=1) + "\n")
    sounds()


if __name__ == "__main__":
    main()
