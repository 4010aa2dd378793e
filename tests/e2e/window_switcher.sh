#!/usr/bin/env bash
# The main window stays reachable by keyboard (a check of wm_session.sh, run
# for each window manager of the matrix that has a switcher): the window switcher offers it, so that
# Alt+Tab brings it back after another program took the keyboard, and
# Alt+Home brings it forward from the program's other windows. Openbox and
# Metacity leave a window that skips the taskbar out of their switchers, and
# xfwm4 one that skips the taskbar or the pager, so it skips neither.
source "$DD_E2E_LIB"

e2e_join_session
main=$(e2e_wait_window_size 780 470)
e2e_wait_focus "$main"

states="$(xprop -id "$main" _NET_WM_STATE)"
[[ "$states" != *_NET_WM_STATE_SKIP_* ]] || e2e_fail "the main window skips a list, which leaves it out of the switcher: $states"

# Another program takes the keyboard; Alt+Tab comes back.
xmessage -name other -geometry 300x100+900+50 'another program' >/dev/null 2>&1 &
E2E_PIDS+=($!)
other=""
e2e_wait_for 30 "other=\$(xdotool search --onlyvisible --classname '^other\$' | head -n1); [[ -n \$other ]]" ||
    e2e_fail "the other program's window did not appear"
xdotool windowactivate "$other" 2>/dev/null || true
e2e_wait_focus "$other"
xdotool key alt+Tab
e2e_wait_for 20 "e2e_focus_within $main" ||
    e2e_fail "Alt+Tab under $E2E_WM did not offer the main window (the focus is on $(xdotool getwindowfocus -f))"

# From the information page, Alt+Home brings the main window forward.
for _ in 1 2 3 4 5; do
    xdotool key Tab
done
before=$(e2e_windows)
xdotool key --clearmodifiers Return
page=""
e2e_wait_for 20 "page=\$(comm -13 <(echo \"\$before\") <(e2e_windows) | head -n1); [[ -n \$page ]]" ||
    e2e_fail "Tab to Other Goodies and Enter opened no page"
e2e_wait_focus "$page"
xdotool key alt+Home
e2e_wait_for 20 "e2e_focus_within $main" || e2e_fail "Alt+Home on the information page did not bring the main window forward"
e2e_log "under $E2E_WM the switcher and Alt+Home reach the main window"
