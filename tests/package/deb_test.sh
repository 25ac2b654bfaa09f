#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine (root; apt resolves its dependencies),
# checks the desktop files, plays a short script from the installed binary, then removes the
# package and checks that none of its files is left. CI runs it; it changes the machine, so it is
# not part of ctest. Usage: tests/package/deb_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
[ "$(id -u)" -eq 0 ] || { echo "deb_test.sh: must run as root (it installs the package)"; exit 1; }
# What the build needs (as tools/dev.sh play installs it), and what packing and checking add:
# CPack's Debian generator runs `file` on what it packs, and the man page is read with man.
tools/install-packages.sh deb_test.sh cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev \
    libsdl2-ttf-dev libsdl2-mixer-dev libpugixml-dev libpng-dev libjpeg-dev libzstd-dev libunibreak-dev \
    dpkg-dev file help2man man-db appstream desktop-file-utils

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S . -B "$tmp/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRROWEND_TESTS=OFF -DMIRROWEND_BENCH=OFF >/dev/null
cmake --build "$tmp/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target mirrowend manpage >/dev/null
(cd "$tmp/build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/build/mirrowend_*.deb)
echo "built $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y "$deb" >"$tmp/apt.log" 2>&1 ||
    { tail -20 "$tmp/apt.log"; echo "FAIL: apt-get install $deb"; exit 1; }
dpkg -L mirrowend | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done >"$tmp/files"
echo "installed $(wc -l <"$tmp/files") files"
desktop-file-validate /usr/share/applications/mirrowend.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.mirrowend.Mirrowend.metainfo.xml >/dev/null
man -l /usr/share/man/man6/mirrowend.6.gz >"$tmp/man.txt" 2>"$tmp/man.err" && grep -q -- "--headless" "$tmp/man.txt" ||
    { echo "FAIL: man -l mirrowend.6.gz does not show --headless:"; head -5 "$tmp/man.err" "$tmp/man.txt"; exit 1; }

out=$(printf 'wait 1\nkey back\nwait 0.5\ntap 93 182\n' |
      (cd / && env -u MIRROWEND_ROOT mirrowend --headless --trace --data-dir "$tmp/data" --script -) 2>"$tmp/err")
grep -q "log Resolution set res/HD" <<<"$out" && grep -q "platform quit" <<<"$out" ||
    { echo "FAIL: the installed game did not play:"; echo "$out"; cat "$tmp/err"; exit 1; }
echo "the installed /usr/bin/mirrowend plays"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove --purge -y mirrowend >"$tmp/apt.log" 2>&1 ||
    { tail -20 "$tmp/apt.log"; echo "FAIL: apt-get remove mirrowend"; exit 1; }
left=$(while read -r f; do if [ -e "$f" ]; then echo "$f"; fi; done <"$tmp/files")
[ -z "$left" ] || { echo "FAIL: left behind after removal:"; echo "$left"; exit 1; }
[ ! -e /usr/share/mirrowend ] || { echo "FAIL: /usr/share/mirrowend left behind"; exit 1; }
echo "removed: nothing left behind"
