# Paints background.jpg for each resolution set: a calm dark gradient with soft glows
# and faint drifting tile outlines, laid out in relative coordinates so every set
# shows the same picture. Each is painted at 1.2 times the largest screen of its set and
# stored at half that size each way: a picture this soft looks the same drawn twice as large
# (within three levels of 255), and a quarter of the pixels is a quarter of the memory.
import math
import os
import sys

import numpy as np
from PIL import Image

from canvas import blur, cairo_layer, rounded_rect

SIZES = {"SD": (320, 480), "HD": (768, 1024), "HDR": (1536, 2048)}
SEED = 20240611


def halved(img):
    """Each 2 x 2 block averaged into one pixel; an odd last row or column is doubled first."""
    h, w = img.shape[:2]
    img = np.pad(img, ((0, h % 2), (0, w % 2), (0, 0)), mode="edge")
    return (img[0::2, 0::2] + img[1::2, 0::2] + img[0::2, 1::2] + img[1::2, 1::2]) / 4


def picture(width, height):
    rng = np.random.default_rng(SEED)
    y = (np.arange(height) + 0.5) / height
    x = (np.arange(width) + 0.5) / width
    top = np.array([26, 31, 44], dtype=np.float64)
    bottom = np.array([16, 18, 25], dtype=np.float64)
    t = (y ** 0.9)[:, None, None]
    img = top * (1 - t) + bottom * t
    img = np.broadcast_to(img, (height, width, 3)).copy()

    # Soft glows in the panel blue and a hint of magenta, very low and wide.
    glows = [
        (0.18, 0.22, 0.42, (45, 65, 95), 0.55),
        (0.86, 0.47, 0.36, (40, 70, 110), 0.45),
        (0.35, 0.86, 0.40, (70, 40, 85), 0.30),
        (0.75, 0.05, 0.25, (31, 100, 140), 0.22),
        # The lower half, where a fresh level map has no buttons yet, keeps some light too.
        (0.22, 0.78, 0.38, (40, 62, 100), 0.50),
        (0.80, 0.92, 0.30, (31, 100, 140), 0.28),
    ]
    aspect = width / height
    for gx, gy, radius, rgb, strength in glows:
        dx = (x[None, :] - gx) * aspect
        dy = y[:, None] - gy
        g = np.exp(-(dx * dx + dy * dy) / (2 * (radius * 0.5) ** 2)) * strength
        for i in range(3):
            img[..., i] = img[..., i] * (1 - g * 0.5) + rgb[i] * g * 0.5

    # Faint tile outlines of several sizes, slightly turned, scattered over the picture.
    shapes = []
    for _ in range(26):
        shapes.append((rng.uniform(-0.05, 1.05), rng.uniform(-0.05, 1.05), rng.uniform(0.05, 0.16),
                       rng.uniform(-25, 25), rng.uniform(0.025, 0.07), rng.integers(0, 3)))

    def draw_tiles(subset):
        def draw(ctx):
            for sx, sy, size, angle, alpha, kind in subset:
                side = size * width
                ctx.save()
                ctx.translate(sx * width, sy * height)
                ctx.rotate(math.radians(angle))
                rounded_rect(ctx, -side / 2, -side / 2, side, side, side * 0.22)
                if kind == 0:
                    ctx.set_source_rgba(1, 1, 1, alpha * 0.6)
                    ctx.fill()
                else:
                    ctx.set_line_width(max(1.0, side * 0.05))
                    ctx.set_source_rgba(1, 1, 1, alpha)
                    ctx.stroke()
                ctx.restore()
        return draw

    # Every third shape lies "far away" and is blurred, which gives the drift depth.
    near = [s for i, s in enumerate(shapes) if i % 3]
    far = [s for i, s in enumerate(shapes) if not i % 3]
    for subset, sigma in ((far, width / 110.0), (near, width / 900.0)):
        alpha = blur(cairo_layer(width, height, draw_tiles(subset)).data[..., 3], max(0.6, sigma))
        if subset is far:
            alpha = np.clip(alpha * 1.6, 0, 1)
        for i in range(3):
            img[..., i] = img[..., i] * (1 - alpha) + (255.0 * 0.55 + img[..., i] * 0.45) * alpha

    # A gentle vignette keeps the edges quiet while the picture drifts.
    dx = (x[None, :] - 0.5) * aspect
    dy = y[:, None] - 0.5
    v = 1.0 - 0.35 * np.clip((dx * dx + dy * dy) / 0.35, 0, 1)
    img *= v[..., None]

    img = halved(img)

    # No dither: a JPEG keeps dithering noise only at a quality far above what the rest needs, and
    # kept, it is drawn a little differently by every renderer's filtering.
    return np.clip(np.round(img), 0, 255).astype(np.uint8)


def main():
    res_dir = sys.argv[1]
    for name, (w, h) in SIZES.items():
        width, height = int(math.ceil(w * 1.2)), int(math.ceil(h * 1.2))
        pixels = picture(width, height)
        img = Image.fromarray(pixels, "RGB")
        os.makedirs(os.path.join(res_dir, name), exist_ok=True)
        path = os.path.join(res_dir, name, "background.jpg")
        # Colour at full resolution and a high quality: at 88 and 4:2:0 the dark gradient's 8 x 8
        # blocks, drawn twice as large, showed as steps once the screen is brightened (a step
        # across a block's edge was 3 to 7 times one inside a block; here about 1.5 times). The
        # standard Huffman tables, not optimised ones: those use every code, so that a damaged
        # byte decodes unnoticed, where the standard ones' unused codes let libjpeg say so.
        img.save(path, format="JPEG", quality=97, optimize=False, progressive=False, subsampling="4:4:4")
        print("background %-3s %d x %d, stored %d x %d" % (name, width, height, pixels.shape[1], pixels.shape[0]))


if __name__ == "__main__":
    main()
