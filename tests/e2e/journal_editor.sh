#!/usr/bin/env bash
# The journal's editor with real keys: Ctrl+F finds a whole word, Escape
# closes the Find dialog and the typing replaces what was found, F3 finds
# the next one, Ctrl+H replaces all; a misspelt word gets its red wavy
# underline, and its pop-up menu's first suggestion replaces it.
#
# With "no-dictionary" as third argument the program finds no spelling
# dictionary: it starts, and the journal finds, replaces and types as ever,
# with no underline.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
dictionaries=yes
if [[ "${3:-}" == no-dictionary ]]; then
    dictionaries=no
    mkdir -p "$E2E_TMP/no-dictionaries"
    export DD_SPELLING_DICTIONARIES="$E2E_TMP/no-dictionaries"
fi
e2e_start_display
e2e_launch

main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
read -r jx jy < <(e2e_window_pos "$journal")
e2e_wait_for 20 "[[ \$(e2e_pixel $((jx + 100)) $((jy + 120))) == '255,255,255' ]]" || e2e_fail "the text box is not drawn"

# The text as the journal holds it, through the clipboard.
journal_text() {
    xdotool key ctrl+a ctrl+c
    e2e_clipboard
}

# Red pixels of the wavy underline under the first word of the text.
red_pixels() {
    import -window root -crop "60x14+$((jx + 2))+$((jy + 50))" -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 < 150 && $5 < 150 {n++} END {print n + 0}'
}

find_dialog() {
    xdotool key ctrl+f
    dialog=$(e2e_wait_name '^Find$')
}

e2e_click_focus "$journal" $((jx + 200)) $((jy + 150)) # the click gives the window the keyboard
xdotool type --delay 15 'the moon and the Moon and the moonlight'

# Keys that move about the dialog and press at once (a mnemonic presses a
# check box for a moment, and an Escape in that moment only lets go of it).
find_dialog
xdotool type --delay 15 'moon'
xdotool key Tab Tab space Return # Match case, Whole words on, Find Next
xdotool key Escape
e2e_wait_for 20 "e2e_window_gone $dialog" || e2e_fail "Escape did not close the Find dialog"
xdotool type --delay 15 'sun'
# F3: the next whole word "moon", letter case aside.
xdotool key F3
xdotool type --delay 15 'star'
e2e_wait_for 10 "[[ \"\$(journal_text)\" == 'the sun and the star and the moonlight' ]]" ||
    e2e_fail "Find and F3 did not select the words: $(journal_text)"
e2e_shot journal-editor-found.png >/dev/null

# Ctrl+H: replace every "moon", parts of words too.
xdotool key ctrl+h
dialog=$(e2e_wait_name '^Replace$')
xdotool type --delay 15 'moon'
xdotool key Tab
xdotool type --delay 15 'sun'
xdotool key Tab Tab space                # Whole words off again
xdotool key Tab Tab Tab Tab space        # Find Next, Find Previous, Replace, Replace All
e2e_shot journal-editor-replaced.png >/dev/null
xdotool key Escape
e2e_wait_for 20 "e2e_window_gone $dialog" || e2e_fail "Escape did not close the Replace dialog"
e2e_wait_for 10 "[[ \"\$(journal_text)\" == 'the sun and the star and the sunlight' ]]" ||
    e2e_fail "Replace All did not replace: $(journal_text)"

# A misspelt word at the very start.
xdotool key ctrl+Home
xdotool type --delay 15 'Dreemt '
if [[ $dictionaries == yes ]]; then
    e2e_wait_for 20 "(( \$(red_pixels) > 0 ))" || e2e_fail "the misspelt word is not underlined"
    e2e_shot journal-editor-misspelt.png >/dev/null
    xdotool mousemove $((jx + 20)) $((jy + 54)) click 3
    e2e_wait_for 10 "xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -vqxE '$main|$journal'" ||
        e2e_fail "no pop-up menu on the misspelt word"
    e2e_shot journal-editor-suggestions.png >/dev/null
    xdotool key Down Return
    e2e_wait_for 10 "[[ \"\$(journal_text)\" != Dreemt* ]]" || e2e_fail "the suggestion did not replace the word"
    e2e_wait_for 20 "(( \$(red_pixels) == 0 ))" || e2e_fail "the corrected word is still underlined"
    e2e_log "corrected: $(journal_text)"
else
    [[ "$(journal_text)" == 'Dreemt the sun and the star and the sunlight' ]] || e2e_fail "typing failed: $(journal_text)"
    # Some time for a check that must not come.
    xdotool key ctrl+End
    (( $(red_pixels) == 0 )) || e2e_fail "underlined without a dictionary"
    e2e_shot journal-editor-no-dictionary.png >/dev/null
fi
