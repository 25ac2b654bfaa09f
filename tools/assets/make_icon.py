"""The application icon: four of the board's tiles in the families' colours on the dark board,
joined by one path, as a scalable SVG and as PNGs at the sizes desktops and browsers ask for.
Usage: make_icon.py RES_DIR   (writes RES_DIR/icons/)"""
import math
import os
import sys

import cairo

DARK = (17, 18, 23)
BOARD = (33, 36, 46)
# Orange, red, blue and green: the tile colours of the first board.
TILES = ((238, 164, 18), (251, 78, 97), (31, 145, 198), (138, 211, 35))
PNG_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def rgb(c, alpha=1.0):
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, alpha)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def draw(ctx, size):
    """The icon on a size x size canvas; small sizes lose the inner detail that would blur."""
    s = size / 512.0
    rounded_rect(ctx, 16 * s, 16 * s, 480 * s, 480 * s, 96 * s)
    ctx.set_source_rgba(*rgb(DARK))
    ctx.fill()

    # Tiles at the corners of a 2 x 2 board, visited orange, red, blue, green (a U-shaped path).
    centres = ((160, 160), (352, 160), (352, 352), (160, 352))
    side, frame = 150 * s, max(1.0, 20 * s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*rgb((255, 255, 255), 0.9))
    ctx.set_line_width(max(1.5, 30 * s))
    ctx.move_to(centres[0][0] * s, centres[0][1] * s)
    for cx, cy in centres[1:]:
        ctx.line_to(cx * s, cy * s)
    ctx.stroke()
    for (cx, cy), colour in zip(centres, TILES):
        x, y = cx * s - side / 2, cy * s - side / 2
        rounded_rect(ctx, x, y, side, side, 30 * s)
        ctx.set_source_rgba(*rgb(colour))
        ctx.fill()
        if size >= 32:
            inset = frame
            rounded_rect(ctx, x + inset, y + inset, side - 2 * inset, side - 2 * inset, 18 * s)
            ctx.set_source_rgba(*[c * 0.45 for c in rgb(colour)[:3]], 1.0)
            ctx.fill()
    # The path's head: a white dot on the last tile.
    ctx.arc(centres[-1][0] * s, centres[-1][1] * s, max(1.5, 34 * s), 0, 2 * math.pi)
    ctx.set_source_rgba(*rgb((255, 255, 255)))
    ctx.fill()


def main(res_dir):
    out = os.path.join(res_dir, "icons")
    os.makedirs(out, exist_ok=True)
    svg = cairo.SVGSurface(os.path.join(out, "mirrowend.svg"), 512, 512)
    svg.set_document_unit(cairo.SVG_UNIT_PX)
    draw(cairo.Context(svg), 512)
    svg.finish()
    for size in PNG_SIZES:
        png = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        draw(cairo.Context(png), size)
        png.write_to_png(os.path.join(out, f"mirrowend-{size}.png"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1])
