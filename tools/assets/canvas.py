# Drawing helpers for the art generators: cairo shapes and FreeType glyphs
# composited as premultiplied float RGBA arrays, plus blur and PNG output.
import math

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/nanum/"
DIGIT_FONT = FONT_DIR + "NanumSquareRoundB.ttf"


class Layer:
    """A premultiplied RGBA float image (height x width x 4, values 0..1)."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.data = np.zeros((height, width, 4), dtype=np.float64)

    def over(self, other, opacity=1.0):
        """Composite `other` on top of this layer (Porter-Duff over)."""
        src = other.data * opacity
        self.data = src + self.data * (1.0 - src[..., 3:4])
        return self

    def tinted(self, rgb):
        """A copy whose colour is replaced by rgb (0..255), keeping alpha."""
        out = Layer(self.width, self.height)
        a = self.data[..., 3]
        for i in range(3):
            out.data[..., i] = a * rgb[i] / 255.0
        out.data[..., 3] = a
        return out

    def shadow(self, dx, dy, sigma, alpha, rgb=(0, 0, 0)):
        """A soft drop shadow of this layer's alpha, offset by (dx, dy) pixels."""
        a = shift(self.data[..., 3], dx, dy)
        a = blur(a, sigma) * alpha
        out = Layer(self.width, self.height)
        for i in range(3):
            out.data[..., i] = a * rgb[i] / 255.0
        out.data[..., 3] = a
        return out

    def multiply_alpha(self, mask):
        self.data = self.data * mask[..., None]
        return self


def shift(a, dx, dy):
    """Shift an array by whole pixels (rounded), filling with zeros."""
    dx = int(round(dx))
    dy = int(round(dy))
    out = np.zeros_like(a)
    h, w = a.shape
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = a[ys, xs]
    return out


def gaussian_kernel(sigma):
    radius = max(1, int(math.ceil(sigma * 3)))
    x = np.arange(-radius, radius + 1, dtype=np.float64)
    k = np.exp(-(x * x) / (2 * sigma * sigma))
    return k / k.sum()


def blur(a, sigma):
    """Separable gaussian blur of a 2-D array (zero outside)."""
    if sigma <= 0.05:
        return a.copy()
    k = gaussian_kernel(sigma)
    r = len(k) // 2
    p = np.pad(a, ((r, r), (r, r)))
    tmp = np.zeros((p.shape[0], a.shape[1]))
    for i, kv in enumerate(k):
        tmp += kv * p[:, i:i + a.shape[1]]
    out = np.zeros_like(a)
    for i, kv in enumerate(k):
        out += kv * tmp[i:i + a.shape[0], :]
    return out


def cairo_layer(width, height, draw):
    """Run draw(ctx) on a transparent cairo surface and return it as a Layer."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    draw(ctx)
    surface.flush()
    buf = np.ndarray((height, surface.get_stride() // 4, 4), dtype=np.uint8, buffer=surface.get_data())
    buf = buf[:, :width, :].astype(np.float64) / 255.0
    layer = Layer(width, height)
    # cairo stores premultiplied BGRA in native (little-endian) order.
    layer.data[..., 0] = buf[..., 2]
    layer.data[..., 1] = buf[..., 1]
    layer.data[..., 2] = buf[..., 0]
    layer.data[..., 3] = buf[..., 3]
    return layer


def glyph_layer(width, height, text, font_path, px_size, cx, cy, rgb=(255, 255, 255), embolden=0.0):
    """Text centred by its ink box on (cx, cy); embolden is a stroke width in pixels."""
    scale = 4
    font = ImageFont.truetype(font_path, int(round(px_size * scale)))
    stroke = int(round(embolden * scale))
    probe = Image.new("L", (1, 1))
    bbox = ImageDraw.Draw(probe).textbbox((0, 0), text, font=font, stroke_width=stroke)
    gw = bbox[2] - bbox[0]
    gh = bbox[3] - bbox[1]
    big_w = width * scale
    big_h = height * scale
    img = Image.new("L", (big_w, big_h), 0)
    ox = cx * scale - gw / 2.0 - bbox[0]
    oy = cy * scale - gh / 2.0 - bbox[1]
    ImageDraw.Draw(img).text((ox, oy), text, font=font, fill=255, stroke_width=stroke, stroke_fill=255)
    a = np.asarray(img, dtype=np.float64) / 255.0
    a = a.reshape(height, scale, width, scale).mean(axis=(1, 3))
    layer = Layer(width, height)
    for i in range(3):
        layer.data[..., i] = a * rgb[i] / 255.0
    layer.data[..., 3] = a
    return layer


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def to_rgba8(layer, bleed_rgb=None):
    """Straight-alpha 8-bit RGBA. Fully transparent pixels take either the given
    colour or the colour of their surroundings, so linear filtering never pulls
    a dark fringe into the edge of a light sprite."""
    d = layer.data
    a = d[..., 3]
    out = np.zeros((layer.height, layer.width, 4), dtype=np.float64)
    safe = np.where(a > 1e-6, a, 1.0)
    for i in range(3):
        out[..., i] = np.where(a > 1e-6, d[..., i] / safe, 0.0)
    if bleed_rgb is not None:
        for i in range(3):
            out[..., i] = np.where(a > 1e-6, out[..., i], bleed_rgb[i] / 255.0)
    else:
        sigma = max(2.0, min(layer.width, layer.height) / 16.0)
        ba = blur(a, sigma)
        bsafe = np.where(ba > 1e-9, ba, 1.0)
        for i in range(3):
            fill = np.where(ba > 1e-9, blur(d[..., i], sigma) / bsafe, 1.0)
            out[..., i] = np.where(a > 1e-6, out[..., i], fill)
    out[..., 3] = a
    return np.clip(np.round(out * 255.0), 0, 255).astype(np.uint8)


def save_png(rgba, path):
    """Write an RGBA array as a PNG with no metadata chunks (byte-identical reruns)."""
    Image.fromarray(rgba, "RGBA").save(path, format="PNG", optimize=False, compress_level=9)
