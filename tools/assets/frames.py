# The pictures of the sprite atlas: every frame's design size and how it is drawn.
# Sizes are design units (SD pixels); each frame is drawn at the size of its largest
# use on screen, so the HD and HDR sets draw the same shapes with more pixels.
import math

import cairo
import numpy as np

from canvas import DIGIT_FONT, Layer, cairo_layer, glyph_layer, rounded_rect

WHITE = (255, 255, 255)
DARK = (17, 18, 23)
ORANGE = (238, 164, 18)
GOLD = (255, 206, 84)
PANEL = (45, 65, 95)

# Largest on-screen sizes in design units (320 x 480 design space).
TILE = 136.8          # a board tile of a 2 x 2 level: 0.95 * 320 * 0.9 / 2
CURSOR_H = TILE       # the hint finger is scaled to the tile height
LINE_H = 0.15 * TILE  # board segments are 0.15 tile heights thick
HUD = 80.0            # the level badge: 0.25 * 320
HUD_ICON = 48.0       # menu button 0.6 * 80 and level-menu button 0.15 * 320
HUD_INNER_DISC = 0.76  # inner disc diameter as a fraction of the button width
RESULT_BADGE = 112.0  # result badge: 0.35 * 320
RESULT_COVER = 1.1 * TILE  # "button_result_base.png" also covers a hidden tile at 1.1 tile widths
RESULT_ICON = 56.0    # result buttons: half the badge
LEVEL_ICON = 48.0     # level buttons: 0.1 * 480 (only the current one is enlarged, and it has no icon)
CHECKBOX = 18.2       # 0.35 of an options row of the five-row panel
CONTINUE_W, CONTINUE_H = 112.0, 92.0

# Nine-slice frames: corner radius in design units; the frame is three radii square,
# so each rounded corner fills exactly one outer third.
NINE_SLICE_RADIUS = {
    "frame_board.png": 10.0,
    "frame_messagebox.png": 12.0,
    "button_messagebox.png": 8.0,
}


def px(units, scale):
    return max(1, int(math.ceil(units * scale - 1e-6)))


def shadowed(layer, w, strength=0.5, offset=0.012, sigma=0.014):
    """The layer over a soft dark drop shadow, sized relative to the frame width."""
    base = layer.shadow(0, max(1.0, offset * w), max(0.6, sigma * w), strength, DARK)
    return base.over(layer)


# ---------------------------------------------------------------- tile layers

def tile_base(w, h):
    side = 0.74 * w
    x0 = (w - side) / 2
    rim = 0.05 * w

    def fill(ctx):
        rounded_rect(ctx, x0, x0, side, side, 0.18 * w)
        ctx.set_source_rgba(1, 1, 1, 0.34)
        ctx.fill()

    def edge(ctx):
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        rounded_rect(ctx, x0, x0, side, side, 0.18 * w)
        rounded_rect(ctx, x0 + rim, x0 + rim, side - 2 * rim, side - 2 * rim, 0.18 * w - rim)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()

    return cairo_layer(w, h, fill).over(cairo_layer(w, h, edge))


def tile_inner(w, h):
    side = 0.54 * w
    x0 = (w - side) / 2

    def draw(ctx):
        rounded_rect(ctx, x0, x0, side, side, 0.12 * w)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()

    return cairo_layer(w, h, draw)


def tile_around(w, h):
    # A dashed ring just outside the base's rounded corners; it turns on the path's head.
    radius = 0.477 * w
    width = 0.038 * w
    dashes = 12

    def draw(ctx):
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(1, 1, 1, 1)
        step = 2 * math.pi / dashes
        for i in range(dashes):
            a0 = i * step
            ctx.new_sub_path()
            ctx.arc(w / 2, h / 2, radius, a0, a0 + step * 0.5)
            ctx.stroke()

    return cairo_layer(w, h, draw)


def tile_number(digit):
    def draw(w, h):
        glyph = glyph_layer(w, h, str(digit), DIGIT_FONT, 0.50 * w, w / 2, h / 2, WHITE, embolden=0.018 * w)
        return shadowed(glyph, w, strength=0.55)

    return draw


def icon_hidden(w, h):
    glyph = glyph_layer(w, h, "?", DIGIT_FONT, 0.50 * w, w / 2, h / 2, WHITE, embolden=0.018 * w)
    return shadowed(glyph, w, strength=0.55)


def icon_obstacle(w, h):
    def draw(ctx):
        ctx.set_line_width(0.085 * w)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgba(1, 1, 1, 1)
        d = 0.12 * w
        ctx.move_to(w / 2 - d, h / 2 - d)
        ctx.line_to(w / 2 + d, h / 2 + d)
        ctx.move_to(w / 2 + d, h / 2 - d)
        ctx.line_to(w / 2 - d, h / 2 + d)
        ctx.stroke()

    return shadowed(cairo_layer(w, h, draw), w, strength=0.55)


def icon_arrow(angle_deg):
    """An arrow pointing right, turned clockwise by angle_deg on screen."""

    def draw_arrow(w, h):
        def draw(ctx):
            ctx.translate(w / 2, h / 2)
            ctx.rotate(math.radians(angle_deg))
            ctx.set_line_width(0.085 * w)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_source_rgba(1, 1, 1, 1)
            tip = 0.17 * w
            ctx.move_to(-0.17 * w, 0)
            ctx.line_to(tip - 0.02 * w, 0)
            ctx.stroke()
            ctx.move_to(tip - 0.135 * w, -0.135 * w)
            ctx.line_to(tip, 0)
            ctx.line_to(tip - 0.135 * w, 0.135 * w)
            ctx.stroke()

        return shadowed(cairo_layer(w, h, draw), w, strength=0.55)

    return draw_arrow


# ---------------------------------------------------------------- board extras

def line_slide(w, h):
    # A soft glowing blob as long as three line thicknesses; its tint is the line's colour.

    ys = (np.arange(h) + 0.5 - h / 2) / (h / 2)
    xs = (np.arange(w) + 0.5 - w / 2) / (w / 2)
    r2 = xs[None, :] ** 2 + ys[:, None] ** 2
    a = np.clip(1.0 - r2, 0.0, 1.0) ** 1.6
    a = np.clip(a * 1.15, 0.0, 1.0)
    layer = Layer(w, h)
    for i in range(4):
        layer.data[..., i] = a
    return layer


def cursor_finger(w, h):
    # A right hand pointing up; the tip of the index finger touches the top centre.
    # Shapes are laid out on a frame 0.78 high-units wide and 1 high (u = h).
    u = h
    outline = 0.035 * u
    m = outline  # keep the outline inside the frame

    def capsule(ctx, x0, y0, x1, y1, width):
        ang = math.atan2(y1 - y0, x1 - x0)
        length = math.hypot(x1 - x0, y1 - y0)
        ctx.save()
        ctx.translate(x0, y0)
        ctx.rotate(ang)
        rounded_rect(ctx, -width / 2, -width / 2, length + width, width, width / 2)
        ctx.restore()

    def knuckles(ctx):
        rounded_rect(ctx, 0.465 * u, 0.355 * u, 0.135 * u, 0.23 * u, 0.0675 * u)
        rounded_rect(ctx, 0.575 * u, 0.39 * u, 0.125 * u, 0.22 * u, 0.0625 * u)
        rounded_rect(ctx, 0.665 * u, 0.44 * u, 0.115 * u - m, 0.19 * u, 0.0575 * u - m / 2)

    def shapes(ctx):
        rounded_rect(ctx, w / 2 - 0.095 * u, m, 0.19 * u, 0.58 * u, 0.095 * u)  # index finger
        rounded_rect(ctx, 0.25 * u, 0.42 * u, 0.49 * u, 0.44 * u, 0.13 * u)  # back of the hand
        knuckles(ctx)
        capsule(ctx, 0.34 * u, 0.72 * u, 0.205 * u, 0.53 * u, 0.13 * u)  # thumb
        rounded_rect(ctx, 0.30 * u, 0.83 * u, 0.38 * u, 0.17 * u - m, 0.04 * u)  # cuff

    def draw_outline(ctx):
        ctx.set_line_width(2 * outline)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(*[c / 255 for c in DARK], 1)
        shapes(ctx)
        ctx.stroke_preserve()
        ctx.fill()

    def draw_fill(ctx):
        ctx.set_source_rgba(1, 1, 1, 1)
        shapes(ctx)
        ctx.fill()
        ctx.set_source_rgba(0.78, 0.82, 0.90, 1)  # the sleeve
        rounded_rect(ctx, 0.30 * u, 0.83 * u, 0.38 * u, 0.17 * u - m, 0.04 * u)
        ctx.fill()
        ctx.set_source_rgba(*[c / 255 for c in DARK], 0.6)
        ctx.set_line_width(0.022 * u)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for x, y0, y1 in ((0.582, 0.47, 0.56), (0.672, 0.51, 0.59)):  # creases between knuckles
            ctx.move_to(x * u, y0 * u)
            ctx.line_to(x * u, y1 * u)
        ctx.move_to(0.33 * u, 0.60 * u)  # the thumb's edge against the palm
        ctx.line_to(0.42 * u, 0.73 * u)
        ctx.stroke()

    def clip(draw):
        def wrapped(ctx):
            ctx.rectangle(0, 0, w, h)
            ctx.clip()
            draw(ctx)
        return wrapped

    return cairo_layer(w, h, clip(draw_outline)).over(cairo_layer(w, h, clip(draw_fill)))


def continue_sign(w, h):
    # "More levels are coming": a small plaque with a rising double chevron over three dots.
    def plaque(ctx):
        m = 0.03 * h
        rounded_rect(ctx, m, m, w - 2 * m, h - 2 * m, 0.22 * h)
        ctx.set_source_rgba(*[c / 255 for c in PANEL], 0.92)
        ctx.fill_preserve()
        ctx.set_line_width(0.035 * h)
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.stroke()

    def marks(ctx):
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(0.085 * h)
        half = 0.17 * w
        for y, rgb in ((0.20 * h, (255, 200, 80)), (0.37 * h, ORANGE)):
            ctx.set_source_rgba(*[c / 255 for c in rgb], 1)
            ctx.move_to(w / 2 - half, y + 0.14 * h)
            ctx.line_to(w / 2, y)
            ctx.line_to(w / 2 + half, y + 0.14 * h)
            ctx.stroke()
        ctx.set_source_rgba(1, 1, 1, 1)
        for i in (-1, 0, 1):
            ctx.arc(w / 2 + i * 0.2 * w, 0.76 * h, 0.062 * h, 0, 2 * math.pi)
            ctx.fill()

    return cairo_layer(w, h, plaque).over(shadowed(cairo_layer(w, h, marks), w, strength=0.5))


def icon_locked(w, h):
    def draw(ctx):
        bw, bh = 0.34 * w, 0.26 * h
        bx, by = (w - bw) / 2, 0.47 * h
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.set_line_width(0.065 * w)
        ctx.arc(w / 2, by, 0.105 * w, math.pi, 2 * math.pi)
        ctx.line_to(w / 2 + 0.105 * w, by + 0.02 * h)
        ctx.move_to(w / 2 - 0.105 * w, by + 0.02 * h)
        ctx.line_to(w / 2 - 0.105 * w, by)
        ctx.stroke()
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        rounded_rect(ctx, bx, by, bw, bh, 0.06 * w)
        # keyhole
        ctx.new_sub_path()
        ctx.arc(w / 2, by + 0.10 * h, 0.035 * w, 0, 2 * math.pi)
        rounded_rect(ctx, w / 2 - 0.016 * w, by + 0.10 * h, 0.032 * w, 0.09 * h, 0.016 * w)
        ctx.fill()

    return shadowed(cairo_layer(w, h, draw), w, strength=0.55, offset=0.02, sigma=0.02)


def star_path(ctx, cx, cy, r_out, r_in, points=5):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def icon_cleared(w, h):
    # A small star above the level number (the label sits just below the centre).
    def draw(ctx):
        star_path(ctx, w / 2, 0.305 * h, 0.125 * w, 0.055 * w)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(0.03 * w)
        ctx.set_source_rgba(*[c / 255 for c in GOLD], 1)
        ctx.fill_preserve()
        ctx.stroke()

    return shadowed(cairo_layer(w, h, draw), w, strength=0.6, offset=0.02, sigma=0.02)


# ---------------------------------------------------------------- round buttons

def ring(r_in, r_out):
    def draw_ring(w, h):
        def draw(ctx):
            ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
            ctx.arc(w / 2, h / 2, r_out * w, 0, 2 * math.pi)
            ctx.new_sub_path()
            ctx.arc(w / 2, h / 2, r_in * w, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill()

        return cairo_layer(w, h, draw)

    return draw_ring


def disc_filling_height(w, h):
    # The disc fills the frame's height, so the blind (scaled by its height) is a full
    # circle, while a button (scaled by its width) shows the base ring around it.
    def draw(ctx):
        ctx.arc(w / 2, h / 2, h / 2, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()

    return cairo_layer(w, h, draw)


def full_disc(w, h):
    def draw(ctx):
        ctx.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()

    return cairo_layer(w, h, draw)


def result_inner(w, h):
    # Kept in its own colours: a slate disc with a faint light edge inside the dark base.
    def draw(ctx):
        ctx.arc(w / 2, h / 2, 0.42 * w, 0, 2 * math.pi)
        ctx.set_source_rgba(0.27, 0.30, 0.39, 1)
        ctx.fill()
        ctx.arc(w / 2, h / 2, 0.40 * w, 0, 2 * math.pi)
        ctx.set_source_rgba(0.14, 0.16, 0.21, 1)
        ctx.fill()

    return cairo_layer(w, h, draw)


def stroke_icon(draw_shape, width_frac):
    def draw_icon(w, h):
        def draw(ctx):
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.set_line_width(width_frac * w)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            draw_shape(ctx, w, h)

        return shadowed(cairo_layer(w, h, draw), w, strength=0.45, offset=0.015, sigma=0.015)

    return draw_icon


def shape_retry(extent):
    # A clockwise turning arrow with its gap at the top, the head pointing into the gap.
    def draw(ctx, w, h):
        r = extent * w
        cx, cy = w / 2, h / 2 + 0.01 * w
        a0, a1 = math.radians(-50), math.radians(225)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.stroke()
        ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
        t = (-math.sin(a1), math.cos(a1))  # clockwise tangent
        n = (math.cos(a1), math.sin(a1))  # outward normal
        length = 0.72 * r
        half = 0.44 * r
        ctx.move_to(ex + t[0] * length, ey + t[1] * length)
        ctx.line_to(ex + n[0] * half - t[0] * 0.1 * r, ey + n[1] * half - t[1] * 0.1 * r)
        ctx.line_to(ex - n[0] * half - t[0] * 0.1 * r, ey - n[1] * half - t[1] * 0.1 * r)
        ctx.close_path()
        ctx.fill_preserve()
        ctx.stroke()

    return draw


def shape_hint(ctx, w, h):
    cx, cy, r = w / 2, 0.455 * h, 0.125 * w
    ctx.arc(cx, cy, r, math.radians(135), math.radians(45))
    ctx.line_to(cx + 0.06 * w, cy + 0.15 * h)
    ctx.line_to(cx - 0.06 * w, cy + 0.15 * h)
    ctx.close_path()
    ctx.stroke()
    ctx.move_to(cx - 0.055 * w, cy + 0.215 * h)
    ctx.line_to(cx + 0.055 * w, cy + 0.215 * h)
    ctx.stroke()


def shape_menu(ctx, w, h):
    for dy in (-0.11, 0.0, 0.11):
        ctx.move_to(w / 2 - 0.15 * w, h / 2 + dy * h)
        ctx.line_to(w / 2 + 0.15 * w, h / 2 + dy * h)
    ctx.stroke()


def shape_close(ctx, w, h):
    d = 0.12 * w
    ctx.move_to(w / 2 - d, h / 2 - d)
    ctx.line_to(w / 2 + d, h / 2 + d)
    ctx.move_to(w / 2 + d, h / 2 - d)
    ctx.line_to(w / 2 - d, h / 2 + d)
    ctx.stroke()


def shape_next(ctx, w, h):
    # a rounded "play" triangle, nudged right so it looks centred
    cx, cy, r = w / 2 + 0.03 * w, h / 2, 0.15 * w
    pts = [(cx + r, cy), (cx - 0.5 * r, cy - 0.866 * r), (cx - 0.5 * r, cy + 0.866 * r)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.fill_preserve()
    ctx.stroke()


def shape_home(ctx, w, h):
    cx = w / 2
    ctx.move_to(cx - 0.20 * w, 0.49 * h)
    ctx.line_to(cx, 0.30 * h)
    ctx.line_to(cx + 0.20 * w, 0.49 * h)
    ctx.stroke()
    ctx.move_to(cx - 0.14 * w, 0.45 * h)
    ctx.line_to(cx - 0.14 * w, 0.69 * h)
    ctx.line_to(cx + 0.14 * w, 0.69 * h)
    ctx.line_to(cx + 0.14 * w, 0.45 * h)
    ctx.stroke()
    rounded_rect(ctx, cx - 0.04 * w, 0.56 * h, 0.08 * w, 0.13 * h, 0.02 * w)
    ctx.fill()


def icon_help(w, h):
    glyph = glyph_layer(w, h, "?", DIGIT_FONT, 0.42 * w, w / 2, h / 2, WHITE, embolden=0.02 * w)
    return shadowed(glyph, w, strength=0.45, offset=0.015, sigma=0.015)


# ---------------------------------------------------------------- panels and boxes

def nine_slice(radius_px, lip=False):
    def draw_frame(w, h):
        def draw(ctx):
            if lip:
                rounded_rect(ctx, 0, 0, w, h, radius_px)
                ctx.set_source_rgba(0.74, 0.74, 0.74, 1)
                ctx.fill()
                rounded_rect(ctx, 0, 0, w, h - 0.09 * h, radius_px)
                ctx.set_source_rgba(1, 1, 1, 1)
                ctx.fill()
            else:
                rounded_rect(ctx, 0, 0, w, h, radius_px)
                ctx.set_source_rgba(1, 1, 1, 1)
                ctx.fill()

        return cairo_layer(w, h, draw)

    return draw_frame


def checkbox(marked):
    def draw_box(w, h):
        side = 0.86 * w
        x0 = (w - side) / 2
        lw = 0.11 * w

        def draw(ctx):
            if marked:
                ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
                rounded_rect(ctx, x0, x0, side, side, 0.22 * w)
                ctx.set_source_rgba(1, 1, 1, 1)
                ctx.fill()
                # the tick is cut out, so the button's own colour shows through it
                ctx.set_operator(cairo.OPERATOR_CLEAR)
                ctx.set_line_width(0.13 * w)
                ctx.set_line_cap(cairo.LINE_CAP_ROUND)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.move_to(0.29 * w, 0.52 * h)
                ctx.line_to(0.44 * w, 0.67 * h)
                ctx.line_to(0.72 * w, 0.35 * h)
                ctx.stroke()
            else:
                rounded_rect(ctx, x0 + lw / 2, x0 + lw / 2, side - lw, side - lw, 0.22 * w - lw / 2)
                ctx.set_source_rgba(1, 1, 1, 0.18)
                ctx.fill_preserve()
                ctx.set_source_rgba(1, 1, 1, 1)
                ctx.set_line_width(lw)
                ctx.stroke()

        return cairo_layer(w, h, draw)

    return draw_box


# ---------------------------------------------------------------- the frame table

def frame_table(scale):
    """name -> (pixel width, pixel height, draw(w, h) -> Layer, colour for empty pixels or None)."""
    t = px(TILE, scale)
    table = {}

    def add(name, w, h, fn, bleed=None):
        table[name] = (w, h, fn, bleed)

    add("tile_base.png", t, t, tile_base, WHITE)
    add("tile_inner.png", t, t, tile_inner, WHITE)
    add("tile_around.png", t, t, tile_around, WHITE)
    for d in range(10):
        add("tile_number_%d.png" % d, t, t, tile_number(d))
    add("icon_obstacle.png", t, t, icon_obstacle)
    add("icon_hidden.png", t, t, icon_hidden)
    add("icon_arrow_right.png", t, t, icon_arrow(0))
    add("icon_arrow_down.png", t, t, icon_arrow(90))
    add("icon_arrow_left.png", t, t, icon_arrow(180))
    add("icon_arrow_up.png", t, t, icon_arrow(270))

    add("line_slide.png", px(3 * LINE_H, scale), px(LINE_H, scale), line_slide, WHITE)
    add("cursor_finger.png", px(0.78 * CURSOR_H, scale), px(CURSOR_H, scale), cursor_finger)
    add("continue.png", px(CONTINUE_W, scale), px(CONTINUE_H, scale), continue_sign)
    add("icon_locked.png", px(LEVEL_ICON, scale), px(LEVEL_ICON, scale), icon_locked)
    add("icon_cleared.png", px(LEVEL_ICON, scale), px(LEVEL_ICON, scale), icon_cleared)

    hud = px(HUD, scale)
    add("button_hud_base.png", hud, hud, ring(0.36, 0.44), WHITE)
    add("button_hud_mask.png", hud, hud, ring(0.455, 0.5), WHITE)
    add("button_hud_inner.png", hud, px(HUD * HUD_INNER_DISC, scale), disc_filling_height, WHITE)
    hi = px(HUD_ICON, scale)
    add("icon_hud_retry.png", hi, hi, stroke_icon(shape_retry(0.15), 0.065))
    add("icon_hud_hint.png", hi, hi, stroke_icon(shape_hint, 0.06))
    add("icon_hud_help.png", hi, hi, icon_help)
    add("icon_hud_menu.png", hi, hi, stroke_icon(shape_menu, 0.065))
    add("icon_hud_close.png", hi, hi, stroke_icon(shape_close, 0.07))

    add("button_result_base.png", px(RESULT_COVER, scale), px(RESULT_COVER, scale), full_disc, WHITE)
    add("button_result_inner.png", px(RESULT_BADGE, scale), px(RESULT_BADGE, scale), result_inner)
    ri = px(RESULT_ICON, scale)
    add("icon_result_retry.png", ri, ri, stroke_icon(shape_retry(0.165), 0.065))
    add("icon_result_next.png", ri, ri, stroke_icon(shape_next, 0.06))
    add("icon_result_exit.png", ri, ri, stroke_icon(shape_home, 0.06))

    for name, radius in NINE_SLICE_RADIUS.items():
        r = max(2, int(round(radius * scale)))
        add(name, 3 * r, 3 * r, nine_slice(r, lip=(name == "button_messagebox.png")), WHITE)

    cb = px(CHECKBOX, scale)
    add("checkbox_base.png", cb, cb, checkbox(False), WHITE)
    add("checkbox_marked.png", cb, cb, checkbox(True), WHITE)
    return table
