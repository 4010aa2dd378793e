#!/usr/bin/env bash
# Find, Replace and spell checking in the journal on a 5 MB journal against
# plain Qt, side by side in one process on a private Xvfb display.
#   bench/journal_editor.sh <build folder>
# Targets: keystroke with checking <= 2 x a plain QTextEdit; the first paint
# after opening at most 50 ms later with checking than without; while the
# whole text of the open journal is checked, the window's thread never busy
# for more than 16 ms at a stretch (the longest gap between the events of a
# 1 ms timer, in the thread's own CPU time so that other programs on a
# loaded machine do not count; the wall-clock gap and the same timer with
# checking off are shown beside it); Find Next with no match <= 2 x
# QTextDocument::find; Replace All <= 2 x a plain loop of QTextCursor
# replacements in one edit block. Right after opening, Qt's text box lays
# the new document out in steps of its own, with or without checking; those
# gaps are shown, on and off, but are not the checking's.
# DD_BENCH_TRACE=<ms> writes each event that took longer to
# <build folder>/journal_editor.err.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
for tool in "$build/journal_editor_bench" "$build/rtf_bench"; do
    [[ -x "$tool" ]] || { echo "journal_editor: $tool not built"; exit 1; }
done
work="$(mktemp -d /tmp/dd-bench-editor.XXXXXX)"
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

source "$(dirname "$0")/xvfb.bash"
bench_xvfb "$work" 1600x1024x24
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

QT_QPA_PLATFORM=offscreen "$build/rtf_bench" generate "$work/journal.rtf" 5242880 2>/dev/null
if ! "$build/journal_editor_bench" "$work/journal.rtf" "$build" 2>"$work/err" >"$work/out"; then
    echo "journal_editor: journal_editor_bench failed:"; cat "$work/err"; exit 1
fi
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
if [[ -n "${DD_BENCH_TRACE:-}" ]]; then cp "$work/err" "$build/journal_editor.err"; fi

status=0
value() { awk -v n="$1" -v f="$2" '$1 == n {print $f}' "$work/out"; }
check() { # <label> <ours> <peer> <verdict expression over a (ours) and b (peer)> <target text>
    local verdict=ok
    if [[ -z "$2" || -z "$3" ]]; then verdict=MISSED; status=1; fi
    if ! awk -v a="$2" -v b="$3" "BEGIN { exit !($4) }"; then verdict=MISSED; status=1; fi
    printf '%-48s journal %9.2f ms  peer %9.2f ms  (target %s)  %s\n' "$1" "$2" "$3" "$5" "$verdict"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
check "5 MB, checking on: keystroke at the end" "$(value keystroke 2)" "$(value keystroke 3)" 'a <= 2 * b' \
    "<= 2 x, ratio $(ratio "$(value keystroke 2)" "$(value keystroke 3)")"
check "5 MB: open to first paint, checking on/off" "$(value firstpaint 2)" "$(value firstpaint 3)" 'a - b <= 50' \
    "<= 50 ms later"
check "5 MB: checking all, longest stretch (CPU)" "$(value blockcpu 2)" "$(value blockcpu 3)" 'a <= 16' \
    "<= 16 ms; peer: checking off"
info() { printf '%-48s journal %9.2f ms  peer %9.2f ms  (%s)\n' "$@"; }
info "5 MB: checking all, longest stretch (wall)" "$(value blockwall 2)" "$(value blockwall 3)" \
    "load included; not a target"
printf '%-48s journal %9d     peer %9d     (a count, load included; not a target)\n' \
    "5 MB: checking all, timer gaps over 16 ms" "$(value gapsover16 2)" "$(value gapsover16 3)"
info "5 MB: just opened, longest stretch (CPU)" "$(value openblockcpu 2)" "$(value openblockcpu 3)" \
    "Qt lays the new text out meanwhile; not a target"
info "5 MB: just opened, longest stretch (wall)" "$(value openblockwall 2)" "$(value openblockwall 3)" \
    "Qt lays the new text out meanwhile; not a target"
printf '%-48s journal %9.2f ms  (in slices; not a target)\n' "5 MB: checking the whole text" "$(value wholecheck 2)"
info "5 MB: repainting the text area, checking on/off" "$(value paint 2)" "$(value paint 3)" "not a target"
check "5 MB: Find Next, no match" "$(value find 2)" "$(value find 3)" 'a <= 2 * b' \
    "<= 2 x, ratio $(ratio "$(value find 2)" "$(value find 3)")"
check "5 MB: Replace All of a common word" "$(value replace 2)" "$(value replace 3)" 'a <= 2 * b' \
    "<= 2 x, ratio $(ratio "$(value replace 2)" "$(value replace 3)")"
exit $status
