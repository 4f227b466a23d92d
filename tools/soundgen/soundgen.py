#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/Audio/ as 16-bit mono WAV files.

Every clip is a few soft oscillators (sine, rounded square, triangle, filtered noise) shaped by
an attack/decay envelope with a short release, low-passed to take the edge off, then levelled to
the loudness of its group (effects, interface clicks, music) so no clip stands out as harsh. The
two music loops wrap their ringing notes round to the start, so they loop without a seam. Noise
uses fixed seeds: running the tool again writes byte-identical files.

Run: python3 tools/soundgen/soundgen.py [--out DIR]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050

# Loudness of each group: (peak, RMS) ceilings on a -1..1 scale. Music sits well under the
# effects so the pick-ups and bites read over it; clicks are short and kept light.
LEVELS = {"fx": (0.80, 0.20), "ui": (0.55, 0.14), "music": (0.42, 0.10)}


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def env(t, length, attack, decay, release=0.012):
    """Smooth (raised-cosine) attack, exponential decay and a short fade at the very end."""
    if t < attack:
        a = 0.5 - 0.5 * math.cos(math.pi * t / attack)
    else:
        a = math.exp(-(t - attack) / decay)
    tail = length - t
    if tail < release:
        a *= max(0.0, tail / release)
    return a


def sine(p):
    return math.sin(p)


def soft_square(p):
    """A square with rounded corners: its upper harmonics fall off fast, so it never buzzes."""
    return math.tanh(2.5 * math.sin(p)) / math.tanh(2.5)


def triangle(p):
    return 2 / math.pi * math.asin(math.sin(p))


def bell(p):
    return 0.75 * math.sin(p) + 0.2 * math.sin(2 * p) + 0.05 * math.sin(3 * p)


def tone(freq_fn, length, attack=0.005, decay=0.1, wave_fn=sine, volume=0.6):
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        phase += 2 * math.pi * freq_fn(t) / RATE
        out.append(volume * env(t, length, attack, decay) * wave_fn(phase))
    return out


def noise(length, decay, volume=0.5, seed=1, lowpass=0.3, attack=0.002):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last += lowpass * (rng.uniform(-1, 1) - last)
        out.append(volume * env(t, length, attack, decay) * last * 2)
    return out


def smooth(samples, amount):
    """One-pole low-pass: amount 1 keeps everything, smaller values soften the top end."""
    out, last = [], 0.0
    for s in samples:
        last += amount * (s - last)
        out.append(last)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def at(track, start, length):
    """Places a track `start` seconds into a silent clip of `length` seconds."""
    out = [0.0] * int(length * RATE)
    s = int(start * RATE)
    for i, v in enumerate(track):
        if s + i < len(out):
            out[s + i] += v
    return out


def loop(bpm, beats, notes):
    """A music loop: notes are (beat, length in beats, midi note, volume, wave, decay). Whatever
    rings past the end is added back at the start, so the loop repeats without a click."""
    beat = 60.0 / bpm
    total = int(beats * beat * RATE)
    out = [0.0] * total
    for start, length, note, vol, shape, decay in notes:
        f = midi(note)
        samples = tone(lambda t, f=f: f, length * beat, 0.012, decay, shape, vol)
        s = int(start * beat * RATE)
        for i, v in enumerate(samples):
            out[(s + i) % total] += v
    return smooth(out, 0.55)


def start_music():
    # The start screen: a calm loop of four chords (C, Am, F, G) at 84 bpm, a soft triangle bass,
    # bell-like arpeggios and a slow melody on top. 16 beats, about 11.4 s.
    chords = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])]
    melody = [(0, 76), (2, 74), (3, 72), (4, 72), (6, 71), (7, 69), (8, 69), (10, 72), (11, 74), (12, 74),
              (14, 71), (15, 67)]
    notes = []
    for bar, (root, chord) in enumerate(chords):
        b = bar * 4
        notes.append((b, 4, root, 0.30, triangle, 1.2))
        for k, n in enumerate(chord + [chord[1]]):
            notes.append((b + k, 1.2, n, 0.10, bell, 0.45))
    for b, n in melody:
        notes.append((b, 1.8, n, 0.13, bell, 0.7))
    return loop(84, 16, notes)


def play_music():
    # In play: lighter and a little quicker (104 bpm), so it keeps the pace without covering the
    # effects: a plucked bass on every beat, off-beat chord stabs and a short hook. 16 beats.
    chords = [(45, [57, 60, 64]), (41, [57, 60, 65]), (48, [55, 60, 64]), (43, [55, 59, 62])]
    hook = [(0, 69), (0.5, 72), (1.5, 76), (3, 74), (4, 72), (4.5, 69), (5.5, 72), (7, 71),
            (8, 67), (8.5, 72), (9.5, 76), (11, 79), (12, 74), (12.5, 71), (13.5, 74), (15, 67)]
    notes = []
    for bar, (root, chord) in enumerate(chords):
        b = bar * 4
        for k in range(4):
            notes.append((b + k, 0.9, root + (12 if k == 2 else 0), 0.26, triangle, 0.22))
            for n in chord:
                notes.append((b + k + 0.5, 0.4, n, 0.045, soft_square, 0.08))
    for b, n in hook:
        notes.append((b, 0.8, n, 0.11, bell, 0.25))
    return loop(104, 16, notes)


def arpeggio(notes, step, decay, shape=bell, volume=0.5):
    """Notes one after another `step` seconds apart, each ringing on under the next."""
    length = step * (len(notes) - 1) + decay * 5
    return mix(*[at(tone(lambda t, f=midi(n): f, decay * 5, 0.003, decay, shape, volume), i * step, length)
                 for i, n in enumerate(notes)])


CLIPS = {
    # A germ bites: a short wet crunch with a low thump under it.
    "bite": ("fx", lambda: smooth(mix(noise(0.16, 0.04, 0.5, 2, 0.35),
                                      tone(lambda t: 170 - 260 * t, 0.16, 0.003, 0.05, soft_square, 0.35)), 0.6)),
    # A germ dies: a falling "pop" that fades out.
    "death": ("fx", lambda: smooth(mix(tone(lambda t: 620 * math.exp(-4 * t), 0.5, 0.004, 0.16, soft_square, 0.35),
                                       noise(0.12, 0.03, 0.25, 5, 0.5)), 0.5)),
    # A star: a bright two-partial chime; the game raises its pitch with the pick-up combo.
    "star": ("fx", lambda: mix(tone(lambda t: 1318.5, 0.28, 0.002, 0.07, bell, 0.5),
                               tone(lambda t: 1975.5, 0.28, 0.015, 0.05, sine, 0.22))),
    # The snake folds into its head after a loop: a rising whoosh-tone.
    "fold": ("fx", lambda: smooth(mix(tone(lambda t: 260 + 1100 * t * t, 0.4, 0.03, 0.18, triangle, 0.5),
                                      noise(0.4, 0.12, 0.12, 7, 0.15, 0.08)), 0.6)),
    # A loose body joins the snake again: two quick notes up.
    "collect": ("fx", lambda: arpeggio([81, 88], 0.07, 0.05)),
    # A stone cracks: filtered rubble over a short low knock.
    "stone_break": ("fx", lambda: smooth(mix(noise(0.45, 0.1, 0.7, 3, 0.2),
                                             tone(lambda t: 110 - 40 * t, 0.25, 0.002, 0.06, sine, 0.5)), 0.7)),
    # A prop is picked up: a quick rising four-note run.
    "prop_pickup": ("fx", lambda: arpeggio([72, 76, 79, 84], 0.055, 0.07, bell, 0.45)),
    # The level-complete panel opens: a short bright fanfare.
    "level_complete": ("fx", lambda: mix(arpeggio([72, 76, 79], 0.11, 0.09, bell, 0.4),
                                         at(tone(lambda t: midi(84), 0.9, 0.01, 0.3, bell, 0.45), 0.33, 1.3),
                                         at(tone(lambda t: midi(76), 0.9, 0.01, 0.3, triangle, 0.25), 0.33, 1.3))),
    # Buttons: a soft tick to confirm, a low double buzz to refuse.
    "button_click": ("ui", lambda: tone(lambda t: 1200 - 3000 * t, 0.06, 0.001, 0.014, sine, 0.6)),
    "button_refuse": ("ui", lambda: smooth(concat(tone(lambda t: 233, 0.1, 0.004, 0.05, soft_square, 0.35),
                                                  tone(lambda t: 196, 0.16, 0.004, 0.07, soft_square, 0.35)), 0.5)),
    # Coins land in the top bar's counter: the classic two-step ping.
    "coin": ("ui", lambda: concat(tone(lambda t: 987.8, 0.06, 0.001, 0.05, bell, 0.4),
                                  tone(lambda t: 1318.5, 0.26, 0.001, 0.09, bell, 0.4))),
    "start_music": ("music", start_music),
    "play_music": ("music", play_music),
}


def level(samples, group):
    peak_cap, rms_cap = LEVELS[group]
    peak = max(1e-9, max(abs(s) for s in samples))
    rms = max(1e-9, math.sqrt(sum(s * s for s in samples) / len(samples)))
    scale = min(peak_cap / peak, rms_cap / rms)
    return [s * scale for s in samples]


def write(path, samples):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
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
    for name, (group, make) in CLIPS.items():
        write(os.path.join(args.out, name + ".wav"), level(make(), group))
        print(name + ".wav")


if __name__ == "__main__":
    main()
