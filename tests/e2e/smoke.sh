#!/usr/bin/env bash
# The program starts on a display, answers a search typed with the keyboard,
# and ends cleanly when its window closes.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
e2e_launch

win=$(e2e_wait_window_size 780 470)
e2e_log "main window $win"

# Type a word in capitals and press Enter; the focus starts in the search box.
e2e_click_focus "$win" 440 420
xdotool type --delay 20 'CAT'
xdotool key Return
# The first line that begins with "cat", lower-cased, after the separator.
expected="$(grep -m1 -a '^[Cc][Aa][Tt]' "$E2E_APP/vesk.txt" | cut -c5- | tr -d '\r' | tr '[:upper:]' '[:lower:]' | sed -E 's/^ +| +$//g')"
# Tab moves to the answer box; copy its text.
xdotool key Tab
e2e_wait_for 20 "xdotool key ctrl+a ctrl+c && [[ \"\$(e2e_clipboard)\" == \"\$expected\" ]]" ||
    e2e_fail "wrong interpretation for 'cat' (clipboard: '$(e2e_clipboard)', expected '$expected')"
e2e_shot smoke-search.png >/dev/null

# The close button (at 704, 80 in the window) plays the closing animation
# and the program ends with its last window.
read -r x y < <(e2e_window_pos "$win")
xdotool mousemove $((x + 730)) $((y + 88)) click 1
e2e_program_exited 60 || e2e_fail "program did not exit after its window closed"
[[ "$E2E_STATUS" == 0 ]] || e2e_fail "program exited with status $E2E_STATUS: $(e2e_program_log)"
e2e_log "ok"
