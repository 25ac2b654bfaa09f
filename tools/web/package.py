# Packs the browser build into one folder of static files: the page, the game's script and wasm,
# the resources in packs (fonts and texts; one pack per art set, whose atlas comes beside it as a
# lossless WebP that the page decodes, with a PNG pack for browsers that cannot; then the sound
# effects and the music, which the page loads after the first frame; and a pack per language font
# beside the game font, of which the page loads the player's before the first frame and the
# others after it), the game font subset to the glyphs its languages' texts use, the web app
# manifest with its icons (and one to mask), the service worker, and gzip and brotli copies beside
# every file that compresses. Every file but the page and the worker is named by its content, so
# a server may keep it for good; the same commit gives the same files and the same version
# wherever it is built.
#   package.py --build CMAKE_BUILD_DIR --out SITE_DIR --art-cache DIR
import argparse
import base64
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import xml.etree.ElementTree as ET

import pictures

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART_SETS = ("SD", "HD", "HDR")
MUSIC = "res/sounds/bgm.mp3"
FONT = "res/fonts/AuctionGothic_Bold.ttf"
# The rounded digits of level numbers: only numbers are ever drawn in it.
DIGIT_FONT = "res/fonts/NanumSquareRound_Bold.ttf"


def locales(res):
    """Each language file by its code: its texts by key (with "text_font" and "language_tag")."""
    out = {}
    folder = os.path.join(res, "locales")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".xml"):
            entries = list(ET.parse(os.path.join(folder, name)).getroot().find("dict"))
            out[name[:-4]] = {k.text: v.text or "" for k, v in zip(entries[::2], entries[1::2])}
    return out


# Texts only a screen reader says, never drawn: their characters need no glyphs.
SPOKEN_PREFIX = "spoken_"


def texts_of_locales(tables):
    """Every character the language files can put on screen."""
    chars = set()
    for table in tables.values():
        for key, text in table.items():
            if not key.startswith(SPOKEN_PREFIX):
                chars.update(text)
    return chars


def subset_font(source, target, chars):
    from fontTools import subset

    options = subset.Options()
    options.layout_features = ["*"]  # kerning and the rest, as the full font draws
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.drop_tables += ["TSI0", "TSI1", "TSI2", "TSI3", "TSI5"]  # the hinting tool's sources
    font = subset.load_font(source, options)
    sub = subset.Subsetter(options)
    sub.populate(text="".join(sorted(chars)))
    sub.subset(font)
    subset.save_font(font, target, options)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write_pack(out, name, files):
    """files: [(virtual path, bytes)]; writes NAME-HASH.pack and returns its index entry."""
    blob = b"".join(data for _, data in files)
    entries, offset = [], 0
    for path, data in files:
        entries.append([path, offset, len(data)])
        offset += len(data)
    file_name = "%s-%s.pack" % (name, digest(blob))
    with open(os.path.join(out, file_name), "wb") as f:
        f.write(blob)
    return {"file": file_name, "size": len(blob), "files": entries}


def hashed_copy(src, out, stem, ext):
    with open(src, "rb") as f:
        data = f.read()
    return hashed_write(data, out, stem, ext)


def hashed_write(data, out, stem, ext):
    name = "%s-%s%s" % (stem, digest(data), ext)
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
    return {"file": name, "size": len(data)}


def maskable_icon(source):
    """The icon on a full square of its own dark ground, shrunk into the middle 80 %: the circle
    a launcher's mask always keeps. PNG bytes."""
    import io

    from PIL import Image

    icon = Image.open(source).convert("RGBA")
    size = icon.size[0]
    ground = Image.new("RGBA", (size, size), icon.getpixel((size // 2, size // 10)))
    inner = round(size * 0.8)
    ground.alpha_composite(icon.resize((inner, inner), Image.LANCZOS), ((size - inner) // 2, (size - inner) // 2))
    data = io.BytesIO()
    ground.convert("RGB").save(data, "PNG", optimize=True)
    return data.getvalue()


def compress_beside(out):
    """Gzip and brotli copies of every file that shrinks by at least a fiftieth (FILE.gz and
    FILE.br, served when the browser accepts them)."""
    import brotli

    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        if name.endswith((".gz", ".br")) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        for ext, packed in ((".gz", gzip.compress(data, compresslevel=9, mtime=0)),
                            (".br", brotli.compress(data, quality=11))):
            if len(packed) < len(data) * 0.98:
                with open(path + ext, "wb") as f:
                    f.write(packed)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--art-cache", required=True)
    args = ap.parse_args()
    res = os.path.join(ROOT, "res")
    web = os.path.join(ROOT, "web")
    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    # The resources by pack, with their paths as the game names them.
    packs = {"core": [], "effects": [], "music": []}
    for s in ART_SETS:
        packs[s] = []
    # The game font holds only the glyphs of the languages drawn in it; each other language's font
    # (already cut to its texts) is a pack of its own.
    tables = locales(res)
    own = {code: t for code, t in tables.items() if t.get("text_font", FONT) == FONT}
    font_subset = os.path.join(args.build, "font-subset.ttf")
    subset_font(os.path.join(ROOT, FONT), font_subset, texts_of_locales(own) | set(map(chr, range(0x20, 0x7F))))
    language_packs = {}
    for code, t in tables.items():
        if t.get("text_font", FONT) != FONT and t["text_font"] not in language_packs:
            language_packs[t["text_font"]] = "font-" + code
            packs["font-" + code] = []
    languages = [{"code": code, "tag": t.get("language_tag", code),
                  "pack": language_packs.get(t.get("text_font", FONT))} for code, t in tables.items()]
    digit_subset = os.path.join(args.build, "digit-font-subset.ttf")
    subset_font(os.path.join(ROOT, DIGIT_FONT), digit_subset, set("0123456789"))
    atlases = sorted(os.path.join(res, s, n) for s in ART_SETS for n in os.listdir(os.path.join(res, s))
                     if n.endswith(".png"))
    made = pictures.prepare(atlases, args.art_cache)
    decoded = {s: [] for s in ART_SETS}  # per set: the pictures the page decodes, and from where
    for folder, _, names in sorted(os.walk(res)):
        for name in sorted(names):
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, ROOT).replace(os.sep, "/")
            top = rel.split("/")[1]
            if name.startswith("LICENSE"):
                shutil.copy(full, os.path.join(out, name))  # beside the game, not inside it
                continue
            if top == "icons":
                continue  # the page's own, below
            if name.endswith(".argb.zst"):
                continue  # the atlases' pixel files: the browser build loads the PNGs
            if rel == FONT:
                full = font_subset
            elif rel == DIGIT_FONT:
                full = digit_subset
            if full in made:
                # The page decodes the WebP; the pack holds the PNG's head, which the atlas check
                # reads, and the PNG itself goes in a pack of its own for browsers that cannot.
                webp, png = made[full]
                copy = hashed_copy(webp, out, top + "-" + name[:-4], ".webp")
                decoded[top].append(dict(path="/" + rel, type="image/webp", opaque=False, **copy))
                with open(png, "rb") as f:
                    packs.setdefault(top + "-png", []).append(("/" + rel, f.read()))
                packs[top].append(("/" + rel, pictures.png_head(png)))
                continue
            if top in ART_SETS and name.endswith(".jpg"):
                # The backgrounds: the page decodes them too, from the pack's copy.
                decoded[top].append(dict(path="/" + rel, type="image/jpeg", opaque=True))
            with open(full, "rb") as f:
                data = f.read()
            if rel == MUSIC:
                pack = "music"
            elif rel in language_packs:
                pack = language_packs[rel]
            elif top in ART_SETS:
                pack = top
            else:
                pack = "effects" if top == "sounds" else "core"
            packs[pack].append(("/" + rel, data))

    index = {"packs": {name: write_pack(out, name, files) for name, files in packs.items()}}
    index["pictures"] = decoded
    index["languages"] = languages
    index["probe"] = {"webp": base64.b64encode(pictures.PROBE_WEBP).decode(), "pixels": pictures.PROBE_PIXELS}
    index["script"] = hashed_copy(os.path.join(args.build, "mirrowend.js"), out, "mirrowend", ".js")
    index["linebreak"] = hashed_copy(os.path.join(args.build, "linebreak.js"), out, "linebreak", ".js")
    shutil.copy(os.path.join(args.build, "LICENSE-linebreak.txt"), os.path.join(out, "LICENSE-linebreak.txt"))
    index["wasm"] = hashed_copy(os.path.join(args.build, "mirrowend.wasm"), out, "mirrowend", ".wasm")
    # The generator worker, which the page starts when the game first asks it for a board.
    index["puzzles"] = {
        "script": hashed_copy(os.path.join(args.build, "mirrowend_puzzles.js"), out, "puzzles", ".js"),
        "wasm": hashed_copy(os.path.join(args.build, "mirrowend_puzzles.wasm"), out, "puzzles", ".wasm"),
    }

    # The desktop's icons, from the same generator (tools/assets/make_icon.py), and one whose
    # picture keeps to the middle, for launchers that cut icons to their own shape.
    icons = []
    for size in (256, 512):
        copy = hashed_copy(os.path.join(res, "icons", "mirrowend-%d.png" % size), out, "icon-%d" % size, ".png")
        icons.append({"src": copy["file"], "sizes": "%dx%d" % (size, size), "type": "image/png", "purpose": "any"})
    maskable = hashed_write(maskable_icon(os.path.join(res, "icons", "mirrowend-512.png")), out, "icon-maskable", ".png")
    icons.append({"src": maskable["file"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"})
    svg = hashed_copy(os.path.join(res, "icons", "mirrowend.svg"), out, "icon", ".svg")
    icons.append({"src": svg["file"], "sizes": "any", "type": "image/svg+xml", "purpose": "any"})
    manifest = {
        "id": "./",  # the installed app stays the same app whatever the manifest's name
        "name": "Mirrowend",
        "short_name": "Mirrowend",
        "description": "A path-drawing puzzle game: one path, every tile.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": "#000000",
        "theme_color": "#172040",
        "icons": icons,
    }
    manifest_file = hashed_write(json.dumps(manifest, indent=1).encode(), out, "manifest", ".webmanifest")["file"]

    # The version names the service worker's cache: a new build replaces the old cache whole.
    files = sorted(os.listdir(out))
    h = hashlib.sha256()
    for template in ("loader.js", "index.html", "sw.js"):
        with open(os.path.join(web, template), "rb") as f:
            h.update(f.read())
    for name in files:
        with open(os.path.join(out, name), "rb") as f:
            h.update(name.encode() + b"\0" + f.read())
    index["version"] = h.hexdigest()[:16]
    # What the worker keeps from its install on; the page adds the art set it loaded.
    art = {p["file"] for name, p in index["packs"].items() if name.split("-")[0] in ART_SETS}
    art |= {p["file"] for s in ART_SETS for p in index["pictures"][s] if "file" in p}
    precache = ["./"] + [n for n in files if n not in art and not n.startswith("LICENSE")]

    # The file list and the loader go inside the page: no round trip before the downloads start.
    with open(os.path.join(web, "loader.js")) as f:
        loader = f.read()
    with open(os.path.join(web, "index.html")) as f:
        page = f.read()
    # The loading screen's picture is drawn from the page itself: no request before it shows.
    with open(os.path.join(res, "icons", "mirrowend.svg")) as f:
        logo = f.read()
    logo = logo[logo.index("<svg"):].replace("<svg ", '<svg aria-hidden="true" class="logo" ', 1)
    page = page.replace("@FILES@", json.dumps(index, separators=(",", ":"))).replace("@LOADER@", loader)
    page = page.replace("@LOGO@", logo.strip()).replace("@ICON_SVG@", svg["file"])
    page = page.replace("@ICON_256@", icons[0]["src"]).replace("@MANIFEST@", manifest_file)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page)
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read().replace("@VERSION@", index["version"]).replace("@PRECACHE@", json.dumps(precache))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)
    compress_beside(out)

    sizes = {name: info["size"] for name, info in index["packs"].items()}
    print("web build: %s (version %s)" % (out, index["version"]))
    print("  wasm %d bytes, script %d, packs %s" % (index["wasm"]["size"], index["script"]["size"], sizes))


if __name__ == "__main__":
    main()
