#!/usr/bin/env bash
# The web build adds deb-src entries mirroring the machine's apt sources; apt itself must read
# what it writes (a one-line entry in a .sources file stops apt) and find the archives' sources.
# Each case is an apt configuration; apt lists the source indexes of the written file.
# Usage: apt_source_entries_test.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# case NAME: files from the heredoc ("== PATH" lines start a file), then the expected file name
# and the expected source index URIs, one a line.
check() {
    local name=$1 want_file=$2 want_uris=$3 dir=$tmp/$1
    mkdir -p "$dir/etc/sources.list.d" "$dir/parts" "$dir/lists/partial" "$dir/cache"
    awk -v dir="$dir/etc" '/^== / { file = dir "/" $2; next } { print > file }'
    local out
    if ! out=$("$src/tools/web/build-libs.sh" --source-entries "$dir/etc" 2>"$dir/err"); then
        echo "FAIL $name: $(cat "$dir/err")"; failed=1; return
    fi
    local file
    file=$(head -1 <<<"$out")
    [ "$file" = "$want_file" ] || { echo "FAIL $name: writes $file, not $want_file"; failed=1; return; }
    tail -n +2 <<<"$out" >"$dir/parts/$file"
    local got
    got=$(apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/parts" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" indextargets --no-release-info 2>&1 |
        sed -n 's/^URI: //p; s/^E: /apt: /p' | sort)
    if [ "$got" != "$(sort <<<"$want_uris")" ]; then
        echo "FAIL $name: apt reads"; echo "$got" | sed 's/^/    /'; echo "  wanted"; echo "$want_uris" | sed 's/^/    /'
        failed=1
    fi
}

check debootstrap mirrowend-web-src.list 'http://deb.debian.org/debian/dists/bookworm/main/source/Sources' <<'EOF'
== sources.list
deb http://deb.debian.org/debian bookworm main
EOF

check one-line-with-options mirrowend-web-src.list \
    'http://m.example/debian/dists/bookworm/main/source/Sources
http://m.example/debian/dists/bookworm/contrib/source/Sources
http://s.example/debian-security/dists/bookworm-security/main/source/Sources' <<'EOF'
== sources.list
# the mirror
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://m.example/debian bookworm main contrib
  deb	http://s.example/debian-security bookworm-security main
EOF

check deb822 mirrowend-web-src.sources \
    'http://deb.debian.org/debian/dists/bookworm/main/source/Sources
http://deb.debian.org/debian/dists/bookworm-updates/main/source/Sources
http://deb.debian.org/debian-security/dists/bookworm-security/main/source/Sources' <<'EOF'
== sources.list.d/debian.sources
# Debian's archives, as the installer writes them

Types: deb
# a comment inside the stanza
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://old.example/debian
Suites: bullseye
Components: main
Enabled: no

types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
EOF

# An empty sources.list (as left when the installer moves to deb822) is passed over.
check empty-list-then-deb822 mirrowend-web-src.sources 'http://d.example/debian/dists/trixie/main/source/Sources' <<'EOF'
== sources.list
# See sources.list.d/debian.sources
== sources.list.d/debian.sources
Types: deb
URIs: http://d.example/debian
Suites: trixie
Components: main
EOF

mkdir -p "$tmp/none/sources.list.d"
if "$src/tools/web/build-libs.sh" --source-entries "$tmp/none" >/dev/null 2>"$tmp/none.err"; then
    echo "FAIL no sources: succeeded"; failed=1
elif ! grep -q "no binary archive in $tmp/none/sources.list" "$tmp/none.err"; then
    echo "FAIL no sources: $(cat "$tmp/none.err")"; failed=1
fi

[ "$failed" -eq 0 ] && echo "source entries: each configuration gives entries apt reads, in its file's format"
exit "$failed"
