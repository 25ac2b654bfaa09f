#!/usr/bin/env bash
# Installs the Debian packages a script of ours needs and the machine lacks, as root or through
# sudo; without either it names them and the command to run, and fails. apt's own chatter goes to
# a log that is shown only when the install fails.
#   tools/install-packages.sh WHO PACKAGE...     (WHO: the script asking, for the messages)
set -euo pipefail
who=$1
shift

missing=()
for p in "$@"; do
    # A package named twice (g++ is both a build tool and the chosen compiler) is asked once.
    [[ " ${missing[*]} " == *" $p "* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=(env)
elif command -v sudo >/dev/null; then
    # sudo resets the environment, so DEBIAN_FRONTEND goes on env's command line.
    as_root=(sudo env)
else
    echo "$who: missing packages: ${missing[*]}; install them as root with:" \
        "apt-get update && apt-get install ${missing[*]}" >&2
    exit 1
fi

via=""
[ "${as_root[0]}" = sudo ] && via=" (with sudo)"
echo "$who: installing${via} ${missing[*]}"
log=$(mktemp "${TMPDIR:-/tmp}/mirrowend-apt.XXXXXX")
# Other installs (another script, a second build) may hold apt's lock for a while: wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=600)
if "${as_root[@]}" "${apt[@]}" update >"$log" 2>&1 &&
    "${as_root[@]}" DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends \
        "${missing[@]}" >>"$log" 2>&1; then
    rm -f "$log"
    exit 0
fi
tail -40 "$log" >&2
echo "$who: installing ${missing[*]} failed; apt's whole output is in $log" >&2
exit 1
