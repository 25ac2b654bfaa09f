#!/usr/bin/env bash
# The browser test: installs puppeteer-core and pngjs (and for the audit, lighthouse) from npm into a cache (once),
# then plays the browser build in headless chromium against the desktop build's shots, and in two
# tabs on one storage. Without a browser
# or npm it says why and is skipped on a developer machine; under CI=true that is a failure.
#   tests/web/run.sh SITE_DIR DESKTOP_MIRROWEND     (PORT, default 8140; OUT for the shots)
#   tests/web/run.sh --audit SITE_DIR              Lighthouse's mobile audit of the site instead
#                                                  (tests/web/audit.cjs: RUNS, GOAL, PORT, OUT)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
audit=false
[ "${1:-}" = "--audit" ] && { audit=true; shift; }
site=$(cd "$1" && pwd)
$audit || desktop=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
modules=${MIRROWEND_WEB_NODE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirrowend/web-node}

cannot() {
    echo "web test: cannot run: $1"
    if [ "${CI:-}" = "true" ]; then exit 1; fi
    echo "web test: SKIPPED (outside CI)"
    exit 0
}

install="$here/../../tools/install-packages.sh tests/web/run.sh"
if [ ! -x /usr/bin/chromium ]; then
    $install chromium || cannot "chromium could not be installed"
fi
[ -x /usr/bin/chromium ] || cannot "no /usr/bin/chromium (apt-get install chromium)"
if ! command -v npm >/dev/null; then
    $install npm || true
fi
command -v node >/dev/null && command -v npm >/dev/null || cannot "node and npm are needed (apt-get install npm)"

# The packages, as the lock file pins them, reinstalled when the lock file changes. The cache is
# ready only once an install has finished: its mark is the lock file it was made from, copied
# after npm succeeds, so a failed or cut-off install is redone by the next run.
npm_install() {
    local from=$1 into=$2 what=$3
    cmp -s "$from/package-lock.json" "$into/installed-lock.json" && return 0
    rm -rf "$into" && mkdir -p "$into"
    cp "$from/package.json" "$from/package-lock.json" "$into/"
    (cd "$into" && npm ci --no-audit --no-fund --loglevel=error) || cannot "npm could not install $what"
    cp "$from/package-lock.json" "$into/installed-lock.json"
}
npm_install "$here" "$modules" "puppeteer-core and pngjs"

out=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/mirrowend-web-test.XXXXXX")}
mkdir -p "$out"
status=0
if $audit; then
    # Lighthouse has packages of its own (tests/web/audit), so that the browser test's install
    # does not depend on what Lighthouse's lock asks of npm.
    npm_install "$here/audit" "$modules-audit" "lighthouse"
    SITE=$site PORT=${PORT:-8143} OUT=$out NODE_PATH=$modules/node_modules:$modules-audit/node_modules \
        node "$here/audit.cjs" || status=$?
    [ "$status" -eq 77 ] && cannot "the browser did not start (see above)"
    exit "$status"
fi
SITE=$site MIRROWEND=$desktop PORT=${PORT:-8140} OUT=$out NODE_PATH=$modules/node_modules \
    node "$here/play.cjs" || status=$?
[ "$status" -eq 77 ] && cannot "the browser did not start (see above)"
# Two tabs on one browser storage (on the next port).
tabs=0
SITE=$site PORT=${PORT:-8140} NODE_PATH=$modules/node_modules node "$here/two-tabs.cjs" || tabs=$?
[ "$tabs" -eq 77 ] && cannot "the browser did not start (see above)"
[ "$status" -eq 0 ] && status=$tabs
exit "$status"
