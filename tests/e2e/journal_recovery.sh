#!/usr/bin/env bash
# Unsaved journal text survives the program being killed: typed text is
# copied within the copy interval (half a minute; a second in the first run
# here, through DD_RECOVERY_INTERVAL_MS); after SIGKILL the next start offers it in a
# bar above the text when the journal opens, also when the killed run's
# process id belongs to another running program by then. Typing first
# answers nothing and loses nothing; Alt+R brings the copy back before what
# was typed. SIGTERM and SIGINT copy the latest text at once and end the
# program normally; a copy kept for later (Alt+K) is offered again on the
# next start; Alt+D throws a copy away.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
# A home of its own, to see every file the program writes.
export HOME="$E2E_TMP/home" XDG_CACHE_HOME="$E2E_TMP/cache"
mkdir -p "$HOME" "$XDG_CACHE_HOME"
app_before=$(cd "$E2E_APP" && find . -printf '%p %s %T@\n' | sort)
e2e_start_display
recovery="$XDG_DATA_HOME/dreamdict/recovery"

start_and_open_journal() {
    e2e_launch
    local main mx my
    main=$(e2e_wait_window_size 780 470)
    read -r mx my < <(e2e_window_pos "$main")
    xdotool mousemove $((mx + 200)) $((my + 108)) click 1
}
copies() { find "$recovery" -name 'journal-*.rtf' 2>/dev/null | sort; }
copy_holds() { local c; c=$(copies); [[ -n "$c" ]] && grep -q -- "$1" $c; }

# 1. Typed text is copied within the interval, and survives SIGKILL. The
# later runs keep the real interval, so that the copies they are seen to
# make at once are not the timer's.
export DD_RECOVERY_INTERVAL_MS=1000
start_and_open_journal
unset DD_RECOVERY_INTERVAL_MS
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
e2e_wait_focus "$journal" # it opens ready for writing
xdotool type --delay 15 'a dream that must survive'
e2e_wait_for 45 "copy_holds 'a dream that must survive'" || e2e_fail "no copy of the unsaved text after 45 s ($(copies))"
first=$(copies)
kill -KILL "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
[[ "$(copies)" == "$first" ]] || e2e_fail "the copy did not survive the kill ($(copies))"

# The killed run's lock names its process id; by the next start that id
# belongs to another program that is running (sleep, in its place).
lock=$(find "$recovery" -name 'journal-*.lock')
[[ -n "$lock" ]] || e2e_fail "the killed run left no lock beside its copy ($(ls -A "$recovery"))"
sleep 600 &
other=$!
E2E_PIDS+=("$other")
{ echo "$other"; tail -n +2 "$lock"; } >"$lock.new"
mv "$lock.new" "$lock"

# 2. The next start offers it in a bar above the text as the journal opens.
# Whatever the user types first goes into the text, Space and Enter and the
# choices' letters included: no choice is taken, and nothing typed is lost.
# Alt+R restores the copy before the typed text, which stays.
start_and_open_journal
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
first_sum=$(md5sum <"$first")
e2e_wait_focus "$journal"
xdotool type --delay 15 ' r'
xdotool key Return
xdotool type --delay 15 'kd written before answering'
xdotool key Return space
e2e_shot recovery-offer.png >/dev/null
box_text() {
    xdotool key ctrl+a ctrl+c
    e2e_clipboard
}
typed=$' r\nkd written before answering\n '
e2e_wait_for 10 '[[ "$(box_text)" == "$typed" ]]' ||
    e2e_fail "the typed text is not in the journal as typed: '$(box_text)'"
[[ -e "$first" && "$(md5sum <"$first")" == "$first_sum" ]] || e2e_fail "typing answered the offer: the copy was taken"
[[ "$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l)" == 2 ]] ||
    e2e_fail "a window besides the main window and the journal is shown"
xdotool key alt+r
e2e_wait_for 10 '[[ -n "$(copies)" && "$(copies)" != "$first" ]]' ||
    e2e_fail "the restored text was not copied under the new run ($(copies))"
both="a dream that must survive"$'\n'"$typed"
e2e_wait_for 10 '[[ "$(box_text)" == "$both" ]]' || e2e_fail "after Restore the journal holds '$(box_text)'"
copy_holds 'a dream that must survive' || e2e_fail "the new copy lacks the restored text"
copy_holds 'written before answering' || e2e_fail "the new copy lacks the typed text"
[[ ! -e "$first" ]] || e2e_fail "the old copy was not removed after the restore"
e2e_shot recovery-restored.png >/dev/null

# 3. A termination signal copies at once, and the program ends normally.
e2e_wait_focus "$journal"
xdotool key ctrl+End
xdotool type --delay 15 ' and then it rained'
e2e_wait_for 10 'box_text | grep -q "and then it rained"' || e2e_fail "the typing did not arrive: '$(box_text)'"
kill -TERM "$E2E_PID"
status=0
wait "$E2E_PID" || status=$?
((status == 0)) || e2e_fail "the program ended with status $status on SIGTERM"
copy_holds 'and then it rained' || e2e_fail "SIGTERM did not copy the latest text"
rained=$(copies)

# 4. Keep for Later leaves the copy; Ctrl+C (SIGINT) copies the latest text
# at once, and the program ends normally.
start_and_open_journal
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
e2e_wait_focus "$journal"
xdotool key alt+k
xdotool type --delay 15 'snow fell on the house'
e2e_wait_for 10 '[[ "$(box_text)" == "snow fell on the house" ]]' ||
    e2e_fail "after Keep for Later the journal holds '$(box_text)'"
kill -INT "$E2E_PID"
status=0
wait "$E2E_PID" || status=$?
((status == 0)) || e2e_fail "the program ended with status $status on SIGINT"
[[ "$(copies | grep -c .)" == 2 ]] || e2e_fail "after Keep for Later and SIGINT the copies are: $(copies)"
grep -q 'and then it rained' "$rained" || e2e_fail "Keep for Later changed the kept copy"
snow=$(copies | grep -vx "$rained")
grep -q 'snow fell on the house' "$snow" || e2e_fail "SIGINT did not copy the latest text"

# 5. The next start offers both again, the newest first: Alt+D throws the
# snow away, and the copy kept for later is offered next. A file opened
# meanwhile keeps its name and its bytes: Alt+R brings the copy back as an
# untitled text, and saving it proposes no file of its own. Closing the
# journal without saving leaves no copy.
start_and_open_journal
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
e2e_wait_focus "$journal"
xdotool key alt+d
e2e_wait_for 10 '[[ "$(copies)" == "$rained" ]]' || e2e_fail "Discard did not remove the newest copy ($(copies))"
[[ -z "$(box_text)" ]] || e2e_fail "Discard put text in the journal: '$(box_text)'"
opened="$E2E_TMP/opened.rtf"
printf '{\\rtf1\\ansi the opened file\\par}' >"$opened"
opened_sum=$(md5sum <"$opened")
xdotool key ctrl+o
e2e_answer_file_dialog '^Open$' "$opened"
e2e_wait_for 10 'box_text | grep -q "the opened file"' || e2e_fail "the file did not open: '$(box_text)'"
xdotool key alt+r
e2e_wait_for 10 'box_text | grep -q "and then it rained"' ||
    e2e_fail "the copy kept for later was not offered again: the journal holds '$(box_text)'"
! box_text | grep -q "the opened file" || e2e_fail "the restored text went into the opened file's text"
[[ "$(xdotool getwindowname "$journal")" == 'Untitled - Brevanta - Scrivel 1.0' ]] ||
    e2e_fail "after Restore the journal is named '$(xdotool getwindowname "$journal")'"
xdotool key ctrl+s
dialog=$(e2e_wait_name '^Save As$')
e2e_wait_focus "$dialog"
xdotool key Escape
e2e_wait_for 20 "e2e_window_gone $dialog" || e2e_fail "the save dialog stayed after Escape"
[[ "$(md5sum <"$opened")" == "$opened_sum" ]] || e2e_fail "the opened file was written over"
e2e_wait_focus "$journal"
read -r jx jy < <(e2e_window_pos "$journal")
e2e_menu_key $((jx + 20)) $((jy + 8)) x
e2e_wait_dialog '^Brevanta$' >/dev/null
xdotool key n # No
e2e_wait_for 20 "e2e_window_gone $journal" || e2e_fail "the journal did not close after No"
e2e_wait_for 10 '[[ -z "$(copies)" ]]' || e2e_fail "closing without saving left copies: $(copies)"
kill -TERM "$E2E_PID"
wait "$E2E_PID" || true

# Nothing else was written: the program's folder is as it was, and the only
# files in the home and data folders are the font library's cache and the
# file dialog's history of folders.
[[ "$(cd "$E2E_APP" && find . -printf '%p %s %T@\n' | sort)" == "$app_before" ]] ||
    e2e_fail "the program's folder changed"
written=$(find "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" -type f 2>/dev/null |
    grep -v -e "^$XDG_CACHE_HOME/fontconfig/" -e "^$XDG_CONFIG_HOME/QtProject.conf\$" || true)
[[ -z "$written" ]] || e2e_fail "files written besides the journal's copies: $written"
e2e_log ok
