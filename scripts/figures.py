#!/usr/bin/env python3
"""Writes the benchmarks' figures into the README and the docs.

    scripts/figures.py FIGURES_DIR FILE...

FIGURES_DIR holds what scripts/figures.sh had the benchmarks write (Google Benchmark JSON, the
JSON of frame_tour, still_page_cpu.sh, read_along_sound.py, own_voice.sh and test_command_time.sh, tour_memory's report, the load). In each
FILE every span

    <!-- figure NAME -->text<!-- /figure -->

has its text replaced by the figure NAME as measured. A figure whose measurement is missing
keeps its text and is listed; a NAME this script does not know is an error (exit status 1).
"""
import json
import re
import sys
from pathlib import Path

# Figures a test writes itself (it fails while its figure is stale), left alone here.
WRITTEN_BY_TESTS = {"touch_areas", "text_sizes"}
SPAN = re.compile(r"<!-- figure ([a-z0-9_]+) -->(.*?)<!-- /figure -->", re.S)


def load_json(path):
    try:
        return json.loads(Path(path).read_text())
    except (OSError, ValueError):
        return None


def benchmarks(path):
    data = load_json(path)
    return {b["name"]: b for b in data.get("benchmarks", [])} if data else {}


def fmt(v, digits=2):
    return f"{v:,.{digits}f}"


def span(values, digits=2, unit=""):
    lo, hi = min(values), max(values)
    if fmt(lo, digits) == fmt(hi, digits):
        return fmt(lo, digits) + unit
    return f"{fmt(lo, digits)} – {fmt(hi, digits)}{unit}"


def thousands(v):
    return f"{round(v / 1000) * 1000:,.0f}"


class Figures:
    def __init__(self, folder):
        d = Path(folder)
        self.engine = benchmarks(d / "bench_engine.json")
        self.render = benchmarks(d / "render_bench.json")
        self.tour = load_json(d / "frame_tour.json")
        self.tour_nothing = load_json(d / "frame_tour_nothing_ahead.json")
        self.still = load_json(d / "still_page.json")
        self.read_along = load_json(d / "read_along.json")
        self.tests = load_json(d / "test_command.json")
        self.load = load_json(d / "load.json")
        self.pack = load_json(d / "pack.json")
        self.align = load_json(d / "align.json")
        self.voices = load_json(d / "voice_clarity.json")
        self.own_voice = load_json(d / "own_voice.json")
        self.memory = {}
        try:
            for line in (d / "tour_memory.txt").read_text().splitlines():
                m = re.match(r"(peak / largest scene's textures|\(peak - doing nothing\) / largest scene's textures)\s+([0-9.]+)", line)
                if m:
                    self.memory["multiple" if m.group(1).startswith("peak") else "above_idle"] = float(m.group(2))
        except OSError:
            pass

    def counter(self, table, name, key):
        b = table.get(name)
        return None if b is None or key not in b else float(b[key])

    def counters(self, table, pattern, key):
        rx = re.compile(pattern)
        return [float(b[key]) for n, b in table.items() if rx.search(n) and key in b]

    # Each figure: its text, or None when it was not measured.
    def value(self, name):
        e, r = self.engine, self.render
        if name == "actions_to_plain":
            v = self.counter(e, "BM_ActionsAgainstPlainLoop", "ratio_to_plain")
            return None if v is None else fmt(v, 1)
        if name == "ns_per_action":
            v = self.counter(e, "BM_ActionsAgainstPlainLoop", "ns_per_action")
            return None if v is None else fmt(v, 1)
        if name == "ns_per_timer_call":
            v = self.counter(e, "BM_TimerCalls", "seconds_per_call")
            return None if v is None else fmt(v * 1e9, 1)
        for key, bench in (("menu_x_real_time", "BM_MenuIdlingFor60s"), ("pages_x_real_time", "BM_PagesInAutoModeFor60s"),
                           ("game1_x_real_time", "BM_Game01LeftToRunOutIn185s")):
            if name == key:
                v = self.counter(e, bench, "x_real_time")
                return None if v is None else thousands(v)
        if name == "ours_to_sdl2":
            v = self.counters(r, r"^frame/.* ours \+ sdl2", "ours_to_sdl2")
            return span(v) if v else None
        if name == "page_turn_of_a_frame":
            v = self.counters(r, r"^frame/.*page turn", "of_a_frame")
            return span(v) if v else None
        tours = {"tour": self.tour, "tour_nothing": self.tour_nothing}
        for prefix, t in tours.items():
            if name == prefix + "_worst":
                return None if not t else fmt(t["worst_frame_share"])
            if name == prefix + "_over":
                return None if not t else fmt(t["frames_over"], 0)
            if name == prefix + "_runs":
                return None if not t else str(t["runs"])
        if name == "tour_not_drawn":
            return None if not self.tour else f"{self.tour['not_drawn']:,} of {self.tour['frames']:,}"
        if name == "page_turn_to_page":
            if not self.tour:
                return None
            return span([self.tour["page_turn_ratio_low"], self.tour["page_turn_ratio_high"]])
        builds = {"build_best": "best case", "build_quick_tap": "a quick tap", "build_nothing_ahead": "nothing decoded ahead"}
        for key, label in builds.items():
            if name == key:
                v = self.counters(r, r"^build/SceneRead(0[2-9]|1[0-2]) from .*/" + re.escape(label), "ratio_to_raw")
                return span(v) if v else None
        if name == "decode_to_warm":
            v = self.counters(r, r"^decode scene/", "ratio_to_warm")
            return span(v) if v else None
        if name == "decode_handed_back_to_warm":
            v = self.counters(r, r"^decode scene/", "pages_handed_back_ratio_to_warm")
            return span(v) if v else None
        if name == "load_average":
            if not self.load:
                return None
            return f"{span([self.load['before'], self.load['after']], 0)} on {self.load['cores']} cores"
        if name == "read_along_worst_mark_ms":
            return None if not self.read_along else fmt(self.read_along["worst_mark_ms"], 0)
        if name == "read_along_mean_mark_ms":
            return None if not self.read_along else fmt(self.read_along["mean_mark_ms"], 0)
        if name == "read_along_worst_tap_length_ms":
            return None if not self.read_along else fmt(self.read_along["worst_tap_length_ms"], 0)
        if name in ("own_voice_line1_match", "own_voice_line3_match", "own_voice_after_delete_match"):
            return None if not self.own_voice else fmt(self.own_voice[name], 3)
        if name == "still_page_cores":
            return None if not self.still else fmt(self.still["still_page_cores"], 3)
        if name == "menu_cores":
            return None if not self.still else fmt(self.still["menu_cores"], 2)
        if name == "memory_multiple":
            v = self.memory.get("multiple")
            return None if v is None else fmt(v, 1)
        if name == "memory_above_idle":
            v = self.memory.get("above_idle")
            return None if v is None else fmt(v, 1)
        if name == "test_command_minutes":
            return None if not self.tests else fmt(self.tests["total_s"] / 60, 1)
        if name == "test_command_stages":
            if not self.tests:
                return None
            return "; ".join(f"{s['name']}: {s['s']} s ({s['cpu_s']} s of processor time)" for s in self.tests["stages"])
        if name == "test_command_cpu_minutes_per_core":
            return None if not self.tests else fmt(self.tests["cpu_s"] / 2 / 60, 1)
        if name == "pack_files":
            return None if not self.pack else str(self.pack["files"])
        if name == "pack_seconds":
            return None if not self.pack else fmt(self.pack["fresh_s"], 1)
        if name == "pack_up_to_date_seconds":
            return None if not self.pack else fmt(self.pack["up_to_date_s"], 2)
        if name == "align_words":
            return None if not self.align else str(self.align["words"])
        if name == "align_mean_ms":
            return None if not self.align else fmt(self.align["mean_start_error_ms"], 0)
        if name == "align_worst_ms":
            return None if not self.align else fmt(self.align["worst_start_error_ms"], 0)
        if name == "voice_clarity_table":
            if not self.voices:
                return None
            rows = sorted(self.voices["voices"], key=lambda v: v["word_error_rate"])
            lines = [f"| voice (Flite's at a stretch of {self.voices['stretch']}) | words misheard |", "| --- | ---: |"]
            lines += [f"| {v['voice']} | {100 * v['word_error_rate']:.0f} % |" for v in rows]
            return "\n" + "\n".join(lines) + f"\n\nover the {self.voices['lines']} lines' {rows[0]['words']} words.\n"
        raise KeyError(name)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    figures = Figures(argv[1])
    unknown, missing = set(), set()
    for f in argv[2:]:
        path = Path(f)
        text = path.read_text()

        def replace(m):
            # Written by a test of its own (docs/touch.md's tables: tests/app/touch_areas_test.cpp).
            if m.group(1) in WRITTEN_BY_TESTS:
                return m.group(0)
            try:
                v = figures.value(m.group(1))
            except KeyError:
                unknown.add(m.group(1))
                return m.group(0)
            if v is None:
                missing.add(m.group(1))
                return m.group(0)
            return f"<!-- figure {m.group(1)} -->{v}<!-- /figure -->"

        new = SPAN.sub(replace, text)
        if new != text:
            path.write_text(new)
            print(f"figures: {f} rewritten")
    if missing:
        print("figures: not measured, left as they were: " + ", ".join(sorted(missing)))
    if unknown:
        print("figures: unknown figure names: " + ", ".join(sorted(unknown)), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
