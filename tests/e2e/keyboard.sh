#!/usr/bin/env bash
# The program from the keyboard alone, from start to exit (keyboard_probe.py
# sends every input as a key; it reads the accessibility bus only to learn
# where the focus is and what the windows show).
source "$DD_E2E_LIB"
here="$(cd "$(dirname "$0")" && pwd)"

e2e_init "$1" "$2" vesk.txt SF.txt "Breast Cancer.txt"
answer="$(awk -F'\t' '$1 == "snake" { print tolower($2); exit }' "$2/vesk.txt" | tr -d '\r')"
[[ -n "$answer" ]] || e2e_fail "the test's dictionary has no entry for snake"

mkdir -p "$E2E_TMP/journals"
e2e_standin_browser

e2e_start_display
e2e_start_wm openbox
e2e_accessibility_bus

e2e_launch
e2e_wait_window_size 780 470 >/dev/null || e2e_fail "the main window did not appear"

timeout 280 /usr/bin/python3 "$here/keyboard_probe.py" "$answer" "$E2E_TMP/journals/keys.rtf" "$E2E_BROWSER_LOG" ||
    e2e_fail "the program could not be used from the keyboard alone"
e2e_program_exited 30 || e2e_fail "Close did not end the program"
[[ "$E2E_STATUS" == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS"
