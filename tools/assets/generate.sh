#!/bin/sh
# Regenerates every resource under res/ (atlases, backgrounds, sounds, music, language
# files, fonts) from the scripts beside this file. Needs Debian's python3-cairo,
# python3-pil, python3-numpy, python3-fonttools, lame, zstd, fonts-nanum and fonts-noto-cjk.
# Usage: generate.sh [RES_DIR]    writes the resources (default: the committed res/)
#        generate.sh --check      generates into a temporary directory and compares with res/
set -eu
export PYTHONDONTWRITEBYTECODE=1
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--check" ]; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    "$0" "$tmp/res"
    /usr/bin/python3 "$here/compare_res.py" "$tmp/res" "$here/../../res"
    exit
fi
res=${1:-$here/../../res}
mkdir -p "$res"
res=$(cd "$res" && pwd)
py=/usr/bin/python3
font_dir=/usr/share/fonts/truetype/nanum

missing=""
$py -c "import cairo" 2>/dev/null || missing="$missing python3-cairo"
$py -c "import PIL" 2>/dev/null || missing="$missing python3-pil"
$py -c "import numpy" 2>/dev/null || missing="$missing python3-numpy"
command -v lame >/dev/null 2>&1 || missing="$missing lame"
command -v zstd >/dev/null 2>&1 || missing="$missing zstd"
[ -f "$font_dir/NanumGothicBold.ttf" ] && [ -f "$font_dir/NanumSquareRoundB.ttf" ] || missing="$missing fonts-nanum"
[ -f /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc ] || missing="$missing fonts-noto-cjk"
$py -c "import fontTools.subset" 2>/dev/null || missing="$missing python3-fonttools"
if [ -n "$missing" ]; then
    echo "generate.sh: missing Debian packages:$missing (apt-get install$missing)" >&2
    exit 1
fi

cd "$here"
$py make_atlas.py "$res"
$py make_background.py "$res"
$py make_sounds.py "$res/sounds"
$py make_music.py "$res/sounds"
$py make_locales.py "$res/locales"
$py make_icon.py "$res"

mkdir -p "$res/fonts"
cp "$font_dir/NanumGothicBold.ttf" "$res/fonts/AuctionGothic_Bold.ttf"
cp "$font_dir/NanumSquareRoundB.ttf" "$res/fonts/NanumSquareRound_Bold.ttf"
{
    echo "res/fonts/AuctionGothic_Bold.ttf is an unmodified copy of NanumGothicBold.ttf, and"
    echo "res/fonts/NanumSquareRound_Bold.ttf of NanumSquareRoundB.ttf (the digits), both"
    echo "from Debian's fonts-nanum package, under the SIL Open Font License 1.1."
    echo "Its copyright and licence, as Debian ships them:"
    echo
    cat /usr/share/doc/fonts-nanum/copyright
} > "$res/fonts/LICENSE-NanumGothic.txt"
$py make_fonts.py "$res/fonts"
{
    echo "res/fonts/TextJapanese_Bold.otf, TextChinese_Bold.otf and TextPortuguese_Bold.otf are"
    echo "subsets (only the characters of the game's texts) of Noto Sans CJK JP Bold, SC Bold and JP"
    echo "Bold, from Debian's fonts-noto-cjk package, under the SIL Open Font License 1.1."
    echo
    cat /usr/share/doc/fonts-noto-cjk/copyright
} > "$res/fonts/LICENSE-NotoSansCJK.txt"

$py check_audio.py "$res/sounds"
echo "generate.sh: all resources written to $res"
