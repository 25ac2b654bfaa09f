#!/usr/bin/env bash
# The browser test: installs puppeteer-core, pngjs and lighthouse from npm into a cache (once),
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
if ! cmp -s "$here/package-lock.json" "$modules/installed-lock.json"; then
    rm -rf "$modules" && mkdir -p "$modules"
    cp "$here/package.json" "$here/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error) || cannot "npm could not install puppeteer-core and pngjs"
    cp "$here/package-lock.json" "$modules/installed-lock.json"
fi

out=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/mirrowend-web-test.XXXXXX")}
mkdir -p "$out"
status=0
if $audit; then
    SITE=$site PORT=${PORT:-8143} OUT=$out NODE_PATH=$modules/node_modules node "$here/audit.cjs" || status=$?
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
