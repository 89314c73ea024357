#!/usr/bin/env python3
"""The microphone's WAV of bench/desktop/own_voice.sh, and how well its envelope is found in what
the program played (SDL's disk driver: 16-bit stereo at 44.1 kHz, raw).

  own_voice_envelope.py --write-microphone MIC.wav
  own_voice_envelope.py --compare MIC.wav OWN.raw BOOK.raw [--json FILE]
"""
import argparse
import json
import math
import struct
import sys
import wave

RATE = 22050
OUT_RATE, OUT_CHANNELS = 44100, 2
WINDOW = 0.01  # seconds of one envelope step


def microphone():
    """0.3 s of quiet, 1.5 s of a hum rising and falling in three swells of unlike height, 0.3 s of
    quiet: a shape no spoken line has."""
    swells = [(0.0, 0.5, 1.0), (0.5, 1.0, 0.35), (1.0, 1.5, 0.7)]
    out = []
    for i in range(int(2.1 * RATE)):
        t = i / RATE - 0.3
        level = 0.0
        for start, end, height in swells:
            if start <= t < end:
                level = height * math.sin(math.pi * (t - start) / (end - start)) ** 2
        out.append(int(0.3 * 32767 * level * math.sin(2 * math.pi * 330 * t)))
    return out


def envelope(samples, rate):
    step = max(1, int(rate * WINDOW))
    return [math.sqrt(sum(x * x for x in samples[i:i + step]) / step) for i in range(0, len(samples) - step + 1, step)]


def voiced(env):
    """The envelope from its first to its last step above a tenth of its peak."""
    top = max(env)
    loud = [i for i, v in enumerate(env) if v > 0.1 * top]
    return env[loud[0]:loud[-1] + 1]


def pearson(a, b):
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    da = [x - ma for x in a]
    db = [x - mb for x in b]
    den = math.sqrt(sum(x * x for x in da) * sum(x * x for x in db))
    return sum(x * y for x, y in zip(da, db)) / den if den > 0 else 0.0


def matches(template, env, count):
    """The `count` best places of the template in env, apart from each other: (step, correlation),
    in time order."""
    n = len(template)
    scores = [pearson(template, env[i:i + n]) for i in range(len(env) - n + 1)]
    found = []
    for _ in range(count):
        free = [i for i in range(len(scores)) if all(abs(i - j) >= n for j, _ in found)]
        if not free:
            break
        best = max(free, key=lambda i: scores[i])
        found.append((best, scores[best]))
    return sorted(found)


def played(path):
    with open(path, "rb") as f:
        raw = f.read()
    values = struct.unpack(f"<{len(raw) // 2}h", raw[:len(raw) // 2 * 2])
    return [sum(values[i:i + OUT_CHANNELS]) / OUT_CHANNELS for i in range(0, len(values) - OUT_CHANNELS + 1, OUT_CHANNELS)]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--write-microphone")
    p.add_argument("--compare", nargs=3, metavar=("MIC", "OWN", "BOOK"))
    p.add_argument("--json")
    a = p.parse_args()
    if a.write_microphone:
        with wave.open(a.write_microphone, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack(f"<{len(microphone())}h", *microphone()))
        return 0
    mic, own, book = a.compare
    with wave.open(mic) as w:
        samples = list(struct.unpack(f"<{w.getnframes()}h", w.readframes(w.getnframes())))
    template = voiced(envelope(samples, RATE))
    lines = matches(template, envelope(played(own), OUT_RATE), 2)
    after = matches(template, envelope(played(book), OUT_RATE), 1)
    figures = {
        "own_voice_line1_match": round(lines[0][1], 3),
        "own_voice_line3_match": round(lines[1][1], 3),
        "own_voice_after_delete_match": round(after[0][1], 3),
    }
    for (step, score), line in zip(lines, (1, 3)):
        print(f"line {line}: matched at {step * WINDOW:.2f} s of the output, correlation {score:.3f}")
    print(f"after the deletion: best place {after[0][0] * WINDOW:.2f} s, correlation {after[0][1]:.3f}")
    if a.json:
        with open(a.json, "w") as f:
            json.dump(figures, f)
            f.write("\n")
    ok = lines[0][1] >= 0.9 and lines[1][1] >= 0.9 and after[0][1] < 0.85
    if not ok:
        print("own_voice: the recorded lines were not heard as recorded, or were heard after the deletion", file=sys.stderr)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
