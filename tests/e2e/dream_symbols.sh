#!/usr/bin/env bash
# The dream's symbols with the real binary and real keys: in the search box,
# a typed prefix offers headwords under the box, Down and Enter search the
# one chosen; in the journal, a dream typed over two lines, Interpret Dream
# by its key (F8), the panel beside the text, and a click on its first row
# selects that symbol in the text (read back through Copy).
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
e2e_launch

# wait_focus <window>: the window has the keyboard.
wait_focus() {
    e2e_wait_for 20 "[[ \$(xdotool getwindowfocus 2>/dev/null) == $1 ]]" ||
        e2e_fail "window $1 did not get the keyboard (it went to $(xdotool getwindowfocus 2>/dev/null))"
}
# copied <text>: the clipboard comes to hold exactly this text.
copied() {
    want_copied="$1"
    e2e_wait_for 20 '[[ "$(e2e_clipboard)" == "$want_copied" ]]' ||
        e2e_fail "the clipboard holds '$(e2e_clipboard)', not '$1'"
}

main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
wait_focus "$main"

# --- the search box: "sn", the third headword offered, Enter ---------------
under_box="$((mx + 216)) $((my + 249)) 169 120"
before=$(e2e_area_hash $under_box)
xdotool type --delay 40 'sn'
e2e_wait_for 20 "[[ \$(e2e_area_hash $under_box) != $before ]]" || e2e_fail "no list under the search box"
e2e_shot symbols-search-list.png >/dev/null
# The shipped dictionary's headwords that begin "sn", in file order.
third=$(cut -f1 "$E2E_APP/vesk.txt" | grep '^sn' | sed -n 3p)
[[ -n "$third" ]] || e2e_fail "the dictionary has no third headword beginning 'sn'"
answer_area="$((mx + 80)) $((my + 260)) 620 140"
before=$(e2e_area_hash $answer_area)
xdotool key Down Down Down Return
e2e_wait_for 20 "[[ \$(e2e_area_hash $answer_area) != $before ]]" || e2e_fail "no answer after Enter on '$third'"
e2e_shot symbols-search-chosen.png >/dev/null
# The box holds the headword chosen (the box selects all on focus; copy it).
xdotool key ctrl+a ctrl+c
copied "$third"
# The answer box shows what the search gives for it.
expected=$(cd "$E2E_APP" && ./dreamdict --lookup "$third")
xdotool mousemove $((mx + 390)) $((my + 320)) click 1
xdotool key ctrl+a ctrl+c
copied "$expected"

# --- the journal: a dream, Interpret Dream, the first row ---------------------
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
read -r jx jy < <(e2e_window_pos "$journal")
e2e_wait_for 20 "[[ \$(e2e_pixel $((jx + 100)) $((jy + 120))) == '255,255,255' ]]" || e2e_fail "the text box is not drawn"
xdotool mousemove $((jx + 200)) $((jy + 150)) click 1
wait_focus "$journal"
xdotool type --delay 15 'Snake in'
xdotool key Return
xdotool type --delay 15 'water, then a black cat and the snake again.'
read -r jw jh < <(e2e_inside_size "$journal")
panel="$((jx + jw - 200)) $((jy + 100)) 150 150"
before=$(e2e_area_hash $panel)
xdotool key F8
e2e_wait_for 20 "[[ \$(e2e_area_hash $panel) != $before ]]" || e2e_fail "no panel after F8"
e2e_shot symbols-journal-panel.png >/dev/null
# The panel's first row is the first symbol of the dream, "snake in water"
# across the line break; a click on it selects it in the text. The rows are
# the first white below the panel's title and header, wherever the fonts put
# them.
row_x=$((jx + jw - 200))
column=$(import -window root -crop "1x200+$row_x+$((jy + 60))" -depth 8 txt:-)
first_white=$(awk -F'[:,( ]+' 'NR > 1 && $0 ~ /#FFFFFF/ { print $2; exit }' <<<"$column")
[[ -n "$first_white" ]] || e2e_fail "the panel shows no rows"
first_row_y=$((jy + 60 + first_white + 6))
xdotool mousemove "$row_x" "$first_row_y" click 1
xdotool key ctrl+c
copied "Snake in
water"
e2e_log "search list, answer, panel and row click checked"
