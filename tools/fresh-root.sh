#!/usr/bin/env bash
# Runs the documented commands as a new user would, in a minimal Debian made with debootstrap
# from this machine's own apt sources: only git and the machine's certificates are added, so
# every other package must come from our own scripts. Each run starts from a fresh copy of that
# base, into which the checkout (its committed tree plus the work tree's changes) is copied.
#   tools/fresh-root.sh [STEP...]       (run as root; default: every step, in this order)
# Steps: nosudo   dev.sh, fuzz.sh and the web build as a user without sudo name what to install
#        play     the README's headless example through dev.sh play, and play without a display
#        test     tools/dev.sh test
#        sanitize CXX=clang++ MIRROWEND_SANITIZE=ON tools/dev.sh test
#        package  tests/package/deb_test.sh
#        fuzz     tools/fuzz.sh for a few seconds (MIRROWEND_FRESH_FUZZ_SECONDS, default 5)
#        web      tools/dev.sh web and the browser test (after an npm install that failed once)
# MIRROWEND_ROOTS: where the roots live (default /var/tmp/mirrowend-roots); base/ is kept,
# run/ is the last run's root, left for a look inside until the next run. The logs of each step
# are in run/log/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
all_steps=(nosudo play test sanitize package fuzz web)
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=("${all_steps[@]}")
for s in "${steps[@]}"; do
    [[ " ${all_steps[*]} " == *" $s "* ]] || { echo "fresh-root: no step '$s' (steps: ${all_steps[*]})" >&2; exit 2; }
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-root: must run as root (debootstrap, chroot, mounts)" >&2; exit 1; }
tools/install-packages.sh fresh-root debootstrap util-linux git

roots=${MIRROWEND_ROOTS:-/var/tmp/mirrowend-roots}
base=$roots/base
root=$roots/run
start=$(date +%s)
say() { echo "=== fresh-root: $* ($(($(date +%s) - start)) s)"; }

# The machine's first archive entry of a release (not its -updates or -security suites), from
# either format apt reads: one-line .list files or deb822 .sources stanzas.
machine_archive() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        case "$f" in
        *.sources)
            awk 'BEGIN { RS = ""; FS = "\n" }
                 { types = ""; uri = ""; suite = ""; enabled = 1
                   for (i = 1; i <= NF; i++) {
                       line = $i
                       if (line ~ /^#/) continue
                       split(line, kv, ":[ \t]*")
                       key = tolower(kv[1]); value = substr(line, length(kv[1]) + 2); sub(/^[ \t]+/, "", value)
                       if (key == "types") types = " " value " "
                       else if (key == "uris") { split(value, u, /[ \t]+/); uri = u[1] }
                       else if (key == "suites") { split(value, s, /[ \t]+/); suite = s[1] }
                       else if (key == "enabled" && tolower(value) == "no") enabled = 0
                   }
                   if (enabled && types ~ / deb / && uri != "" && suite !~ /-(updates|security|backports)$/) {
                       print uri, suite; exit
                   } }' "$f"
            ;;
        *)
            # deb [options] URI SUITE COMPONENT...
            sed -E -n 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\2 \3/p' "$f" |
                grep -Ev -- '-(updates|security|backports)$' || true
            ;;
        esac
    done | head -1
}

make_base() {
    local archive uri suite
    archive=$(machine_archive)
    [ -n "$archive" ] || { echo "fresh-root: no Debian archive found in /etc/apt/sources.list(.d)" >&2; exit 1; }
    read -r uri suite <<<"$archive"
    say "debootstrap --variant=minbase $suite from $uri"
    rm -rf "$base.new" && mkdir -p "$base.new"
    debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$base.new" "$uri" \
        >"$roots/debootstrap.log" 2>&1 || { tail -30 "$roots/debootstrap.log"; exit 1; }
    # The registries are reached through the same certificates as this machine's.
    if compgen -G "/usr/local/share/ca-certificates/*" >/dev/null; then
        cp -r /usr/local/share/ca-certificates/. "$base.new/usr/local/share/ca-certificates/"
    fi
    chroot "$base.new" update-ca-certificates >/dev/null 2>&1
    chroot "$base.new" useradd --create-home --shell /bin/bash player
    chroot "$base.new" apt-get clean
    echo "$uri $suite" >"$base.new/.fresh-root"
    rm -rf "$base" && mv "$base.new" "$base"
}

mkdir -p "$roots"
# One run at a time per folder of roots: a second would remove the first one's root under it.
exec 9>"$roots/lock"
flock 9
[ -f "$base/.fresh-root" ] || make_base
say "a fresh copy of the base in $root"
rm -rf "$root" && cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/log"

# The checkout: a clone of its history, then the work tree's tracked and new files over it.
copy_checkout() {
    local dest=$1 owner=$2
    git clone -q --no-local "$repo" "$root$dest"
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - 2>/dev/null | tar -xf - -C "$root$dest"
    chroot "$root" chown -R "$owner:$owner" "$dest"
}
copy_checkout /root/mirrowend root
copy_checkout /home/player/mirrowend player

# Runs a command line in the root, in the checkout, in a clean environment (no display), as root
# or as the user without sudo. Its own mount and process namespaces take the mounts and anything
# it left running away when it ends.
in_root() {
    local user=$1 cmd=$2 home=/root
    [ "$user" = root ] || home=/home/$user
    unshare --mount --pid --fork --propagation private -- bash -c '
        root=$1; user=$2; home=$3; cmd=$4
        mount -t proc proc "$root/proc" && mount -t sysfs sys "$root/sys" &&
        mount --rbind /dev "$root/dev" && mount -t tmpfs -o mode=1777 shm "$root/dev/shm" || exit 1
        exec chroot --userspec="$user:$user" "$root" env -i HOME="$home" USER="$user" LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
            bash -c "cd ~/mirrowend && $cmd"' _ "$root" "$user" "$home" "$cmd"
}

failed=()
fail() { echo "fresh-root: FAIL: $*"; failed+=("$step"); }
# Runs CMD in the root, its console in log/NAME.log and its exit code in log/NAME.code.
run() {
    local name=$1 user=$2 cmd=$3 code=0
    in_root "$user" "$cmd" >"$root/log/$name.log" 2>&1 || code=$?
    echo "$code" >"$root/log/$name.code"
    return "$code"
}
log() { cat "$root/log/$1.log"; }

step_nosudo() {
    local c
    for c in "tools/dev.sh play" "tools/dev.sh test" "tools/dev.sh web" "tools/fuzz.sh 1"; do
        local name=nosudo-${c//[^a-z]/-} code=0
        run "$name" player "$c" || code=$?
        if [ "$code" -eq 1 ] && log "$name" | grep -q "missing packages: .*apt-get update && apt-get install" &&
            ! log "$name" | grep -qi "command not found"; then
            echo "  $c as a user without sudo: exit 1, $(log "$name" | grep -o 'missing packages: [^;]*' | cut -c1-70)..."
        else
            fail "$c as a user without sudo: exit $code"; log "$name" | tail -5
        fi
    done
}

step_play() {
    local example='wait 1\nkey back\nwait 0.5\ntap 93 182\n'
    # The trace lines the README shows under the example, as they are printed.
    local expected
    expected=$(awk '/^    \$ printf .wait 1.nkey back/ { on = 1; next } on && /^$/ { exit } on { sub(/^    /, ""); print }' \
        "$repo/README.md")
    if run play root "printf '$example' | tools/dev.sh play --headless --trace --script -" &&
        [ -n "$expected" ] && [ "$(grep -E '^[0-9]+\.[0-9]{3} ' "$root/log/play.log")" = "$expected" ]; then
        echo "  tools/dev.sh play --headless: the README's example prints its $(wc -l <<<"$expected") lines"
    else
        fail "tools/dev.sh play --headless"; log play | tail -20
    fi
    local code=0
    run play-nodisplay root "tools/dev.sh play" || code=$?
    if [ "$code" -ne 0 ] && ! log play-nodisplay | grep -q "XDG_RUNTIME_DIR" && log play-nodisplay | tail -1 | grep -q "no display"; then
        echo "  tools/dev.sh play without a display: exit $code, \"$(log play-nodisplay | tail -1)\""
    else
        fail "tools/dev.sh play without a display: exit $code"; log play-nodisplay | tail -5
    fi
}

# The README's test command: everything passes, skipped tests say why, apt's chatter is not shown.
check_test_run() {
    local name=$1 summary
    summary=$(grep -E "tests passed|tests failed" "$root/log/$name.log" || true)
    if [ "$(cat "$root/log/$name.code")" -ne 0 ]; then
        fail "$name: exit $(cat "$root/log/$name.code") $summary"; grep -A30 "tests failed" "$root/log/$name.log" | head -40
        return
    fi
    local skipped dpkg
    skipped=$(grep -c "(Skipped)" "$root/log/$name.log" || true)
    dpkg=$(grep -cE "^(Unpacking|Setting up|Selecting previously) " "$root/log/$name.log" || true)
    if [ "$dpkg" -gt 0 ]; then fail "$name: $dpkg lines of dpkg's output on the console"; fi
    if [ "$skipped" -gt 0 ] && ! grep -q "^Skipped tests and why" "$root/log/$name.log"; then
        fail "$name: $skipped tests skipped without their reasons"
    fi
    echo "  $name: $summary; $skipped skipped$([ "$skipped" -gt 0 ] && echo ", their reasons shown")"
}

step_test() {
    run test root "tools/dev.sh test" || true
    check_test_run test
}

step_sanitize() {
    run sanitize root "CXX=clang++ MIRROWEND_SANITIZE=ON tools/dev.sh test" || true
    check_test_run sanitize
}

step_package() {
    if run package root "tests/package/deb_test.sh"; then
        echo "  tests/package/deb_test.sh: $(log package | tail -1)"
    else
        fail "tests/package/deb_test.sh"; log package | tail -20
    fi
}

step_fuzz() {
    local seconds=${MIRROWEND_FRESH_FUZZ_SECONDS:-5}
    if run fuzz root "tools/fuzz.sh $seconds"; then
        echo "  tools/fuzz.sh $seconds: $(grep -c 'no finding' "$root/log/fuzz.log") targets, no finding"
    else
        fail "tools/fuzz.sh $seconds"; log fuzz | tail -20
    fi
}

step_web() {
    # The browser test compares against the desktop build's shots.
    [ -x "$root/root/mirrowend/build/mirrowend" ] || run web-desktop root "tools/dev.sh play --headless" || true
    if ! run web root "tools/dev.sh web"; then
        fail "tools/dev.sh web"; log web | tail -20; return
    fi
    if grep -q "deb-src" "$root/etc/apt/sources.list" 2>/dev/null || compgen -G "$root/etc/apt/sources.list.d/mirrowend-*" >/dev/null; then
        fail "tools/dev.sh web left its source entry behind"
    fi
    echo "  tools/dev.sh web: $(du -sh "$root/root/mirrowend/build-web/site" | cut -f1) in build-web/site"
    # The root shares this machine's network: its page server takes a port no one here listens on.
    local port=8140
    while (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
    # An npm install that fails (no registry) must not leave a cache that looks ready.
    run web-npm-fails root "CI=true npm_config_registry=http://127.0.0.1:9/ npm_config_fetch_retries=0 \
        tests/web/run.sh build-web/site build/mirrowend" || true
    log web-npm-fails | grep -q "npm could not install" || { fail "the browser test with npm failing"; log web-npm-fails | tail -5; }
    if run web-test root "CI=true PORT=$port tests/web/run.sh build-web/site build/mirrowend"; then
        echo "  tests/web/run.sh (after a failed npm install): $(log web-test | grep -c '^ok ') checks ok"
    else
        fail "tests/web/run.sh"; log web-test | tail -20
    fi
}

for step in "${all_steps[@]}"; do
    [[ " ${steps[*]} " == *" $step "* ]] || continue
    say "$step"
    "step_$step"
done
say "done"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fresh-root: failed: ${failed[*]} (logs in $root/log/, the checkouts in $root/root/mirrowend" \
        "and $root/home/player/mirrowend)"
    exit 1
fi
echo "fresh-root: ${steps[*]}: all passed"
