#!/usr/bin/env python3
"""Synthesises the game's own sound effects into assets/sounds/ (mono, 22050 Hz, 16-bit WAV).

Everything is made from noise, sines and simple filters with fixed seeds, so running the script
again gives the same files byte for byte. Only the standard library is used.

    python3 tools/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def seconds(s):
    return int(s * RATE)


def envelope(n, attack, decay_rate):
    """Linear attack over `attack` seconds, then exponential decay at `decay_rate` per second."""
    a = max(1, seconds(attack))
    return [(i / a) if i < a else math.exp(-decay_rate * (i - a) / RATE) for i in range(n)]


def lowpass(x, cutoff):
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += k * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, centre, q):
    """A resonant two-pole band-pass (RBJ biquad, constant peak gain)."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def noise(rng, n):
    return [rng.uniform(-1, 1) for _ in range(n)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def scale(x, gain):
    return [v * gain for v in x]


def normalise(x, peak=0.85):
    top = max(abs(v) for v in x) or 1
    return [v * peak / top for v in x]


def fade_edges(x, fade=0.005):
    n = min(seconds(fade), len(x) // 2)
    x = list(x)
    for i in range(n):
        x[i] *= i / n
        x[-1 - i] *= i / n
    return x


def loop_seam(x, overlap):
    """Makes `x` loop without a click: its last `overlap` seconds are cross-faded into its start."""
    n = seconds(overlap)
    body, tail = x[:-n], x[-n:]
    for i in range(n):
        f = i / n
        body[i] = body[i] * f + tail[i] * (1 - f)
    return body


# ---- the sounds ---------------------------------------------------------------------------------

def footstep_floor(rng):
    n = seconds(0.22)
    thump = [math.sin(2 * math.pi * 90 * i / RATE) for i in range(n)]
    body = lowpass(noise(rng, n), 900 + rng.uniform(-150, 150))
    env = envelope(n, 0.004, 28 + rng.uniform(-4, 4))
    return [(0.6 * t + 1.6 * b) * e for t, b, e in zip(thump, body, env)]


def footstep_gravel(rng):
    n = seconds(0.3)
    out = [0.0] * n
    for _ in range(38):  # many small stones grinding
        start = int(rng.betavariate(1.5, 4) * (n - 600))
        grain = bandpass(noise(rng, 400), rng.uniform(1800, 4500), 3)
        env = envelope(400, 0.0005, rng.uniform(60, 120))
        for i, (g, e) in enumerate(zip(grain, env)):
            out[start + i] += g * e * rng.uniform(0.4, 1)
    return mix(out, scale(footstep_floor(rng), 0.3))


def footstep_water(rng):
    n = seconds(0.45)
    wash = bandpass(noise(rng, n), 700 + rng.uniform(-100, 100), 0.8)
    env = envelope(n, 0.03, 9)
    splash = [w * e for w, e in zip(wash, env)]
    bubbles = [0.0] * n
    for _ in range(4):
        start = rng.randrange(seconds(0.05), seconds(0.3))
        f0 = rng.uniform(500, 1100)
        length = seconds(0.05)
        for i in range(length):
            f = f0 * (1 + 2.5 * i / length)  # a bubble rises in pitch as it closes
            bubbles[start + i] += 0.25 * math.sin(2 * math.pi * f * i / RATE) * math.exp(-40 * i / RATE)
    return mix(splash, bubbles)


def door_creak(rng):
    n = seconds(1.6)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        rate = 140 + 110 * math.sin(2 * math.pi * 0.6 * t) + 60 * math.sin(2 * math.pi * 2.3 * t) + rng.uniform(-15, 15)
        phase += rate / RATE
        # Stick-slip friction: a train of sharp pulses whose rate wanders.
        out.append(1.0 if phase % 1 < 0.08 else 0.0)
    out = highpass(out, 120)
    out = mix(scale(bandpass(out, 1100, 6), 1.0), scale(bandpass(out, 2300, 8), 0.6))
    env = [min(1, i / seconds(0.08)) * min(1, (n - i) / seconds(0.25)) for i in range(n)]
    return [v * e for v, e in zip(out, env)]


def door_close(rng):
    n = seconds(0.5)
    thud = [math.sin(2 * math.pi * (70 - 20 * i / n) * i / RATE) for i in range(n)]
    knock = lowpass(noise(rng, n), 1400)
    env = envelope(n, 0.002, 14)
    return [(t + 0.9 * k) * e for t, k, e in zip(thud, knock, env)]


def door_locked(rng):
    out = [0.0] * seconds(0.6)
    for start in (0.0, 0.16, 0.29):  # the latch knocks against the strike plate three times
        click = bandpass(noise(rng, seconds(0.08)), 2600 + rng.uniform(-200, 200), 5)
        env = envelope(len(click), 0.001, 70)
        s = seconds(start)
        for i, (c, e) in enumerate(zip(click, env)):
            out[s + i] += c * e
    return out


def drawer_slide(rng, length, bump):
    """Wood on wood: rumbling low noise that ends in a knock when the drawer stops (`bump`)."""
    n = seconds(length)
    rub = lowpass(bandpass(noise(rng, n), 420, 1.2), 900)
    env = [min(1, i / seconds(0.04)) * min(1, (n - i) / seconds(0.06)) for i in range(n)]
    out = [r * e for r, e in zip(rub, env)]
    knock = door_close(rng)[: seconds(0.2)]
    s = n - len(knock)
    for i, k in enumerate(knock):
        out[s + i] += k * bump
    return out


def door_unlock(rng):
    """A key turning: two latch clicks and the bolt sliding back."""
    out = [0.0] * seconds(0.5)
    for start, centre in ((0.0, 3200), (0.18, 2400)):
        click = bandpass(noise(rng, seconds(0.06)), centre, 6)
        env = envelope(len(click), 0.001, 80)
        for i, (c, e) in enumerate(zip(click, env)):
            out[seconds(start) + i] += c * e
    bolt = lowpass(noise(rng, seconds(0.2)), 1800)
    for i, b in enumerate(bolt):
        out[seconds(0.28) + i] += 0.4 * b * (1 - i / len(bolt))
    return out


def cupboard_creak(rng):
    """A short, higher creak of a small hinge."""
    out = door_creak(rng)[: seconds(0.5)]
    env = [min(1, (len(out) - i) / seconds(0.12)) for i in range(len(out))]
    return [v * e for v, e in zip(highpass(out, 600), env)]


def train_door(rng):
    """Compressed air let out as the doors slide."""
    n = seconds(0.6)
    hiss = highpass(noise(rng, n), 2500)
    env = envelope(n, 0.02, 5)
    return [h * e for h, e in zip(hiss, env)]


def clock(rng, pitch):
    n = seconds(0.07)
    ping = [math.sin(2 * math.pi * pitch * i / RATE) for i in range(n)]
    click = highpass(noise(rng, n), 3000)
    env = envelope(n, 0.0005, 90)
    return [(0.7 * p + 0.5 * c) * e for p, c, e in zip(ping, click, env)]


def ambience_night(rng):
    length = 6.0
    n = seconds(length + 0.5)
    wind = lowpass(lowpass(noise(rng, n), 250), 400)
    gust = [0.6 + 0.4 * math.sin(2 * math.pi * i / RATE / 3.0) for i in range(n)]
    out = [w * g * 6 for w, g in zip(wind, gust)]
    for start in (0.7, 1.0, 3.1, 3.4, 5.2):  # a cricket, now and then
        for chirp in range(3):
            s = seconds(start + chirp * 0.06)
            for i in range(seconds(0.035)):
                out[s + i] += 0.08 * math.sin(2 * math.pi * 4600 * i / RATE) * math.sin(math.pi * i / seconds(0.035))
    return loop_seam(out, 0.5)


def music_loop(rng):
    length = 8.0
    n = seconds(length)
    # Whole numbers of cycles in 8 s for the drone, so the loop point is seamless.
    drone_notes = [110.0, 164.875, 130.875]
    out = [0.0] * n
    for k, f in enumerate(drone_notes):
        for i in range(n):
            t = i / RATE
            swell = 0.5 + 0.5 * math.sin(2 * math.pi * t / length * (k + 1))
            out[i] += 0.18 * swell * math.sin(2 * math.pi * f * t)
    melody = [(0.5, 440.0), (2.0, 523.25), (3.0, 493.88), (4.5, 392.0), (6.0, 329.63)]
    for start, f in melody:  # a music-box phrase in A minor, each note decaying before the loop ends
        s = seconds(start)
        for i in range(min(seconds(1.8), n - s)):
            t = i / RATE
            tone = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t)
            out[s + i] += 0.22 * tone * math.exp(-2.5 * t)
    return out


def scream(rng):
    n = seconds(1.4)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        glide = 620 + 380 * math.sin(math.pi * min(1, t / 0.5)) - 200 * max(0, t - 0.7)
        f = glide * (1 + 0.03 * math.sin(2 * math.pi * 6.5 * t))
        phase += f / RATE
        out.append(sum(math.sin(2 * math.pi * h * phase) / h for h in range(1, 9)))
    breath = scale(highpass(noise(rng, n), 1500), 0.35)
    voice = mix(bandpass(out, 900, 2), scale(bandpass(out, 2600, 3), 0.7), breath)
    env = [min(1, t / 0.06) * min(1, (1.4 - t) / 0.35) for t in (i / RATE for i in range(n))]
    return [v * e for v, e in zip(voice, env)]


def body_fall(rng):
    return mix(door_close(rng), scale(footstep_floor(rng), 0.6))


def button_click(rng):
    return clock(rng, 1800)[: seconds(0.04)]


SOUNDS = {
    "footstep_floor_1": (footstep_floor, 11), "footstep_floor_2": (footstep_floor, 12),
    "footstep_floor_3": (footstep_floor, 13),
    "footstep_gravel_1": (footstep_gravel, 21), "footstep_gravel_2": (footstep_gravel, 22),
    "footstep_gravel_3": (footstep_gravel, 23),
    "footstep_water_1": (footstep_water, 31), "footstep_water_2": (footstep_water, 32),
    "footstep_water_3": (footstep_water, 33),
    "door_creak": (door_creak, 41), "door_close": (door_close, 42), "door_locked": (door_locked, 43),
    "clock_tick": (lambda rng: clock(rng, 2100), 51), "clock_tock": (lambda rng: clock(rng, 1600), 52),
    "ambience_night": (ambience_night, 61), "music_loop": (music_loop, 71), "scream": (scream, 81),
    "body_fall": (body_fall, 91), "button_click": (button_click, 92),
    "drawer_out": (lambda rng: drawer_slide(rng, 0.5, 0.3), 101), "drawer_in": (lambda rng: drawer_slide(rng, 0.5, 0.8), 102),
    "door_unlock": (door_unlock, 103), "cupboard_creak": (cupboard_creak, 104), "train_door": (train_door, 105),
}
LOOPING = {"ambience_night", "music_loop"}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, (make, seed) in SOUNDS.items():
        samples = normalise(make(random.Random(seed)), 0.6 if name in LOOPING else 0.85)
        if name not in LOOPING:
            samples = fade_edges(samples)
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
