# The game's icon: a 3 x 3 board with one path drawn through every tile, on the game's night blue.
# One drawing at any size; "maskable" fills the whole square (a phone crops it to its own shape),
# the plain one keeps rounded corners. Usage: make_icon.py OUT.png SIZE [maskable]
import math
import sys

import cairo

NIGHT = (0.09, 0.12, 0.23)
TILE = (0.20, 0.33, 0.62)
PATH = (1.00, 0.62, 0.16)
# The path through the board, by tile (column, row): a snake from the lower left.
ROUTE = [(0, 2), (0, 1), (0, 0), (1, 0), (1, 1), (1, 2), (2, 2), (2, 1), (2, 0)]


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def draw(size, maskable):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / 100.0, size / 100.0)
    if maskable:
        ctx.rectangle(0, 0, 100, 100)
    else:
        rounded(ctx, 2, 2, 96, 96, 18)
    ctx.set_source_rgb(*NIGHT)
    ctx.fill()
    # A maskable icon keeps its drawing inside the central safe circle (80 % of the side).
    board = 56 if maskable else 72
    origin = (100 - board) / 2
    cell = board / 3
    for col in range(3):
        for row in range(3):
            rounded(ctx, origin + col * cell + 1.5, origin + row * cell + 1.5, cell - 3, cell - 3, 3)
            ctx.set_source_rgb(*TILE)
            ctx.fill()
    ctx.set_line_width(cell * 0.28)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for i, (col, row) in enumerate(ROUTE):
        x, y = origin + (col + 0.5) * cell, origin + (row + 0.5) * cell
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    ctx.set_source_rgb(*PATH)
    ctx.stroke()
    col, row = ROUTE[0]
    ctx.arc(origin + (col + 0.5) * cell, origin + (row + 0.5) * cell, cell * 0.24, 0, 2 * math.pi)
    ctx.fill()
    return surface


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "maskable"):
        sys.exit("usage: make_icon.py OUT.png SIZE [maskable]")
    draw(int(sys.argv[2]), len(sys.argv) == 4).write_to_png(sys.argv[1])


if __name__ == "__main__":
    main()
