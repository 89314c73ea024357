#!/usr/bin/env python3
"""The words of page 1 as the desktop program lights them, held against the sound it put out.

    bench/render/read_along_sound.py [BUILD_DIR] [--json FILE] [--keep DIR]

`storybook` runs on a virtual display (Xvfb) with SDL's disk audio driver, which writes the mixed
output to a file at the device's pace, and --trace, whose every event carries "mixed": how much
sound the mixer had put out when it happened. xdotool clicks as a child would: the story picker,
page 1, read alone (the page reads its four lines once), then each word of page 1 in turn.

Each word's sound is found in the recording by its own samples (its stretch of its clip, cut
from the clip by its timings, as an envelope of 2 ms steps matched around where it is expected),
and the mark of it ("word" event, op "lit") is held against that onset: each within 60 ms. Each
tapped word ("tapped") must play exactly its stretch: the sound that follows the tap matches
that stretch and no other, and lasts as long as it does (within 60 ms).

Where the words stand is asked of the headless runner first (--render, the same fonts): a row
of taps along each line tells which word each place belongs to. BUILD_DIR holds
platform/desktop/storybook, platform/headless/storybook-headless and assets-pack (default
build/ci). Needs xvfb-run, xdotool and lame (scripts/setup.sh). Exit status 1 when a word misses.
"""
import argparse
import array
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PAGE = 1
LIMIT = 0.060  # seconds
STEP = 45 / 22050  # the envelope's step, seconds: whole samples at the clips' rate and the mixer's
TEXT_START = 36.0  # the headless scan's first tap: page 1's narration is over by then
TITLE = "Tiwu Sambarunga"


# ---------------------------------------------------------------- sound

def envelope(samples, rate, channels):
    """Mean absolute amplitude of each STEP of interleaved 16-bit samples, channels averaged."""
    n = int(round(rate * STEP))
    assert abs(n - rate * STEP) < 1e-9, f"{rate} Hz has no whole samples in an envelope step"
    frames = len(samples) // channels
    out = []
    for start in range(0, frames - n + 1, n):
        chunk = samples[start * channels:(start + n) * channels]
        out.append(sum(abs(v) for v in chunk) / len(chunk))
    return out


def read_wav16(path):
    data = Path(path).read_bytes()
    # A plain PCM WAV as lame writes it: find "fmt " and "data".
    at, rate, channels, pcm = 12, 0, 1, b""
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        body = data[at + 8:at + 8 + size]
        if tag == b"fmt ":
            channels = int.from_bytes(body[2:4], "little")
            rate = int.from_bytes(body[4:8], "little")
        elif tag == b"data":
            pcm = body
        at += 8 + size + (size & 1)
    samples = array.array("h")
    samples.frombytes(pcm[: len(pcm) // 2 * 2])
    return samples, rate, channels


def clip_envelope(mp3, work):
    wav = Path(work) / (Path(mp3).stem + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(wav)], check=True)
    samples, rate, channels = read_wav16(wav)
    return envelope(samples, rate, channels)


def match(recording, piece, around, reach):
    """The step of `recording` where `piece` fits best, searched within `reach` steps of `around`;
    the fit is the normalised correlation of the two envelopes."""
    best, best_at = -2.0, None
    m = len(piece)
    pm = sum(piece) / m
    pc = [v - pm for v in piece]
    pn = sum(v * v for v in pc) ** 0.5 or 1.0
    for at in range(max(0, around - reach), min(len(recording) - m, around + reach) + 1):
        window = recording[at:at + m]
        wm = sum(window) / m
        num = sum(p * (w - wm) for p, w in zip(pc, window))
        wn = sum((w - wm) ** 2 for w in window) ** 0.5 or 1.0
        fit = num / (pn * wn)
        if fit > best:
            best, best_at = fit, at
    return best_at, best


def sounding_length(recording, start, floor):
    """Steps from `start` to the last one above `floor` before the recording stays under it for
    200 ms (a word's own stops are shorter; taps are 0.8 s of silence apart)."""
    quiet, at = 0, start
    while at < len(recording):
        quiet = quiet + 1 if recording[at] < floor else 0
        if quiet * STEP >= 0.200:
            return at - quiet + 1 - start
        at += 1
    return len(recording) - start


# ---------------------------------------------------------------- where the words stand

def headless(build, script_lines, until, work, name):
    script = Path(work) / f"{name}.txt"
    script.write_text("\n".join(script_lines) + "\n")
    out = subprocess.run([str(build / "platform/headless/storybook-headless"), "--render", "--assets",
                          str(build / "assets-pack"), "--until", str(until), str(script)],
                         check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


OPEN_PAGE = ["9.0 tap 582 330", "10.5 tap 116 680", "11.0 tap 905 244"]


def word_places(build, work):
    """{(line, index): (x, y)} in design points: the middle of each word's run of taps."""
    events = headless(build, OPEN_PAGE + [f"{TEXT_START - 1} dump"], TEXT_START, work, "layout")
    lines = {}

    def walk(node):
        name = node.get("name", "")
        if name.startswith("textLine") and node.get("text") and node.get("visible", True):
            lines[int(name[len("textLine"):])] = node
        for child in node.get("children", []):
            walk(child)

    walk(next(e for e in events if e.get("ev") == "dump")["tree"])
    taps, t = [], TEXT_START
    for line, node in sorted(lines.items()):
        (x, y), (w, _), (ax, ay) = node["pos"], node["size"], node["anchor"]
        left = x - ax * w
        for step in range(int(w // 2) + 1):
            taps.append((round(t, 3), left + 2 * step, y + (0.5 - ay) * node["size"][1]))
            t += 0.05
    events = headless(build, OPEN_PAGE + [f"{tt} tap {px:.1f} {py:.1f}" for tt, px, py in taps], t + 1, work, "scan")
    hits = {}
    tapped = [e for e in events if e.get("ev") == "word" and e.get("op") == "tapped"]
    for e in tapped:
        # A tap's word is traced in the frame the tap lands in.
        tap = min(taps, key=lambda p: abs(p[0] - e["t"]) if p[0] <= e["t"] + 1e-6 else 1e9)
        hits.setdefault((e["line"], e["index"]), []).append(tap[1:])
    return {k: (sum(p[0] for p in v) / len(v), v[0][1]) for k, v in hits.items()}, lines


# ---------------------------------------------------------------- the desktop run

def inside_display(args):
    build, work = Path(args.build), Path(args.inside)
    places = json.loads((work / "places.json").read_text())
    store = work / "settings.txt"
    store.write_text("storybook-store 1\nMUSIC=false\n")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(work / "sound.raw"))
    total = 40 + sum(p["seconds"] + 0.8 for p in places)
    program = subprocess.Popen([str(build / "platform/desktop/storybook"), "--assets", str(build / "assets-pack"),
                                "--store", str(store), "--size", "1024x768", "--trace", str(work / "trace.jsonl"),
                                "--quit-after", str(total + 5)], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--name", TITLE],
                                capture_output=True, text=True).stdout.split()
        if not window:
            print("read_along_sound: the book's window did not open", file=sys.stderr)
            return 1

        def tap(x, y):
            subprocess.run(["xdotool", "mousemove", "--window", window[0], str(round(x)), str(round(768 - y)),
                            "click", "1"], check=True)

        time.sleep(9)  # the splash, then the menu's fade
        tap(582, 330)
        time.sleep(1.5)
        tap(116, 680)
        time.sleep(0.5)
        tap(905, 244)  # read alone: the four lines are read once
        time.sleep(30)
        for p in places:
            tap(p["x"], p["y"])
            time.sleep(p["seconds"] + 0.8)
        program.wait(timeout=60)
    finally:
        if program.poll() is None:
            program.kill()
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build", nargs="?", default="build/ci")
    ap.add_argument("--json")
    ap.add_argument("--keep", help="a folder to keep the recording and the trace in")
    ap.add_argument("--inside", help=argparse.SUPPRESS)
    ap.add_argument("--reuse", action="store_true", help="measure the recording kept in --keep again")
    args = ap.parse_args()
    args.build = str(Path(args.build).resolve())
    if args.inside:
        return inside_display(args)
    build = Path(args.build)
    # The virtual display's own tools are checked as it is opened.
    if subprocess.run(["sh", "-c", "command -v lame"], capture_output=True).returncode:
        print("read_along_sound: lame is missing (scripts/setup.sh)", file=sys.stderr)
        return 2
    work = Path(args.keep) if args.keep else Path(tempfile.mkdtemp())
    work.mkdir(parents=True, exist_ok=True)
    pack = build / "assets-pack"

    # The clips of the page and their timings.
    timings = {}
    for line in range(1, 10):
        f = pack / f"voice_id/{PAGE}_{line}.words.txt"
        if not f.exists():
            break
        timings[line] = [(float(a), float(b), w) for a, b, w in
                         (row.split("\t") for row in f.read_text().splitlines() if row.strip())]
    envelopes = {line: clip_envelope(pack / f"voice_id/{PAGE}_{line}.mp3", work) for line in timings}

    if args.reuse:
        return analyse(work, timings, envelopes, args)
    found, _ = word_places(build, work)
    places = []
    for line in sorted(timings):
        for index, (start, end, word) in enumerate(timings[line]):
            if (line, index) not in found:
                print(f"read_along_sound: no tap found for line {line} word {index} \"{word}\"", file=sys.stderr)
                return 1
            x, y = found[(line, index)]
            places.append({"line": line, "index": index, "x": x, "y": y, "seconds": end - start})
    (work / "places.json").write_text(json.dumps(places))

    on_display = Path(__file__).resolve().parent.parent / "desktop/on_display.sh"
    opened = subprocess.run([str(on_display), "read_along_sound", sys.executable, __file__, args.build, "--inside",
                             str(work)])
    if opened.returncode:
        return opened.returncode
    return analyse(work, timings, envelopes, args)


def analyse(work, timings, envelopes, args):
    raw = array.array("h")
    raw.frombytes((work / "sound.raw").read_bytes())
    recording = envelope(raw, 44100, 2)
    events = [json.loads(l) for l in (work / "trace.jsonl").read_text().splitlines()]
    steps = lambda s: int(round(s / STEP))  # noqa: E731

    def piece(line, index):
        start, end, _ = timings[line][index]
        return envelopes[line][steps(start):max(steps(start) + 5, steps(end))]

    lit = [e for e in events if e.get("ev") == "word" and e.get("op") == "lit"]
    marks = []
    for e in lit:
        at, fit = match(recording, piece(e["line"], e["index"]), steps(e["mixed"]), steps(0.3))
        marks.append({"line": e["line"], "index": e["index"], "text": e["text"],
                      "off_ms": round((e["mixed"] - at * STEP) * 1000, 1), "fit": round(fit, 3)})
    tapped = [e for e in events if e.get("ev") == "word" and e.get("op") == "tapped"]
    # A tapped word's sound is found by its own stretch near the tap; between taps the recording is
    # silent (the music is off), so what it sounds for from there is the stretch's length.
    floor = 0.005 * max(recording)
    taps = []
    for e in tapped:
        start, end, _ = timings[e["line"]][e["index"]]
        at, fit = match(recording, piece(e["line"], e["index"]), steps(e["mixed"]), steps(0.15))
        heard = sounding_length(recording, at, floor) * STEP
        taps.append({"line": e["line"], "index": e["index"], "text": e["text"],
                     "off_ms": round((e["mixed"] - at * STEP) * 1000, 1), "fit": round(fit, 3),
                     "length_ms": round(heard * 1000, 1), "stretch_ms": round((end - start) * 1000, 1)})

    words = sum(len(t) for t in timings.values())
    worst = max((abs(m["off_ms"]) for m in marks), default=None)
    worst_tap = max((abs(t["off_ms"]) for t in taps), default=None)
    worst_len = max((round(abs(t["length_ms"] - t["stretch_ms"]), 1) for t in taps), default=None)
    ok = (len(marks) == words and len(taps) == words and worst is not None and worst <= LIMIT * 1000
          and worst_tap <= LIMIT * 1000 and worst_len <= LIMIT * 1000)
    print(f"page {PAGE}: {len(marks)} of {words} words marked, worst mark {worst} ms from its word's onset")
    print(f"tapped: {len(taps)} of {words} words, worst start {worst_tap} ms, worst length {worst_len} ms off")
    for m in marks + taps:
        if abs(m["off_ms"]) > LIMIT * 1000 or abs(m.get("length_ms", 0) - m.get("stretch_ms", 0)) > LIMIT * 1000:
            print("  off:", m)
    if args.json:
        Path(args.json).write_text(json.dumps({
            "words": words, "marked": len(marks), "worst_mark_ms": worst,
            "mean_mark_ms": round(sum(m["off_ms"] for m in marks) / max(1, len(marks)), 1),
            "tapped": len(taps), "worst_tap_start_ms": worst_tap, "worst_tap_length_ms": worst_len,
            "limit_ms": LIMIT * 1000, "marks": marks, "taps": taps}) + "\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
