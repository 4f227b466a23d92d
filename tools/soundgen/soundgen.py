#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/Audio/ as 16-bit mono WAV files.

Every clip is made from a few oscillators and envelopes with a fixed random seed, so running the
tool again writes byte-identical files. Run: python3 tools/soundgen/soundgen.py [--out DIR]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050


def env(t, attack, decay):
    """Linear attack then exponential decay."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq_fn, length, attack=0.005, decay=0.1, wave_fn=math.sin, volume=0.6):
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        phase += 2 * math.pi * freq_fn(t) / RATE
        out.append(volume * env(t, attack, decay) * wave_fn(phase))
    return out


def square(p):
    return 1.0 if math.sin(p) >= 0 else -1.0


def noise(length, decay, volume=0.5, seed=1, lowpass=0.3):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last += lowpass * (rng.uniform(-1, 1) - last)
        out.append(volume * env(t, 0.002, decay) * last * 2)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def music():
    # A calm two-bar loop in C major: bass, chords and a small melody, 8 s long.
    beat = 0.5
    melody = [72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71]
    bass = [48, 48, 53, 53, 45, 45, 55, 55]
    total = int(len(melody) * beat * RATE)
    out = [0.0] * total

    def note(midi, start, length, vol, shape=math.sin, decay=0.35):
        f = 440.0 * 2 ** ((midi - 69) / 12)
        samples = tone(lambda t: f, length, 0.01, decay, shape, vol)
        s = int(start * RATE)
        for i, v in enumerate(samples):
            if s + i < total:
                out[s + i] += v

    for i, m in enumerate(melody):
        note(m, i * beat, beat * 0.95, 0.22, lambda p: 0.7 * math.sin(p) + 0.3 * math.sin(2 * p))
    for i, m in enumerate(bass):
        note(m, i * beat * 2, beat * 2, 0.25, decay=0.8)
    # Fade the seam so the loop has no click.
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


CLIPS = {
    "bite": lambda: mix(noise(0.18, 0.05, 0.5, 2, 0.5), tone(lambda t: 180 - 300 * t, 0.18, 0.002, 0.06, square, 0.25)),
    "death": lambda: tone(lambda t: 440 * math.exp(-3 * t), 0.9, 0.005, 0.35, square, 0.35),
    "star": lambda: mix(tone(lambda t: 1318.5, 0.25, 0.002, 0.08), tone(lambda t: 1975.5, 0.25, 0.02, 0.06, volume=0.3)),
    "fold": lambda: tone(lambda t: 300 + 900 * t, 0.35, 0.01, 0.15, lambda p: math.sin(p) * 0.8 + 0.2 * square(p)),
    "collect": lambda: concat(tone(lambda t: 880, 0.08, 0.002, 0.05), tone(lambda t: 1320, 0.15, 0.002, 0.07)),
    "stone_break": lambda: mix(noise(0.45, 0.12, 0.7, 3, 0.25), tone(lambda t: 90, 0.3, 0.002, 0.08, volume=0.4)),
    "button_click": lambda: tone(lambda t: 1000, 0.05, 0.001, 0.015, volume=0.5),
    "button_refuse": lambda: concat(tone(lambda t: 220, 0.1, 0.002, 0.06, square, 0.3), tone(lambda t: 180, 0.16, 0.002, 0.08, square, 0.3)),
    "coin": lambda: concat(tone(lambda t: 987.8, 0.07, 0.001, 0.05, square, 0.25), tone(lambda t: 1318.5, 0.3, 0.001, 0.12, square, 0.25)),
    "prop_pickup": lambda: tone(lambda t: 523.3 * (1 + int(t / 0.06) * 0.25), 0.3, 0.002, 0.2, lambda p: math.sin(p) * 0.7 + 0.3 * square(p)),
    "start_music": music,
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.95 / peak)
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS.items():
        write(os.path.join(args.out, name + ".wav"), make())
        print(name + ".wav")


if __name__ == "__main__":
    main()
