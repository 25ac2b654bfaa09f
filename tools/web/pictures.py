# The art sets' atlases as the browser build ships them: lossless WebP that the page decodes
# itself, a PNG for browsers that cannot, and the PNG's head that the game's atlas check reads.
# Both drop only the colour of pixels no drawing can show, so every frame is drawn as before.
import hashlib
import os
import subprocess
from concurrent.futures import ProcessPoolExecutor

from PIL import Image, ImageFilter

# Bump when what is made from a source changes, so that cached copies are made again.
RECIPE = "1"


def without_unseen_colour(image):
    """IMAGE (RGBA) with the colour of every transparent pixel that no drawing can reach set to
    transparent black. Linear filtering mixes a sample's 2 x 2 nearest pixels, and a sample whose
    pixels are all transparent adds nothing to the frame: so the colour of a transparent pixel
    shows only when a pixel beside it (diagonals too) is not transparent, and is kept there."""
    alpha = image.getchannel("A")
    seen = alpha.point(lambda a: 255 if a else 0).filter(ImageFilter.MaxFilter(3))
    return Image.composite(image, Image.new("RGBA", image.size, (0, 0, 0, 0)), seen)


def png_head(path):
    """The signature and the header chunk of a PNG: what says it is a PNG and its size."""
    with open(path, "rb") as f:
        head = f.read(33)
    if len(head) != 33 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise SystemExit("web build: %s is not a PNG image" % path)
    return head


def _probe_webp():
    """A 2 x 1 lossless WebP: a nearly transparent orange and a transparent green. A browser that
    premultiplies or converts colours while decoding gives other values back."""
    import io

    image = Image.new("RGBA", (2, 1))
    image.putdata([(255, 128, 0, 1), (10, 200, 30, 0)])
    out = io.BytesIO()
    image.save(out, "WEBP", lossless=True, quality=100, method=6, exact=True)
    return out.getvalue(), [255, 128, 0, 1, 10, 200, 30, 0]


PROBE_WEBP, PROBE_PIXELS = _probe_webp()


def _make(src, cache):
    """Cached WebP and PNG made from SRC; returns their paths."""
    with open(src, "rb") as f:
        key = hashlib.sha256(f.read() + RECIPE.encode()).hexdigest()
    webp = os.path.join(cache, key + ".webp")
    png = os.path.join(cache, key + ".png")
    if os.path.isfile(webp) and os.path.isfile(png):
        return webp, png
    with Image.open(src) as opened:
        image = without_unseen_colour(opened.convert("RGBA"))
    # Names of this process's own: two builds may share the cache.
    part = os.path.join(cache, "%s.%d" % (key, os.getpid()))
    image.save(part + "-clean.png", "PNG")
    subprocess.run(["zopflipng", "-y", "--iterations=1", "--filters=e", part + "-clean.png", part + ".png"],
                   check=True, stdout=subprocess.DEVNULL)
    os.remove(part + "-clean.png")
    image.save(part + ".webp", "WEBP", lossless=True, quality=100, method=6, exact=True)
    # Nothing may be lost on the way: both must decode to the very pixels they were made of.
    pixels = image.tobytes()
    for kind in ("webp", "png"):
        with Image.open(part + "." + kind) as back:
            if back.convert("RGBA").tobytes() != pixels:
                raise SystemExit("web build: the %s made of %s does not decode to its pixels" % (kind.upper(), src))
    os.replace(part + ".png", png)
    os.replace(part + ".webp", webp)
    return webp, png


def prepare(sources, cache):
    """{source PNG: (webp path, png path)}, made in parallel (the largest takes half a minute) and
    kept in CACHE by the source's hash."""
    os.makedirs(cache, exist_ok=True)
    with ProcessPoolExecutor(max_workers=max(1, len(sources))) as pool:
        made = list(pool.map(_make, sources, [cache] * len(sources)))
    return dict(zip(sources, made))
