#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine (root; apt resolves its dependencies),
# checks the desktop files, plays a short script from the installed binary, then removes the
# package and checks that none of its files is left. CI runs it; it changes the machine, so it is
# not part of ctest. Usage: tests/package/deb_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
[ "$(id -u)" -eq 0 ] || { echo "deb_test.sh: must run as root (it installs the package)"; exit 1; }
need=()
for p in dpkg-dev help2man appstream desktop-file-utils; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake -S . -B "$tmp/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRROWEND_TESTS=OFF -DMIRROWEND_BENCH=OFF >/dev/null
cmake --build "$tmp/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target mirrowend manpage >/dev/null
(cd "$tmp/build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/build/mirrowend_*.deb)
echo "built $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null 2>&1
dpkg -L mirrowend | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done >"$tmp/files"
echo "installed $(wc -l <"$tmp/files") files"
desktop-file-validate /usr/share/applications/mirrowend.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.mirrowend.Mirrowend.metainfo.xml >/dev/null
man -l /usr/share/man/man6/mirrowend.6.gz 2>/dev/null | grep -q -- "--headless" || { echo "FAIL: man page"; exit 1; }

out=$(printf 'wait 1\nkey back\nwait 0.5\ntap 93 182\n' |
      (cd / && env -u MIRROWEND_ROOT mirrowend --headless --trace --data-dir "$tmp/data" --script -) 2>"$tmp/err")
grep -q "log Resolution set res/HD" <<<"$out" && grep -q "platform quit" <<<"$out" ||
    { echo "FAIL: the installed game did not play:"; echo "$out"; cat "$tmp/err"; exit 1; }
echo "the installed /usr/bin/mirrowend plays"

DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq mirrowend >/dev/null 2>&1
left=$(while read -r f; do if [ -e "$f" ]; then echo "$f"; fi; done <"$tmp/files")
[ -z "$left" ] || { echo "FAIL: left behind after removal:"; echo "$left"; exit 1; }
[ ! -e /usr/share/mirrowend ] || { echo "FAIL: /usr/share/mirrowend left behind"; exit 1; }
echo "removed: nothing left behind"
