"""Compares a freshly generated resource tree with the committed one: every file must exist in both;
PNG images and pixel files (.argb.zst) must agree pixel by pixel within one level per channel
(cairo's rasteriser, through pixman, picks CPU-specific code paths that may round a few edge pixels
the other way), and every other file must be byte-identical. Usage: compare_res.py GENERATED_DIR COMMITTED_DIR"""
import os
import sys

import numpy as np
from PIL import Image

import pixel_file

TOLERANCE = 1  # levels of 255, per channel


def files_under(root):
    out = set()
    for dirpath, _, names in os.walk(root):
        for name in names:
            out.add(os.path.relpath(os.path.join(dirpath, name), root))
    return out


def main(generated, committed):
    problems = []
    gen, com = files_under(generated), files_under(committed)
    problems += [f"{p}: only in the committed tree" for p in sorted(com - gen)]
    problems += [f"{p}: only in the generated tree" for p in sorted(gen - com)]
    for rel in sorted(gen & com):
        a_path, b_path = os.path.join(generated, rel), os.path.join(committed, rel)
        with open(a_path, "rb") as f:
            a_bytes = f.read()
        with open(b_path, "rb") as f:
            b_bytes = f.read()
        if a_bytes == b_bytes:
            continue
        if rel.endswith(".png"):
            a = np.asarray(Image.open(a_path).convert("RGBA"), dtype=np.int16)
            b = np.asarray(Image.open(b_path).convert("RGBA"), dtype=np.int16)
        elif rel.endswith(".argb.zst"):
            a = pixel_file.read(a_path).astype(np.int16)
            b = pixel_file.read(b_path).astype(np.int16)
        else:
            problems.append(f"{rel}: differs")
            continue
        if a.shape != b.shape:
            problems.append(f"{rel}: size {a.shape[1]}x{a.shape[0]} against {b.shape[1]}x{b.shape[0]}")
            continue
        diff = np.abs(a - b).max(axis=2)
        if diff.max() > TOLERANCE:
            ys, xs = np.nonzero(diff > TOLERANCE)
            problems.append(f"{rel}: {len(xs)} pixels differ by more than {TOLERANCE} (first at {xs[0]}, {ys[0]})")
        else:
            print(f"{rel}: {np.count_nonzero(diff)} pixels off by at most {TOLERANCE}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"compare_res.py: {len(problems)} differences from {committed}", file=sys.stderr)
        return 1
    print(f"compare_res.py: {generated} agrees with {committed}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
