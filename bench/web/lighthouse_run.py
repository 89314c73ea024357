"""Lighthouse, the common audit of a web page, on the served site: its mobile defaults (a slow 4G
network and a processor four times slower, simulated), Debian's Chromium as the browser. Used by
load_bench.py; the package is bench/web/package.json's (scripts/setup.sh installs it).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "web"))
from browser_session import Origin, find_program  # noqa: E402

LIGHTHOUSE = os.path.join(HERE, "node_modules", "lighthouse", "cli", "index.js")
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]


def audit(site):
    """{"scores": {category: 0…100}, "lcp_ms", "lcp_element" (its CSS selector), "tbt_ms",
    "failed": [audit ids under 1]}."""
    if not os.path.isfile(LIGHTHOUSE):
        raise RuntimeError(f"no Lighthouse at {LIGHTHOUSE} (scripts/setup.sh runs npm ci in bench/web)")
    chromium = find_program("STORYBOOK_CHROMIUM", ["chromium", "chromium-browser"])
    os.environ["STORYBOOK_SERVE_QUIET"] = "1"
    origin = Origin(site)
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
             "--disable-background-networking"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to start as root without it
    with tempfile.TemporaryDirectory(prefix="storybook-lighthouse-") as work:
        out = os.path.join(work, "report.json")
        try:
            subprocess.run(["node", LIGHTHOUSE, origin.url, "--quiet", "--output=json", f"--output-path={out}",
                            "--only-categories=" + ",".join(CATEGORIES), "--chrome-flags=" + " ".join(flags)],
                           check=True, env=dict(os.environ, CHROME_PATH=chromium), timeout=300)
        finally:
            origin.stop()
        with open(out, encoding="utf-8") as f:
            report = json.load(f)
        if os.environ.get("STORYBOOK_LIGHTHOUSE_REPORT"):
            shutil.copyfile(out, os.environ["STORYBOOK_LIGHTHOUSE_REPORT"])
    cats, audits = report["categories"], report["audits"]
    scored = {a["id"] for c in cats.values() for a in c["auditRefs"] if a.get("weight", 0) > 0}
    element = audits.get("largest-contentful-paint-element", {}).get("details", {}).get("items", [])
    element = [n for i in element for n in i.get("items", [i]) if isinstance(n, dict) and "node" in n] or element
    lcp_of = element[0]["node"].get("selector", "") if element and "node" in element[0] else ""
    return {"lcp_element": lcp_of, "scores": {c: round(100 * (cats[c]["score"] or 0)) for c in CATEGORIES},
            "lcp_ms": audits["largest-contentful-paint"]["numericValue"],
            "tbt_ms": audits["total-blocking-time"]["numericValue"],
            "failed": sorted(a for a in scored if audits[a].get("score") is not None and audits[a]["score"] < 1),
            "lighthouse": report.get("lighthouseVersion")}


if __name__ == "__main__":
    print(json.dumps(audit(sys.argv[1]), indent=2))
