#!/usr/bin/env bash
# Unsaved journal text survives the program being killed: typed text is
# copied within half a minute; after SIGKILL the next start offers it when
# the journal opens, and Restore brings it back. A termination signal copies
# at once and ends the program normally; Discard throws a copy away.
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

# 1. Typed text is copied within half a minute, and survives SIGKILL.
start_and_open_journal
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
xdotool windowactivate --sync "$journal" 2>/dev/null || true
xdotool type --delay 15 'a dream that must survive'
e2e_wait_for 45 "copy_holds 'a dream that must survive'" || e2e_fail "no copy of the unsaved text after 45 s ($(copies))"
first=$(copies)
kill -KILL "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
[[ "$(copies)" == "$first" ]] || e2e_fail "the copy did not survive the kill ($(copies))"

# 2. The next start offers it when the journal opens; Enter restores it.
start_and_open_journal
offer=$(e2e_wait_name '^Dream Journal$')
e2e_shot recovery-offer.png >/dev/null
xdotool windowactivate --sync "$offer" 2>/dev/null || true
xdotool key Return
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
e2e_wait_for 10 "[[ -n \"\$(copies)\" && \"\$(copies)\" != '$first' ]]" ||
    e2e_fail "the restored text was not copied under the new run ($(copies))"
copy_holds 'a dream that must survive' || e2e_fail "the new copy lacks the restored text"
[[ ! -e "$first" ]] || e2e_fail "the old copy was not removed after the restore"
e2e_shot recovery-restored.png >/dev/null

# 3. A termination signal copies at once, and the program ends normally.
xdotool windowactivate --sync "$journal" 2>/dev/null || true
xdotool key ctrl+End
xdotool type --delay 15 ' and then it rained'
sleep 0.3
kill -TERM "$E2E_PID"
status=0
wait "$E2E_PID" || status=$?
((status == 0)) || e2e_fail "the program ended with status $status on SIGTERM"
copy_holds 'and then it rained' || e2e_fail "SIGTERM did not copy the latest text"

# 4. Discard throws the copy away; the journal opens empty.
start_and_open_journal
offer=$(e2e_wait_name '^Dream Journal$')
xdotool windowactivate --sync "$offer" 2>/dev/null || true
xdotool key alt+d
e2e_wait_name '^Untitled - Dream Journal$' >/dev/null
e2e_wait_for 10 "[[ -z \"\$(copies)\" ]]" || e2e_fail "Discard left a copy ($(copies))"
kill -TERM "$E2E_PID"
wait "$E2E_PID" || true

# Nothing else was written: the program's folder is as it was, and the only
# files in the home and data folders are the font library's cache.
[[ "$(cd "$E2E_APP" && find . -printf '%p %s %T@\n' | sort)" == "$app_before" ]] ||
    e2e_fail "the program's folder changed"
written=$(find "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" -type f 2>/dev/null |
    grep -v "^$XDG_CACHE_HOME/fontconfig/" || true)
[[ -z "$written" ]] || e2e_fail "files written besides the journal's copies: $written"
e2e_log ok
