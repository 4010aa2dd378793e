#!/usr/bin/env bash
# The program as a screen reader sees it: on a session bus with the
# accessibility bus switched on (as a screen reader switches it on), every
# step is done through the accessibility bus alone by accessibility_probe.py.
source "$DD_E2E_LIB"
here="$(cd "$(dirname "$0")" && pwd)"

e2e_init "$1" "$2" vesk.txt SF.txt "Breast Cancer.txt"
answer="$(awk -F'\t' '$1 == "snake" { print tolower($2); exit }' "$2/vesk.txt" | tr -d '\r')"
[[ -n "$answer" ]] || e2e_fail "the test's dictionary has no entry for snake"

# A stand-in browser: the program opens addresses with xdg-open.
mkdir -p "$E2E_TMP/bin"
printf '#!/bin/sh\necho "$@" >> "%s"\n' "$E2E_TMP/browser.log" >"$E2E_TMP/bin/xdg-open"
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

e2e_start_display
e2e_start_wm openbox
e2e_private_bus
export DBUS_SESSION_BUS_ADDRESS="$E2E_BUS"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
    e2e_fail "the accessibility bus could not be switched on"

e2e_launch
e2e_wait_window_size 780 470 >/dev/null || e2e_fail "the main window did not appear"

timeout 240 /usr/bin/python3 "$here/accessibility_probe.py" "$answer" "$E2E_TMP/browser.log" ||
    e2e_fail "the program could not be used through the accessibility bus"
e2e_shot accessibility-end.png >/dev/null
