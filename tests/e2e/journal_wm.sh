#!/usr/bin/env bash
# The journal under a window manager (DD_E2E_WM; run for each one of the
# matrix): it opens in front of the main window with the keyboard, and
# closing a changed journal (Alt+F4; the File menu's Exit where no manager
# runs) asks first; No closes it and the main window is shown again.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
e2e_start_wm
e2e_launch

main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
e2e_wait_for 60 "xdotool search --onlyvisible --name '^Untitled - Dream Journal\$' >/dev/null" ||
    e2e_fail "the journal did not open"
journal=$(xdotool search --onlyvisible --name '^Untitled - Dream Journal$' | head -1)
read -r jx jy < <(e2e_inside_pos "$journal")
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
xdotool type --delay 15 'a dream at dawn'
e2e_shot journal-wm.png >/dev/null
# In front of the main window, which it was opened from: the point of the
# journal's text box shows the box, not the main window.
[[ "$(e2e_pixel $((jx + 100)) $((jy + 150)))" == '255,255,255' ]] ||
    e2e_fail "the journal is not in front of the main window ($(e2e_pixel $((jx + 100)) $((jy + 150))))"
if [[ "$E2E_WM" == none ]]; then
    before=$(e2e_windows)
    xdotool key alt+f
    menu=$(e2e_wait_new_window "$before")
    xdotool key x
else
    xdotool key alt+F4
fi
e2e_wait_for 20 "xdotool search --onlyvisible --name '^Brevanta\$' >/dev/null" || e2e_fail "no save prompt on Alt+F4"
prompt=$(xdotool search --onlyvisible --name '^Brevanta$' | head -1)
e2e_wait_focus "$prompt"
if [[ "$E2E_WM" != none ]]; then
    # A plain message box: a close box, no minimise (but under Openbox,
    # which keeps it on every titled window) and no maximise box.
    actions="$(xprop -id "$prompt" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)"
    [[ "$actions" != *MAXIMIZE* ]] || e2e_fail "the save prompt offers to maximise: $actions"
    [[ "$E2E_MANAGER" == openbox || "$actions" != *MINIMIZE* ]] || e2e_fail "the save prompt offers to minimise: $actions"
fi
xdotool key Escape # No
e2e_wait_for 20 "! xdotool search --onlyvisible --name '^Untitled - Dream Journal\$' >/dev/null" ||
    e2e_fail "the journal stayed open after No"
e2e_wait_for 10 "xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $main" ||
    e2e_fail "the main window is not shown after the journal closed"
e2e_log "ok"
