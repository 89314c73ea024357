#!/usr/bin/env python3
"""Assembles the web build's folder around the compiled index.js and index.wasm.

usage: site.py --site DIR --assets DIR --manifest FILE --web DIR --align DIR [--extra FILE@PATH ...]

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
- align/<hash>/: the word aligner of a grown-up's recordings (align_worker.mjs and the shared
  tools/align/alignment.mjs, SoundSwallower's web build, its en-US acoustic model and a dictionary
  of the book's own words and names), and data/align-<hash>.json, its files' lengths and SHA-256,
  named in the index; the page fetches them only once the recording screen opens;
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


def smaller_scripts(html):
    """The page with each of its own scripts as terser writes it (comments and white space out, local
    names shortened; every top-level and property name, which other scripts and the browser test go
    by, kept). The page's bytes come before the first frame. As it was without terser."""
    terser = shutil.which("terser")
    if not terser:
        return html
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs" + os.pathsep + os.environ.get("NODE_PATH", ""))

    def squeeze(m):
        small = subprocess.run([terser, "--compress", "--mangle"], input=m.group(2).encode(), env=env,
                               stdout=subprocess.PIPE, check=True).stdout.decode()
        # terser escapes a "</script" inside a string, so nothing closes the element early.
        return m.group(1) + small + m.group(3)

    # Only plain scripts: the pack index (type="application/json") is data and stays as it is.
    return re.sub(r"(<script>)(.*?)(</script>)", squeeze, html, flags=re.S)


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
        if old.startswith("align-"):
            continue  # the aligner's list, which build_aligner writes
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


# The recogniser's model as the site serves it: the acoustic model's files as they come, the dictionary
# cut down to the book's words. Its web build imports a Blob polyfill no browser needs, which the
# site cannot serve by its bare name: that line goes.
MODEL = "en-us"
MODEL_FILES = ["feat_params.json", "mdef", "means", "noisedict.txt", "sendump", "transition_matrices", "variances"]
POLYFILL = 'import { Blob } from "blob-polyfill";\n'


def plain_word(word):
    """The recogniser's word, as tools/align/alignment.mjs makes it: lower case, the punctuation
    around it gone."""
    chars = list(word)
    while chars and not chars[0].isalnum():
        chars.pop(0)
    while chars and not chars[-1].isalnum():
        chars.pop()
    return "".join(chars).lower()


def book_dictionary(manifest_path, full_dict, names_dict):
    """The pronunciations of every word of the book's lines (each of a word's variants), then the
    names of tools/align/book.dict, which come before any of the full dictionary's."""
    with open(manifest_path, encoding="utf-8") as f:
        lines = [entry["text"] for entry in json.load(f).get("lines", [])]
    if not lines:
        sys.exit(f"site: {manifest_path} lists no lines of the book (storybook-manifest writes them)")
    words = {plain_word(w) for text in lines for w in text.split()} - {""}
    with open(names_dict, encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    named = {re.sub(r"\(\d+\)$", "", n.split()[0]) for n in names}
    found, kept = set(), []
    with open(full_dict, encoding="utf-8") as f:
        for line in f:
            head = line.split(None, 1)[0] if line.strip() else ""
            word = re.sub(r"\(\d+\)$", "", head)
            if word in words and word not in named:
                kept.append(line.rstrip("\n"))
                found.add(word)
    missing = sorted(words - found - named)
    if missing:
        print(f"site: {len(missing)} words of the book have no pronunciation; their lines are lit whole when "
              f"recorded: {' '.join(missing)}")
    return ("\n".join(kept + names) + "\n").encode()


def build_aligner(site, manifest_path, align):
    """The aligner's folder, named after its files, and the list of them (data/align-<hash>.json)."""
    package = os.path.join(align, "node_modules", "soundswallower")
    model = os.path.join(package, "model", MODEL)
    if not os.path.isdir(model):
        sys.exit(f"site: no SoundSwallower in {align}/node_modules (scripts/setup.sh installs it)")
    with open(os.path.join(package, "soundswallower.web.js"), encoding="utf-8") as f:
        script = f.read()
    if not script.startswith(POLYFILL):
        sys.exit("site: SoundSwallower's web build does not start as the site expects (another version?)")
    files = {"align_worker.mjs": os.path.join(os.path.dirname(os.path.abspath(__file__)), "align_worker.mjs"),
             "alignment.mjs": os.path.join(align, "alignment.mjs"),
             "soundswallower.web.wasm": os.path.join(package, "soundswallower.web.wasm")}
    bodies = {"soundswallower.web.js": script[len(POLYFILL):].encode(),
              "model/%s/dict.txt" % MODEL: book_dictionary(manifest_path, os.path.join(model, "dict.txt"),
                                                           os.path.join(align, "book.dict"))}
    for name in MODEL_FILES:
        files["model/%s/%s" % (MODEL, name)] = os.path.join(model, name)
    for name, source in files.items():
        with open(source, "rb") as f:
            bodies[name] = f.read()
    listed = [[name, len(bodies[name]), hashlib.sha256(bodies[name]).hexdigest()] for name in sorted(bodies)]
    folder = "align/" + hashlib.sha256(json.dumps(listed).encode()).hexdigest()[:12] + "/"
    for name, body in bodies.items():
        path = os.path.join(site, folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_if_changed(path, body)
    root = os.path.join(site, "align")
    for old in os.listdir(root):
        if old != folder.split("/")[1]:
            shutil.rmtree(os.path.join(root, old))
    body = json.dumps({"base": folder, "files": listed}, separators=(",", ":")).encode()
    digest = hashlib.sha256(body).hexdigest()
    name = "data/align-%s.json" % digest[:12]
    write_if_changed(os.path.join(site, name), body)
    data = os.path.join(site, "data")
    for old in os.listdir(data):
        if old.startswith("align-") and not old.startswith(os.path.basename(name)):
            os.remove(os.path.join(data, old))
    return {"url": name, "bytes": len(body), "sha256": digest}, [folder + n for n in sorted(bodies)], \
        sum(len(b) for b in bodies.values())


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


def page(site, web, packs, scenes, aligner):
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        html = f.read()
    with open(os.path.join(web, "loader.js"), encoding="utf-8") as f:
        loader = f.read()
    with open(os.path.join(web, "mirror.js"), encoding="utf-8") as f:
        mirror = f.read()
    index = json.dumps({"packs": [{k: p[k] for k in ("name", "url", "bytes", "sha256", "files") if k in p}
                                  for p in packs],
                        "scenes": scenes, "align": aligner}, separators=(",", ":"))
    # Nothing in the index can close the script element it sits in.
    index = index.replace("</", "<\\/")
    html = smaller_scripts(html.replace("/*@LOADER@*/", loader).replace("/*@MIRROR@*/", mirror))
    return html.replace("@PACKS@", index).replace("@THEME@", THEME)


def seal(site, web, html, aligner_files):
    """index.html and sw.js, with the cache named after every file the worker serves."""
    files = SHELL + sorted("data/" + f for f in os.listdir(os.path.join(site, "data")) if f.endswith((".pack", ".json")))
    files += aligner_files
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
    shell = [f for f in files if not f.startswith(("data/", "align/"))]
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
    parser.add_argument("--align", required=True, help="the folder of the aligner (tools/align, its npm packages)")
    parser.add_argument("--extra", action="append", default=[], help="FILE@PATH: a file put in at PATH")
    args = parser.parse_args()
    for f in ("index.js", "index.wasm"):
        if not os.path.isfile(os.path.join(args.site, f)):
            sys.exit(f"site: {args.site}/{f} is missing (the Emscripten link writes it)")
    extras = [tuple(e.split("@", 1)) for e in args.extra]
    packs, scenes = build_packs(args.site, args.assets, args.manifest, extras)
    aligner, aligner_files, aligner_bytes = build_aligner(args.site, args.manifest, args.align)
    icons(args.site)
    manifest(args.site)
    html = page(args.site, args.web, packs, scenes, aligner)
    cache, files = seal(args.site, args.web, html, aligner_files)
    compress(args.site, files)
    sizes = ", ".join("%s %d" % (p["name"], p["bytes"]) for p in packs)
    print(f"site: {len(packs)} packs ({sizes}); the aligner {aligner_bytes} bytes in {len(aligner_files)} files; "
          f"cache {cache}")


if __name__ == "__main__":
    main()
