#!/usr/bin/env bash
# The journal with the real screen reader, under another window manager
# than the main window's Orca session, keys only: stepping by word (which
# froze the search box), the misspelt word told as such and its suggestions
# through Shift+F10, the menus, the style buttons' state, Find's note said
# once, Interpret Dream's count and back to the text, the window's name
# following the file, the crash-recovery bar at the next start, and the
# Window menu's way back to the main window.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt symbols.txt
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
e2e_start_display
e2e_start_wm "${DD_E2E_WM:-xfwm4}"
e2e_start_orca

heard() { e2e_orca_speech | tr '\n' '|'; }
# with_ctrl <key>...: the keys with Ctrl held down between them, as a person
# presses them (Orca takes the modifier from its own key press).
with_ctrl() {
    xdotool keydown ctrl
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
    xdotool keyup ctrl
}
# press_until <regex> <tries> <command...>: runs the command until Orca's
# answer to it matches.
press_until() {
    local want="$1" tries="$2" i
    shift 2
    for ((i = 0; i < tries; i++)); do
        e2e_orca_mark
        "$@"
        e2e_wait_for 10 "e2e_orca_speech | grep -q ." || continue
        sleep 0.3 # the rest of what this key brings
        e2e_orca_speech | grep -Eq -- "$want" && return 0
    done
    e2e_fail "'$*' did not bring /$want/; last heard: $(heard)"
}
# journal_text: the journal's text as the accessibility bus gives it.
journal_text() {
    /usr/bin/python3 -c '
import pyatspi
for app in pyatspi.Registry.getDesktop(0):
    if app and app.name == "dreamdict":
        t = pyatspi.findDescendant(app, lambda o: o and o.name == "Journal text").queryText()
        print(t.getText(0, -1))
' 2>/dev/null
}
# orca_settled: waits until Orca has written nothing for a second, so that a
# key sent next is not queued behind its work on what came before.
orca_settled() {
    local size=-1 now
    e2e_wait_for 30 'now=$(stat -c %s "$E2E_ORCA_LOG"); [[ "$now" == "$size" ]] || { size=$now; sleep 1; false; }' ||
        e2e_fail "Orca never settled"
}
open_journal() {
    e2e_orca_mark
    e2e_launch
    e2e_wait_window_size 780 470 >/dev/null
    e2e_orca_said "^Dream symbol text"
    press_until "^Dream Journal push button" 6 xdotool key Tab
    e2e_orca_mark
    xdotool key Return
    journal=$(e2e_wait_name '^Untitled - Dream Journal$')
    e2e_wait_focus "$journal"
}

open_journal
e2e_orca_said "^Untitled - Dream Journal frame"
e2e_orca_said "^Journal text text"

# Stepping back by word reads whole words; the misspelt one is marked so
# on the accessibility bus, and Shift+F10 offers its suggestions first.
xdotool type --delay 40 'I saw a snaek by the river.'
press_until "^river" 3 with_ctrl Left
press_until "^snaek$" 4 with_ctrl Left
/usr/bin/python3 - <<'PY' || e2e_fail "the misspelt word is not told as misspelt"
import sys, pyatspi
for app in pyatspi.Registry.getDesktop(0):
    if app and app.name == "dreamdict":
        text = pyatspi.findDescendant(app, lambda o: o and o.name == "Journal text").queryText()
        attrs, start, end = text.getAttributes(8)
        good = text.getAttributes(3)[0]
        print("-- at 'snaek':", attrs, start, end, "| at 'saw':", good)
        sys.exit(0 if "invalid:spelling" in attrs and (start, end) == (8, 13) and "invalid" not in good else 1)
sys.exit(1)
PY
# The menus, and Escape back to the text.
e2e_orca_mark
xdotool key alt+f
e2e_orca_said "^New\.?$"
e2e_orca_mark
xdotool key Escape
e2e_orca_said "^File"
e2e_orca_mark
xdotool key Escape
e2e_orca_said "^Journal text text"

# The style buttons say their state, and the state follows a press at once.
e2e_orca_mark
with_ctrl Tab
e2e_orca_said "^Cut push button"
press_until "^Italic check box" 8 xdotool key Right
e2e_orca_speech | grep -q "^Italic check box not checked" || e2e_fail "Italic was not told as off: $(heard)"
e2e_orca_mark
xdotool key space
e2e_orca_said "^checked"
press_until "^Journal text text" 5 with_ctrl Tab

# Find: "not found" is said once, in the dialog that keeps the focus.
e2e_orca_mark
with_ctrl f
e2e_orca_said "^Find what: text"
xdotool type --delay 40 zebra
e2e_orca_mark
xdotool key Return
e2e_orca_said '"zebra" was not found'
sleep 1
[[ "$(e2e_orca_count 'was not found')" == 1 ]] || e2e_fail "Find's note was said $(e2e_orca_count 'was not found') times: $(heard)"
e2e_log "Orca on Find: $(heard)"
e2e_orca_mark
xdotool key Escape
e2e_orca_said "^Journal text text"

# Interpret Dream: its count and symbols are said; F6 goes to the panel and
# Escape comes back to the text.
e2e_orca_mark
xdotool key F8
e2e_orca_said "^notification [0-9]+ symbols? in the dream: .*river"
e2e_log "Orca on Interpret Dream: $(heard)"
e2e_orca_mark
xdotool key F6
e2e_orca_said "Dream Symbols|river"
e2e_log "Orca on F6: $(heard)"
e2e_orca_mark
xdotool key Escape
e2e_orca_said "^Journal text text"

# The window is named after the file it was saved to.
e2e_orca_mark
with_ctrl s
e2e_answer_file_dialog '^Save As$' "$HOME/river.rtf"
e2e_orca_said "river\.rtf - Brevanta - Scrivel 1\.0 frame"

# Shift+F10 on the misspelt word offers its suggestions first; the one
# chosen changes the saved text, which is copied when the program is ended,
# and the next start offers it in a bar that is said as the journal opens.
press_until "^snaek$" 6 with_ctrl Left
e2e_orca_mark
xdotool key shift+F10
e2e_orca_said "^sneak\.?$"
e2e_log "Orca on Shift+F10: $(heard)"
e2e_orca_mark
xdotool key Return
e2e_wait_for 10 "journal_text | grep -q 'a sneak by'" || e2e_fail "the suggestion was not taken: $(journal_text)"

kill -TERM "$E2E_PID"
wait "$E2E_PID" || e2e_fail "the program did not end normally on SIGTERM"
open_journal
e2e_orca_said "^notification .*(Restore|recover)"
e2e_log "Orca on the recovery bar: $(heard)"
e2e_orca_said "^Journal text text"

# The Window menu names the key back to the main window, and does what it does.
e2e_orca_mark
xdotool key alt+w
e2e_orca_said "^Minimize"
e2e_orca_mark
xdotool key d
e2e_orca_said "^Dream Dictionary frame"
kill -0 "$E2E_PID" || e2e_fail "the program ended"
