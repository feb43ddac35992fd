#!/usr/bin/env bash
# This system's lintian on the packages, as a sponsor reads it, every tag explained:
# lintian_of_a_suite.sh LEVELS CHANGES [LINTIAN'S OPTIONS...]. Fails when a tag of LEVELS
# (lintian's names, as for its --fail-on: error,warning,info,pedantic,experimental) is left.
#
# The package follows the policy of the newest Debian it is built for (debian/control's
# Standards-Version). A lintian that knows no policy that new (Debian 12's knows 4.6.2 at most,
# 13's 4.7.2) judges by its own, and what it says against the newer policy is left out: that the
# policy is newer than it knows, and that debian/control leaves out "Priority: optional" and
# "Rules-Requires-Root: no", which are the defaults since policy 4.7.3.
set -euo pipefail
levels=$1
changes=$2
shift 2
project=$(cd "$(dirname "$0")/.." && pwd)
policy=$(sed -n 's/^Standards-Version: *//p' "$project/debian/control")
older='^$'
if ! grep -q "\"$policy" /usr/share/lintian/data/debian-policy/releases.json; then
    older='^[A-Z]: brosvel[^:]*: (newer-standards-version|silent-on-rules-requiring-root|recommended-field .*Priority)( |$)'
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
lintian --info --display-info --pedantic --display-experimental --fail-on none "$@" "$changes" |
    # A tag left out goes with the lines of "N:" around it: the one before, its explanation after.
    awk -v older="$older" '
        $0 == "N:" { before = 1; next }
        /^N:/ { if (!dropped) print; next }
        { dropped = ($0 ~ older); if (!dropped) { if (before) print "N:"; print }; before = 0 }
        END { if (before && !dropped) print "N:" }' >"$report"
cat "$report"

letters=$(printf '%s' "$levels" | sed 's/error/E/; s/warning/W/; s/info/I/; s/pedantic/P/;
    s/experimental/X/; s/,//g')
if grep -q "^[$letters]: " "$report"; then
    echo "lintian $(lintian --version | sed 's/^Lintian v//'): tags of the levels $levels" >&2
    exit 1
fi
echo "ok: lintian $(lintian --version | sed 's/^Lintian v//') finds nothing at the levels $levels"
