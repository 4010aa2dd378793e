#!/usr/bin/env bash
# A close request from the window manager (Alt+F4, the window list) while the
# splash runs: the program goes on to its main window and keeps running.
# The program ends with the probe that started it.
source "$DD_E2E_LIB"
closer="$3"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
out="$E2E_TMP/close.out"
(cd "$E2E_APP" && exec "$closer" 460 297 780 470 ./dreamdict) >"$out" 2>"$E2E_TMP/close.err" &
E2E_PIDS+=($!)
e2e_wait_for 90 "grep -qE '^(running|exit|signal|timeout)' '$out'" ||
    e2e_fail "no outcome: $(cat "$out" "$E2E_TMP/close.err")"
e2e_log "$(tr '\n' ' ' <"$out")"
grep -qE '^closed [1-9]' "$out" || e2e_fail "no close request reached the splash: $(cat "$out")"
grep -q '^running' "$out" || e2e_fail "the program did not survive the close request: $(cat "$out" "$E2E_TMP/close.err")"
e2e_log ok
