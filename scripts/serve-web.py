#!/usr/bin/env python3
"""Serves the web build's folder on this machine only (127.0.0.1), for a try in a browser.

usage: scripts/serve-web.py [FOLDER] [--port N]   (default build/web/site, port 8080; 0 picks one)

A file with a precompressed copy beside it (FILE.br, FILE.gz) is sent as that copy, with its
Content-Encoding, to a browser that accepts it; the type stays the file's own.
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly is compiled while it downloads only when served with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".pack": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    encodings = ((".br", "br"), (".gz", "gzip"))

    def accepted(self):
        offered = self.headers.get("Accept-Encoding", "")
        return {part.split(";")[0].strip() for part in offered.split(",") if "q=0" not in part.replace(" ", "")}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            accepted = self.accepted()
            for ext, name in self.encodings:
                if name in accepted and os.path.isfile(path + ext):
                    return self.send_encoded(path, path + ext, name)
        return super().send_head()

    def send_encoded(self, path, copy, encoding):
        f = open(copy, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        # A rebuilt book is picked up on the next reload.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("STORYBOOK_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def serve(folder, port, ready=None):
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    if ready:
        ready(server)
    return server


def fail(why):
    print(f"serve-web: {why}", file=sys.stderr)
    sys.exit(2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("folder", nargs="?", default=os.path.join(root, "build", "web", "site"))
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        fail(f"--port must be 0 to 65535, not {args.port}")
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        fail(f"no index.html in {args.folder} (build it with scripts/build-web.sh)")
    try:
        server = serve(args.folder, args.port)
    except OSError as e:
        fail(f"cannot serve on 127.0.0.1:{args.port}: {e.strerror}")
    print(f"serve-web: the book is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
