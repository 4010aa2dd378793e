#!/usr/bin/env bash
# The program with the real screen reader: Orca runs on the test's display
# and buses under Openbox, speaking nowhere, and what it says is read from
# its debug log. Keys alone drive the program, as a blind user would: the
# main window and its controls, the list of matching symbols, stepping by
# word in the search box (which froze the program), a search and its
# answer, the not-found box with its buttons, the information page with a
# category and the credits' links, and a last search that must still answer.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt SF.txt "Breast Cancer.txt"
entry() { awk -F'\t' -v w="$1" '$1 == w { print tolower($2); exit }' "$2/vesk.txt" | tr -d '\r'; }
dog="$(entry dog "$2")"
snake="$(entry snake "$2")"
[[ -n "$dog" && -n "$snake" ]] || e2e_fail "the test's dictionary has no entry for dog or snake"
# The first words of an answer, as a pattern (the answer box may wrap it).
first_words() { printf '%s' "$1" | cut -c1-40 | sed 's/[][\.*^$(){}+?|]/\\&/g'; }

e2e_standin_browser
e2e_start_display
e2e_start_wm openbox
e2e_start_orca

# tab_to <regex> [tabs]: Tab until Orca names what matches.
tab_to() {
    local i
    for ((i = 0; i < ${2:-12}; i++)); do
        e2e_orca_mark
        xdotool key Tab
        e2e_wait_for 10 "e2e_orca_speech | grep -q ." || continue
        sleep 0.3 # the rest of what this focus says
        e2e_orca_speech | grep -Eq -- "$1" && return 0
    done
    e2e_fail "Tab did not reach /$1/; last heard: $(e2e_orca_speech | tr '\n' '|')"
}

e2e_orca_mark
e2e_launch
main=$(e2e_wait_window_size 780 470)
e2e_orca_said "^Dream Dictionary frame"
e2e_orca_said "^Dream symbol text"

# The list of matching symbols: Down enters it, Up from its first line leaves.
e2e_orca_mark
xdotool type --delay 60 sna
sleep 0.5
xdotool key Down
e2e_orca_said "^sna"
e2e_orca_mark
xdotool key Up
e2e_orca_said "^Dream symbol"

# Stepping by word in the search box with Orca running: the word is read
# whole, and the program goes on answering.
xdotool key ctrl+a
xdotool type --delay 60 dog
xdotool key Escape # the list of symbols closes
e2e_orca_mark
xdotool keydown ctrl
xdotool key Left
sleep 0.3
xdotool key Right
sleep 0.3
xdotool key Left
sleep 0.3
xdotool keyup ctrl
e2e_orca_said "^dog$"
[[ "$(e2e_orca_count "^do$")" == 0 ]] || e2e_fail "Orca read 'do' for 'dog'"

# Enter searches; the answer is spoken, once.
e2e_orca_mark
xdotool key End Return
e2e_orca_said "$(first_words "$dog")"
sleep 1
[[ "$(e2e_orca_count "$(first_words "$dog")")" == 1 ]] ||
    e2e_fail "the answer was spoken $(e2e_orca_count "$(first_words "$dog")") times"
e2e_log "Orca on Enter: $(e2e_orca_speech | tr '\n' '|')"

# A word that is not there: the balloon box, its message once, its buttons.
xdotool key ctrl+a
xdotool type --delay 60 zzqx
e2e_orca_mark
xdotool key Return
e2e_orca_said "PLEASE REDEFINE YOUR ENTRY"
e2e_orca_said "Retry push button"
sleep 1
[[ "$(e2e_orca_count "Please try typing a similar word")" == 1 ]] ||
    e2e_fail "the box's message was spoken $(e2e_orca_count "Please try typing a similar word") times"
e2e_log "Orca on the not-found box: $(e2e_orca_speech | tr '\n' '|')"
tab_to "^Cancel push button" 3
tab_to "Don't display this dialog again.*check box" 3
e2e_orca_mark
xdotool key Escape
e2e_orca_said "^Dream symbol"

# The information page: a category is read out as it is shown; the credits
# open with their first link marked; Escape closes them.
tab_to "^Other Goodies push button"
e2e_orca_mark
xdotool key Return
e2e_orca_said "Dream Information"
tab_to "^Sigmund Freud push button"
e2e_orca_mark
xdotool key space
e2e_orca_said "^notification Sigmund Freud and Dreams"
tab_to "^Credits push button" 20
e2e_orca_mark
xdotool key space
e2e_orca_said "^Credits dialog"
e2e_orca_said "link"
e2e_shot orca-credits.png >/dev/null
e2e_orca_mark
xdotool key Escape
e2e_orca_said "Dream Information"
# Back to the main window by its key.
e2e_orca_mark
xdotool key alt+Home
e2e_orca_said "^Dream Dictionary frame"
e2e_wait_focus "$main"

# Still answering after all that.
tab_to "^Dream symbol text"
xdotool key ctrl+a
xdotool type --delay 60 snake
e2e_orca_mark
xdotool key Return
e2e_orca_said "$(first_words "$snake")"
kill -0 "$E2E_PID" || e2e_fail "the program ended"
