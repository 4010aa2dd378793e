#!/usr/bin/env bash
# The font dialog as a keyboard user confirms it: Format > Font ... from the
# keyboard, then Enter, with the focus where the dialog puts it and moved on
# by Tab through its boxes and lists. Each time the whole dialog closes, as
# OK closes it, and nothing else is left on the screen; the text, confirmed
# untouched, keeps its font and gets no italic.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
e2e_launch
main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
read -r jx jy < <(e2e_window_pos "$journal")
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))

box_text() {
    xdotool key ctrl+a ctrl+c
    e2e_clipboard
}
xdotool type --delay 15 'a quiet dream'
e2e_wait_for 10 '[[ "$(box_text)" == "a quiet dream" ]]' || e2e_fail "the journal did not take the typing: '$(box_text)'"
windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort; }
before=$(windows)

# Alt gives the menu bar the keyboard; Format is the third title, Font ...
# its seventh item.
open_font_dialog() {
    e2e_wait_focus "$journal"
    xdotool key alt
    xdotool key Right Right Down Down Down Down Down Down Down Return
    e2e_wait_dialog '^Font$'
}

for tabs in 0 1 2 3 4 5; do
    dialog=$(open_font_dialog)
    ((tabs == 0)) && e2e_shot font-dialog.png >/dev/null
    for ((n = 0; n < tabs; ++n)); do
        xdotool key Tab
    done
    xdotool key Return
    e2e_wait_for 10 "e2e_window_gone $dialog" ||
        e2e_fail "Enter after $tabs Tab did not close the font dialog"
    [[ "$(windows)" == "$before" ]] || e2e_fail "after Enter ($tabs Tab) the windows shown are not the main window and the journal"
done
e2e_shot font-confirmed.png >/dev/null
e2e_wait_focus "$journal"

# The text as the journal saves it: Arial as before, neither italic nor bold.
saved="$E2E_TMP/font.rtf"
xdotool key ctrl+s
e2e_answer_file_dialog '^Save' "$saved"
e2e_wait_for 20 "[[ -s '$saved' ]]" || e2e_fail "nothing was saved to $saved"
grep -q 'a quiet dream' "$saved" || e2e_fail "the saved file lacks the text"
grep -q 'Arial' "$saved" || e2e_fail "the text lost its font: $(cat "$saved")"
if grep -q 'DejaVu' "$saved"; then
    e2e_fail "the untouched dialog gave the text another font: $(cat "$saved")"
fi
if grep -Eq '\\[ib]([^a-z0-9]|$)' "$saved"; then
    e2e_fail "the untouched dialog made the text italic or bold: $(cat "$saved")"
fi
e2e_log ok
