#!/usr/bin/env bash
# The journal window against a plain Qt editor, side by side in one process on
# a private Xvfb display: opening the window, and on a 5 MB journal a
# keystroke at the end, Select All and Bold on everything.
#   bench/journal.sh <build folder>
# Targets: open <= 2 x the plain window; keystroke <= 2 x the peer and
# < 16 ms; Select All <= 1.2 x; Bold <= 1.5 x.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
for tool in "$build/journal_bench" "$build/rtf_bench"; do
    [[ -x "$tool" ]] || { echo "journal: $tool not built"; exit 1; }
done
work="$(mktemp -d /tmp/dd-bench-journal.XXXXXX)"
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

source "$(dirname "$0")/xvfb.bash"
bench_xvfb "$work" 1600x1024x24

QT_QPA_PLATFORM=offscreen "$build/rtf_bench" generate "$work/journal.rtf" 5242880 2>/dev/null
"$build/journal_bench" "$work/journal.rtf" 2>/dev/null >"$work/out"

status=0
report() { # <name> <label> <ratio limit> [<absolute limit ms>]
    local ours peer ratio verdict=ok
    read -r ours peer < <(awk -v n="$1" '$1 == n {print $2, $3}' "$work/out")
    ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')
    if ! awk -v r="$ratio" -v l="$3" 'BEGIN { exit !(r <= l) }'; then verdict=MISSED; status=1; fi
    if [[ -n "${4:-}" ]] && ! awk -v a="$ours" -v l="$4" 'BEGIN { exit !(a < l) }'; then verdict=MISSED; status=1; fi
    printf '%-44s journal %9.2f ms  peer %9.2f ms  ratio %s (target <= %s%s)  %s\n' \
        "$2" "$ours" "$peer" "$ratio" "$3" "${4:+, < $4 ms}" "$verdict"
}
report open "open until painted, fonts loaded" 2
report keystroke "5 MB: keystroke at the end" 2 16
report selectall "5 MB: Select All with the mirror" 1.2
report bold "5 MB: Bold on everything" 1.5
exit $status
