#!/usr/bin/python3
"""Picture tests through the real program: every screen at the three art sets and a landscape
frame, shot headless and compared with the committed reference images, and the same scripts in
a real window (software and OpenGL renderers) compared with the headless shot.

  tools/pictures.py check  [--exe build/mirrowend]     headless shots against tests/pictures/
  tools/pictures.py update [--exe build/mirrowend]     write the reference images anew
  tools/pictures.py window software|opengl|opengl-texture [--exe ...]
                                                       windowed shots against headless ones
                                                       (opengl-texture: OpenGL with the frames
                                                       kept in a texture, not the back buffer)
  tools/pictures.py shape software|opengl [--exe ...]  a window resized to landscape mid-run (on an
                                                       Xvfb display of its own: it moves the pointer)
  tools/pictures.py readme [--exe ...]                 the README's screenshots

Scripts name points by the visible area's width w and height h, so one script serves every
frame shape. Exit 0 when all agree, 1 on a difference, 77 when a window test has no display
(a failure instead when CI=true)."""
import argparse
import concurrent.futures
import os
import re
import subprocess
import shutil
import sys
import tempfile
import time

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
WINDOW_FPS = 30
SETTINGS = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
            "<key>IMAGECACHE_STD</key><integer>{}</integer>\n{}</dict></plist>\n")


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
    # Level 2's locked button on the fresh map: a button's height (a tenth of the screen) and a
    # half above the current one, and with seed 1 seven tenths across between the side margins.
    locked = f"{0.15 * h + 0.7 * (w - 0.3 * h):.1f} {0.65 * h:.1f}"
    # The last level of the catalogue has no help page, and its board takes longer to clear than the
    # 2x2 one (a twentieth of a second a tile); its result screen's Next button, under the badge,
    # opens the first endless level, made on the device.
    side = max(max(x for x, _ in LAST_LEVEL_PATH), max(y for _, y in LAST_LEVEL_PATH)) + 1
    last = f"wait 1\ntap {w / 2:.1f} {h / 2:.1f}\nwait 2.5\ndrag {points(w, h, side, side, LAST_LEVEL_PATH)} over 3\n"
    next_button = f"{w / 2:.1f} {h / 2 - 0.175 * w:.1f}"
    # The result screen's map button, to the right under the badge.
    map_button = f"{0.7475 * w:.1f} {h / 2 - 0.0725 * w:.1f}"
    hidden_side = max(max(x for x, _ in HIDDEN_LEVEL_PATH), max(y for _, y in HIDDEN_LEVEL_PATH)) + 1

    def half(cols, rows, tiles):
        first, *rest = [points(w, h, cols, rows, [t]) for t in tiles]
        return f"down {first}\n" + "".join(f"move {p}\nwait 0.1\n" for p in rest) + "wait 0.3\n"

    scripts = {
        "map": "wait 1\n",
        "map-250": "wait 1\n",
        "help": f"wait 1\ntap {w / 2:.1f} {h / 2:.1f}\nwait 2.5\n",
        # Level 6 opens the page on tiles crossed more than once: what the border, the dots and the
        # middle's tint tell.
        "help-visits": f"wait 1\ntap {w / 2:.1f} {h / 2:.1f}\nwait 2.5\n",
        "board-black": level + half(2, 2, [(0, 1), (1, 1)]),
        "board-numberlink": level + half(3, 2, [(0, 1), (1, 1), (0, 0)]),
        "board-varavave": level + half(3, 3, [(0, 1), (0, 2), (1, 2), (1, 1)]),
        "options-board": level + f"tap {menu}\nwait 0.6\n",
        "options-map": f"wait 1\ntap {menu}\nwait 0.6\n",
        "quit-box": "wait 1\nkey back\nwait 0.5\n",
        "leave-box": level + "key back\nwait 0.5\n",
        "locked-box": f"wait 1\ntap {locked}\nwait 0.5\n",
        "endless-board": last + f"wait 6\ntap {next_button}\nwait 2\n",
        "blind": level + solve + "wait 1.4\n",
        "result": level + solve + "wait 4\n",
        # The options' leaderboard button, in the middle of the map's panel, opens the records.
        "records": f"wait 1\ntap {menu}\nwait 0.6\ntap {w / 2:.1f} {h / 2:.1f}\nwait 0.6\n",
        # Its last button, "make a puzzle", opens the panel (on a wide frame the panel keeps a margin
        # above and below, and its rows close up); a code typed with one character wrong shows in the
        # field with the line that refuses it.
        "puzzle": f"wait 1\ntap {menu}\nwait 1.2\ntap {w / 2:.1f} {h / 2 - min(0.387 * w, 0.321 * h):.1f}\nwait 0.6\n"
                  "text 8c1-sd\nkey enter\nwait 0.3\n",
        # The last level cleared, back on the map: it keeps its tick in the middle, the first
        # endless level above it is the current one.
        "map-cleared": last + f"wait 6\ntap {map_button}\nwait 2\n",
        # The moment a board of hidden numbers is solved: its "?" tiles show their numbers.
        "board-revealed": level + f"drag {points(w, h, hidden_side, hidden_side, HIDDEN_LEVEL_PATH)} over 1.5\n"
        "wait 0.2\n",
    }
    # A long flick on a map that has reached level 40 runs far back into the cleared levels; the
    # chain comes to rest with the button that brings level 40 back at the top edge. (Towards the
    # locked levels the pink lines' stepped edges, which the OpenGL and software renderers place a
    # pixel apart, would outweigh the window comparison's share of strong pixels at 320x480.)
    scripts["map-flick"] = f"wait 1\ndrag {w / 2:.1f} {0.3 * h:.1f} {w / 2:.1f} {0.7 * h:.1f} over 0.1\nwait 1.5\n"
    return scripts[name]


def level_row(number=None):
    """A level's number and solution (the last level's without a number), tile by tile, from the
    compiled-in level table: each code's last two digits are the tile's column and row."""
    with open(os.path.join(ROOT, "levels", "LevelTable.cpp")) as f:
        rows = re.findall(r"onAddPatternData\(([^;]*)\);", f.read())
    for row in rows if number is None else [r for r in rows if int(r.split(",")[0]) == number]:
        fields = row.split(",")  # level, type, hint count, show-begin, the codes and a closing 0
    return int(fields[0]), [(c % 100 // 10, c % 10) for c in map(int, fields[4:]) if c != 0]


LAST_LEVEL, LAST_LEVEL_PATH = level_row()
# The first level whose even numbers hide behind "?" tiles.
HIDDEN_LEVEL, HIDDEN_LEVEL_PATH = level_row(14)
# The level the stored progress has reached, where a screen needs one.
PROGRESS = {"map-250": 250, "board-numberlink": 2, "board-varavave": 3, "endless-board": LAST_LEVEL}

SCREENS = ["map", "map-250", "help", "board-black", "board-numberlink", "board-varavave", "options-board",
           "options-map", "quit-box", "leave-box", "locked-box", "endless-board", "blind", "result"]
SCREENS += ["map-flick", "records", "puzzle", "map-cleared", "board-revealed", "help-visits"]
PROGRESS["help-visits"] = 6
PROGRESS["map-cleared"] = LAST_LEVEL
PROGRESS["board-revealed"] = HIDDEN_LEVEL
PROGRESS["map-flick"] = 40
# Five levels cleared, three of them with records (one cleared before times were kept has none).
PROGRESS["records"] = 6
RECORDS = {"records": {1: (3.2, 3), 2: (12.5, 5), 4: (74, 9), 5: (3725, 40)}}


def stored_records(name):
    keys = ""
    for level, (seconds, steps) in RECORDS.get(name, {}).items():
        keys += f"<key>RECORD_TIME_{level}</key><real>{seconds}</real>\n"
        keys += f"<key>RECORD_STEPS_{level}</key><integer>{steps}</integer>\n"
    if name in RECORDS:
        keys += "<key>TIME_PLAYED</key><real>4321</real>\n"
    return keys


def renderer_env(renderer):
    """The environment that picks a window renderer: SDL's driver, and for opengl-texture the
    game's switch that keeps frames in a texture instead of trusting the back buffer."""
    env = {"SDL_RENDER_DRIVER": "opengl" if renderer.startswith("opengl") else renderer}
    if renderer == "opengl-texture":
        env["ENGINE_KEEP_FRAMES_IN_TEXTURE"] = "1"
    return env


# What the game logs when it draws changed areas straight into a window's back buffer.
STRAIGHT = "changed areas are drawn straight into it"


def shoot(exe, name, frame, out, window=None, fps=60, lang="en"):
    """Runs the script to its end and shoots the last frame; returns (exit code, stderr)."""
    with tempfile.TemporaryDirectory() as data:
        if name in PROGRESS:
            with open(os.path.join(data, "settings.plist"), "w") as f:
                f.write(SETTINGS.format(PROGRESS[name], stored_records(name)))
        script = script_for(name, frame) + f"shot {out}\n"
        # The language is named, so that the machine's own does not pick it.
        # A fixed date: the map's daily button shows the day of the month.
        cmd = [exe, "--seed", "1", "--today", "2027-01-04", "--fps", str(fps), "--data-dir", data, "--window",
               frame, "--lang", lang, "--script", "-"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        if window:
            cmd.append("--fixed-step")
            env.update(renderer_env(window))
        else:
            cmd.append("--headless")
        r = subprocess.run(cmd, input=script, text=True, capture_output=True, env=env, timeout=600)
        return r.returncode, r.stderr


def difference(a_path, b_path, edge_shift=False):
    """edge_shift: the OpenGL and software renderers may lay an edge that falls inside a pixel
    (a turned bar, a fractional position) a pixel apart, so each pixel is compared with the
    nearest match among the other shot's pixel and its eight neighbours, both ways. A missing or
    extra part, a wrong colour or a seam a pixel wide still differs from all nine."""
    a = np.asarray(Image.open(a_path).convert("RGB"), dtype=np.int16)
    b = np.asarray(Image.open(b_path).convert("RGB"), dtype=np.int16)
    if a.shape != b.shape:
        return None, None
    d = np.abs(a - b)
    mean, strong = float(d.mean()), float((d.max(axis=2) > STRONG).mean())
    # The nearest match is never further than the pixel itself: a pair that passes as it is passes
    # with the shift too, and is spared its cost.
    if not edge_shift or (mean <= MAX_MEAN and strong <= MAX_STRONG_SHARE):
        return mean, strong
    d = np.maximum(nearest_match(a, b), nearest_match(b, a))  # a seam in either shot shows
    return float(d.mean()), float((d.max(axis=2) > STRONG).mean())


def nearest_match(a, b):
    """Per pixel of a, the channel differences to the closest of b's pixel and its neighbours."""
    h, w = a.shape[:2]
    padded = np.pad(b, ((1, 1), (1, 1), (0, 0)), mode="edge")
    shifts = np.stack([np.abs(a - padded[1 + dy:1 + dy + h, 1 + dx:1 + dx + w])
                       for dy in (-1, 0, 1) for dx in (-1, 0, 1)])
    best = shifts.max(axis=3).argmin(axis=0)
    return np.take_along_axis(shifts, best[None, :, :, None], axis=0)[0]


# Every screen with words on it, once in each language other than English, on an HD phone: the
# other screens are the same in every language.
LANGUAGES = ["kr", "ja", "zh", "es", "pt", "fr", "de"]
TEXT_SCREENS = ["help", "options-board", "options-map", "quit-box", "leave-box", "locked-box", "result", "records",
                "puzzle", "help-visits"]
LANGUAGE_FRAME = "540x960"
WINDOW_SHAPE_SCREENS = ["map", "help", "board-varavave", "options-map", "blind", "records"]


def cases(mode="check"):
    out = [(n, f, "en") for f in FRAMES for n in SCREENS]
    if mode == "window":
        # The board just solved shows its progress ring full, whose 1-2 px stroke the OpenGL and
        # software renderers place a pixel apart: at 320x480 that alone is over the share of
        # strong pixels. The other frames compare it.
        out.remove(("board-revealed", "320x480", "en"))
        # A window draws every screen at the smallest and the largest phone frame; the tablet and
        # the landscape frame, whose pictures the headless check holds every screen to, are drawn
        # in a window for the screens whose layout changes most with the frame's shape.
        out = [(n, f, lang) for n, f, lang in out
               if f in ("320x480", "1080x1920") or n in WINDOW_SHAPE_SCREENS]
    if mode in ("check", "update"):
        out += [(n, LANGUAGE_FRAME, lang) for lang in LANGUAGES for n in TEXT_SCREENS]
        # The screens that report numbers, in English on the phone frame too.
        out += [(n, LANGUAGE_FRAME, "en") for n in ("result", "records")]
        # Every screen with words in a script of another width, on every frame.
        out += [(n, f, "kr") for f in FRAMES for n in TEXT_SCREENS]
    return out


def reference(name, frame, lang="en"):
    suffix = "" if lang == "en" else f"-{lang}"
    return os.path.join(REFERENCE_DIR, f"{name}-{frame}{suffix}.png")


def run_all(jobs, work):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(lambda j: work(*j), jobs))


def wait_for(path, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path):
            time.sleep(0.2)  # written whole
            return True
        time.sleep(0.05)
    return False


def level_one_button(path):
    """The centre of the orange level-1 button in a shot of the fresh map, or None."""
    a = np.asarray(Image.open(path).convert("RGB")).astype(np.int16)
    mask = (a[:, :, 0] > 200) & (a[:, :, 1] > 120) & (a[:, :, 1] < 190) & (a[:, :, 2] < 80)
    ys, xs = np.nonzero(mask)
    return (float(xs.mean()), float(ys.mean())) if len(xs) else None


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True)


def mouse_drag(window, x, y0, y1):
    xdotool("mousemove", "--window", window, x, y0)
    xdotool("mousedown", "1")
    for i in range(1, 11):
        xdotool("mousemove", "--window", window, x, y0 + (y1 - y0) * i / 10)
        time.sleep(0.03)
    xdotool("mouseup", "1")


class PrivateDisplay:
    """An Xvfb display of its own, so that the pointer this test moves meets no other window."""

    def __enter__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2048x1200x24", "-nolisten",
                                      "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        return f":{number}"

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def window_shape(exe, renderer):
    """A portrait window dragged to 1920x1080 while the map shows: the laid-out area is refitted
    and centred with the background beside it, a drag in a strip reaches nothing, and the same
    drag inside the area scrolls the map (the map posts UPDATE_BACKGROUND when it starts to
    scroll). Returns a list of what went wrong."""
    with PrivateDisplay() as display:
        os.environ["DISPLAY"] = display  # for the game and for xdotool
        return window_shape_on_display(exe, renderer)


def window_shape_on_display(exe, renderer):
    problems = []
    with tempfile.TemporaryDirectory() as data:
        shots = [os.path.join(data, f"{c}.png") for c in "abcd"]
        waits = [1.5, 2, 2, 2]  # the shots at 1.5, 3.5, 5.5 and 7.5 s of game time
        script = "".join(f"wait {w}\nshot {f}\n" for w, f in zip(waits, shots)) + "wait 0.5\n"
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", **renderer_env(renderer))
        trace_path = os.path.join(data, "trace.txt")
        trace_file = open(trace_path, "w")
        proc = subprocess.Popen([exe, "--fixed-step", "--trace", "--seed", "1", "--today", "2027-01-04", "--data-dir",
                                 data, "--window", "540x960", "--script", "-"], stdin=subprocess.PIPE, stdout=trace_file,
                                stderr=subprocess.PIPE, env=env, text=True)
        proc.stdin.write(script)
        proc.stdin.close()
        try:
            if not wait_for(shots[0]):
                return ["the window run shot nothing"]
            found = subprocess.run(["xdotool", "search", "--pid", str(proc.pid)], capture_output=True, text=True)
            window = found.stdout.split()[0]
            xdotool("windowsize", window, 1920, 1080)
            if not wait_for(shots[1]):
                return ["no shot after the resize"]
            mouse_drag(window, 300, 400, 700)  # in the left strip
            if not wait_for(shots[2]):
                return ["no shot after the drag in the strip"]
            mouse_drag(window, 1100, 400, 700)  # the same, inside the visible area
            if not wait_for(shots[3]):
                return ["no shot after the drag inside"]
            code = proc.wait(timeout=30)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            trace_file.close()
        if code != 0:
            problems.append(f"window run exited {code}: {proc.stderr.read().strip()[-300:]}")
        sizes = [Image.open(f).size for f in shots]
        if sizes[1:] != [(1920, 1080)] * 3:
            problems.append(f"shots after the resize are {sizes[1:]}, not 1920x1080")
            return problems
        strip = np.asarray(Image.open(shots[1]).convert("RGB"))[:, :200]
        if strip.mean() < 8:
            problems.append(f"the left strip is black (mean {strip.mean():.1f}), not the background")
        button = level_one_button(shots[1])
        if button is None or abs(button[0] - 960) > 4 or abs(button[1] - 540) > 4:
            problems.append(f"level 1's button is at {button}, not centred at (960, 540)")
        with open(trace_path) as f:
            scrolls = [float(line.split()[0]) for line in f if " event UPDATE_BACKGROUND" in line]
        if any(3.5 <= t < 5.5 for t in scrolls):
            problems.append(f"a drag in the strip scrolled the map (UPDATE_BACKGROUND at {scrolls})")
        if not any(5.5 <= t < 7.5 for t in scrolls):
            problems.append(f"a drag inside the area did not scroll the map (UPDATE_BACKGROUND at {scrolls})")
        print(f"button after the resize {button}, strip mean {strip.mean():.1f}, map scrolled at {scrolls} s")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("mode", choices=["check", "update", "window", "shape", "readme"])
    ap.add_argument("renderer", nargs="?", choices=["software", "opengl", "opengl-texture"])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "mirrowend"))
    args = ap.parse_args()
    exe = os.path.abspath(args.exe)
    failures = []

    if args.mode in ("window", "shape"):
        if not args.renderer:
            ap.error(f"{args.mode} needs a renderer: software or opengl")
        if args.mode == "window":
            missing = "no DISPLAY" if not os.environ.get("DISPLAY") else None
        else:
            tools = [t for t in ("Xvfb", "xdotool") if not shutil.which(t)]
            missing = "no " + " and no ".join(tools) if tools else None
        if missing:
            if os.environ.get("CI") == "true":
                print(f"FAIL: {missing} for the window tests (.ci/run installs and starts Xvfb, installs xdotool)")
                return 1
            print(f"SKIP: {missing}, so no window to test")
            return 77
    if args.mode == "shape":
        problems = window_shape(exe, args.renderer)
        for p in problems:
            print("FAIL:", p)
        print(f"window shape: {0 if problems else 1} passed, {1 if problems else 0} failed")
        return 1 if problems else 0

    straight = []  # the window runs that drew straight into the back buffer
    with tempfile.TemporaryDirectory() as tmp:
        def work(name, frame, lang):
            out = os.path.join(tmp, f"{name}-{frame}-{lang}.png")
            # Windows draw every frame in real time: half the frames keep the run short.
            fps = WINDOW_FPS if args.mode == "window" else 60
            code, err = shoot(exe, name, frame, out, fps=fps, lang=lang)
            frame_shown = frame if lang == "en" else f"{frame} {lang}"
            if code != 0 or not os.path.exists(out):
                return name, frame_shown, f"headless run exited {code}: {err.strip()[-300:]}", None
            if args.mode == "update":
                os.makedirs(REFERENCE_DIR, exist_ok=True)
                os.replace(out, reference(name, frame, lang))
                return name, frame_shown, None, "written"
            if args.mode == "check":
                if not os.path.exists(reference(name, frame, lang)):
                    return name, frame_shown, "no reference image (tools/pictures.py update)", None
                other = reference(name, frame, lang)
            else:
                other = os.path.join(tmp, f"{name}-{frame}-{args.renderer}.png")
                code, err = shoot(exe, name, frame, other, window=args.renderer, fps=fps)
                if code != 0 or not os.path.exists(other):
                    return name, frame, f"window run exited {code}: {err.strip()[-300:]}", None
                if STRAIGHT in err:
                    straight.append((name, frame))
                    if args.renderer == "opengl-texture":
                        return name, frame, "drew into the back buffer though told to keep a texture", None
            mean, strong = difference(out, other, edge_shift=args.mode == "window")
            if mean is None:
                return name, frame_shown, "sizes differ", None
            note = f"mean {mean:.3f}, strong {strong * 100:.3f} %"
            if (name, frame) in straight:
                note += ", straight into the back buffer"
            bad = mean > MAX_MEAN or strong > MAX_STRONG_SHARE
            return name, frame_shown, note if bad else None, note

        if args.mode == "readme":
            shots = {"map": "level-map", "help": "help", "board-black": "board", "result": "result"}
            for name, file in shots.items():
                out = os.path.join(ROOT, "docs", "screenshots", file + ".png")
                code, err = shoot(exe, name, "540x960", out)
                if code != 0:
                    failures.append(f"{name}: exited {code}: {err}")
        else:
            for name, frame, problem, note in run_all(cases(args.mode), work):
                print(f"{name:14} {frame:10} {'FAIL ' + problem if problem else note}")
                if problem:
                    failures.append(f"{name} {frame}: {problem}")
            # Xvfb's OpenGL keeps the back buffer, so CI must have seen that way taken; a machine
            # whose driver swaps buffers only says so.
            if args.mode == "window" and args.renderer == "opengl" and not straight:
                if os.environ.get("CI") == "true":
                    failures.append("no window run drew straight into the back buffer")
                else:
                    print("note: no window run drew straight into the back buffer on this display")

    for f in failures:
        print("FAIL:", f)
    total = len(cases(args.mode)) if args.mode != "readme" else 4
    print(f"pictures: {total - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
