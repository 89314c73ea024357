#!/usr/bin/env python3
"""How clearly each candidate voice speaks the book's lines: a recogniser's word error rate.

    bench/tools/voice_clarity.py PACK [--json FILE] [--stretch S]

Every narration line of the asset pack PACK (the words of its voice_id/*.words.txt) is spoken by
each voice (espeak-ng as the pack spoke it before, and Flite's voices at the pack's pace, stretch
S), recognised by pocketsphinx (Debian's, with its en-US model and language model), and the
recognised words are held against the line's: substitutions, deletions and insertions over the
line's words. A lower figure is a voice a listener follows more easily. scripts/figures.sh runs
it and writes the table into assets/README.md.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

VOICES = [
    ("espeak-ng en-us", ["espeak-ng", "-v", "en-us", "-s", "150", "-p", "45", "-w", "{out}", "{text}"]),
    ("Flite slt", ["flite", "-voice", "slt", "--setf", "duration_stretch={stretch}", "-t", "{text}", "-o", "{out}"]),
    ("Flite kal", ["flite", "-voice", "kal", "--setf", "duration_stretch={stretch}", "-t", "{text}", "-o", "{out}"]),
    ("Flite awb", ["flite", "-voice", "awb", "--setf", "duration_stretch={stretch}", "-t", "{text}", "-o", "{out}"]),
    ("Flite rms", ["flite", "-voice", "rms", "--setf", "duration_stretch={stretch}", "-t", "{text}", "-o", "{out}"]),
]


def plain(text):
    return [w for w in (re.sub(r"^[^\w']+|[^\w']+$", "", t).lower() for t in text.split()) if w]


def errors(ref, hyp):
    """Word-level edit distance: substitutions + deletions + insertions."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]


def recognise(voice, command, text, stretch, work):
    raw, wav = os.path.join(work, "raw.wav"), os.path.join(work, "line.wav")
    argv = [a.format(out=raw, text=text, stretch=stretch) for a in command]
    subprocess.run(argv, check=True, capture_output=True)
    subprocess.run(["sox", raw, "-r", "16000", "-c", "1", "-b", "16", wav], check=True, capture_output=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-logfn", "/dev/null"],
                         capture_output=True, text=True).stdout
    return " ".join(out.split())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pack")
    parser.add_argument("--json", help="file for the figures")
    parser.add_argument("--stretch", type=float, default=1.25, help="Flite's duration stretch (the pack's pace)")
    args = parser.parse_args()
    folder = os.path.join(args.pack, "voice_id")
    if not os.path.isdir(folder):
        print(f"voice_clarity: no voice_id folder in {args.pack}", file=sys.stderr)
        return 2
    for tool in ("espeak-ng", "flite", "sox", "pocketsphinx_continuous"):
        if not shutil.which(tool):
            print(f"voice_clarity: no {tool} (scripts/setup.sh installs it)", file=sys.stderr)
            return 2
    lines = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".words.txt"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                words = [line.split("\t")[2] for line in f.read().splitlines() if line.count("\t") == 2]
            if words:
                lines.append(" ".join(words))

    def one(job):
        voice, command, text = job
        with tempfile.TemporaryDirectory() as work:
            return voice, text, recognise(voice, command, text, args.stretch, work)

    jobs = [(v, c, t) for v, c in VOICES for t in lines]
    totals = {v: [0, 0] for v, _ in VOICES}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        for voice, text, heard in pool.map(one, jobs):
            ref = plain(text)
            totals[voice][0] += errors(ref, plain(heard))
            totals[voice][1] += len(ref)
    result = {"lines": len(lines), "stretch": args.stretch,
              "voices": [{"voice": v, "word_error_rate": e / n, "words": n} for v, (e, n) in totals.items()]}
    for v in result["voices"]:
        print(f"voice_clarity: {v['voice']}: {100 * v['word_error_rate']:.0f} % of {v['words']} words misheard")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(result, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
