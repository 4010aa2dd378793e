#!/usr/bin/env bash
# Find, Replace and spell checking in the journal on a 5 MB journal against
# plain Qt, side by side in one process on a private Xvfb display.
#   bench/journal_editor.sh <build folder>
# Targets: keystroke with checking <= 2 x a plain QTextEdit; the first paint
# after opening at most 50 ms later with checking than without; the window's
# thread never busy for more than 16 ms while the whole text is checked;
# Find Next with no match <= 2 x QTextDocument::find; Replace All <= 2 x a
# plain loop of QTextCursor replacements in one edit block.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
for tool in "$build/journal_editor_bench" "$build/rtf_bench"; do
    [[ -x "$tool" ]] || { echo "journal_editor: $tool not built"; exit 1; }
done
work="$(mktemp -d /tmp/dd-bench-editor.XXXXXX)"
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

mkfifo "$work/fd"
Xvfb -displayfd 3 -screen 0 1600x1024x24 -dpi 96 -nolisten tcp 3>"$work/fd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r num <"$work/fd"
export DISPLAY=":$num" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"

QT_QPA_PLATFORM=offscreen "$build/rtf_bench" generate "$work/journal.rtf" 5242880 2>/dev/null
"$build/journal_editor_bench" "$work/journal.rtf" "$build" 2>/dev/null >"$work/out"

status=0
value() { awk -v n="$1" -v f="$2" '$1 == n {print $f}' "$work/out"; }
check() { # <label> <ours> <peer> <verdict expression over a (ours) and b (peer)> <target text>
    local verdict=ok
    if ! awk -v a="$2" -v b="$3" "BEGIN { exit !($4) }"; then verdict=MISSED; status=1; fi
    printf '%-48s journal %9.2f ms  peer %9.2f ms  (target %s)  %s\n' "$1" "$2" "$3" "$5" "$verdict"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
check "5 MB, checking on: keystroke at the end" "$(value keystroke 2)" "$(value keystroke 3)" 'a <= 2 * b' \
    "<= 2 x, ratio $(ratio "$(value keystroke 2)" "$(value keystroke 3)")"
check "5 MB: open to first paint, checking on/off" "$(value firstpaint 2)" "$(value firstpaint 3)" 'a - b <= 50' \
    "<= 50 ms later"
check "5 MB: longest busy stretch while checking all" "$(value block 2)" "$(value block 3)" 'a <= 16' "<= 16 ms"
printf '%-48s journal %9.2f ms  (in slices; not a target)\n' "5 MB: checking the whole text" "$(value wholecheck 2)"
check "5 MB: Find Next, no match" "$(value find 2)" "$(value find 3)" 'a <= 2 * b' \
    "<= 2 x, ratio $(ratio "$(value find 2)" "$(value find 3)")"
check "5 MB: Replace All of a common word" "$(value replace 2)" "$(value replace 3)" 'a <= 2 * b' \
    "<= 2 x, ratio $(ratio "$(value replace 2)" "$(value replace 3)")"
exit $status
