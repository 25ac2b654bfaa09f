"""Pixel files: a picture as ARGB8888 words (blue, green, red, alpha bytes), compressed as one zstd
frame behind a header in a zstd skippable frame (docs/atlas-format.md). The zstd command line tool
(Debian's zstd) compresses single-threaded at a fixed level, so reruns give the same bytes."""
import struct
import subprocess

import numpy as np

FRAME_MAGIC = 0x184D2A50
VERSION = 1
FORMAT_ARGB8888 = 1
FLAG_OPAQUE = 1
LEVEL = 19


def header(width, height, opaque):
    body = b"MWPX" + struct.pack("<BBBBII", VERSION, FORMAT_ARGB8888, FLAG_OPAQUE if opaque else 0, 0, width, height)
    return struct.pack("<II", FRAME_MAGIC, len(body)) + body


def write(rgba, path):
    """rgba: an H x W x 4 uint8 array, straight alpha."""
    height, width = rgba.shape[:2]
    bgra = np.ascontiguousarray(rgba[..., [2, 1, 0, 3]]).tobytes()
    packed = subprocess.run(["zstd", "-%d" % LEVEL, "--single-thread", "--check", "-q", "-c",
                             "--stream-size=%d" % len(bgra)], input=bgra, stdout=subprocess.PIPE,
                            check=True).stdout
    with open(path, "wb") as f:
        f.write(header(width, height, bool((rgba[..., 3] == 255).all())) + packed)


def read(path):
    """The picture as an H x W x 4 RGBA uint8 array."""
    with open(path, "rb") as f:
        data = f.read()
    magic, size = struct.unpack("<II", data[:8])
    if magic != FRAME_MAGIC or data[8:12] != b"MWPX":
        raise ValueError(path + " is not a pixel file")
    _, _, _, _, width, height = struct.unpack("<BBBBII", data[12:8 + size])
    raw = subprocess.run(["zstd", "-d", "-q", "-c"], input=data, stdout=subprocess.PIPE, check=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(height, width, 4)[..., [2, 1, 0, 3]]
