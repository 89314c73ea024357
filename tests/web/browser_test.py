#!/usr/bin/env python3
"""The web build in a real headless Chromium, driven through chromedriver (WebDriver over HTTP).

usage: tests/web/browser_test.py SITE_FOLDER --assets DIR [--shots DIR] [--figures FILE] [--only WORDS]

The page is served on 127.0.0.1 only, each scenario that needs a fresh start on a port of its own
(its own service worker, cache and storage). Checked: the page loads and says sound waits for a
touch; the splash and then the menu are drawn (sampled pixels of screenshots); the console carries
the trace, the same JSON events as the headless runner's, with "t", the menu's logEvent and its
theme; a click on the story button opens the picker; the music switch, set off, is still off after
a reload; the grown-ups' gate opens with its keypad and a wrong sum calls nothing; the first touch asks for the whole screen; a read-aloud page and a game open; a phone
held upright shows the turning picture while the book waits, and turned it gets a centred 4:3
canvas whose bars take no touches; a WebGL context lost on a page and during a page turn comes
back with every picture drawn again and the book going on; the goodbye, reached by the back key on
the menu and the exit dialog's door, leads back into the book through a picture button; with the
server gone a reload reaches the menu with the settings kept, and a page whose pack the cache
lacks shows the picture that says it is not here yet and leaves the menu usable; a scene asked for
on a slow network before its files are in shows the waiting sign, then the scene with none of its
pictures missing; a second build (one asset changed, put together from the same assets folder,
--assets) waits while a page is read and is taken on the menu, its cache replacing the old one.
Served faults (a 404, a truncated body, a connection cut mid-body, flipped bytes, a pack name of an
older build): no bad copy is used or kept, the splash's says so in words with a button to try
again, a later scene's shows the picture and leaves the book usable, retries stop, and once the
server is mended the scenes open. A phone held upright at load starts the page without a console
error.
Chromium is found on PATH (chromium, chromium-browser) or in $STORYBOOK_CHROMIUM, chromedriver on
PATH or in $STORYBOOK_CHROMEDRIVER. Screenshots and figures are written when asked.
"""
import argparse
import importlib.util
import json
import math
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import wave

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_session import HEIGHT, WIDTH, Browser, Driver, FaultyHandler, Origin, find_program  # noqa: E402,F401

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The pages' "Arial", which the web build carries (platform/web/CMakeLists.txt).
# axe-core, which tests/web/package.json names (scripts/setup.sh installs it).
AXE = os.path.join(REPO, "tests", "web", "node_modules", "axe-core", "axe.min.js")
SANS = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"


# Screenshots are read by the site's own PNG reader (8-bit RGB or RGBA, no interlace), which
# gives every row as RGBA.
_spec = importlib.util.spec_from_file_location("png_icon", os.path.join(REPO, "platform", "web", "png_icon.py"))
png_icon = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(png_icon)


def read_png(data):
    png = png_icon.read(data)
    assert png, "not a PNG of the expected format"
    width, height, rows = png
    return width, height, 4, rows


def pixel(png, x, y):
    _, _, channels, rows = png
    return tuple(rows[y][x * channels:x * channels + 3])


def near(a, b, tolerance=40):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


class Trace:
    """The console's lines, kept as they are drained from the browser; JSON ones are the trace.
    Errors (uncaught exceptions, console.error, failed loads) are kept apart until taken."""

    def __init__(self, driver):
        self.driver, self.lines, self.events, self.errors = driver, [], [], []

    def pull(self):
        for entry in self.driver.console():
            msg = entry.get("message", "")
            if entry.get("level") == "SEVERE":
                self.errors.append(msg)
            # "URL LINE:COL "text"" for console.log; the text is a JSON string literal.
            m = re.match(r'^\S+ \d+:\d+ (".*")$', msg, re.S)
            text = json.loads(m.group(1)) if m else msg
            self.lines.append(text)
            if text.startswith("{"):
                try:
                    self.events.append(json.loads(text))
                except ValueError:
                    pass

    def find(self, **fields):
        self.pull()
        return [e for e in self.events if all(e.get(k) == v for k, v in fields.items())]

    def wait(self, timeout=20, **fields):
        end = time.time() + timeout
        while time.time() < end:
            found = self.find(**fields)
            if found:
                return found
            time.sleep(0.1)
        raise AssertionError(f"no trace event {fields} within {timeout} s; last lines: {self.lines[-8:]}")

    def clear(self):
        self.pull()
        self.lines, self.events, self.errors = [], [], []


class Checks:
    def __init__(self):
        self.passed, self.failed = 0, 0

    def run(self, name, fn):
        t0 = time.time()
        try:
            fn()
            self.passed += 1
            print(f"ok   {name} ({time.time() - t0:.1f} s)", flush=True)
        except Exception as e:  # report every check, then fail the run
            self.failed += 1
            print(f"FAIL {name} ({time.time() - t0:.1f} s): {e}", flush=True)


ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
        "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def number_of_words(words):
    if words in ONES:
        return ONES.index(words)
    tens, _, ones = words.partition("-")
    return TENS.index(tens) * 10 + (ONES.index(ones) if ones else 0)


# Layer III bit rates (kbit/s) by index, for MPEG-1 and for MPEG-2 and 2.5.
MP3_RATES = {1: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
             2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]}


def mp3_frames(path):
    """A layer III file's frames, its sample rate and the samples a frame holds (ID3 tag skipped)."""
    data = open(path, "rb").read()
    at = 10 + ((data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 | (data[8] & 0x7f) << 7 | (data[9] & 0x7f)) \
        if data[:3] == b"ID3" else 0
    frames, rate, per_frame = 0, 0, 0
    while at + 4 <= len(data) and data[at] == 0xff and data[at + 1] & 0xe0 == 0xe0:
        version, index = (data[at + 1] >> 3) & 3, data[at + 2] >> 4
        rate = [44100, 48000, 32000][(data[at + 2] >> 2) & 3] >> {3: 0, 2: 1, 0: 2}[version]
        per_frame = 1152 if version == 3 else 576
        size = (per_frame // 8) * MP3_RATES[1 if version == 3 else 2][index] * 1000 // rate + ((data[at + 2] >> 1) & 1)
        frames, at = frames + 1, at + size
    assert frames, f"{path} holds no MP3 frames"
    return frames, rate, per_frame


def write_voice(path, rate=48000):
    """Half-second bursts of a 220 Hz tone with pauses between, loud enough to be kept as a take."""
    frames = bytearray()
    for i in range(rate * 4):
        on = (i // (rate // 2)) % 2 == 0
        v = int(12000 * math.sin(2 * math.pi * 220 * i / rate)) if on else 0
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


# A grown-up reading a line aloud, for the page's next getUserMedia: the book's clip at `path`,
# played at `rate` into the stream the microphone would give (the fake microphone's own tone bursts
# after).
FAKE_VOICE = """
var d = navigator.mediaDevices, path = arguments[0], rate = arguments[1];
d.realGetUserMedia = d.realGetUserMedia || d.getUserMedia;
d.getUserMedia = function () {
  var ctx = Module.storybookAudio.context(), out = ctx.createMediaStreamDestination();
  return ctx.decodeAudioData(FS.readFile(path).slice().buffer).then(function (sound) {
    var source = ctx.createBufferSource();
    source.buffer = sound;
    source.playbackRate.value = rate;
    source.connect(out);
    source.start();
    return out.stream;
  });
};"""

# The aligner's worker's answers held back (heldAnswers.held) until the test delivers them.
HOLD_ANSWERS = """
var Real = window.Worker, hold = window.heldAnswers = { held: true, queue: [], deliver: null, seen: 0 };
window.Worker = function (url, options) {
  var w = new Real(url, options), handler = null;
  w.addEventListener('message', function (e) {
    hold.seen++;
    if (hold.held) hold.queue.push(e); else if (handler) handler(e);
  });
  Object.defineProperty(w, 'onmessage', { get: function () { return handler; }, set: function (f) { handler = f; } });
  hold.deliver = function (e) { if (handler) handler(e); };
  return w;
};"""

# How far from where the take speaks a word its lighting may be: the aligner's own error on the
# book's narration (tools/align/align.mjs --compare) with room to spare, the frame and the clock.
OWN_MARK_TOLERANCE = 0.25


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--shots", help="folder for the screenshots taken")
    parser.add_argument("--figures", help="file to write the measured figures to (JSON)")
    parser.add_argument("--assets", help="the asset folder the site was built from (for the second build)")
    parser.add_argument("--manifest", help="the manifest JSON the site was built with (for the second build); "
                        "by default the one the web build wrote beside the site")
    parser.add_argument("--only", action="append",
                        help="run only the checks whose description holds these words (given again: any of them)")
    args = parser.parse_args()
    # Stopped from outside (the test command when another stage failed): close the browser first.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    chromium = find_program("STORYBOOK_CHROMIUM", ["chromium", "chromium-browser"])
    chromedriver = find_program("STORYBOOK_CHROMEDRIVER", ["chromedriver"])
    if not chromium or not chromedriver:
        print("web: skipped, no chromium or chromedriver (scripts/setup.sh installs them)")
        return 0
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"web: no index.html in {args.site}", file=sys.stderr)
        return 2
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    os.environ["STORYBOOK_SERVE_QUIET"] = "1"
    origins = [Origin(args.site, {"SceneRead06": "cut"})]
    page = origins[0].url
    user_dir = tempfile.mkdtemp(prefix="storybook-chromium-")
    # The microphone is a file of tone bursts, allowed without asking: a grown-up's own voice.
    voice_wav = os.path.join(user_dir, "voice.wav")
    write_voice(voice_wav)
    browser = Browser(user_dir, chromium, chromedriver, [
        "--use-fake-device-for-media-stream", f"--use-file-for-fake-audio-capture={voice_wav}",
        "--use-fake-ui-for-media-stream"])
    checks = Checks()
    figures = {}
    try:
        driver = browser.__enter__()
        trace = Trace(driver)
        state = {}

        def shot(name):
            data = driver.screenshot()
            if args.shots:
                with open(os.path.join(args.shots, name + ".png"), "wb") as f:
                    f.write(data)
            return read_png(data)

        def wait_js(script, timeout=30, what="the page"):
            end = time.time() + timeout
            while time.time() < end:
                v = driver.js(script)
                if v:
                    return v
                time.sleep(0.05)
            raise AssertionError(f"{what} did not happen within {timeout} s")

        def centre(name):
            # The node's centre in CSS pixels of the canvas, which fills the viewport.
            xy = driver.js("return window.storybookNodeCentre(arguments[0]);", name)
            assert xy, f"the running scene has no node {name}"
            return xy

        def tap(name, pointer="mouse", settle=1.0):
            x, y = centre(name)
            driver.click(x, y, pointer)
            time.sleep(settle)

        def past_the_theme():
            # The menu starts its theme 2.4 s after it came in (1.4 s after its fade ended): once
            # the trace holds an event from later than that, a theme that played is in it too. The
            # hero's first bob, 0.6 s later, sounds; without any later event 3 s will do.
            menu = trace.wait(timeout=30, ev="scene", scene="SceneMenu")[0]
            end = time.time() + 3.0
            while time.time() < end and not [e for e in trace.find() if e.get("t", 0) > menu["t"] + 1.5]:
                time.sleep(0.1)

        def first_frame(what):
            wait_js("return !!(window.Module && Module.storybookPage && Module.storybookPage.figures.firstFrameMs)",
                    what=what)

        def sample(what):
            # Median time between frames and median work of one frame, over three seconds.
            driver.js("Module.storybookPage.figures.frameIntervals.length = 0;"
                      "Module.storybookPage.figures.frameCpu.length = 0;")
            time.sleep(3.0)
            f = driver.js("return Module.storybookPage.figures;")
            med = lambda v: sorted(v)[len(v) // 2] if v else 0  # noqa: E731
            figures[what] = {"frame_interval_ms": round(med(f["frameIntervals"]), 2),
                             "frame_work_ms": round(med(f["frameCpu"]), 2), "frames": len(f["frameIntervals"])}
            assert figures[what]["frames"] > 30, f"only {figures[what]['frames']} frames in 3 s on {what}"

        def loads():
            t0 = time.time()
            driver.go(page)
            first_frame("the first frame")
            state["load_s"] = time.time() - t0
            f = driver.js("return Module.storybookPage.figures;")
            figures["first_splash_frame_ms"] = round(f["firstFrameMs"])
            assert driver.js("return document.getElementById('loading').style.display") == "none"
            # No touch yet: the browser holds the sound back, and the page says so.
            assert driver.js("return Module.storybookAudio.waitsForTouch()") is True
            assert driver.js("return getComputedStyle(document.getElementById('sound-note')).display") == "block"
            trace.wait(ev="scene", scene="SceneSplash")

        def splash():
            time.sleep(1.0)
            png = shot("splash")
            assert (png[0], png[1]) == (WIDTH, HEIGHT), f"screenshot is {png[0]}x{png[1]}"
            # The splash's background and its loading bar, as the placeholder pack draws them.
            state["splash_bg"] = pixel(png, 60, 200)
            assert not near(state["splash_bg"], (0, 0, 0), 20), "the splash is black"
            assert not near(pixel(png, 512, 608), state["splash_bg"], 20), "no loading bar on the splash"

        def menu():
            trace.wait(timeout=30, ev="scene", scene="SceneMenu")
            trace.wait(timeout=10, ev="java", method="logEvent")
            trace.wait(timeout=10, ev="music", op="play")
            time.sleep(1.0)
            png = shot("menu")
            bg = pixel(png, 60, 200)
            assert not near(bg, (0, 0, 0), 20), "the menu is black"
            assert not near(bg, state["splash_bg"], 20), f"the menu looks like the splash ({bg})"

        def trace_shows_menu():
            # Each line carries its time since the book started, as the headless runner's do: the
            # menu is shown 7 s in (the splash's 6 s and the fade's 1 s).
            menu = trace.find(ev="scene", scene="SceneMenu")[0]
            assert abs(menu.get("t", -1) - 7.0) < 0.5, menu
            calls = trace.find(ev="java", method="logEvent")
            assert calls and calls[0].get("sig") == "(Ljava/lang/String;)V", calls
            theme = trace.find(ev="music", op="play")
            assert any(e.get("file", "").startswith("sfx/theme") and e.get("loop") for e in theme), theme
            assert any("storybook: analytics logEvent(" in line for line in trace.lines), "logEvent not logged"
            # Every file the page asks for is there (the favicon too).
            assert not [line for line in trace.lines if "404" in line], [l for l in trace.lines if "404" in l]

        def story_opens_picker():
            trace.clear()
            tap("btnCerita", settle=0)
            # The first click also lets the sound start.
            wait_js("return !Module.storybookAudio.waitsForTouch()", 5, "sound after the first click")
            assert driver.js("return getComputedStyle(document.getElementById('sound-note')).display") == "none"
            trace.wait(timeout=5, ev="effect", op="play")
            time.sleep(1.5)
            # The picker's first preview is on the screen where the book put it.
            px, py = centre("preview[0]")
            assert 0 <= px < WIDTH and 0 <= py < HEIGHT, f"preview[0] is off screen at {px},{py}"
            png = shot("picker")
            assert not near(pixel(png, int(px), int(py)), pixel(png, 60, 200), 10), "no preview drawn"
            driver.escape()  # the back key: the picker closes

        def music_switch_persists():
            trace.clear()
            time.sleep(1.0)
            tap("btnMenu")
            tap("btnMusik", pointer="touch", settle=0.3)
            off = trace.wait(timeout=5, ev="store")
            assert off[-1]["value"] is False, off
            # That was the first touch: the page asked for the whole screen (headless Chromium
            # grants it), and goes back to the window for the checks that follow.
            wait_js("return !!document.fullscreenElement", 5, "the whole screen after the first touch")
            driver.js("document.exitFullscreen();")
            wait_js("return !document.fullscreenElement && innerWidth === %d" % WIDTH, 5, "the window again")
            saved = driver.js("return localStorage.getItem('storybook.settings')")
            assert saved and "=false" in saved, saved
            trace.clear()
            driver.js("location.reload()")
            time.sleep(0.5)
            first_frame("the first frame after the reload")
            past_the_theme()
            assert not trace.find(ev="music", op="play"), "the theme played with the music switched off"

        def gate_asks():
            # The question comes from the browser's own randomness (its crypto, through the C++
            # library's random device): the gate opens and draws its keypad; "00" is never a sum it
            # asks, so the keys go dead with nothing called, and the back key closes it.
            trace.clear()
            tap("btnMenu")
            tap("btnRate", settle=0.5)
            trace.wait(timeout=5, ev="gate", op="open")
            png = shot("gate")
            kx, ky = centre("gateKey[5]")
            key = pixel(png, int(kx), int(ky) - 30)
            assert key[2] > key[0] + 60, f"no blue key drawn at gateKey[5] ({key})"
            tap("gateKey[0]", settle=0.2)
            tap("gateKey[0]", settle=0.2)
            trace.wait(timeout=5, ev="gate", op="wrong")
            driver.escape()
            trace.wait(timeout=5, ev="gate", op="closed")
            assert not trace.find(ev="java", method="showRate"), "showRate was called behind the gate"
            driver.escape()  # the settings close
            time.sleep(1.0)

        def menu_frames():
            sample("menu")

        def page_frames():
            # From the menu the phone's check left.
            tap("btnCerita")
            trace.clear()
            tap("btnOtomatis", settle=0)
            trace.wait(timeout=10, ev="replace")
            time.sleep(3.0)
            # The text panel slides in (its frames counted meanwhile) with the line being read in red.
            tap("btnNaration", settle=0)
            sample("page")
            png = shot("page")
            width, height, _, _ = png
            red = sum(1 for y in range(0, height // 5, 2) for x in range(0, width, 2)
                      if near(pixel(png, x, y), (255, 0, 0), 70))
            assert red > 50, "no red line on the text panel (%d red pixels)" % red

        def game():
            # From the menu the music's check reloaded into.
            tap("btnBermain")
            trace.clear()
            tap("btnPermainan[0]", settle=0)
            entered = trace.wait(timeout=10, ev="replace")[0]
            # In once its fade has ended, and drawn a moment later.
            trace.wait(timeout=10, ev="scene", scene=entered["scene"])
            time.sleep(0.5)
            png = shot("game")
            assert not near(pixel(png, 60, 200), (0, 0, 0), 20), "the game is black"


        # --- the book for a screen reader ---
        def axe_finds_nothing(what):
            # axe-core's every rule (WCAG and best practice) on the page as it stands.
            if not driver.js("return !!window.axe"):
                with open(AXE, encoding="utf-8") as f:
                    driver.js(f.read())
            found = driver.js_async("var done = arguments[arguments.length - 1];"
                                    "axe.run(document).then(function (r) { done(r.violations.map(function (v) {"
                                    "  return v.id + ': ' + v.nodes.map(function (n) { return n.target.join(' '); })"
                                    "  .join(', '); })); }, function (e) { done(['axe failed: ' + e]); });")
            assert not found, f"axe on {what}: {found}"

        def mirrored():
            return driver.js("return {title: document.getElementById('book-scene').textContent,"
                             " words: [].map.call(document.querySelectorAll('#book-words p'), function (p) {"
                             "   return p.textContent; }),"
                             " reading: document.getElementById('book-reading').textContent,"
                             " buttons: [].map.call(document.querySelectorAll('#book-buttons button'), function (b) {"
                             "   return b.getAttribute('aria-label'); })};")

        def press_mirrored(label):
            # As a screen reader presses a button: a click on the element, no pointer.
            assert driver.js("var want = arguments[0];"
                             "var b = [].find.call(document.querySelectorAll('#book-buttons button'), function (b) {"
                             "  return b.getAttribute('aria-label') === want; });"
                             "if (b) b.click(); return !!b;", label), f"no mirrored button {label}: {mirrored()}"

        def menu_reaches_a_reader():
            assert driver.js("return document.documentElement.lang") == "en"
            m = mirrored()
            assert m["title"] == "Menu" and {"Stories", "Games", "Settings"} <= set(m["buttons"]), m
            # The closed panels' buttons are off the screen: not offered.
            assert "Read by myself" not in m["buttons"] and "Close" not in m["buttons"], m
            axe_finds_nothing("the menu")
            # The story button, pressed from the page, opens the picker as a tap does; behind its
            # panel the menu's own buttons are no longer offered.
            trace.clear()
            press_mirrored("Stories")
            trace.wait(timeout=5, ev="effect", op="play", file="sfx/touch.mp3")
            wait_js("return document.querySelectorAll('#book-buttons button').length > 12", 5, "the picker's buttons")
            time.sleep(1.0)
            m = mirrored()
            assert {"Page 1", "Page 12", "Read to me", "Read by myself"} <= set(m["buttons"]), m
            assert "Games" not in m["buttons"], m
            driver.escape()
            wait_js("return [].some.call(document.querySelectorAll('#book-buttons button'), function (b) {"
                    "  return b.textContent === 'Games'; })", 5, "the menu's buttons again")

        def page_reaches_a_reader():
            # From the read-aloud page the frames' check left, its words shown: the page's lines are
            # in the page, the one read in the live region, changing as the narration goes on.
            m = mirrored()
            assert m["title"].startswith("Page ") and len(m["words"]) >= 4, m
            assert m["reading"] and m["reading"] in m["words"], m
            assert {"Home", "Next page", "Words on or off"} <= set(m["buttons"]), m
            # Each of the page's lines once, whole, while its words are marked one by one: the word
            # drawn over its line is not said again on its own.
            for _ in range(10):
                words = mirrored()["words"]
                assert len(set(words)) == len(words) and all(" " in w for w in words), words
                time.sleep(0.1)
            assert driver.js("return document.getElementById('book-reading').getAttribute('aria-live')") == "polite"
            first = m["reading"]
            wait_js("var r = document.getElementById('book-reading').textContent; return r && r !== %s"
                    % json.dumps(first), 20, "the next line in the live region")
            axe_finds_nothing("a page")

        def game_reaches_a_reader():
            m = mirrored()
            assert m["title"].startswith("Game ") and "Home" in m["buttons"], m
            axe_finds_nothing("a game")

        def canvas_rect():
            return driver.js("var r = Module.canvas.getBoundingClientRect();"
                             "return [r.left, r.top, r.width, r.height, Module.canvas.width, Module.canvas.height];")

        def frames_stand_still(seconds=1.0):
            before = driver.js("return Module.storybookPage.figures.frames;")
            time.sleep(seconds)
            return driver.js("return Module.storybookPage.figures.frames;") == before

        def phone(width, height, scale=2):
            driver.cdp("Emulation.setDeviceMetricsOverride",
                       {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
            driver.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            driver.js("window.dispatchEvent(new Event('resize'));")

        def fitted_to_a_phone():
            driver.escape()  # from the game back to the menu
            trace.wait(timeout=10, ev="scene", scene="SceneMenu")
            time.sleep(1.0)
            trace.clear()
            phone(390, 844)
            wait_js("return getComputedStyle(document.getElementById('turn')).display === 'flex'", 5,
                    "the turning picture in portrait")
            trace.wait(timeout=5, ev="director", op="stop-animation")
            assert frames_stand_still(), "the book kept drawing behind the turning picture"
            png = shot("portrait")
            assert not near(pixel(png, 195, 100), (0, 0, 0), 20), "the turning picture does not cover the screen"
            # A touch on the picture reaches nothing.
            trace.clear()
            driver.click(195, 422, "touch")
            time.sleep(0.5)
            assert not trace.find(ev="effect"), trace.events
            phone(844, 390)
            wait_js("return getComputedStyle(document.getElementById('turn')).display === 'none'", 5,
                    "the book again in landscape")
            trace.wait(timeout=5, ev="director", op="start-animation")
            left, top, w, h, bw, bh = canvas_rect()
            assert abs(w / h - 4 / 3) < 4 / 3 * 0.01 and abs(bw / bh - 4 / 3) < 4 / 3 * 0.01, canvas_rect()
            assert abs(h - 390) <= 1 and abs(top) <= 1 and abs(left - (844 - w) / 2) <= 1, canvas_rect()
            time.sleep(0.5)
            png = shot("landscape")
            k = png[0] / 844  # the screenshot is in device pixels
            assert near(pixel(png, int(k * left / 2), int(k * 195)), (0, 0, 0), 8), "the bar is not plain black"
            assert not near(pixel(png, int(k * (left + w / 2)), int(k * 195)), (0, 0, 0), 20), "no book drawn"
            # A touch on a bar reaches nothing; one on a button is where the button is drawn.
            trace.clear()
            driver.click(left / 2, 195, "touch")
            time.sleep(0.5)
            assert not trace.find(ev="effect"), trace.events
            tap("btnCerita", pointer="touch", settle=0.5)
            trace.wait(timeout=5, ev="effect", op="play", file="sfx/touch.mp3")
            driver.escape()
            driver.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
            driver.cdp("Emulation.clearDeviceMetricsOverride")
            driver.js("window.dispatchEvent(new Event('resize'));")
            wait_js("return Module.canvas.getBoundingClientRect().width === %d" % WIDTH, 5, "the window's size again")

        def beside(name, dy, drag=0):
            # A finger dy CSS pixels (the web's dp) below the node's centre, where the button's
            # drawing alone would not take it, sliding `drag` pixels across before it lifts.
            x, y = centre(name)
            x, y = round(x), round(y + dy)
            moves = [{"type": "pointerMove", "x": x, "y": y, "duration": 0}, {"type": "pointerDown", "button": 0},
                     {"type": "pause", "duration": 60}]
            if drag:
                moves += [{"type": "pointerMove", "x": x + drag, "y": y, "duration": 100},
                          {"type": "pause", "duration": 60}]
            driver.s("POST", "/actions", {"actions": [{
                "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                "actions": moves + [{"type": "pointerUp", "button": 0}]}]})
            driver.s("DELETE", "/actions")

        def node_box(name):
            box = driver.js("return window.storybookNodeBox(arguments[0]);", name)
            assert box, f"the running scene has no node {name}"
            return box

        def page_text_is_readable():
            # Every line of the page's text in letters of at least 12 dp (the web's CSS pixel), all
            # of it inside the panel, as the page draws them now.
            px, py, pw, ph, _ = node_box("panelStory")
            lines, smallest = 0, None
            while driver.js("return !!window.storybookNodeBox(arguments[0]);", "textLine%d" % (lines + 1)):
                lines += 1
                x, y, w, h, font = node_box("textLine%d" % lines)
                smallest = font if smallest is None else min(smallest, font)
                assert font >= 12 - 0.01, f"line {lines} in letters of {font:.1f} dp"
                assert px <= x and x + w <= px + pw and py <= y and y + h <= py + ph, \
                    f"line {lines} at {[x, y, w, h]} leaves the panel {[px, py, pw, ph]}"
            assert lines >= 4, f"page 1 shows {lines} lines"
            figures["phone_page_letters_dp"] = round(smallest, 2)

        def fingers_beside_buttons():
            # A phone held sideways at 3 pixels per dp: the buttons below are drawn less than
            # 23 dp from their centre up and down (the volume knob 18, the home buttons 20), and a
            # finger 23 dp below the centre still takes each.
            phone(844, 390, 3)
            try:
                wait_js("return Math.abs(Module.canvas.getBoundingClientRect().height - 390) <= 1"
                        " && Module.canvas.height === 1170", 5, "the book at the phone's size")
                time.sleep(0.5)
                # The menu: the settings' volume knob follows a finger below it.
                tap("btnMenu", pointer="touch", settle=1.5)
                assert centre("btnMusik")[1] < 390, "the settings did not open"
                trace.clear()
                beside("soundCursor", 23, drag=-30)
                trace.wait(timeout=5, ev="java", method="setVolume")
                driver.escape()
                time.sleep(1.5)
                # A page: home.
                tap("btnCerita", pointer="touch", settle=1.5)
                trace.clear()
                tap("btnBacaSendiri", pointer="touch", settle=0)
                trace.wait(timeout=10, ev="scene", scene="SceneRead01")
                time.sleep(1.0)
                page_text_is_readable()
                trace.clear()
                beside("btnHome", 23)
                trace.wait(timeout=10, ev="scene", scene="SceneMenu")
                time.sleep(1.0)
                # A game: home again.
                tap("btnBermain", pointer="touch", settle=1.5)
                trace.clear()
                tap("btnPermainan[0]", pointer="touch", settle=0)
                entered = trace.wait(timeout=10, ev="replace")[0]
                trace.wait(timeout=10, ev="scene", scene=entered["scene"])
                time.sleep(0.5)
                trace.clear()
                beside("btnHome", 23)
                trace.wait(timeout=10, ev="scene", scene="SceneMenu")
                time.sleep(1.0)
            finally:
                driver.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
                driver.cdp("Emulation.clearDeviceMetricsOverride")
                # A first touch of the page asks for the whole screen: back to the window.
                driver.js("if (document.fullscreenElement) document.exitFullscreen();"
                          "window.dispatchEvent(new Event('resize'));")
                # Left for good before going on: while the whole screen is the page's, the browser
                # keeps Escape (the book's back key) for itself.
                wait_js("return !document.fullscreenElement", 5, "the window again")
                wait_js("return Module.canvas.getBoundingClientRect().width === %d" % WIDTH, 5, "the window's size again")

        def worker_has(scene):
            # Controlled by the worker, with every pack the scene needs in the cache.
            return driver.js_async("""
                var scene = arguments[0], done = arguments[arguments.length - 1], d = Module.storybookData;
                if (!navigator.serviceWorker.controller || !d.ready(scene)) return done(false);
                caches.open(d.cacheName).then(function (c) { return c.keys(); }).then(function (keys) {
                  var have = keys.map(function (k) { return new URL(k.url).pathname.slice(1); });
                  done(d.urlsOf(scene).every(function (u) { return have.indexOf(u) >= 0; }));
                }).catch(function () { done(false); });""", scene)

        def offline_reload():
            end = time.time() + 30
            while not (worker_has("SceneMenu") and worker_has("SceneRead01")):
                assert time.time() < end, "the worker never held the menu's and page 1's files"
                time.sleep(0.2)
            # Half filled: page 6's pack never came whole (its connection is cut from the start).
            assert not [f for f in kept_packs() if pack_of(f) == "SceneRead06"], kept_packs()
            origins[0].stop()
            trace.clear()
            driver.js("location.reload()")
            time.sleep(0.5)
            first_frame("the first frame without the server")
            past_the_theme()
            # The music switch was set off before: it still is.
            assert not trace.find(ev="music", op="play"), "the theme played with the music switched off"
            assert not [line for line in trace.lines if "missing" in line], trace.lines[-5:]

        def shown(element):
            return driver.js("return getComputedStyle(document.getElementById(arguments[0])).display !== 'none'",
                             element)

        def not_here_yet(scene):
            # The picture that says so comes, the ring goes, the scene does not come, and the book
            # says why once.
            end = time.time() + 15
            said = []
            while not said:
                assert time.time() < end, f"{scene} was not given up: {trace.lines[-6:]}, " + json.dumps(
                    driver.js("return Module.storybookData.state();"))
                time.sleep(0.1)
                trace.pull()
                said = [line for line in trace.lines if f"the files of {scene} cannot be had" in line]
            assert shown("unavailable"), "no picture that says the scene is not here yet"
            assert not shown("waiting"), "the waiting ring is still there"
            time.sleep(0.3)
            assert not trace.find(ev="replace", scene=scene), f"{scene} was built without its files"
            said = [line for line in trace.lines if f"the files of {scene} cannot be had" in line]
            assert len(said) == 1, said

        def ask_for_page(n):
            trace.clear()
            tap("preview[%d]" % (n - 1), settle=0.3)
            tap("btnBacaSendiri", settle=0)

        def own_voice():
            # A site of its own (empty storage), its server stopped once page 1 is cached: every
            # step of the recording then happens with no network at all, and the page's own list of
            # requests grows by none.
            origin = Origin(args.site)
            origins.append(origin)
            driver.go(origin.url)
            first_frame("the first frame of the own voice's site")
            trace.wait(timeout=30, ev="scene", scene="SceneMenu")
            wait_js("var d = Module.storybookData; return d.ready('SceneMenu') && d.ready('SceneRead01') && "
                    "!!navigator.serviceWorker.controller", 60, "page 1's files")
            # Nothing of the word aligner came before the recording screen asked for it.
            assert not aligner_requests(), aligner_requests()

            def record(line, voice=None, seconds=1.6, rate=1.0):
                # `voice`: the book's clip the microphone hears instead of its tone bursts, as a
                # grown-up reading the line aloud (slower at a `rate` under 1).
                if voice:
                    driver.js(FAKE_VOICE, "/assets/" + voice, rate)
                tap("recLine[%d]" % (line - 1), settle=0.3)
                tap("recRecord", settle=seconds)
                tap("recRecord", settle=0.5)  # stop: the take is heard back
                tap("recKeep", settle=0.5)
                trace.wait(timeout=5, ev="voice", op="recorded", page=1, line=line)
                driver.js("var d = navigator.mediaDevices; if (d.realGetUserMedia) d.getUserMedia = d.realGetUserMedia;")

            def open_recordings():
                # As a grown-up goes: the settings, the grown-ups' page behind its gate, its row.
                trace.clear()
                tap("btnMenu", settle=1.5)
                tap("btnGrownUps", settle=0.5)
                solve_gate()
                tap("recordRow", settle=0.8)

            def close_recordings():
                # The recording screen, the grown-ups' page and the settings, back to the menu.
                tap("recClose", settle=0.5)
                tap("btnCloseGrownUps", settle=0.5)
                tap("btnCloseSetting", settle=1.5)

            def read_page_1():
                trace.clear()
                tap("btnCerita")
                tap("btnOtomatis", settle=0)
                trace.wait(timeout=10, ev="replace")
                end = time.time() + 40
                while len(trace.find(ev="voice", op="played")) < 4:
                    assert time.time() < end, trace.find(ev="voice")
                    time.sleep(0.2)
                return {e["line"]: e["source"] for e in trace.find(ev="voice", op="played")[:4]}

            def to_menu():
                driver.js("location.reload()")
                time.sleep(0.5)
                first_frame("the first frame after a reload")
                trace.wait(timeout=30, ev="scene", scene="SceneMenu")
                time.sleep(1.0)

            def said(words):
                return words in driver.js("return document.body.textContent")

            def kept_bytes(name):
                # A digest of the file the book reads, or None when there is none.
                return driver.js("try { var b = FS.readFile('/recordings/' + arguments[0]); } catch (e) { return null; }"
                                 "var h = 2166136261; for (var i = 0; i < b.length; i++) h = Math.imul(h ^ b[i], 16777619);"
                                 "return b.length + ':' + (h >>> 0);", name)

            # One visit online with the recording screen open: the aligner's files come, and are kept.
            open_recordings()
            end = time.time() + 60
            while kept_aligner_files() < aligner_file_count():
                assert time.time() < end, f"{kept_aligner_files()} of {aligner_file_count()} aligner files kept"
                time.sleep(0.3)
            origin.stop()
            # Every answer of the aligner's worker is held back until the test lets it go.
            driver.js(HOLD_ANSWERS)
            # Line 1 read slowly, then kept again read as the book reads it before the aligner
            # answered: the first take's answer, let go last, is not the line's timings.
            record(1, voice="voice_id/1_1.mp3", seconds=clip_seconds("voice_id/1_1.mp3") / 0.7, rate=0.7)
            record(1, voice="voice_id/1_1.mp3", seconds=clip_seconds("voice_id/1_1.mp3"))
            wait_js("return window.heldAnswers.queue.length >= 2", 60, "the aligner's two answers")
            driver.js("var h = window.heldAnswers; h.held = false; h.queue.reverse().forEach(h.deliver); h.queue = [];")
            record(3, voice="voice_id/1_3.mp3", seconds=clip_seconds("voice_id/1_3.mp3"))
            for line in (1, 3):
                name = "1_%d.words.txt" % line
                end = time.time() + 30
                while kept_bytes(name) is None or stored_text(name) is None:
                    assert time.time() < end, f"no word timings {name} in the recordings: {trace.lines[-4:]}"
                    time.sleep(0.3)
                assert stored_text(name) == driver.js("return new TextDecoder().decode(FS.readFile(arguments[0]))",
                                                      "/recordings/" + name), f"{name} differs in IndexedDB"
            expected = {line: spoken_in_take(line) for line in (1, 3)}
            timings_before = kept_bytes("1_1.words.txt")
            # "read in my voice" is on unless a grown-up turns it off.
            assert driver.js("return Module.storybookRecordings.room()") != 0
            # A refused microphone (the browser's answer when the grown-up says no; the fake
            # microphone's flags let every page have it, so the page's getUserMedia is made to
            # answer so): the screen says so, and nothing is recorded.
            driver.js("var d = navigator.mediaDevices; d.realGetUserMedia = d.getUserMedia;"
                      "d.getUserMedia = function () { return Promise.reject(new DOMException('no', 'NotAllowedError')); };")
            tap("recLine[1]", settle=0.3)
            tap("recRecord", settle=1.0)
            assert said("The book may not use the microphone."), "no word of the refused microphone"
            assert not said("Listen: keep this take") and kept_bytes("1_2.wav") is None
            assert not trace.find(ev="voice", op="recorded", line=2), trace.find(ev="voice")
            driver.js("var d = navigator.mediaDevices; d.getUserMedia = d.realGetUserMedia;")
            # Full storage: the take is heard back, then the browser has no room for it when it is
            # kept (Chromium's quota override leaves this headless browser's quota as it was, so
            # the database's writes are made to fail as a full one's do). The grown-up is told, and
            # the line keeps the take it had, also after a reload.
            before = kept_bytes("1_1.wav")
            tap("recLine[0]", settle=0.3)
            tap("recRecord", settle=1.6)
            tap("recRecord", settle=0.8)
            # (A full storage has no room for a take, but still for the few bytes of word timings.)
            driver.js("var s = IDBObjectStore.prototype; s.realPut = s.put;"
                      "s.put = function (r) { if (/\\.wav$/.test(r.name)) throw new DOMException('full', 'QuotaExceededError');"
                      "  return s.realPut.apply(this, arguments); };")
            tap("recKeep", settle=0.3)
            trace.wait(timeout=5, ev="voice", op="refused", page=1, line=1)
            time.sleep(0.2)
            driver.js("var s = IDBObjectStore.prototype; s.put = s.realPut;")
            assert said("There is no room left on this device"), "no word of the full storage"
            assert kept_bytes("1_1.wav") == before, "the earlier take of line 1 is gone"
            # The kept take's timings are back, and the refused take's own answer (its job went to
            # the aligner as it was kept) never replaces them.
            wait_js("return window.heldAnswers.seen >= 4", 30, "the aligner's answer for the refused take")
            time.sleep(0.2)
            assert kept_bytes("1_1.words.txt") == timings_before, "the kept take's timings are not the line's"
            assert stored_text("1_1.words.txt") is not None, "the kept take's timings are gone from IndexedDB"
            close_recordings()
            sources = read_page_1()
            assert sources == {1: "own", 2: "book", 3: "own", 4: "book"}, sources
            own = [e["file"] for e in trace.find(ev="effect", op="play", source="own")]
            assert own[:2] == ["/recordings/1_1.wav", "/recordings/1_3.wav"], own
            own_words_lit(expected, "read in my voice")
            # Offline, the page and its recordings come back from the device.
            to_menu()
            assert kept_bytes("1_1.wav") == before, "the take refused for want of room came back after a reload"
            sources = read_page_1()
            assert sources == {1: "own", 2: "book", 3: "own", 4: "book"}, f"after the reload: {sources}"
            own_words_lit(expected, "after the reload")
            to_menu()
            open_recordings()
            tap("recDeleteAll", settle=0.5)
            solve_gate()
            trace.wait(timeout=5, ev="voice", op="deleted", page=1, line=3)
            close_recordings()
            sources = read_page_1()
            assert sources == {1: "book", 2: "book", 3: "book", 4: "book"}, f"after deleting: {sources}"
            # The server has been gone since before the first take: nothing went anywhere else.
            elsewhere = driver.js("var home = arguments[0]; return performance.getEntriesByType('resource').map(function (r) { return r.name; })"
                                  ".filter(function (n) { return n.indexOf(home) !== 0; })", origin.url)
            assert not elsewhere, f"the page asked elsewhere: {elsewhere}"

        def aligner_requests():
            return driver.js("return performance.getEntriesByType('resource').map(function (r) { return r.name; })"
                             ".filter(function (n) { return /\\/align\\/|\\/data\\/align-/.test(n); })")

        def aligner_file_count():
            # The aligner's files the build lists, and the list itself.
            return driver.js_async(
                "var done = arguments[arguments.length - 1], a = JSON.parse(document.getElementById('packs').textContent).align;"
                "fetch(a.url).then(function (r) { return r.json(); }).then(function (l) { done(l.files.length + 1); },"
                "  function () { done(-1); });")

        def kept_aligner_files():
            return driver.js_async("""
                var done = arguments[arguments.length - 1];
                caches.open(Module.storybookData.cacheName).then(function (c) { return c.keys(); }).then(function (keys) {
                  done(keys.filter(function (k) { return /\\/align\\/|\\/data\\/align-/.test(new URL(k.url).pathname); }).length);
                }, function () { done(-1); });""")

        def stored_text(name):
            # The file as IndexedDB holds it, or None.
            return driver.js_async("""
                var done = arguments[arguments.length - 1], name = arguments[0];
                var open = indexedDB.open('storybook-recordings', 1);
                open.onsuccess = function () {
                  var get = open.result.transaction('files', 'readonly').objectStore('files').get(name);
                  get.onsuccess = function () {
                    var r = get.result; done(r ? new TextDecoder().decode(r.bytes) : null); open.result.close();
                  };
                  get.onerror = function () { done(null); };
                };
                open.onerror = function () { done(null); };""", name)

        def clip_seconds(clip):
            return timings_of(clip)[-1][1] + 0.6

        def envelope(path):
            # The file's loudness every 10 ms, as the browser decodes it at 16 kHz.
            return driver.js_async("""
                var done = arguments[arguments.length - 1];
                new OfflineAudioContext(1, 1, 16000).decodeAudioData(FS.readFile(arguments[0]).slice().buffer).then(function (b) {
                  var d = b.getChannelData(0), out = [];
                  for (var i = 0; i + 160 <= d.length; i += 160) {
                    var sum = 0; for (var j = i; j < i + 160; j++) sum += d[j] * d[j];
                    out.push(Math.sqrt(sum / 160));
                  }
                  done(out);
                }, function () { done(null); });""", path)

        def spoken_in_take(line):
            # Where the words of the book's clip lie in the take made of it: the clip's own timings,
            # shifted by where the take begins in the clip (its quiet start trimmed, the microphone's
            # own delay), found by matching the two loudness curves 10 ms by 10 ms.
            clip = "voice_id/1_%d.mp3" % line
            take, source = envelope("/recordings/1_%d.wav" % line), envelope("/assets/" + clip)
            assert take and source, f"the take of line {line} or its clip cannot be decoded"
            top_t, top_s = max(take) or 1, max(source) or 1
            best = None
            for lag in range(-50, len(source) // 2):
                pairs = [(take[i] / top_t, source[i + lag] / top_s) for i in range(len(take)) if 0 <= i + lag < len(source)]
                if len(pairs) < len(take) // 2:
                    continue
                miss = sum(abs(a - b) for a, b in pairs) / len(pairs)
                if best is None or miss < best[0]:
                    best = (miss, lag)
            shift = best[1] / 100
            return [(start - shift, text) for start, _, text in timings_of(clip)]

        def own_words_lit(expected, when):
            # Each word of the recorded lines lit once, in order, near where the take speaks it.
            end = time.time() + 20
            while len(trace.find(ev="word", op="lit", line=3)) < len(expected[3]):
                assert time.time() < end, f"{when}: line 3's words were not lit: {trace.find(ev='word')}"
                time.sleep(0.2)
            started = {}
            worst = 0.0
            for line in (1, 3):
                play = trace.find(ev="effect", op="play", file="/recordings/1_%d.wav" % line)
                assert play, f"{when}: line {line}'s take was not played"
                lit = [e for e in trace.find(ev="word", op="lit", line=line) if e["t"] >= play[0]["t"]]
                assert [e["index"] for e in lit] == list(range(len(expected[line]))), \
                    f"{when}: line {line}'s words lit {[e['index'] for e in lit]}"
                for e, (start, text) in zip(lit, expected[line]):
                    assert e["text"] == text, (when, e, text)
                    worst = max(worst, abs(e["t"] - play[0]["t"] - start))
                started[line] = play[0]["t"]
            figures["own_voice_worst_mark_ms"] = max(figures.get("own_voice_worst_mark_ms", 0), round(worst * 1000))
            assert worst <= OWN_MARK_TOLERANCE, f"{when}: a word lit {worst * 1000:.0f} ms off where the take speaks it"

        def solve_gate():
            # The question is in words in the tree's label: its two numbers, summed, typed.
            # The question as the page tells a screen reader.
            end = time.time() + 5
            found = None
            while not found and time.time() < end:
                time.sleep(0.2)
                found = re.search(r"what is ([a-z-]+) plus ([a-z-]+)\?", driver.js("return document.body.textContent"))
            assert found, "the gate's question cannot be read"
            answer = number_of_words(found.group(1)) + number_of_words(found.group(2))
            for digit in "%02d" % answer:
                tap("gateKey[%s]" % digit, settle=0.2)
            time.sleep(0.5)

        def offline_half_cache():
            # From the menu the offline reload reached: page 6 cannot be had, page 1 then opens.
            tap("btnCerita", settle=1.5)
            ask_for_page(6)
            not_here_yet("SceneRead06")
            ask_for_page(1)
            trace.wait(timeout=10, ev="scene", scene="SceneRead01")
            assert not trace.find(ev="texture", op="missing"), trace.find(ev="texture", op="missing")

        def kept_packs():
            return driver.js_async("""
                var done = arguments[arguments.length - 1];
                caches.open(Module.storybookData.cacheName).then(function (c) { return c.keys(); }).then(function (keys) {
                  done(keys.map(function (k) { return new URL(k.url).pathname.split('/').pop(); }));
                }, function () { done([]); });""")

        def pack_of(name):
            return os.path.basename(name).rsplit("-", 1)[0]

        def faulty_packs():
            faults = {"SceneRead01": "flipped", "SceneRead02": "404", "SceneRead03": "truncated",
                      "SceneRead04": "cut", "SceneRead05": "old", "SceneGame02": "404"}
            origin = Origin(args.site, dict(faults))
            origins.append(origin)
            opened(origin.url)
            trace.wait(timeout=30, ev="scene", scene="SceneMenu")
            # In the background each is tried a few times, ever later, then given up; none is kept.
            wait_js("var s = Module.storybookData.state(); return %s.every(function (n) { return s[n] === 'failed'; });"
                    % json.dumps(sorted(faults)), 20, "the faulty packs given up")
            tries = dict(origin.hits)
            assert all(1 <= tries[n] <= 4 for n in faults), tries
            time.sleep(2.5)
            assert origin.hits == tries, f"tried again after giving up: {tries} then {origin.hits}"
            bad = [f for f in kept_packs() if pack_of(f) in faults]
            assert not bad, f"faulty copies kept: {bad}"
            # Each asked for: the picture, and the menu usable for the next.
            time.sleep(1.0)
            tap("btnCerita", settle=1.5)
            for n in range(1, 6):
                ask_for_page(n)
                not_here_yet("SceneRead%02d" % n)
                if n == 1:
                    shot("not-here-yet")
            driver.escape()
            tap("btnBermain", settle=1.5)
            trace.clear()
            tap("btnPermainan[1]", settle=0)
            not_here_yet("SceneGame02")
            tap("btnPermainan[0]", settle=0)
            trace.wait(timeout=10, ev="scene", scene="SceneGame01")
            driver.escape()
            trace.wait(timeout=10, ev="scene", scene="SceneMenu")
            # Mended: a scene given up is tried again when it is asked for again.
            origin.faults.clear()
            time.sleep(1.0)
            tap("btnCerita", settle=1.5)
            ask_for_page(2)
            trace.wait(timeout=15, ev="scene", scene="SceneRead02")
            assert not trace.find(ev="texture", op="missing"), trace.find(ev="texture", op="missing")
            # A kept copy damaged in the cache is thrown away and fetched again on the next visit.
            assert driver.js_async("""
                var done = arguments[arguments.length - 1], d = Module.storybookData, urls = d.urlsOf('SceneRead02');
                var url = urls[urls.length - 1];
                caches.open(d.cacheName).then(function (c) {
                  return c.match(url).then(function (r) { return r.arrayBuffer(); }).then(function (b) {
                    var bytes = new Uint8Array(b);
                    for (var i = 0; i < 200; i++) bytes[(bytes.length >> 1) + i] ^= 0xFF;
                    return c.put(url, new Response(bytes));
                  });
                }).then(function () { done(true); }, function () { done(false); });""")
            before = origin.hits.get("SceneRead02", 0)
            trace.clear()
            driver.js("location.reload()")
            time.sleep(0.5)
            first_frame("the first frame after the mend")
            trace.wait(timeout=30, ev="scene", scene="SceneMenu")
            wait_js("return Module.storybookData.ready('SceneRead02')", 15, "page 2's files fetched again")
            assert origin.hits.get("SceneRead02", 0) == before + 1, origin.hits
            assert [line for line in trace.lines if "is damaged" in line], trace.lines[-6:]
            time.sleep(1.0)
            tap("btnCerita", settle=1.5)
            ask_for_page(1)
            trace.wait(timeout=15, ev="scene", scene="SceneRead01")
            time.sleep(0.5)
            assert not trace.find(ev="texture", op="missing"), trace.find(ev="texture", op="missing")

        def splash_cannot_be_had():
            origin = Origin(args.site, {"splash": "404"})
            origins.append(origin)

            def words():
                wait_js("return getComputedStyle(document.getElementById('failed')).display === 'block'", 15,
                        "the words for the grown-up")
                assert not shown("loading"), "still loading"
                assert not driver.js("return Module.storybookPage.running"), "the book started without its splash"
                assert "could not be loaded" in driver.js("return document.getElementById('failed').textContent")

            def try_again():
                x, y = driver.js("var r = document.getElementById('try-again').getBoundingClientRect();"
                                 "return [r.left + r.width / 2, r.top + r.height / 2];")
                driver.click(x, y)

            trace.clear()
            driver.go(origin.url)
            words()
            shot("splash-cannot-be-had")
            origin.faults["splash"] = "flipped"
            try_again()
            words()
            origin.faults.clear()
            try_again()
            first_frame("the first frame once the splash's pack is there")
            trace.wait(timeout=10, ev="scene", scene="SceneSplash")
            time.sleep(0.5)
            assert not trace.find(ev="texture", op="missing"), trace.find(ev="texture", op="missing")
            # The digest the page computes itself (for a page without SubtleCrypto) is the build's.
            assert driver.js_async("""
                var done = arguments[arguments.length - 1], d = Module.storybookData, url = d.urlsOf('SceneSplash')[0];
                var want = JSON.parse(document.getElementById('packs').textContent).packs[0].sha256;
                fetch(url).then(function (r) { return r.arrayBuffer(); }).then(function (b) {
                  done(d.sha256Here(new Uint8Array(b)) === want);
                });""")

        def file_lists_cannot_be_had():
            # The page carries the file lists of the splash's pictures and sounds only; the others
            # come once the book is drawn.
            page = driver.js("return JSON.parse(document.getElementById('packs').textContent).packs;")
            assert [p["name"] for p in page if "files" in p] == ["splash", "splash-sounds"], [p["name"] for p in page]
            # The splash plays without them; the menu cannot be had until they can.
            origin = Origin(args.site, {"contents": "404"})
            origins.append(origin)
            trace.clear()
            driver.go(origin.url)
            first_frame("the first frame without the later packs' file lists")
            wait_js("return getComputedStyle(document.getElementById('failed')).display === 'block'", 20,
                    "the words for the grown-up once the splash is over")
            assert not trace.find(ev="scene", scene="SceneMenu"), "the menu started without its files"
            origin.faults.clear()
            x, y = driver.js("var r = document.getElementById('try-again').getBoundingClientRect();"
                             "return [r.left + r.width / 2, r.top + r.height / 2];")
            driver.click(x, y)
            trace.wait(timeout=20, ev="scene", scene="SceneMenu")
            time.sleep(0.5)
            assert not trace.find(ev="texture", op="missing"), trace.find(ev="texture", op="missing")

        def splash_sounds_come_later():
            # The splash's sounds are no part of what its first frame waits for: they come after it,
            # and a sound asked for before they are in is no missing file: it plays once it is in.
            origin = Origin(args.site, {"splash-sounds": "late"})
            origins.append(origin)
            script = driver.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
                window.storybookSounded = [];
                var start = AudioBufferSourceNode.prototype.start;
                AudioBufferSourceNode.prototype.start = function () {
                  window.storybookSounded.push({ at: performance.now(), seconds: this.buffer ? this.buffer.duration : -1 });
                  return start.apply(this, arguments);
                };"""})
            try:
                trace.clear()
                driver.go(origin.url)
                first_frame("the first frame before the splash's sounds are in")
                sounds = "return Module.storybookData.state()['splash-sounds']"
                assert driver.js(sounds) != "written", "the splash's sounds came before its first frame"
                # A first touch lets sound start; the star's sound is asked for 2 s in, its file on its way.
                driver.click(WIDTH // 2, HEIGHT // 2)
                wait_js("return !Module.storybookAudio.waitsForTouch()", 5, "sound after the first click")
                end = time.time() + 10
                while not [e for e in trace.find(ev="effect", op="play") if e.get("file", "").startswith("sfx/splash_star")]:
                    assert time.time() < end, f"the star's sound was not asked for: {trace.lines[-4:]}"
                    time.sleep(0.1)
                assert driver.js(sounds) != "written", "the splash's sounds were in before the star's sound was asked for"
                wait_js(sounds + " === 'written'", 10, "the splash's sounds")
                came = driver.js("return Module.storybookData.times()['splash-sounds']")
                path = "/assets/sfx/splash_star.mp3"
                seconds = driver.js_async("var done = arguments[arguments.length - 1];"
                                          "Module.storybookAudio.seconds(arguments[0]).then(done);", path)
                assert seconds > 0, f"the star's sound was not decoded ({seconds})"
                wait_js("return window.storybookSounded.some(function (s) {"
                        f" return s.at >= {came} && Math.abs(s.seconds - {seconds}) < 1e-6; }})", 5,
                        "the star's sound, once its file is in")
                # Its decoder's lead, read once the file came, is cut as any sound's is.
                lead, cut = decoded("sfx/splash_star.mp3")
                assert abs(cut - lead) < 0.002, f"the decoder puts {lead * 1000:.1f} ms before the star's sound, the player cuts {cut * 1000:.1f}"
                assert not [line for line in trace.lines if "missing asset" in line], \
                    [line for line in trace.lines if "missing asset" in line]
                trace.wait(timeout=20, ev="scene", scene="SceneMenu")
            finally:
                driver.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})

        def upright_at_load():
            origin = Origin(args.site)
            origins.append(origin)
            phone(412, 823)
            # A phone's viewport settles while the page loads: resize events from the first moment.
            script = driver.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
                var n = 0, t = setInterval(function () {
                  window.dispatchEvent(new Event('resize'));
                  if (++n > 400) clearInterval(t);
                }, 5);"""})
            try:
                trace.clear()
                driver.go(origin.url)
                wait_js("return !!(window.Module && Module.storybookPage && Module.storybookPage.figures.startedMs)", 30,
                        "the book started")
                wait_js("return getComputedStyle(document.getElementById('turn')).display === 'flex'", 5,
                        "the turning picture")
                time.sleep(1.0)
                trace.pull()
                assert not trace.errors, trace.errors
            finally:
                driver.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
                driver.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
                driver.cdp("Emulation.clearDeviceMetricsOverride")

        def opened(url):
            trace.clear()
            driver.go(url)
            first_frame("the first frame")

        def slow_scene():
            origin = Origin(args.site)
            origins.append(origin)
            driver.network(150, 1600)
            try:
                opened(origin.url)
                trace.wait(timeout=40, ev="scene", scene="SceneMenu")
                # Slower still, so the last page's files (fetched last unless asked for) cannot be
                # in when it is asked for.
                driver.network(150, 160)
                assert not driver.js("return Module.storybookData.ready('SceneRead12')"), "page 12 came too soon"
                time.sleep(1.0)
                tap("btnCerita", settle=1.5)
                tap("preview[11]", settle=0.3)
                tap("btnBacaSendiri", settle=0)
                wait_js("return getComputedStyle(document.getElementById('waiting')).display === 'flex'", 10,
                        "the waiting sign")
                shot("waiting")
                driver.network(40, 10000)
                trace.wait(timeout=60, ev="scene", scene="SceneRead12")
                wait_js("return getComputedStyle(document.getElementById('waiting')).display === 'none'", 5,
                        "the waiting sign gone")
                missing = trace.find(ev="texture", op="missing")
                assert not missing, missing
                assert not [line for line in trace.lines if "missing asset" in line], trace.lines[-5:]
            finally:
                driver.network()

        def second_build():
            if not args.assets:
                raise AssertionError("needs --assets, the folder the site was built from")
            web_manifest = args.manifest or os.path.join(os.path.dirname(os.path.abspath(args.site)), "platform",
                                                         "web", "manifest.json")
            work = os.path.join(user_dir, "second")
            site_b, assets_b = os.path.join(work, "site"), os.path.join(work, "assets")
            shutil.copytree(args.site, site_b)
            shutil.copytree(args.assets, assets_b)
            # The one changed file: the splash's background is the menu's.
            shutil.copyfile(os.path.join(assets_b, "gfx", "BackgroundMenu.png"),
                            os.path.join(assets_b, "gfx", "SplashBackground.png"))
            subprocess.run([sys.executable, os.path.join(REPO, "platform", "web", "site.py"), "--site", site_b,
                            "--assets", assets_b, "--manifest", web_manifest,
                            "--align", os.path.join(REPO, "tools", "align"), "--extra", SANS + "@" + SANS],
                           check=True, stdout=subprocess.DEVNULL)
            origin = Origin(args.site)
            origins.append(origin)
            opened(origin.url)
            end = time.time() + 30
            while not worker_has("SceneMenu"):
                assert time.time() < end, "the worker never held the first build"
                time.sleep(0.2)
            first = driver.js("return Module.storybookData.cacheName;")
            trace.wait(timeout=30, ev="scene", scene="SceneMenu")
            time.sleep(1.0)
            tap("btnCerita", settle=1.5)
            ask_for_page(7)
            trace.wait(timeout=15, ev="scene", scene="SceneRead07")
            driver.js("window.storybookMark = 1;")
            origin.serve(site_b)
            driver.js_async("var done = arguments[arguments.length - 1];"
                            "navigator.serviceWorker.getRegistration().then(function (r) { return r.update(); })"
                            ".then(function () { done(true); }, function () { done(false); });")
            wait_js("return storybookUpdate.waiting()", 30, "the new build's worker installed")
            time.sleep(2.0)
            assert driver.js("return window.storybookMark") == 1, "the page was loaded again in the middle of page 7"
            assert driver.js("return Module.storybookData.cacheName;") == first
            # On the menu the new build is taken: the page loads again, all of it new.
            trace.clear()
            tap("btnHome", settle=0)
            end = time.time() + 40
            while True:
                # The page loads itself again meanwhile: a script it was running when it went gives
                # the driver no answer, which is no answer yet.
                try:
                    caches = driver.js_async("var done = arguments[arguments.length - 1];"
                                             "caches.keys().then(done, function () { done(null); });")
                    name = driver.js("return window.Module && Module.storybookData && Module.storybookData.cacheName;")
                except RuntimeError as e:
                    caches, name = None, None
                    assert time.time() < end, f"the second build did not take over ({e})"
                if caches and first not in caches and name and name != first and name in caches:
                    break
                assert time.time() < end, f"the second build did not take over ({caches}, {name})"
                time.sleep(0.2)
            first_frame("the second build's first frame")
            time.sleep(1.0)
            bg = pixel(shot("second-build"), 60, 200)
            assert not near(bg, state["splash_bg"], 20), f"the splash still shows the first build's picture ({bg})"

        # --- a lost WebGL context, and the goodbye ---
        def grid(png, step=32):
            width, height, _, _ = png
            return [pixel(png, x, y) for y in range(step // 2, height, step) for x in range(step // 2, width, step)]

        def alike(a, b):
            # The share of the grid's points where two screenshots show the same colour.
            return sum(1 for p, q in zip(a, b) if near(p, q)) / len(a)

        def black(points):
            return sum(1 for p in points if near(p, (0, 0, 0), 20)) / len(points)

        def lose_context():
            # The browser's own way to take a context away, as a GPU reset would.
            driver.js("window.storybookLoss = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');"
                      "storybookLoss.loseContext();")
            wait_js("return Module.canvas.getContext('webgl').isContextLost()", 5, "the context's loss")

        def restore_context():
            driver.js("storybookLoss.restoreContext();")
            wait_js("return !Module.canvas.getContext('webgl').isContextLost()", 5, "the context's return")

        def read_by_myself():
            # From the read-aloud page the frames' check left: the menu, then page 1 read by oneself.
            driver.escape()
            trace.wait(timeout=10, ev="scene", scene="SceneMenu")
            time.sleep(1.0)
            tap("btnCerita", settle=1.5)
            trace.clear()
            tap("btnBacaSendiri", settle=0)
            trace.wait(timeout=10, ev="scene", scene="SceneRead01")

        def settled_page(name, seconds=2.5):
            # The page's opening over, so two visits show the same picture.
            time.sleep(seconds)
            return grid(shot(name))

        def context_lost_on_a_page():
            read_by_myself()
            before = settled_page("context-before")
            lose_context()
            # Something of the page changes meanwhile (as its copy for a screen reader does with
            # each line read): the browser paints the canvas again, which has no pixels now.
            driver.js("var p = document.createElement('p'); p.className = 'unseen'; p.id = 'repaint';"
                      "p.textContent = 'a change'; document.body.appendChild(p);")
            time.sleep(0.5)
            lost = grid(shot("context-lost"))
            driver.js("document.getElementById('repaint').remove();")
            # Given back whatever the picture was, so that the checks after this one find a context.
            restore_context()
            assert black(lost) > 0.9, "the page still shows with its context lost"
            time.sleep(0.7)
            after = grid(shot("context-restored"))
            assert black(after) < 0.5, "the page stays black after its context came back"
            assert alike(before, after) > 0.9, "the page's pictures are not all back (%.2f alike)" % alike(before, after)

        def context_lost_in_a_page_turn():
            # Lost half way through the turn to page 2 and back before it ends: page 2 then shows as
            # it does when it is reached with nothing lost (after a turn back and forth).
            trace.clear()
            tap("btnNext", settle=0)
            trace.wait(timeout=5, ev="replace", scene="SceneRead02")
            time.sleep(0.3)
            lose_context()
            time.sleep(0.2)
            restore_context()
            trace.wait(timeout=5, ev="scene", scene="SceneRead02")
            turned = settled_page("context-turn")
            assert black(turned) < 0.5, "page 2 is black after the context came back"
            trace.clear()
            tap("btnPrev", settle=0)
            trace.wait(timeout=5, ev="scene", scene="SceneRead01")
            time.sleep(1.0)
            trace.clear()
            tap("btnNext", settle=0)
            trace.wait(timeout=5, ev="scene", scene="SceneRead02")
            again = settled_page("context-turn-again")
            assert alike(turned, again) > 0.9, "page 2 differs from its picture (%.2f alike)" % alike(turned, again)

        def goodbye_reads_again():
            # The back key on the menu, the exit dialog's door, the goodbye: then a picture button
            # leads back into the book.
            driver.escape()
            trace.wait(timeout=10, ev="scene", scene="SceneMenu")
            time.sleep(1.0)
            trace.clear()
            driver.escape()
            time.sleep(1.5)
            tap("btnKeluar", settle=0)
            trace.wait(timeout=5, ev="scene", scene="SceneBye")
            trace.wait(timeout=5, ev="java", method="showCloseAds")
            wait_js("var b = document.getElementById('read-again'); return b && getComputedStyle(b).display !== 'none'",
                    5, "the button to read again")
            assert not driver.js("return /reload/i.test(document.body.innerText)"), "the page asks for a reload in words"
            x, y, w, h = driver.js("var r = document.getElementById('read-again').getBoundingClientRect();"
                                   "return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height];")
            # Big enough for a small child's finger on a phone as on this window.
            assert min(w, h) >= 96, f"the button is {w} x {h}"
            png = shot("goodbye")
            assert not near(pixel(png, int(x), int(y)), pixel(png, int(x), 40), 30), "the button is not drawn"
            trace.pull()
            errors = trace.errors
            trace.clear()
            driver.click(x, y, "touch")
            time.sleep(0.5)
            first_frame("the first frame after reading again")
            trace.wait(timeout=30, ev="scene", scene="SceneMenu")
            time.sleep(1.0)
            assert driver.js("return getComputedStyle(document.getElementById('read-again')).display") == "none"
            # The book is usable: the story button opens the picker.
            tap("btnCerita", settle=1.5)
            trace.wait(timeout=5, ev="effect", op="play", file="sfx/touch.mp3")
            px, py = centre("preview[0]")
            assert 0 <= px < WIDTH and 0 <= py < HEIGHT, f"the picker did not open (preview[0] at {px},{py})"
            driver.escape()
            errors += trace.errors
            # The main site cuts page 6's pack on purpose (a cache that lacks it): the loads the
            # loader tries of it in the background are no fault of the goodbye.
            errors = [e for e in errors if not ("Failed to load resource" in e and "/SceneRead06-" in e)]
            assert not errors, errors

        def timings_of(clip):
            # The clip's word timings as the site was built with them: start, end, word.
            with open(os.path.join(args.assets, clip[:-len(".mp3")] + ".words.txt"), encoding="utf-8") as f:
                return [(float(s), float(e), w) for s, e, w in (line.rstrip("\n").split("\t") for line in f if line.strip())]

        def decoded(clip):
            # The clip as the browser's decoder gives it and as the book's player plays it, in
            # seconds, against the samples its frames hold.
            frames, rate, per_frame = mp3_frames(os.path.join(args.assets, clip))
            raw, played = driver.js_async(
                "var done = arguments[arguments.length - 1], path = '/assets/' + arguments[0];"
                "new OfflineAudioContext(1, 1, arguments[1]).decodeAudioData(FS.readFile(path).slice().buffer)"
                ".then(function (b) { Module.storybookAudio.seconds(path).then(function (s) { done([b.length, s]); }); },"
                "      function () { done([-1, -1]); });", clip, rate)
            assert raw > 0 and played > 0, f"the browser cannot decode {clip} ({raw}, {played})"
            # A decoder that keeps every sample it makes plays its own delay (529 samples) first.
            lead = (529 - (frames * per_frame - raw)) / rate
            return lead, raw / rate - played

        def read_along():
            # Page 1 read alone, its words shown: each lit as its clip reaches it by the clip's
            # timings, every word once and in order; then a word tapped sounds its own stretch.
            tap("btnCerita", settle=1.5)
            trace.clear()
            tap("btnBacaSendiri", settle=0)
            trace.wait(timeout=10, ev="scene", scene="SceneRead01")
            clips = ["voice_id/1_%d.mp3" % n for n in range(1, 5)]
            timings = {c: timings_of(c) for c in clips}
            end = time.time() + 30
            while len(trace.find(ev="word", op="lit")) < sum(len(t) for t in timings.values()):
                assert time.time() < end, f"{len(trace.find(ev='word', op='lit'))} words lit: {trace.lines[-4:]}"
                time.sleep(0.2)
            time.sleep(1.0)
            events = [e for e in trace.find() if e.get("ev") == "word" or
                      (e.get("ev") == "effect" and e.get("op") == "play" and e.get("file") in clips)]
            lit, worst, clip, started = [], 0.0, None, 0.0
            for e in events:
                if e["ev"] == "effect":
                    clip, started = e["file"], e["t"]
                    continue
                assert clip and e["op"] == "lit", e
                start, _, text = timings[clip][e["index"]]
                assert e["text"] == text, (e, text)
                worst = max(worst, abs(e["t"] - started - start))
                lit.append((e["line"], e["index"]))
            expected = [(n, i) for n, c in enumerate(clips, 1) for i in range(len(timings[c]))]
            assert lit == expected, f"words lit {lit}, not {expected}"
            figures["read_along_worst_mark_ms"] = round(worst * 1000)
            # Two frames, and two of the audio clock's steps (Chromium moves it a device buffer at a
            # time, measured here): a clip's start and each position are both read off that clock.
            step = driver.js_async(
                "var done = arguments[arguments.length - 1], ctx = Module.storybookAudio.context(), last = ctx.currentTime,"
                "    step = 0, end = performance.now() + 300;"
                "(function poll() { var t = ctx.currentTime; if (t !== last) { step = Math.max(step, t - last); last = t; }"
                "  if (performance.now() < end) setTimeout(poll, 0); else done(step); })();")
            figures["web_audio_clock_step_ms"] = round(step * 1000, 1)
            assert worst <= 2 / 60 + 2 * step, f"a word lit {worst * 1000:.0f} ms off its clip's timing (clock step {step * 1000:.1f} ms)"
            lead, cut = decoded(clips[0])
            figures["web_decoder_lead_ms"] = round(lead * 1000, 1)
            assert abs(cut - lead) < 0.002, f"the decoder puts {lead * 1000:.1f} ms before the clip, the player cuts {cut * 1000:.1f}"
            # The narration over: a word of line 2 tapped plays exactly its stretch of clip 2 (the
            # words shown first, if an earlier visit hid them).
            if not mirrored()["words"]:
                tap("btnNaration", settle=1.5)
            # Words answer once the narration has ended, a while after its last word.
            end = time.time() + 10
            while not trace.find(ev="word", op="tapped"):
                assert time.time() < end, f"no word answered a tap: {trace.lines[-4:]}"
                trace.clear()
                tap("textLine2", settle=1.0)
            tapped = trace.find(ev="word", op="tapped")[0]
            start, stop, text = timings[clips[1]][tapped["index"]]
            assert tapped["line"] == 2 and tapped["text"] == text, (tapped, text)
            played = trace.find(ev="effect", op="play", file=clips[1])
            assert len(played) == 1 and abs(played[0]["from"] - start) < 1e-6 and abs(played[0]["to"] - stop) < 1e-6, \
                (played, start, stop)
            driver.escape()
            trace.wait(timeout=10, ev="scene", scene="SceneMenu")

        for name, fn in [("the page loads; sound waits for a touch and the page says so", loads),
                         ("the splash is drawn", splash),
                         ("the menu is drawn, after its logEvent and theme", menu),
                         ("the console trace shows the menu's logEvent and theme", trace_shows_menu),
                         ("the menu reaches a screen reader, its buttons press the book's; axe finds nothing",
                          menu_reaches_a_reader),
                         ("a click on the story button opens the picker", story_opens_picker),
                         ("the music switch persists across a reload", music_switch_persists),
                         ("the menu keeps its frames coming", menu_frames),
                         ("the grown-ups' gate asks, and a wrong sum calls nothing", gate_asks),
                         ("a game opens from its picker", game),
                         ("a game reaches a screen reader; axe finds nothing", game_reaches_a_reader),
                         ("upright, a phone shows the turning picture; turned, a centred 4:3 book", fitted_to_a_phone),
                         ("on a phone at 3 pixels per dp, touches 23 dp beside the volume knob and the home buttons"
                          " of a page and a game reach them; the page's text is 12 dp or more, inside its panel",
                          fingers_beside_buttons),
                         ("a read-aloud page keeps its frames coming, the line read in red", page_frames),
                         ("a page's words and the line read reach a screen reader; axe finds nothing",
                          page_reaches_a_reader),
                         ("a lost WebGL context comes back on a page, every picture drawn again", context_lost_on_a_page),
                         ("a context lost in a page turn comes back; the next page is drawn, the book goes on",
                          context_lost_in_a_page_turn),
                         ("the goodbye leads back into the book through a picture button", goodbye_reads_again),
                         ("page 1 read alone lights each word at its timing; a tapped word sounds its stretch",
                          read_along),
                         ("with the server gone a reload reaches the menu, the settings kept", offline_reload),
                         ("offline, a page the cache lacks is not here yet; the menu stays usable", offline_half_cache),
                         ("on a slow network a scene waits for its files behind a sign", slow_scene),
                         ("a second build waits while a page is read and is taken on the menu", second_build),
                         ("faulty packs are never used nor kept; their scenes are not here yet, then mended",
                          faulty_packs),
                         ("a splash pack that cannot be had says so, with a button to try again",
                          splash_cannot_be_had),
                         ("without the later packs' file lists the splash plays and the menu waits for them",
                          file_lists_cannot_be_had),
                         ("the splash's sounds come after its first frame; one asked for meanwhile plays once in",
                          splash_sounds_come_later),
                         ("held upright at load the page starts with no console error", upright_at_load),
                         ("a grown-up's own voice is recorded, read aloud, kept offline and deleted", own_voice)]:
            if not args.only or any(words in name for words in args.only):
                checks.run(name, fn)
    finally:
        browser.__exit__(None, None, None)
        for o in origins:
            o.stop()
        shutil.rmtree(user_dir, ignore_errors=True)
    if args.figures:
        with open(args.figures, "w") as f:
            json.dump(figures, f, indent=2)
    print("web figures:", json.dumps(figures))
    print(f"web: {checks.passed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
