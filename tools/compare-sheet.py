#!/usr/bin/python3
"""Before-and-after sheets of a screen: the picture tests' script shot by two builds of the game at
three sizes in both languages, the older build's row above the newer's.

  tools/compare-sheet.py --before OLD_EXE [--after build/mirrowend] SCREEN OUT.png
  tools/compare-sheet.py --before OLD_EXE help-pages OUT.png   help pages 2 to 9, a pair of rows each

SCREEN is a row of tools/pictures.py (map, options-map, ...)."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

FRAMES = ["320x480", "540x960", "1080x1920"]
LANGUAGES = ["en", "kr"]
CELL_HEIGHT = 400
LEFT = 70
TOP = 30
GAP = 10
ROW_GAP = 20
PAPER = (240, 240, 240)
# The level that opens each help page with its board (the levels that introduce a rule).
HELP_LEVELS = {2: 25, 3: 22, 4: 2, 5: 11, 6: 14, 7: 3, 8: 6, 9: 24}


def shoot(exe, script, progress, frame, language, out):
    with tempfile.TemporaryDirectory() as data:
        if progress:
            with open(os.path.join(data, "settings.plist"), "w") as f:
                f.write(pictures.SETTINGS.format(progress))
        cmd = [exe, "--headless", "--seed", "1", "--lang", language, "--data-dir", data, "--window", frame,
               "--script", "-"]
        r = subprocess.run(cmd, input=script + f"shot {out}\n", text=True, capture_output=True,
                           env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=600)
        if r.returncode != 0 or not os.path.exists(out):
            raise RuntimeError(f"{exe} {frame} {language}: exited {r.returncode}: {r.stderr.strip()[-300:]}")


def rows_for(screen):
    """(label, script for a frame, stored progress) for each pair of rows."""
    if screen == "help-pages":
        return [(f"page {page}", lambda frame: pictures.script_for("help", frame), level)
                for page, level in HELP_LEVELS.items()]
    return [("", lambda frame: pictures.script_for(screen, frame), pictures.PROGRESS.get(screen))]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("screen")
    ap.add_argument("out")
    ap.add_argument("--before", required=True)
    ap.add_argument("--after", default=os.path.join(pictures.ROOT, "build", "mirrowend"))
    args = ap.parse_args()
    if args.screen != "help-pages" and args.screen not in pictures.SCREENS:
        ap.error(f"no screen {args.screen!r}: one of {', '.join(pictures.SCREENS)} or help-pages")
    builds = [("before", os.path.abspath(args.before)), ("after", os.path.abspath(args.after))]
    rows = rows_for(args.screen)
    columns = [(f, lang) for f in FRAMES for lang in LANGUAGES]
    widths = []
    for frame, _ in columns:
        fw, fh = (int(v) for v in frame.split("x"))
        widths.append(fw * CELL_HEIGHT // fh)

    with tempfile.TemporaryDirectory() as tmp:
        jobs = []
        for r, (_, script, progress) in enumerate(rows):
            for b, (_, exe) in enumerate(builds):
                for c, (frame, lang) in enumerate(columns):
                    jobs.append((exe, script(frame), progress, frame, lang, os.path.join(tmp, f"{r}-{b}-{c}.png")))
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            list(pool.map(lambda j: shoot(*j), jobs))

        font = ImageFont.load_default()
        width = LEFT + sum(widths) + GAP * len(widths)
        height = TOP + len(rows) * 2 * (CELL_HEIGHT + ROW_GAP) - ROW_GAP + GAP
        sheet = Image.new("RGB", (width, height), PAPER)
        draw = ImageDraw.Draw(sheet)
        x = LEFT
        for (frame, lang), w in zip(columns, widths):
            draw.text((x, 10), f"{frame} {lang}", fill=(0, 0, 0), font=font)
            x += w + GAP
        for r, (label, _, _) in enumerate(rows):
            for b, (name, _) in enumerate(builds):
                y = TOP + (2 * r + b) * (CELL_HEIGHT + ROW_GAP)
                draw.text((5, y + CELL_HEIGHT // 2 - (12 if label else 0)), f"{label}\n{name}" if label else name,
                          fill=(0, 0, 0), font=font)
                x = LEFT
                for c, w in enumerate(widths):
                    shot = Image.open(os.path.join(tmp, f"{r}-{b}-{c}.png")).convert("RGB")
                    sheet.paste(shot.resize((w, CELL_HEIGHT), Image.LANCZOS), (x, y))
                    x += w + GAP
        sheet.save(args.out, optimize=True)
    print(f"{args.out}: {len(rows) * 2} rows of {len(columns)} shots")
    return 0


if __name__ == "__main__":
    sys.exit(main())
