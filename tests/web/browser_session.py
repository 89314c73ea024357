"""What the browser test and the web load benchmark share: the site served on 127.0.0.1 (a port of
its own per origin, optionally with faulty packs), Debian's Chromium started headless through
chromedriver, and a small WebDriver client to drive it.

    with Browser(user_dir) as driver:     # chromedriver and Chromium, closed again on leaving
        origin = Origin(site)
        driver.go(origin.url)
"""
import base64
import functools
import importlib.util
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
_spec = importlib.util.spec_from_file_location("serve_web", os.path.join(REPO, "scripts", "serve-web.py"))
serve_web = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(serve_web)

WIDTH, HEIGHT = 1024, 768


# --- a small WebDriver client ---
class Driver:
    def __init__(self, url):
        self.url, self.session = url, None

    def call(self, method, path, body=None, timeout=60):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.url + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"WebDriver {method} {path}: {e.read().decode(errors='replace')[:500]}") from None

    def start(self, chromium, user_dir, extra_args=()):
        args = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
                f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={user_dir}", *extra_args]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root without it
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium, "args": args},
            "goog:loggingPrefs": {"browser": "ALL"}}}}
        self.session = self.call("POST", "/session", caps)["sessionId"]
        # The window's size includes what the browser draws around the page: grow it until the
        # page itself is WIDTH x HEIGHT.
        for _ in range(3):
            inner = self.js("return [window.innerWidth, window.innerHeight];")
            if inner == [WIDTH, HEIGHT]:
                break
            rect = self.s("GET", "/window/rect")
            self.s("POST", "/window/rect", {"width": rect["width"] + WIDTH - inner[0],
                                            "height": rect["height"] + HEIGHT - inner[1]})

    def s(self, method, path, body=None):
        return self.call(method, f"/session/{self.session}{path}", body)

    def quit(self):
        if self.session:
            try:
                self.s("DELETE", "")
            except Exception:  # the browser may be gone already
                pass

    def go(self, url):
        self.s("POST", "/url", {"url": url})

    def js(self, script, *args):
        return self.s("POST", "/execute/sync", {"script": script, "args": list(args)})

    def js_async(self, script, *args):
        """`script` ends by calling arguments[arguments.length - 1] with its result."""
        return self.s("POST", "/execute/async", {"script": script, "args": list(args)})

    def cdp(self, cmd, params=None):
        return self.s("POST", "/goog/cdp/execute", {"cmd": cmd, "params": params or {}})

    def network(self, latency_ms=None, kbit_s=None):
        """Chromium's network throttling; no arguments: none."""
        if latency_ms is None:
            return self.s("DELETE", "/chromium/network_conditions")
        rate = kbit_s * 1000 // 8
        return self.s("POST", "/chromium/network_conditions", {"network_conditions": {
            "offline": False, "latency": latency_ms, "download_throughput": rate, "upload_throughput": rate}})

    def screenshot(self):
        return base64.b64decode(self.s("GET", "/screenshot"))

    def console(self):
        return self.s("POST", "/se/log", {"type": "browser"}) or []

    def click(self, x, y, pointer="mouse"):
        self.s("POST", "/actions", {"actions": [{
            "type": "pointer", "id": "finger" if pointer == "touch" else "mouse",
            "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "duration": 0},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 60},
                        {"type": "pointerUp", "button": 0}]}]})
        self.s("DELETE", "/actions")


    def escape(self):
        key = "\ue00c"
        self.s("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})
        self.s("DELETE", "/actions")


class FaultyHandler(serve_web.Handler):
    """Serves the packs (and the packs' file lists, "contents") named in `faults` ({pack name: fault}) badly, and counts every pack's
    requests: "404"; "old", gone under the name the page knows (a newer build renamed it);
    "truncated", a short body with its own length; "cut", the connection closed mid-body;
    "flipped", 200 bytes in the middle inverted; "late", the whole answer held back for 3 s."""

    def __init__(self, *args, faults=None, hits=None, **kwargs):
        self.faults, self.hits = faults, hits
        super().__init__(*args, **kwargs)

    def send_head(self):
        name = os.path.basename(self.path.split("?")[0])
        if not name.endswith((".pack", ".json")):
            return super().send_head()
        pack = name.rsplit("-", 1)[0]
        self.hits[pack] = self.hits.get(pack, 0) + 1
        fault = self.faults.get(pack)
        if fault == "late":
            time.sleep(3.0)
            return super().send_head()
        if fault is None:
            return super().send_head()
        if fault in ("404", "old"):
            self.send_error(404)
            return None
        with open(self.translate_path(self.path), "rb") as f:
            body = bytearray(f.read())
        length = len(body)
        if fault == "truncated":
            body, length = body[:len(body) // 2], len(body) // 2
        elif fault == "cut":
            body = body[:len(body) // 2]
            self.close_connection = True
        elif fault == "flipped":
            middle = len(body) // 2
            body[middle:middle + 200] = bytes(b ^ 0xFF for b in body[middle:middle + 200])
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(length))
        self.end_headers()
        return io.BytesIO(bytes(body))


class Origin:
    """The site served on a port of its own: to the browser a fresh origin, with no worker, cache
    or storage of an earlier visit. `faults` (changed as the test goes) makes its packs faulty."""

    def __init__(self, folder, faults=None):
        self.faults, self.hits = faults if faults is not None else {}, {}
        self.server = serve_web.serve(folder, 0)
        self.serve(folder)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.running = True

    def serve(self, folder):
        self.server.RequestHandlerClass = functools.partial(FaultyHandler, directory=folder, faults=self.faults,
                                                            hits=self.hits)

    def stop(self):
        if self.running:
            self.running = False
            self.server.shutdown()
            self.server.server_close()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_program(env, names):
    if os.environ.get(env):
        return os.environ[env]
    for n in names:
        p = shutil.which(n)
        if p:
            return p
    return None


class Browser:
    """chromedriver on a free port and a Chromium session in `user_dir` (its profile and the
    driver's log); the browser is closed and the driver stopped on leaving. `extra_args` are more
    of Chromium's flags (a fake microphone, say)."""

    def __init__(self, user_dir, chromium=None, chromedriver=None, extra_args=()):
        self.extra_args = list(extra_args)
        self.chromium = chromium or find_program("STORYBOOK_CHROMIUM", ["chromium", "chromium-browser"])
        self.chromedriver = chromedriver or find_program("STORYBOOK_CHROMEDRIVER", ["chromedriver"])
        self.user_dir, self.proc, self.driver = user_dir, None, None

    def available(self):
        return bool(self.chromium and self.chromedriver)

    def __enter__(self):
        port = free_port()
        self.log = open(os.path.join(self.user_dir, "chromedriver.log"), "w")
        self.proc = subprocess.Popen([self.chromedriver, f"--port={port}", "--allowed-ips=127.0.0.1"],
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.driver = Driver(f"http://127.0.0.1:{port}")
        try:
            for _ in range(100):
                try:
                    self.driver.call("GET", "/status", timeout=2)
                    break
                except Exception:
                    time.sleep(0.1)
            self.driver.start(self.chromium, os.path.join(self.user_dir, "profile"), self.extra_args)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self.driver

    def __exit__(self, *_):
        if self.driver:
            self.driver.quit()
        if self.proc:
            self.proc.terminate()
            self.proc.wait(10)
        self.log.close()
        return False
