#!/usr/bin/python3
"""Picture tests through the real program: every screen at the three art sets and a landscape
frame, shot headless and compared with the committed reference images, and the same scripts in
a real window (software and OpenGL renderers) compared with the headless shot.

  tools/pictures.py check  [--exe build/mirrowend]     headless shots against tests/pictures/
  tools/pictures.py update [--exe build/mirrowend]     write the reference images anew
  tools/pictures.py window software|opengl [--exe ...] windowed shots against headless ones
  tools/pictures.py readme [--exe ...]                 the README's screenshots

Scripts name points by the visible area's width w and height h, so one script serves every
frame shape. Exit 0 when all agree, 1 on a difference, 77 when a window test has no display
(a failure instead when CI=true)."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REFERENCE_DIR = os.path.join(ROOT, "tests", "pictures")
FRAMES = ["320x480", "768x1024", "1080x1920", "1920x1080"]
# Mean absolute difference per channel over the frame, of 255, and the share of pixels that
# differ by more than a clear step in any channel (a one-pixel seam down the frame shows there).
MAX_MEAN = 1.0
MAX_STRONG_SHARE = 0.002
STRONG = 48
WIDEST_ASPECT = 320 / 336
SETTINGS = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
            "<key>IMAGECACHE_STD</key><integer>{}</integer>\n</dict></plist>\n")


def visible_size(frame):
    """The visible area in design units, as the game's view chooses it."""
    fw, fh = (float(v) for v in frame.split("x"))
    s = max(fw / 320, fh / 480)
    w, h = fw / s, fh / s
    if w > WIDEST_ASPECT * h:
        w = min(320, 480 * WIDEST_ASPECT)
        h = w / WIDEST_ASPECT
    return w, h


def tile(w, h, cols, rows, x, y):
    """Where tile (x, y) of a cols x rows board lies, y up, in the visible area."""
    side = (0.95 if h / w > 1.34 else 0.7) * w
    pitch = 0.9 * side / max(cols, rows)
    cx, cy = w / 2, h / 2 - 0.1 * side
    return cx + (x - (cols - 1) / 2) * pitch, cy + (y - (rows - 1) / 2) * pitch


def points(w, h, cols, rows, tiles):
    return " ".join(f"{px:.1f} {py:.1f}" for px, py in (tile(w, h, cols, rows, x, y) for x, y in tiles))


def script_for(name, frame):
    w, h = visible_size(frame)
    menu = f"{w - 25:.1f} {h - 24:.1f}"
    # The current level sits in the middle of the map; it opens with its help page, closed by Start.
    level = f"wait 1\ntap {w / 2:.1f} {h / 2:.1f}\nwait 2.5\ntap {w / 2:.1f} {h / 2 - 0.4 * w:.1f}\nwait 0.6\n"
    solve = f"drag {points(w, h, 2, 2, [(0, 1), (1, 1), (1, 0), (0, 0)])} over 0.6\n"

    def half(cols, rows, tiles):
        first, *rest = [points(w, h, cols, rows, [t]) for t in tiles]
        return f"down {first}\n" + "".join(f"move {p}\nwait 0.1\n" for p in rest) + "wait 0.3\n"

    scripts = {
        "map": "wait 1\n",
        "map-250": "wait 1\n",
        "help": f"wait 1\ntap {w / 2:.1f} {h / 2:.1f}\nwait 2.5\n",
        "board-black": level + half(2, 2, [(0, 1), (1, 1)]),
        "board-numberlink": level + half(3, 2, [(0, 1), (1, 1), (0, 0)]),
        "board-varavave": level + half(3, 3, [(0, 1), (0, 2), (1, 2), (1, 1)]),
        "options-board": level + f"tap {menu}\nwait 0.6\n",
        "options-map": f"wait 1\ntap {menu}\nwait 0.6\n",
        "quit-box": "wait 1\nkey back\nwait 0.5\n",
        "blind": level + solve + "wait 1.4\n",
        "result": level + solve + "wait 4\n",
    }
    return scripts[name]


# The level the stored progress has reached, where a screen needs one.
PROGRESS = {"map-250": 250, "board-numberlink": 2, "board-varavave": 3}

SCREENS = ["map", "map-250", "help", "board-black", "board-numberlink", "board-varavave", "options-board",
           "options-map", "quit-box", "blind", "result"]


def shoot(exe, name, frame, out, window=None):
    """Runs the script to its end and shoots the last frame; returns (exit code, stderr)."""
    with tempfile.TemporaryDirectory() as data:
        if name in PROGRESS:
            with open(os.path.join(data, "settings.plist"), "w") as f:
                f.write(SETTINGS.format(PROGRESS[name]))
        script = script_for(name, frame) + f"shot {out}\n"
        cmd = [exe, "--seed", "1", "--data-dir", data, "--window", frame, "--script", "-"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        if window:
            cmd.append("--fixed-step")
            env["SDL_RENDER_DRIVER"] = window
        else:
            cmd.append("--headless")
        r = subprocess.run(cmd, input=script, text=True, capture_output=True, env=env, timeout=120)
        return r.returncode, r.stderr


def difference(a_path, b_path):
    a = np.asarray(Image.open(a_path).convert("RGB"), dtype=np.int16)
    b = np.asarray(Image.open(b_path).convert("RGB"), dtype=np.int16)
    if a.shape != b.shape:
        return None, None
    d = np.abs(a - b)
    return float(d.mean()), float((d.max(axis=2) > STRONG).mean())


def cases():
    return [(n, f) for f in FRAMES for n in SCREENS]


def reference(name, frame):
    return os.path.join(REFERENCE_DIR, f"{name}-{frame}.png")


def run_all(jobs, work):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(lambda j: work(*j), jobs))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("mode", choices=["check", "update", "window", "readme"])
    ap.add_argument("renderer", nargs="?", choices=["software", "opengl"])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "mirrowend"))
    args = ap.parse_args()
    exe = os.path.abspath(args.exe)
    failures = []

    if args.mode == "window":
        if not args.renderer:
            ap.error("window needs a renderer: software or opengl")
        if not os.environ.get("DISPLAY"):
            if os.environ.get("CI") == "true":
                print("FAIL: no DISPLAY for the window pictures (CI must start Xvfb)")
                return 1
            print("SKIP: no DISPLAY, so no window to compare with the headless shots")
            return 77

    with tempfile.TemporaryDirectory() as tmp:
        def work(name, frame):
            out = os.path.join(tmp, f"{name}-{frame}.png")
            code, err = shoot(exe, name, frame, out)
            if code != 0 or not os.path.exists(out):
                return name, frame, f"headless run exited {code}: {err.strip()[-300:]}", None
            if args.mode == "update":
                os.makedirs(REFERENCE_DIR, exist_ok=True)
                os.replace(out, reference(name, frame))
                return name, frame, None, "written"
            if args.mode == "check":
                if not os.path.exists(reference(name, frame)):
                    return name, frame, "no reference image (tools/pictures.py update)", None
                other = reference(name, frame)
            else:
                other = os.path.join(tmp, f"{name}-{frame}-{args.renderer}.png")
                code, err = shoot(exe, name, frame, other, window=args.renderer)
                if code != 0 or not os.path.exists(other):
                    return name, frame, f"window run exited {code}: {err.strip()[-300:]}", None
            mean, strong = difference(out, other)
            if mean is None:
                return name, frame, "sizes differ", None
            note = f"mean {mean:.3f}, strong {strong * 100:.3f} %"
            bad = mean > MAX_MEAN or strong > MAX_STRONG_SHARE
            return name, frame, note if bad else None, note

        if args.mode == "readme":
            shots = {"map": "level-map", "help": "help", "board-black": "board", "result": "result"}
            for name, file in shots.items():
                out = os.path.join(ROOT, "docs", "screenshots", file + ".png")
                code, err = shoot(exe, name, "540x960", out)
                if code != 0:
                    failures.append(f"{name}: exited {code}: {err}")
        else:
            for name, frame, problem, note in run_all(cases(), work):
                print(f"{name:14} {frame:10} {'FAIL ' + problem if problem else note}")
                if problem:
                    failures.append(f"{name} {frame}: {problem}")

    for f in failures:
        print("FAIL:", f)
    total = len(cases()) if args.mode != "readme" else 4
    print(f"pictures: {total - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
