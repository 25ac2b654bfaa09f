#!/usr/bin/python3
"""Contrast of the game's texts and controls, measured in real headless shots: each element is
found by where the layout puts it, and its ratio (WCAG 2.1's, from relative luminance) is checked
against the floor for its kind: 4.5:1 for text, 3:1 for large text and for controls.

  tools/contrast.py [--exe build/mirrowend] [--frames 320x480,1080x1920]

How an element is sampled (design units, y up, turned into the shot's pixels):
  glyph  a box that holds the text or icon, and a ring around it that lies wholly on what is
         behind it. The background is the ring's median; the glyph is the box's pixel furthest
         from it, after the most extreme half per cent are set aside, so that one stray edge
         pixel cannot carry a stroke that never reaches its colour.
  bar    a solid stroke (a path bar): the core box inside the stroke, cut across its length into
         slices, against the ring beside it. Each slice's median is the stroke's colour there,
         and the worst slice counts.
A screen that moves (a glow runs along the board's bars, the path's first tile pulses) is shot
several times a quarter of a second apart, and each element counts at its worst moment, so a
glow passing over a bar at the moment of one shot lifts none of it.
Exit 0 when every element reaches its floor, 1 otherwise."""
import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402  (the picture tests' frames, board geometry and settings file)

FLOORS = {"text": 4.5, "large": 3.0, "control": 3.0}
FRAMES = ["320x480", "768x1024", "1080x1920"]
# A share of the box's pixels set aside at the extreme before the glyph is read.
GLYPH_SPARE = 0.005
BAR_SLICES = 4
# The moving screens' shots: how many, how far apart in seconds.
MOVING_SHOTS, MOVING_STEP = 12, 0.25


def luminance(rgb):
    """WCAG 2.1 relative luminance of sRGB pixels (the last axis holds R, G, B in 0..255)."""
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    lin = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return lin @ np.array([0.2126, 0.7152, 0.0722])


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


class Shot:
    """A shot's luminance, addressed in design units of the visible area."""

    def __init__(self, path, frame):
        self.lum = luminance(np.asarray(Image.open(path).convert("RGB")))
        self.w, self.h = pictures.visible_size(frame)
        self.scale = self.lum.shape[1] / self.w

    def region(self, x0, y0, x1, y1):
        """Pixel slices of a design rectangle (x0 < x1, y0 < y1, y up)."""
        s, rows = self.scale, self.lum.shape[0]
        return (slice(int(round(rows - y1 * s)), int(round(rows - y0 * s))),
                slice(int(round(x0 * s)), int(round(x1 * s))))

    def glyph(self, cx, cy, half_w, half_h, ring):
        rows, cols = self.region(cx - half_w - ring, cy - half_h - ring, cx + half_w + ring, cy + half_h + ring)
        outer = self.lum[rows, cols]
        inner = np.zeros(outer.shape, dtype=bool)
        r = self.region(cx - half_w, cy - half_h, cx + half_w, cy + half_h)
        inner[r[0].start - rows.start:r[0].stop - rows.start, r[1].start - cols.start:r[1].stop - cols.start] = True
        background = float(np.median(outer[~inner]))
        box = outer[inner]
        spare = GLYPH_SPARE * 100
        lightest, darkest = np.percentile(box, 100 - spare), np.percentile(box, spare)
        return max(ratio(lightest, background), ratio(darkest, background))

    def bar(self, core, sides):
        """core: (x0, y0, x1, y1) inside the stroke, sliced along its longer side; sides: rectangles
        of what lies beside it."""
        background = float(np.median(np.concatenate([self.lum[self.region(*s)].ravel() for s in sides])))
        x0, y0, x1, y1 = core
        along_x = x1 - x0 >= y1 - y0
        worst = None
        for i in range(BAR_SLICES):
            a, b = i / BAR_SLICES, (i + 1) / BAR_SLICES
            part = ((x0 + a * (x1 - x0), y0, x0 + b * (x1 - x0), y1) if along_x
                    else (x0, y0 + a * (y1 - y0), x1, y0 + b * (y1 - y0)))
            r = ratio(float(np.median(self.lum[self.region(*part)])), background)
            worst = r if worst is None else min(worst, r)
        return worst


# ---------------------------------------------------------------- where the elements are

def hud_badge(w, h):
    """The level badge's centre and side (sized from the visible width, narrower on squat frames)."""
    b = (0.2 if h / w < 1.5 else 0.25) * w
    return 0.6 * b, h - 0.6 * b, b


def locked_button(w, h):
    """Level 2's locked button on the fresh map (as the picture tests find it) and its side."""
    return 0.15 * h + 0.7 * (w - 0.3 * h), 0.65 * h, 0.1 * h


OPTION_CAPTIONS = ["Music", "Sound", "Language", "Leaderboard", "Share", "Rate", "Exit"]


def options_buttons(shot):
    """The options panel's buttons over a board, top down: (caption, centre x, centre y, width,
    height), or a problem. The panel (three fifths of the width, 1.75 times as tall) holds its
    buttons 0.85 of its width wide; they are found down a column near their right end, clear of
    the captions, as the runs that stand apart from the panel, so that a row added or moved
    keeps every button measured."""
    w, h = shot.w, shot.h
    panel_w, button_w = 0.6 * w, 0.85 * 0.6 * w
    x = w / 2 + 0.46 * button_w
    rows, cols = shot.region(x, h / 2 - 0.875 * panel_w, x + 1 / shot.scale, h / 2 + 0.875 * panel_w)
    column = shot.lum[rows, cols.start]
    panel = float(np.median(column[: max(1, len(column) // 40)]))  # above the first button
    apart = np.array([ratio(v, panel) > 1.3 for v in column] + [False])
    found, start = [], None
    for i, on in enumerate(apart):
        if on and start is None:
            start = i
        elif not on and start is not None:
            top, bottom = h - (rows.start + start) / shot.scale, h - (rows.start + i) / shot.scale
            if top - bottom > 0.03 * w:  # a button, not a stray edge
                found.append((w / 2, (top + bottom) / 2, button_w, top - bottom))
            start = None
    if len(found) != len(OPTION_CAPTIONS):
        return f"found {len(found)} option buttons, not {len(OPTION_CAPTIONS)}"
    return [(name, *b) for name, b in zip(OPTION_CAPTIONS, found)]


def face(button):
    """A button's caption box and ring: inside its face, above the lip along its foot."""
    _, cx, cy, bw, bh = button
    return cx, cy + 0.04 * bh, 0.44 * bw, 0.28 * bh, 0.04 * bh


def box_buttons(w, h, two):
    """The message box's buttons: one in the middle of the strip, or two at its ends."""
    strip_w, cy, bh = 0.8 * 0.85 * 0.8 * w, 0.38 * h, 0.08 * h
    if not two:
        return [("OK", w / 2, cy, strip_w * 5 / 7, bh)]
    bw = strip_w * 3 / 7
    return [("Yes", w / 2 - strip_w / 2 + bw / 2, cy, bw, bh), ("No", w / 2 + strip_w / 2 - bw / 2, cy, bw, bh)]


def tile_number(w, h, cols, rows, at):
    """A tile's number: the box inside its inner square, the ring on the square's fill."""
    x, y = pictures.tile(w, h, cols, rows, *at)
    p = 0.9 * (0.95 if h / w > 1.34 else 0.7) * w / max(cols, rows)
    return x, y, 0.19 * p, 0.19 * p, 0.04 * p


def path_bar(w, h, cols, rows, a, b):
    """The bar between two joined neighbours, in the gap between their tiles: its core, and the
    frame beside it (a bar is 0.15 of a tile thick; a tile's base is 0.74 of its pitch)."""
    (ax, ay), (bx, by) = pictures.tile(w, h, cols, rows, *a), pictures.tile(w, h, cols, rows, *b)
    p = 0.9 * (0.95 if h / w > 1.34 else 0.7) * w / max(cols, rows)
    lo, hi = 0.41 * p, 0.59 * p  # along the bar, clear of both tiles' rims
    if ay == by:
        x0 = min(ax, bx)
        core = (x0 + lo, ay - 0.045 * p, x0 + hi, ay + 0.045 * p)
        sides = [(x0 + lo, ay + 0.1 * p, x0 + hi, ay + 0.17 * p), (x0 + lo, ay - 0.17 * p, x0 + hi, ay - 0.1 * p)]
    else:
        y0 = min(ay, by)
        core = (ax - 0.045 * p, y0 + lo, ax + 0.045 * p, y0 + hi)
        sides = [(ax + 0.1 * p, y0 + lo, ax + 0.17 * p, y0 + hi), (ax - 0.17 * p, y0 + lo, ax - 0.1 * p, y0 + hi)]
    return core, sides


# ---------------------------------------------------------------- the screens and their elements

def open_level(w, h, help_page=True):
    """The current level from the map; a new family's level opens with its help page, closed by Start."""
    script = f"wait 1\ntap {w / 2:.1f} {h / 2:.1f}\nwait 2.5\n"
    return script + (f"tap {w / 2:.1f} {h / 2 - 0.4 * w:.1f}\nwait 0.6\n" if help_page else "")


def hold(w, h, cols, rows, tiles):
    """A finger put down on the first tile and drawn over the rest, kept down."""
    first, *rest = [pictures.points(w, h, cols, rows, [t]) for t in tiles]
    return f"down {first}\n" + "".join(f"move {p}\nwait 0.1\n" for p in rest) + "wait 1\n"


def screens(w, h):
    """name -> (stored progress, script, [(element, kind, how, where...)], or a function that
    finds them in the shot)."""
    menu = f"{w - 25:.1f} {h - 24:.1f}"
    bx, by, b = hud_badge(w, h)
    lx, ly, ls = locked_button(w, h)
    out = {}
    # The fresh map: level 1 current in the middle, level 2 locked above it.
    current = 0.15 * h  # the current button is half again as large as the others
    out["map"] = (None, "wait 1\n", [
        ("current level number", "large", "glyph", w / 2, h / 2, 0.17 * current, 0.17 * current, 0.05 * current),
        ("locked level number", "text", "glyph", lx, ly - 0.17 * ls, 0.11 * ls, 0.09 * ls, 0.05 * ls),
    ])
    # Level 1 (numbers 1 to 4 in order) with 1 and 2 joined; the HUD's level number over it.
    black = hold(w, h, 2, 2, [(0, 1), (1, 1)])
    out["board-black"] = (None, open_level(w, h) + black, [
        ("HUD level number", "large", "glyph", bx, by, 0.16 * b, 0.16 * b, 0.06 * b),
        ("visited tile number (orange)", "large", "glyph", *tile_number(w, h, 2, 2, (0, 1))),
        ("path bar on the frame", "control", "bar", *path_bar(w, h, 2, 2, (0, 1), (1, 1))),
    ])
    # Level 4 (numbers 1 to 5 on a 3x3 board, the plain tiles between 3 and 4) drawn up to its 4.
    path4 = [(2, 2), (2, 1), (2, 0), (1, 0), (0, 0), (0, 1), (0, 2), (1, 2)]
    out["board-four"] = (4, open_level(w, h, help_page=False) + hold(w, h, 3, 3, path4), [
        ("visited tile number (green)", "large", "glyph", *tile_number(w, h, 3, 3, (1, 2))),
        ("path bar on the frame (down)", "control", "bar", *path_bar(w, h, 3, 3, (2, 2), (2, 1))),
    ])
    # Level 2 (Numberlink: 1, 2, 3 twice) with three tiles joined.
    out["board-numberlink"] = (2, open_level(w, h) + hold(w, h, 3, 2, [(0, 1), (1, 1), (0, 0)]), [
        ("visited tile number (orange)", "large", "glyph", *tile_number(w, h, 3, 2, (0, 1))),
        ("visited tile number (pink)", "large", "glyph", *tile_number(w, h, 3, 2, (1, 1))),
        ("path bar on the frame", "control", "bar", *path_bar(w, h, 3, 2, (0, 1), (1, 1))),
    ])
    def options(shot):
        buttons = options_buttons(shot)
        if isinstance(buttons, str):
            return buttons
        return [(f"options {b[0]} caption", "text", "glyph", *face(b)) for b in buttons]

    out["options-board"] = (None, open_level(w, h) + f"tap {menu}\nwait 1.5\n", options)
    out["locked-box"] = (None, f"wait 1\ntap {lx:.1f} {ly:.1f}\nwait 1\n",
                         [(f"message box {n[0]} caption", "text", "glyph", *face(n)) for n in box_buttons(w, h, False)])
    out["quit-box"] = (None, "wait 1\nkey back\nwait 1\n",
                       [(f"message box {n[0]} caption", "text", "glyph", *face(n)) for n in box_buttons(w, h, True)])
    return out


def shoot(exe, script, progress, frame, outs):
    with tempfile.TemporaryDirectory() as data:
        if progress:
            with open(os.path.join(data, "settings.plist"), "w") as f:
                f.write(pictures.SETTINGS.format(progress, ""))
        cmd = [exe, "--headless", "--seed", "1", "--data-dir", data, "--window", frame, "--lang", "en",
               "--script", "-"]
        shots = f"wait {MOVING_STEP}\n".join(f"shot {out}\n" for out in outs)
        r = subprocess.run(cmd, input=script + shots, text=True, capture_output=True,
                           env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=300)
        return r.returncode, r.stderr


def measure(exe, frames, keep=None):
    """[(frame, screen, element, kind, ratio or None, problem)]."""
    results = []
    if keep:
        os.makedirs(keep, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for frame in frames:
            w, h = pictures.visible_size(frame)
            for name, (progress, script, elements) in screens(w, h).items():
                count = MOVING_SHOTS if name.startswith("board") else 1
                paths = [os.path.join(keep or tmp, f"{name}-{frame}-{i}.png") for i in range(count)]
                code, err = shoot(exe, script, progress, frame, paths)
                if code != 0 or not all(os.path.exists(p) for p in paths):
                    results.append((frame, name, "(the shot)", None, None, f"run exited {code}: {err.strip()[-200:]}"))
                    continue
                shots = [Shot(p, frame) for p in paths]
                if callable(elements):  # found in the shot
                    elements = elements(shots[0])
                    if isinstance(elements, str):
                        results.append((frame, name, "(the layout)", None, None, elements))
                        continue
                for element, kind, how, *where in elements:
                    value = min(s.glyph(*where) if how == "glyph" else s.bar(*where) for s in shots)
                    results.append((frame, name, element, kind, value, None))
    return results


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(pictures.ROOT, "build", "mirrowend"))
    ap.add_argument("--frames", default=",".join(FRAMES))
    ap.add_argument("--keep", help="keep the shots in this directory")
    args = ap.parse_args()
    results = measure(os.path.abspath(args.exe), args.frames.split(","), args.keep)
    failed = 0
    for frame, name, element, kind, value, problem in results:
        if problem is None and value < FLOORS[kind]:
            problem = f"below {FLOORS[kind]}:1 for {kind}"
        failed += problem is not None
        shown = "" if value is None else f"{value:5.2f}:1"
        print(f"{'FAIL' if problem else 'ok  '} {frame:>9} {name:<16} {element:<32} {shown} {problem or ''}")
    print(f"contrast: {len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
