#!/usr/bin/env bash
# The journal's About box keeps itself above other programs' windows under a
# window manager (a check of wm_session.sh, under each manager of the matrix): shown while another
# program is active, it stays in front, also after that program's window is
# clicked.
source "$DD_E2E_LIB"
probe="$1"

e2e_join_session
cp "$probe" "$E2E_APP/pages_probe"

# Another program is active first.
xmessage -title 'another program' -geometry 700x600+290+210 -bg white 'another program' >/dev/null 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 20 "xdotool search --onlyvisible --name '^another program\$' >/dev/null" || e2e_fail "xmessage did not appear"
other=$(xdotool search --onlyvisible --name '^another program$' | head -n1)
xdotool windowactivate --sync "$other" 2>/dev/null || true

"$E2E_APP/pages_probe" >"$E2E_TMP/probe.out" 2>"$E2E_TMP/probe.err" &
E2E_PID=$!
E2E_PIDS+=("$E2E_PID")
e2e_wait_for 30 "grep -q ready '$E2E_TMP/probe.out'" || e2e_fail "the About box did not start"
about=$(e2e_wait_name '^About Scrivel 1\.0$')
read -r ax ay < <(e2e_inside_pos "$about")
# Inside the box, left of its rounded outline: the box's own background.
px=$((ax + 3)) py=$((ay + 110))
e2e_wait_for 20 "[[ \$(e2e_pixel $px $py) == '216,228,248' ]]" || e2e_fail "the About box is not in front ($(e2e_pixel $px $py))"
e2e_shot about-shown.png >/dev/null

# Click the other program's window where it is not covered, and raise it.
xdotool mousemove 320 240 click 1
xdotool windowactivate --sync "$other" 2>/dev/null || true
xdotool windowraise "$other" 2>/dev/null || true
# The manager has made the other program active (and restacked with it):
# the About box is still above it in the manager's stacking order, bottom
# to top, and on the screen.
e2e_wait_for 10 "[[ \$(xdotool getactivewindow 2>/dev/null) == $other ]]" || e2e_fail "the other program could not be activated"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tr -d ' ' |
    while read -r w; do echo $((w)); done)
grep -qx "$about" <<<"$stacking" || e2e_fail "the About box is not in the manager's stacking order"
(($(grep -nx "$about" <<<"$stacking" | cut -d: -f1) > $(grep -nx "$other" <<<"$stacking" | cut -d: -f1))) ||
    e2e_fail "the About box is below the other program's window: $(tr '\n' ' ' <<<"$stacking")"
[[ "$(e2e_pixel $px $py)" == '216,228,248' ]] || e2e_fail "another program's window covers the About box after it was clicked ($(e2e_pixel $px $py))"
e2e_shot about-after-click.png >/dev/null

# The window manager's close (Alt+F4) closes it like its close box.
# Typed at the focus (XTEST): the box is gone while the keys are still being
# released, so sending them to its window would fail on a window that no
# longer exists.
xdotool windowactivate --sync "$about" 2>/dev/null || true
e2e_wait_for 5 "[[ \$(xdotool getactivewindow 2>/dev/null) == $about ]]" || e2e_fail "the About box could not be activated"
e2e_wait_focus "$about"
# The manager asks the box to close and the box goes, as soon as the load
# lets them: the wait is for the window to go, not for a time.
e2e_watch_window "$about"
xdotool key alt+F4
e2e_wait_withdrawn "Alt+F4 did not close the About box"
e2e_wait_for 20 "e2e_window_gone $about" || e2e_fail "the About box was closed but is still shown"
e2e_log ok
