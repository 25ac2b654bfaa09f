# Draws every sprite frame for one resolution set, packs them into one texture and
# writes images.png, images.argb.zst (the same pixels as a pixel file, which desktop builds load
# several times faster) and images.plist (the format is described in docs/atlas-format.md).
import argparse
import os
import sys

import numpy as np

import pixel_file
from canvas import Layer, save_png, to_rgba8
from frames import frame_table

PADDING = 2  # transparent pixels around every frame
MAX_SIDE = 4096

SETS = {"SD": 480.0 / 480.0, "HD": 1024.0 / 480.0, "HDR": 2048.0 / 480.0}


def render(table):
    """name -> padded straight-alpha RGBA block (frame plus PADDING on each side)."""
    blocks = {}
    for name in sorted(table):
        w, h, draw, bleed = table[name]
        layer = draw(w, h)
        assert (layer.width, layer.height) == (w, h), name
        padded = Layer(w + 2 * PADDING, h + 2 * PADDING)
        padded.data[PADDING:PADDING + h, PADDING:PADDING + w] = layer.data
        blocks[name] = to_rgba8(padded, bleed)
    return blocks


def shelf_pack(sizes, width):
    """Place blocks on shelves, tallest first; returns ({name: (x, y)}, used height)."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places = {}
    x = y = shelf_h = 0
    for name in order:
        w, h = sizes[name]
        if w > width:
            return None, None
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        places[name] = (x, y)
        x += w
        shelf_h = max(shelf_h, h)
    return places, y + shelf_h


def choose_layout(sizes):
    best = None
    for width in (256, 512, 1024, 2048, 4096):
        places, used = shelf_pack(sizes, width)
        if places is None:
            continue
        height = (used + 15) // 16 * 16
        if height > MAX_SIDE:
            continue
        key = (max(width, height), width * height)
        if best is None or key < best[0]:
            best = (key, width, height, places)
    if best is None:
        sys.exit("make_atlas: the frames do not fit a %d x %d texture" % (MAX_SIDE, MAX_SIDE))
    return best[1], best[2], best[3]


def plist_text(texture_name, pixels_name, width, height, rects):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "  <key>texture</key><string>%s</string>" % texture_name,
        "  <key>pixels</key><string>%s</string>" % pixels_name,
        "  <key>size</key><dict><key>w</key><integer>%d</integer><key>h</key><integer>%d</integer></dict>"
        % (width, height),
        "  <key>frames</key>",
        "  <dict>",
    ]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines.append(
            "    <key>%s</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer>"
            "<key>w</key><integer>%d</integer><key>h</key><integer>%d</integer></dict>" % (name, x, y, w, h)
        )
    lines += ["  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def build(set_name, out_dir):
    scale = SETS[set_name]
    table = frame_table(scale)
    blocks = render(table)
    sizes = {n: (b.shape[1], b.shape[0]) for n, b in blocks.items()}
    width, height, places = choose_layout(sizes)
    texture = np.zeros((height, width, 4), dtype=np.uint8)
    rects = {}
    for name, (x, y) in places.items():
        block = blocks[name]
        bh, bw = block.shape[:2]
        texture[y:y + bh, x:x + bw] = block
        rects[name] = (x + PADDING, y + PADDING, bw - 2 * PADDING, bh - 2 * PADDING)
    os.makedirs(out_dir, exist_ok=True)
    save_png(texture, os.path.join(out_dir, "images.png"))
    pixel_file.write(texture, os.path.join(out_dir, "images.argb.zst"))
    with open(os.path.join(out_dir, "images.plist"), "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text("images.png", "images.argb.zst", width, height, rects))
    print("atlas %-3s %4d x %-4d %d frames" % (set_name, width, height, len(rects)))
    return texture, rects


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("res_dir")
    parser.add_argument("sets", nargs="*", default=list(SETS))
    args = parser.parse_args()
    for set_name in args.sets:
        build(set_name, os.path.join(args.res_dir, set_name))


if __name__ == "__main__":
    main()
