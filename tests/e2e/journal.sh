#!/usr/bin/env bash
# The dream journal with the real binary, its real file dialogs and message
# boxes: opened from the main window's journal button; typing, a bold word
# (Ctrl+B) and a centred line (Ctrl+M); Ctrl+S through the file dialog; the
# close prompt; the main window again; the file opened again with its text
# and formatting; and a save into a read-only folder that fails, says so,
# keeps the journal open and leaves the old file whole.
source "$DD_E2E_LIB"
e2e_private_mounts "$@"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
e2e_launch

main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
files="$E2E_TMP/files"
mkdir -p "$files"


open_journal() {
    xdotool mousemove $((mx + 200)) $((my + 108)) click 1
    journal=$(e2e_wait_name '^Untitled - Dream Journal$')
    read -r jx jy < <(e2e_window_pos "$journal")
}


# Whether "flying" in an RTF file is bold: a \b that is neither \b0 nor the
# start of a longer word (\blue, \box) comes before it, with no group
# closing in between.
flying_is_bold() {
    perl -0ne 'exit(/\\b(?![a-z0])[^}]*?flying/ ? 0 : 1)' "$1"
}

# File, then Exit by its access key in the open menu.
exit_from_menu() { e2e_menu_key $((jx + 20)) $((jy + 8)) x; }

open_journal
e2e_log "journal at $jx,$jy"
e2e_wait_for 20 "[[ \$(e2e_pixel $((jx + 100)) $((jy + 120))) == '255,255,255' ]]" || e2e_fail "the text box is not drawn"
e2e_shot journal-open.png >/dev/null

# Type, a bold word, a centred line.
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
xdotool type --delay 15 'I dreamt of '
xdotool key ctrl+b
xdotool type --delay 15 'flying'
xdotool key ctrl+b
xdotool type --delay 15 ' over water'
xdotool key Return
xdotool type --delay 15 'the moon was near'
xdotool key ctrl+m
e2e_shot journal-typed.png >/dev/null

first="$files/night.rtf"
xdotool key ctrl+s
e2e_answer_file_dialog '^Save' "$first"
e2e_wait_for 20 "[[ -s '$first' ]]" || e2e_fail "nothing was saved to $first"
e2e_wait_name "^$first - Brevanta - Scrivel 1\\.0\$" >/dev/null
grep -q 'flying' "$first" || e2e_fail "the saved file lacks the text"
flying_is_bold "$first" || e2e_fail "the saved file has no bold"
grep -q '\\qc' "$first" || e2e_fail "the saved file has no centred paragraph"

# Saving does not clear the changed flag: Exit asks; No closes, and the main
# window is shown again.
exit_from_menu
box=$(e2e_wait_dialog '^Brevanta$')
e2e_shot journal-close-prompt.png >/dev/null
xdotool key n # No
e2e_wait_for 20 "e2e_window_gone $journal" || e2e_fail "the journal did not close after No"
e2e_wait_for 10 "xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $main" ||
    e2e_fail "the main window is not shown after the journal closed"

# Open it again: the text and its formatting are back (saved again under
# another name to read them).
open_journal
e2e_wait_focus "$journal" # it opens ready for writing
xdotool key ctrl+o
e2e_answer_file_dialog '^Open' "$first"
e2e_wait_name "^$first - Brevanta - Scrivel 1\\.0\$" >/dev/null
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
xdotool key ctrl+a
xdotool key ctrl+c
e2e_wait_for 10 "e2e_clipboard | grep -q 'the moon was near'" || e2e_fail "the reopened text is not there: $(e2e_clipboard)"
[[ "$(e2e_clipboard)" == $'I dreamt of flying over water\nthe moon was near' ]] ||
    e2e_fail "reopened text differs: $(e2e_clipboard)"
e2e_shot journal-reopened.png >/dev/null
second="$files/again.rtf"
xdotool key ctrl+s
e2e_answer_file_dialog '^Save' "$second"
e2e_wait_for 20 "[[ -s '$second' ]]" || e2e_fail "nothing was saved to $second"
flying_is_bold "$second" || e2e_fail "the bold did not survive opening"
grep -q '\\qc' "$second" || e2e_fail "the centring did not survive opening"

# A read-only folder: the save fails, the user is told, the journal stays
# open and the old file stays as it was.
locked="$E2E_TMP/locked"
mkdir -p "$locked"
mounted=0
readonly_tried=0
if [[ $EUID == 0 ]] && mount -t tmpfs -o size=256k tmpfs "$locked" 2>/dev/null; then
    mounted=1
    # Gone with the script's mount namespace; the trap is for where none could be made.
    trap 'umount "$locked" 2>/dev/null || true; e2e_cleanup' EXIT
    printf '{\\rtf1 the old journal}' >"$locked/old.rtf"
    mount -o remount,ro "$locked"
else
    printf '{\\rtf1 the old journal}' >"$locked/old.rtf"
    chmod 0500 "$locked"
fi
if touch "$locked/probe" 2>/dev/null; then
    e2e_log "cannot make a read-only folder here; the failing save is not tried"
else
    readonly_tried=1
    e2e_wait_focus "$journal" # back from the Save dialog
    xdotool key ctrl+s
    e2e_answer_file_dialog '^Save' "$locked/old.rtf" replace
    failure=$(e2e_wait_dialog '^Dream Journal$')
    e2e_shot journal-save-failed.png >/dev/null
    xdotool key Return
    e2e_wait_for 20 "e2e_window_gone $failure" || e2e_fail "the failure message did not close"
    [[ "$(cat "$locked/old.rtf")" == '{\rtf1 the old journal}' ]] || e2e_fail "the old file was changed"
    e2e_wait_name "^$second - Brevanta - Scrivel 1\\.0\$" >/dev/null # caption as before

    # Closing: Yes, and the save fails again: the journal stays with its text.
    exit_from_menu
    e2e_wait_dialog '^Brevanta$' >/dev/null
    xdotool key Return # Yes, the default button
    e2e_answer_file_dialog '^Save' "$locked/old.rtf" replace
    failure=$(e2e_wait_dialog '^Dream Journal$')
    xdotool key Return
    e2e_wait_for 20 "e2e_window_gone $failure" || e2e_fail "the failure message did not close"
    # The close was given up before the journal has the keyboard again.
    e2e_wait_focus "$journal"
    xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$journal" ||
        e2e_fail "the journal closed although its text was not saved"
    [[ "$(cat "$locked/old.rtf")" == '{\rtf1 the old journal}' ]] || e2e_fail "the old file was changed"
fi
((mounted)) || chmod 0700 "$locked"

# Closing with No at last.
exit_from_menu
e2e_wait_dialog '^Brevanta$' >/dev/null
xdotool key n # No
e2e_wait_for 20 "e2e_window_gone $journal" || e2e_fail "the journal did not close"
((readonly_tried)) || e2e_skip "everything but the save into a read-only folder passed"
e2e_log "ok"
