#!/usr/bin/env bash
# The journal under a window manager (a check of wm_session.sh, run for
# each manager of the matrix), with the keys a hurried user presses: it opens in front of the
# main window with the keyboard; Ctrl+N, Ctrl+O and the close (Alt+F4; the
# File menu's Exit where no manager runs) over unsaved text ask first, and
# Escape, or closing the question itself, goes back to the text; Save onto
# a file that exists asks before replacing it, and No keeps the file byte
# for byte; No on the close question closes the journal and the main window
# is shown again.
source "$DD_E2E_LIB"

e2e_join_session

untitled='^Untitled - Dream Journal$'
main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
e2e_wait_for 60 "xdotool search --onlyvisible --name '$untitled' >/dev/null" ||
    e2e_fail "the journal did not open"
journal=$(xdotool search --onlyvisible --name "$untitled" | head -1)
read -r jx jy < <(e2e_inside_pos "$journal")
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
xdotool type --delay 15 'a dream at dawn'
e2e_shot journal-wm.png >/dev/null
# In front of the main window, which it was opened from: the point of the
# journal's text box shows the box, not the main window.
[[ "$(e2e_pixel $((jx + 100)) $((jy + 150)))" == '255,255,255' ]] ||
    e2e_fail "the journal is not in front of the main window ($(e2e_pixel $((jx + 100)) $((jy + 150))))"

# wait_question: the journal's save question, shown and with the keyboard.
wait_question() {
    e2e_wait_for 20 "xdotool search --onlyvisible --name '^Brevanta\$' >/dev/null" || e2e_fail "no save question ($1)"
    prompt=$(xdotool search --onlyvisible --name '^Brevanta$' | head -1)
    e2e_wait_focus "$prompt"
}
# back_to_the_text <how>: the question went and the journal kept its text
# (a New or a close would have changed or removed its caption).
back_to_the_text() {
    e2e_wait_for 20 "e2e_window_gone $prompt" || e2e_fail "the save question stayed after $1"
    e2e_wait_focus "$journal"
    [[ "$(xdotool getwindowname "$journal")" == 'Untitled - Dream Journal' ]] ||
        e2e_fail "$1 on the save question did not keep the text: the journal is now '$(xdotool getwindowname "$journal")'"
}
close_journal() {
    if [[ "$E2E_WM" == none ]]; then
        local before
        before=$(e2e_windows)
        xdotool key alt+f
        e2e_wait_new_window "$before" >/dev/null
        xdotool key x
    else
        xdotool key alt+F4
    fi
}

xdotool key ctrl+n
wait_question "Ctrl+N over unsaved text"
xdotool key Escape
back_to_the_text "Escape after Ctrl+N"
xdotool key ctrl+o
wait_question "Ctrl+O over unsaved text"
xdotool key Escape
back_to_the_text "Escape after Ctrl+O"

close_journal
wait_question "closing a changed journal"
if [[ "$E2E_WM" != none ]]; then
    # A plain message box: a close box, no minimise (but under Openbox,
    # which keeps it on every titled window) and no maximise box.
    actions="$(e2e_allowed_actions "$prompt")" || e2e_fail "the save question has no allowed actions: $actions"
    [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || e2e_fail "the save question has no close box: $actions"
    [[ "$actions" != *MAXIMIZE* ]] || e2e_fail "the save question offers to maximise: $actions"
    [[ "$E2E_MANAGER" == openbox || "$actions" != *MINIMIZE* ]] || e2e_fail "the save question offers to minimise: $actions"
    # Its close box, through the manager, is a Cancel too.
    xdotool key alt+F4
    back_to_the_text "closing the question itself"
    close_journal
    wait_question "closing a changed journal again"
fi
xdotool key Escape
back_to_the_text "Escape on the close question"

# Save onto a file that exists: the dialog asks, and No keeps the file.
old="$E2E_TMP/old dream.rtf"
printf '{\\rtf1\\ansi an old dream\\par}' >"$old"
sum=$(md5sum <"$old")
xdotool key ctrl+s
dialog=$(e2e_wait_name '^Save As$')
e2e_wait_focus "$dialog"
xdotool key ctrl+a
xdotool type --delay 5 "$old"
before=$(e2e_windows)
xdotool key Return
replace=$(e2e_wait_new_window "$before")
e2e_wait_focus "$replace"
xdotool key n
e2e_wait_for 20 "e2e_window_gone $replace" || e2e_fail "the question about replacing stayed after No"
e2e_wait_focus "$dialog" # back to choosing a name
xdotool key Escape
e2e_wait_for 20 "e2e_window_gone $dialog" || e2e_fail "the save dialog stayed after Escape"
[[ "$(md5sum <"$old")" == "$sum" ]] || e2e_fail "the file that existed was replaced"
e2e_wait_focus "$journal"

close_journal
wait_question "the last close"
xdotool key n # No
e2e_wait_for 20 "! xdotool search --onlyvisible --name '$untitled' >/dev/null" ||
    e2e_fail "the journal stayed open after No"
e2e_wait_for 10 "xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $main" ||
    e2e_fail "the main window is not shown after the journal closed"
e2e_log "ok"
