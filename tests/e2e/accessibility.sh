#!/usr/bin/env bash
# The program as a screen reader sees it: on a session bus with the
# accessibility bus switched on (as a screen reader switches it on), every
# step is done through the accessibility bus alone by accessibility_probe.py.
source "$DD_E2E_LIB"
here="$(cd "$(dirname "$0")" && pwd)"

e2e_init "$1" "$2" vesk.txt SF.txt "Breast Cancer.txt"
answer="$(awk -F'\t' '$1 == "snake" { print tolower($2); exit }' "$2/vesk.txt" | tr -d '\r')"
[[ -n "$answer" ]] || e2e_fail "the test's dictionary has no entry for snake"

e2e_standin_browser

e2e_start_display
e2e_start_wm openbox
e2e_accessibility_bus

e2e_launch
e2e_wait_window_size 780 470 >/dev/null || e2e_fail "the main window did not appear"

timeout 240 /usr/bin/python3 "$here/accessibility_probe.py" "$answer" "$E2E_BROWSER_LOG" ||
    e2e_fail "the program could not be used through the accessibility bus"
e2e_shot accessibility-end.png >/dev/null
