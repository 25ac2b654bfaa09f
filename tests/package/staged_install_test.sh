#!/usr/bin/env bash
# Installs a build into a staging prefix, moves the installed tree elsewhere, and plays a short
# script from it with no hint where the resources are; then takes the resources away and expects
# the game to refuse to start, naming the places it searched.
# Usage: staged_install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset MIRROWEND_ROOT

cmake --install "$build" --prefix "$tmp/stage" >/dev/null
mv "$tmp/stage" "$tmp/moved"
for f in bin/mirrowend share/applications/mirrowend.desktop share/icons/hicolor/64x64/apps/mirrowend.png \
         share/icons/hicolor/scalable/apps/mirrowend.svg share/metainfo/org.mirrowend.Mirrowend.metainfo.xml \
         share/doc/mirrowend/copyright share/mirrowend/res/HD/images.png; do
    [ -e "$tmp/moved/$f" ] || { echo "FAIL: the install has no $f"; exit 1; }
done

quit_script='wait 1\nkey back\nwait 0.5\ntap 93 182\n'
out=$(printf "$quit_script" | (cd / && "$tmp/moved/bin/mirrowend" --headless --trace --data-dir "$tmp/data" --script -) 2>"$tmp/err")
grep -q "platform quit" <<<"$out" || { echo "FAIL: the moved install did not play:"; echo "$out"; cat "$tmp/err"; exit 1; }
if grep -q "No resource root" "$tmp/err"; then echo "FAIL: resources not found:"; cat "$tmp/err"; exit 1; fi

rm -rf "$tmp/moved/share/mirrowend"
set +e
printf "$quit_script" | (cd / && "$tmp/moved/bin/mirrowend" --headless --data-dir "$tmp/data" --script -) >/dev/null 2>"$tmp/err"
code=$?
set -e
[ "$code" -ne 0 ] || { echo "FAIL: without resources the game exited 0"; exit 1; }
grep -q "No resource root holds res/ (looked in .*$tmp/moved/share/mirrowend" "$tmp/err" ||
    { echo "FAIL: the message does not name the places searched:"; cat "$tmp/err"; exit 1; }
echo "staged install: plays from a moved prefix; without resources exits $code naming where it looked"
