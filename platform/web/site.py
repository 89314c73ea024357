#!/usr/bin/env python3
"""Assembles the web build's folder around the compiled index.js and index.wasm.

usage: site.py --site DIR --assets DIR --manifest FILE --web DIR [--extra FILE@PATH ...]

Writes into DIR:
- data/<pack>-<hash>.pack: the asset files split scene by scene (the splash's pictures first,
  its sounds, then the menu's, the files several later scenes share, then one pack per scene),
  each a plain concatenation of files; index.html carries each pack's length and SHA-256 and the
  file lists of the splash's two;
- data/contents-<hash>.json: the other packs' file lists, which the page fetches (and checks, and
  keeps, as it does a pack) once its first frame is drawn: the page stays small;
- index.html: the page, with the pack index, the loader and the cache name written in;
- manifest.webmanifest, icon-192.png, icon-512.png, icon-maskable-512.png, favicon.png: what installs
  the page;
- sw.js: the service worker, whose cache is named by a hash of every other file, so each build
  has its own cache and never mixes with an older one;
- a .gz (and a .br when Debian's brotli is installed) beside every file they make smaller.

Which scene needs which file comes from the book's asset manifest, which names the scenes that use
each file (storybook-manifest prints it as JSON); pictures in a scene's own folder and narration
clips of a page belong to that scene too. A file no scene is known to use goes with the menu, which
is always there before any later scene.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
import png_icon  # noqa: E402

FRONT = {"SceneSplash", "SceneMenu"}
# The packs whose file lists are written into the page: the splash's, and its sounds, which the
# first frame does not wait for (no sound may start before the first touch on a page anyway) but
# the book must know to be on their way.
IN_PAGE = ("splash", "splash-sounds")
SOUNDS = (".mp3", ".ogg", ".wav")
# Besides these the site carries the packs (named by their hash) and the compressed copies.
SHELL = ["index.html", "index.js", "index.wasm", "manifest.webmanifest", "icon-192.png", "icon-512.png",
         "icon-maskable-512.png", "favicon.png"]
THEME = "#1d3557"
BACKGROUND = "#000000"


def asset_files(root):
    files = []
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/")
            if rel.startswith(".") or "/." in rel:
                continue  # the generator's own bookkeeping
            files.append(rel)
    return files


def users_from_manifest(manifest_path, files):
    """Every asset file and the scenes that use it, as the manifest lists them (the JSON that the
    build's storybook-manifest prints). A file the manifest does not know has none."""
    with open(manifest_path, encoding="utf-8") as f:
        listed = {a["path"]: set(a["scenes"]) for a in json.load(f)["assets"]}
    return {f: set(listed.get(f, ())) for f in files}


def folder_owner(path):
    m = re.match(r"gfx/(Scene(?:Read|Game)\d\d)/", path)
    if m:
        return m.group(1)
    m = re.match(r"voice_id/(\d+)_", path)
    if m and int(m.group(1)) >= 1:
        return "SceneRead%02d" % int(m.group(1))
    return None


def pack_of(path, scenes):
    if "*front" in scenes or "SceneSplash" in scenes:
        return "splash"
    owner = folder_owner(path)
    if owner:
        scenes = scenes | {owner}
    if "SceneMenu" in scenes or path.startswith("fonts/") or not scenes or \
            (path.startswith("gfx/") and path.count("/") == 1):
        return "menu"
    return scenes.pop() if len(scenes) == 1 and not scenes & {"*pages", "*games"} else "shared"


def order_of(name):
    """Until the book asks otherwise the packs come in reading order: the pages, then the games."""
    order = ["splash", "menu", "shared", "SceneRead", "SceneGame", "SceneResult", "SceneTamat"]
    return next(i for i, o in enumerate(order + [name]) if name.startswith(o)), name


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def smaller_png(body):
    """The picture as optipng rewrites it: the same pixels in fewer bytes (a smaller colour type or
    bit depth where the pixels allow, better deflate, no extra chunks); as it was without optipng."""
    optipng = shutil.which("optipng")
    if not optipng:
        return body
    with tempfile.TemporaryDirectory(prefix="storybook-site-") as tmp:
        path = os.path.join(tmp, "picture.png")
        with open(path, "wb") as f:
            f.write(body)
        subprocess.run([optipng, "-quiet", "-o2", "-strip", "all", path], check=True)
        with open(path, "rb") as f:
            small = f.read()
    return small if len(small) < len(body) else body


def build_packs(site, assets, manifest_path, extras):
    files = asset_files(assets)
    users = users_from_manifest(manifest_path, files)
    members = {}
    for f in files:
        name = pack_of(f, set(users[f]))
        if name == "splash" and f.endswith(SOUNDS):
            name = "splash-sounds"
        members.setdefault(name, []).append(("/assets/" + f, os.path.join(assets, f)))
    for source, target in extras:
        members.setdefault("menu", []).append((target, source))
    data_dir = os.path.join(site, "data")
    os.makedirs(data_dir, exist_ok=True)
    packs, kept = [], set()
    for name in sorted(members, key=order_of):
        blob, index = bytearray(), []
        for target, source in members[name]:
            with open(source, "rb") as f:
                body = f.read()
            # The first frame waits for the splash's pictures: they come as small as they can.
            if name == "splash" and target.endswith(".png"):
                body = smaller_png(body)
            index.append([target, len(blob), len(body)])
            blob += body
        digest = hashlib.sha256(blob).hexdigest()
        file = "%s-%s.pack" % (name, digest[:12])
        write_if_changed(os.path.join(data_dir, file), bytes(blob))
        kept.add(file)
        # The whole digest goes into the index: the loader checks every copy against it before the
        # pack is used or kept.
        packs.append({"name": name, "url": "data/" + file, "bytes": len(blob), "sha256": digest, "files": index})
    # The later packs' file lists: most of the index, which the first frame does not need.
    lists = json.dumps({p["name"]: p["files"] for p in packs if p["name"] not in IN_PAGE},
                       separators=(",", ":")).encode()
    digest = hashlib.sha256(lists).hexdigest()
    file = "contents-%s.json" % digest[:12]
    write_if_changed(os.path.join(data_dir, file), lists)
    kept.add(file)
    for p in packs:
        if p["name"] not in IN_PAGE:
            del p["files"]
    packs.insert(sum(p["name"] in IN_PAGE for p in packs), {"name": "contents", "url": "data/" + file, "bytes": len(lists), "sha256": digest})
    for old in os.listdir(data_dir):
        if old not in kept and not any(old == k + ext for k in kept for ext in (".gz", ".br")):
            os.remove(os.path.join(data_dir, old))
    # What each scene waits for: the splash's pack, the file lists, the menu's, and for later scenes
    # the shared one and their own.
    names = [p["name"] for p in packs]
    scenes = {"SceneSplash": ["splash"],
              "SceneMenu": [n for n in ("splash", "splash-sounds", "contents", "menu") if n in names]}
    later = {s for f in files for s in users[f] | {folder_owner(f)} if s and not s.startswith("*")} - FRONT
    for s in sorted(later | {"SceneBye", "SceneTamat", "SceneResult"}):
        scenes[s] = [n for n in ("splash", "splash-sounds", "contents", "menu", "shared", s) if n in names]
    return packs, scenes


ICONS = ((192, "icon-192.png", 1.0), (512, "icon-512.png", 1.0), (512, "icon-maskable-512.png", 0.8),
         (48, "favicon.png", 1.0))
DESCRIPTION = ("Tiwu Sambarunga: an illustrated picture book for young children, read aloud page by page, "
               "with four picture games.")


def icons(site):
    """The icons, drawn from shapes (png_icon.py); each drawn again only when its drawing changed."""
    drawing = max(os.path.getmtime(png_icon.__file__), os.path.getmtime(__file__))
    for side, name, safe in ICONS:
        path = os.path.join(site, name)
        if not os.path.isfile(path) or os.path.getmtime(path) < drawing:
            write_if_changed(path, png_icon.icon(side, THEME, safe))


def manifest(site):
    body = {
        "id": "./",
        "name": "Tiwu Sambarunga",
        "short_name": "Sambarunga",
        "description": DESCRIPTION,
        "lang": "en",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": BACKGROUND,
        "theme_color": THEME,
        "icons": [{"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
                  {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
                  {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
    }
    write_if_changed(os.path.join(site, "manifest.webmanifest"), (json.dumps(body, indent=2) + "\n").encode())


def page(site, web, packs, scenes):
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        html = f.read()
    with open(os.path.join(web, "loader.js"), encoding="utf-8") as f:
        loader = f.read()
    with open(os.path.join(web, "mirror.js"), encoding="utf-8") as f:
        mirror = f.read()
    index = json.dumps({"packs": [{k: p[k] for k in ("name", "url", "bytes", "sha256", "files") if k in p}
                                  for p in packs],
                        "scenes": scenes}, separators=(",", ":"))
    # Nothing in the index can close the script element it sits in.
    index = index.replace("</", "<\\/")
    return html.replace("/*@LOADER@*/", loader).replace("/*@MIRROR@*/", mirror).replace("@PACKS@", index).replace("@THEME@", THEME)


def seal(site, web, html):
    """index.html and sw.js, with the cache named after every file the worker serves."""
    files = SHELL + sorted("data/" + f for f in os.listdir(os.path.join(site, "data")) if f.endswith((".pack", ".json")))
    digest = hashlib.sha256()
    for f in files:
        if f == "index.html":
            body = html.encode()
        else:
            with open(os.path.join(site, f), "rb") as fh:
                body = fh.read()
        digest.update(f.encode() + b"\0" + hashlib.sha256(body).digest())
    cache = "storybook-" + digest.hexdigest()[:16]
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    shell = [f for f in files if not f.startswith("data/")]
    sw = sw.replace('"@CACHE@"', json.dumps(cache)).replace('["@SHELL@"]', json.dumps(shell))
    write_if_changed(os.path.join(site, "sw.js"), sw.encode())
    # The loader caches the packs as they arrive, in the worker's cache.
    write_if_changed(os.path.join(site, "index.html"), html.replace("@CACHE@", cache).encode())
    return cache, files + ["sw.js"]


def compress(site, files):
    brotli = shutil.which("brotli")
    variants = [(".gz", lambda b: gzip.compress(b, 9, mtime=0))]
    if brotli:
        variants.append((".br", lambda b: subprocess.run([brotli, "-q", "11", "-c"], input=b, check=True,
                                                          capture_output=True).stdout))

    def squeeze(path, ext, pack):
        out = path + ext
        # Rewritten only when its file changed since (the packs are many seconds of brotli).
        if os.path.isfile(out) and os.path.getmtime(out) >= os.path.getmtime(path):
            return
        with open(path, "rb") as fh:
            body = fh.read()
        small = pack(body)
        if len(small) < len(body) * 0.95:
            write_if_changed(out, small)
        elif os.path.isfile(out):
            os.remove(out)

    # Every copy on its own thread, as many at once as there are cores to run them (brotli runs in
    # its own process and zlib lets go of the interpreter while it works), the biggest files first.
    paths = sorted((os.path.join(site, f) for f in files), key=os.path.getsize, reverse=True)
    jobs = [(path, ext, pack) for path in paths for ext, pack in variants]
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        for done in [pool.submit(squeeze, *job) for job in jobs]:
            done.result()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--manifest", required=True, help="the asset manifest as storybook-manifest prints it")
    parser.add_argument("--web", default=os.path.dirname(os.path.abspath(__file__)),
                        help="the folder of index.html, loader.js and sw.js")
    parser.add_argument("--extra", action="append", default=[], help="FILE@PATH: a file put in at PATH")
    args = parser.parse_args()
    for f in ("index.js", "index.wasm"):
        if not os.path.isfile(os.path.join(args.site, f)):
            sys.exit(f"site: {args.site}/{f} is missing (the Emscripten link writes it)")
    extras = [tuple(e.split("@", 1)) for e in args.extra]
    packs, scenes = build_packs(args.site, args.assets, args.manifest, extras)
    icons(args.site)
    manifest(args.site)
    html = page(args.site, args.web, packs, scenes)
    cache, files = seal(args.site, args.web, html)
    compress(args.site, files)
    sizes = ", ".join("%s %d" % (p["name"], p["bytes"]) for p in packs)
    print(f"site: {len(packs)} packs ({sizes}); cache {cache}")


if __name__ == "__main__":
    main()
