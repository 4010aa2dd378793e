#!/usr/bin/env bash
# Window operations on a real X server: an outline that lets the desktop
# show and the clicks through outside it; a window that stays on top of
# another program's; the window under the pointer, another program's too.
source "$DD_E2E_LIB"
probe="$1"

e2e_init "$probe" /dev/null
cp "$probe" "$E2E_APP/platform_probe"
e2e_start_display
e2e_start_wm

run_probe() { # mode -> starts the probe, output in $E2E_TMP/probe-<mode>.out
    local mode="$1"
    "$E2E_APP/platform_probe" "$mode" >"$E2E_TMP/probe-$mode.out" 2>"$E2E_TMP/probe-$mode.err" &
    PROBE_PID=$!
    E2E_PIDS+=("$PROBE_PID")
    e2e_wait_for 30 "grep -q ready '$E2E_TMP/probe-$mode.out'" || e2e_fail "probe $mode did not start"
}
stop_probe() { kill "$PROBE_PID" 2>/dev/null || true; wait "$PROBE_PID" 2>/dev/null || true; }

# --- the outline ---------------------------------------------------------
run_probe region
e2e_wait_for 20 "[[ \$(e2e_pixel 200 200) == '255,0,0' ]]" || e2e_fail "the window does not show red inside its outline"
corner=$(e2e_pixel 102 102)
[[ "$corner" != '255,0,0' ]] || e2e_fail "the corner outside the outline shows the window ($corner)"
e2e_shot platform-region.png >/dev/null

xdotool mousemove 102 102 click 1
xdotool mousemove 200 200 click 1
e2e_wait_for 10 "grep -q '^down 100 100' '$E2E_TMP/probe-region.out'" || e2e_fail "no click inside the outline"
if grep -q '^down 2 2' "$E2E_TMP/probe-region.out"; then
    e2e_fail "a click outside the outline reached the window"
fi
stop_probe

# An outline without a single rectangle shows nothing of the window.
run_probe empty
e2e_wait_for 20 "[[ \$(e2e_pixel 200 200) == '255,0,0' ]]" || e2e_fail "the window was not shown before its outline"
xdotool mousemove 200 200 click 1 # the probe sets the empty outline when clicked
e2e_wait_for 20 "grep -q emptied '$E2E_TMP/probe-empty.out'" || e2e_fail "the probe did not set the empty outline"
e2e_wait_for 10 "[[ \$(e2e_pixel 200 200) != '255,0,0' ]]" || e2e_fail "the window still shows with an empty outline"
stop_probe

# --- topmost -------------------------------------------------------------
run_probe topmost
e2e_wait_for 20 "[[ \$(e2e_pixel 200 200) == '0,0,255' ]]" || e2e_fail "the topmost window is not shown"
xmessage -geometry 300x300+50+50 -bg white 'another program' &
other=$!
E2E_PIDS+=("$other")
e2e_wait_for 20 "xdotool search --onlyvisible --name '^xmessage\$' >/dev/null" || e2e_fail "xmessage did not appear"
xdotool search --onlyvisible --name '^xmessage$' | head -n1 | xargs -r xdotool windowactivate --sync 2>/dev/null || true
# The other window is drawn where it is uncovered before the look.
e2e_wait_for 10 "[[ \$(e2e_pixel 70 340) == '255,255,255' ]]" || e2e_fail "the other program's window is not drawn ($(e2e_pixel 70 340))"
[[ "$(e2e_pixel 200 200)" == '0,0,255' ]] || e2e_fail "another program's window covers the topmost window"
e2e_shot platform-topmost.png >/dev/null
stop_probe
kill "$other" 2>/dev/null || true

# --- the window under the pointer ----------------------------------------
run_probe under
xdotool mousemove 130 130
e2e_wait_for 10 "tail -n1 '$E2E_TMP/probe-under.out' | grep -qx 'ours probe'" || e2e_fail "our window not found under the pointer"
xdotool mousemove 250 240
e2e_wait_for 10 "tail -n1 '$E2E_TMP/probe-under.out' | grep -qx 'ours button'" || e2e_fail "our button not found under the pointer"
xdotool mousemove 600 600
e2e_wait_for 10 "tail -n1 '$E2E_TMP/probe-under.out' | grep -qx 'none'" || e2e_fail "the desktop is not 'none'"
xmessage -geometry 120x80+230+110 -bg white 'cover' &
E2E_PIDS+=($!)
e2e_wait_for 20 "xdotool search --onlyvisible --name '^xmessage\$' >/dev/null" || e2e_fail "xmessage did not appear"
xdotool mousemove 260 150
e2e_wait_for 10 "tail -n1 '$E2E_TMP/probe-under.out' | grep -qx 'foreign'" ||
    e2e_fail "another program's window over ours is not seen ($(tail -n1 "$E2E_TMP/probe-under.out"))"
stop_probe
e2e_log ok
