#!/usr/bin/env python3
"""How soon the web build shows its first splash frame and has the menu's files, on networks as a
phone may see them: headless Chromium with its network throttling, each run on a fresh origin (no
worker, cache or storage of an earlier run), the site served by scripts/serve-web.py's handler.
A benchmark, not a test: it prints what it measured and, with --docs, writes the figures into
docs/web.md between its markers; it fails only when it cannot measure. Lighthouse's four scores
(lighthouse_run.py, its mobile defaults) are measured and written with them.

usage: bench/web/load_bench.py SITE_FOLDER [--runs N] [--docs docs/web.md] [--json FILE]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
sys.path.insert(0, HERE)
import browser_session as bt  # noqa: E402
import lighthouse_run  # noqa: E402

# (what, download kbit/s, latency ms); None: no throttling (loopback).
NETWORKS = [("1.6 Mbit/s, 150 ms", 1600, 150), ("10 Mbit/s, 40 ms", 10000, 40), ("loopback", None, None)]
BEGIN, END = "<!-- figures: written by bench/web/load_bench.py -->", "<!-- end of figures -->"


def sizes(site):
    """Bytes of each file as stored, gzipped and brotli'd (the copies the site carries)."""
    def size(path):
        return os.path.getsize(path) if os.path.isfile(path) else None
    rows = []
    for f in ["index.html", "index.js", "index.wasm"]:
        p = os.path.join(site, f)
        rows.append((f, size(p), size(p + ".gz"), size(p + ".br")))
    packs = sorted(f for f in os.listdir(os.path.join(site, "data")) if f.endswith(".pack"))
    # The later packs' file lists, fetched once the first frame is drawn.
    for f in sorted(os.listdir(os.path.join(site, "data"))):
        if f.startswith("contents-") and f.endswith(".json"):
            p = os.path.join(site, "data", f)
            rows.append(("the packs' file lists", size(p), size(p + ".gz"), size(p + ".br")))
    for name, what in (("splash", "splash pack (its pictures)"), ("splash-sounds", "splash's sounds (after its first frame)"),
                       ("menu", "menu pack"), ("shared", "shared pack")):
        found = [f for f in packs if re.fullmatch(re.escape(name) + r"-[0-9a-f]+\.pack", f)]
        if found:
            p = os.path.join(site, "data", found[0])
            rows.append((what, size(p), size(p + ".gz"), size(p + ".br")))
    total = [0, 0, 0]
    for f in packs:
        p = os.path.join(site, "data", f)
        for i, v in enumerate((size(p), size(p + ".gz") or size(p), size(p + ".br") or size(p))):
            total[i] += v
    rows.append((f"all {len(packs)} packs", *total))
    return rows


def measure(driver, site, kbit, latency):
    origin = bt.Origin(site)
    try:
        if kbit:
            driver.network(latency, kbit)
        else:
            driver.network()
        driver.go(origin.url)
        end = time.time() + 120
        while True:
            f = driver.js("return window.Module && Module.storybookPage && Module.storybookPage.figures;")
            times = driver.js("return window.Module && Module.storybookData && Module.storybookData.times();")
            if f and f["firstFrameMs"] and times and times.get("menu"):
                # What the first frame waited for: when the WebAssembly's last byte came, and the
                # bytes over the line (as the browser got them) of every answer that ended before it.
                wasm_end, line_bytes = driver.js("""
                    var first = arguments[0], n = performance.getEntriesByType('navigation')[0], end = null, bytes = n.transferSize;
                    performance.getEntriesByType('resource').forEach(function (e) {
                      if (/index\\.wasm$/.test(e.name)) end = e.responseEnd;
                      if (e.responseEnd <= first) bytes += e.transferSize;
                    });
                    return [end, bytes];""", f["firstFrameMs"])
                return f["firstFrameMs"], max(times["splash"], times["menu"]), wasm_end, line_bytes
            if time.time() > end:
                raise RuntimeError(f"no first frame and menu within 120 s on {kbit} kbit/s")
            time.sleep(0.05)
    finally:
        driver.network()
        driver.go("about:blank")
        origin.stop()


def frames(driver, site):
    """Median time between frames and median work of one frame on the menu, over three seconds."""
    origin = bt.Origin(site)
    try:
        driver.go(origin.url)
        time.sleep(9.0)
        driver.js("Module.storybookPage.figures.frameIntervals.length = 0;"
                  "Module.storybookPage.figures.frameCpu.length = 0;")
        time.sleep(3.0)
        f = driver.js("return Module.storybookPage.figures;")
        return statistics.median(f["frameIntervals"]), statistics.median(f["frameCpu"])
    finally:
        driver.go("about:blank")
        origin.stop()


def table(site, results, breakdown, frame, browser, emscripten, runs, audit):
    def kb(v):
        return "–" if v is None else f"{v:,}"
    out = [BEGIN, "",
           f"Measured by `bench/web/load_bench.py` ({emscripten}, Chromium {browser} headless with SwiftShader, "
           f"the site on 127.0.0.1, {runs} runs each on a fresh origin), with the asset pack the site was built from.",
           "", "| file | bytes | gzip | brotli |", "| --- | ---: | ---: | ---: |"]
    out += [f"| {name} | {kb(a)} | {kb(b)} | {kb(c)} |" for name, a, b, c in sizes(site)]
    out += ["", "| network (Chromium's throttling) | first splash frame | the menu's files in |",
            "| --- | --- | --- |"]
    for what, firsts, menus in results:
        out.append(f"| {what} | {min(firsts) / 1000:.2f}–{max(firsts) / 1000:.2f} s | "
                   f"{min(menus) / 1000:.2f}–{max(menus) / 1000:.2f} s |")
    def span(values, fmt):
        low, high = fmt.format(min(values)), fmt.format(max(values))
        return low if low == high else f"{low}–{high}"
    what, waits = breakdown
    ends, after, line = zip(*waits)
    out += ["", f"At {what} the first frame waits for {span([v / 1000 for v in line], '{:.0f}')} KB over the line "
            f"(every answer that ended before it); the WebAssembly's last byte comes "
            f"{span([v / 1000 for v in ends], '{:.2f}')} s in, and the start from there to the first frame (its "
            f"compile finished, the module made, the book's start: the splash's pictures decoded and uploaded, its "
            f"programs compiled) takes {span(after, '{:.0f}')} ms."]
    out += ["", f"On the menu, the median time between frames is {frame[0]:.1f} ms and the book's own work in a "
            f"frame {frame[1]:.1f} ms.", ""]
    sc = audit["scores"]
    out += [f"Lighthouse {audit['lighthouse']} (its mobile defaults: a slow 4G network and a four times slower "
            "processor, simulated), on the site served the same way:", "",
            "| performance | accessibility | best practices | SEO |", "| ---: | ---: | ---: | ---: |",
            f"| {sc['performance']} | {sc['accessibility']} | {sc['best-practices']} | {sc['seo']} |", "",
            f"Largest contentful paint {audit['lcp_ms'] / 1000:.1f} s, total blocking time {audit['tbt_ms']:.0f} ms; "
            "audits short of full marks: " + (", ".join(f"`{a}`" for a in audit["failed"]) or "none") + ".", "", END]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--docs", help="docs/web.md, whose figures are replaced")
    parser.add_argument("--json", help="file for the raw figures")
    args = parser.parse_args()
    os.environ["STORYBOOK_SERVE_QUIET"] = "1"
    user_dir = tempfile.mkdtemp(prefix="storybook-bench-")
    browser = bt.Browser(user_dir)
    if not browser.available():
        sys.exit("load_bench: no chromium or chromedriver (scripts/setup.sh installs them)")
    try:
        with browser as driver:
            version = driver.js("return navigator.userAgent.match(/Chrome\\/([\\d.]+)/)[1];")
            results, breakdown = [], None
            for what, kbit, latency in NETWORKS:
                firsts, menus, waits = [], [], []
                for _ in range(args.runs):
                    first, menu, wasm_end, line_bytes = measure(driver, args.site, kbit, latency)
                    firsts.append(first)
                    menus.append(menu)
                    waits.append((wasm_end, first - wasm_end, line_bytes))
                results.append((what, firsts, menus))
                if not breakdown:
                    breakdown = (what, waits)
                print(f"load_bench: {what}: first splash frame {[round(v) for v in firsts]} ms, "
                      f"menu's files {[round(v) for v in menus]} ms", flush=True)
            frame = frames(driver, args.site)
    finally:
        shutil.rmtree(user_dir, ignore_errors=True)
    audit = lighthouse_run.audit(args.site)
    print(f"load_bench: Lighthouse {audit['scores']}, failed {audit['failed']}", flush=True)
    emcc = subprocess.run(["emcc", "--version"], capture_output=True, text=True).stdout.splitlines()
    emscripten = "Emscripten " + (re.search(r"\) ([\d.]+)", emcc[0]).group(1) if emcc else "?")
    text = table(args.site, results, breakdown, frame, version.rsplit(".", 2)[0], emscripten, args.runs, audit)
    print(text)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"networks": [{"network": w, "first_frame_ms": a, "menu_files_ms": b} for w, a, b in results],
                       "menu_frame_interval_ms": frame[0], "menu_frame_work_ms": frame[1], "lighthouse": audit}, f, indent=2)
    if args.docs:
        with open(args.docs, encoding="utf-8") as f:
            doc = f.read()
        if BEGIN not in doc or END not in doc:
            sys.exit(f"load_bench: {args.docs} has no figures markers")
        doc = doc[:doc.index(BEGIN)] + text + doc[doc.index(END) + len(END):]
        with open(args.docs, "w", encoding="utf-8") as f:
            f.write(doc)
        print(f"load_bench: figures written into {args.docs}")


if __name__ == "__main__":
    main()
