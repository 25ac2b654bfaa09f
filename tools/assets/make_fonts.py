# Writes the text fonts of the languages the game font cannot draw (Chinese, Japanese and, for
# want of "ã" and "õ", Portuguese) as
# subsets of Debian's Noto Sans CJK Bold holding only the glyphs their texts use, so that the
# package carries a few hundred kilobytes instead of the 20 MB collection. A character a text
# needs that the source font lacks stops the build, naming the text, the language and the
# character.
#   make_fonts.py FONTS_DIR
import os
import sys

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

import make_locales

NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# Faces of the collection: the regional glyph forms each language expects (the Latin is the same
# in every face).
FACES = {"pt": 0, "ja": 0, "zh": 2}
# Always there beside the texts: the digits, the Latin the texts quote (the game's name,
# "OK"), marks, and the no-break space the line breaker holds words together with.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "\u00a0"
# The game font's line: 0.92 em above the baseline, 0.23 below. Noto's own 1.45 em would space
# the lines of these languages far wider than the others', and their panels are sized for the
# game font's rhythm; the line grows only where a glyph would not fit.
ASCENT, DESCENT = 920, -230


def missing_characters(code, cmap):
    for key, texts in make_locales.TEXTS.items():
        for ch in make_locales.localised(code, texts[code]):
            if ord(ch) > 0x20 and ord(ch) not in cmap:
                yield key, ch


def set_line_metrics(font):
    # The line grows where a glyph the texts use would reach past it (SDL_ttf cuts it there).
    ascent, descent = ASCENT, DESCENT
    glyphs = font.getGlyphSet()
    for name in font.getGlyphOrder():
        pen = BoundsPen(glyphs)
        glyphs[name].draw(pen)
        if pen.bounds:
            ascent, descent = max(ascent, int(pen.bounds[3])), min(descent, int(pen.bounds[1]))
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, descent, 0
    os2 = font["OS/2"]
    os2.usWinAscent, os2.usWinDescent = ascent, -descent
    return ascent, descent


def subset_font(code, out_path):
    # The source's own time stamp stays, so that every run writes the same bytes.
    font = TTFont(NOTO_CJK, fontNumber=FACES[code], lazy=False, recalcTimestamp=False)
    cmap = font.getBestCmap()
    for key, ch in missing_characters(code, cmap):
        raise SystemExit("make_fonts.py: text %s in %s needs U+%04X (%s), which %s lacks"
                         % (key, code, ord(ch), ch, NOTO_CJK))
    text = ALWAYS + "".join(make_locales.all_texts(code))
    options = subset.Options()
    # SDL_ttf draws without a shaper: layout tables would only take room.
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    line = set_line_metrics(font)
    subset.save_font(font, out_path, options)
    return len(set(text)), line


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for code, path in make_locales.FONTS.items():
        n, line = subset_font(code, os.path.join(out_dir, os.path.basename(path)))
        print("font %s: %d characters, line %d to %d, %d bytes" % (os.path.basename(path), n, line[1], line[0],
                                                    os.path.getsize(os.path.join(out_dir, os.path.basename(path)))))


if __name__ == "__main__":
    main()
