#!/usr/bin/env bash
# The toolbar and the status bar on a real X server: the lock indicators
# follow the server's Caps Lock and Num Lock, also while another program has
# the keyboard, and the Insert indicator follows the Insert key; a toolbar
# button shows a raised edge under the real pointer, and a real click is
# reported once and leaves the button as it was.
source "$DD_E2E_LIB"
probe="$1"

e2e_init "$probe" /dev/null
cp "$probe" "$E2E_APP/bars_probe"
e2e_start_display

out="$E2E_TMP/bars.out"
"$E2E_APP/bars_probe" >"$out" 2>"$E2E_TMP/bars.err" &
E2E_PIDS+=($!)
e2e_wait_for 30 "grep -q '^ready' '$out'" || e2e_fail "the probe did not start: $(cat "$E2E_TMP/bars.err")"
grep -q '^x11 1' "$out" || e2e_fail "the lock states are not read from the X server"

place() { grep "^$1 $2 " "$out" | head -n1 | cut -d' ' -f3-; }
read -r cx cy cw ch < <(place panel 2)
read -r nx ny nw nh < <(place panel 3)
read -r ix iy iw ih < <(place panel 4)
read -r bx by bw bh < <(place button Bold)
[[ -n "$cx" && -n "$bx" ]] || e2e_fail "the probe did not say where its parts are"

last_locks() { grep '^locks' "$out" | tail -n1; }
caps_off=$(e2e_area_hash "$cx" "$cy" "$cw" "$ch")
num_off=$(e2e_area_hash "$nx" "$ny" "$nw" "$nh")
[[ "$(last_locks)" == "locks caps=0 num=0 ins=0" ]] || e2e_fail "unexpected lock states at start: $(last_locks)"

# --- Caps Lock, with the probe and then with another program focused -------
xdotool key Caps_Lock
e2e_wait_for 10 "[[ \"\$(last_locks)\" == 'locks caps=1 num=0 ins=0' ]]" || e2e_fail "Caps Lock on not seen: $(last_locks)"
e2e_wait_for 10 "[[ \$(e2e_area_hash $cx $cy $cw $ch) != $caps_off ]]" || e2e_fail "the CAPS panel did not light up"
[[ "$(e2e_area_hash "$nx" "$ny" "$nw" "$nh")" == "$num_off" ]] || e2e_fail "the NUM panel changed with Caps Lock"
e2e_shot bars-caps-on.png >/dev/null

xmessage -geometry 200x80+500+500 'another program' &
E2E_PIDS+=($!)
e2e_wait_for 20 "xdotool search --onlyvisible --name '^xmessage\$' >/dev/null" || e2e_fail "xmessage did not appear"
other=$(xdotool search --onlyvisible --name '^xmessage$' | head -n1)
xdotool windowfocus "$other" 2>/dev/null || true
e2e_wait_focus "$other"
xdotool key Caps_Lock
e2e_wait_for 10 "[[ \"\$(last_locks)\" == 'locks caps=0 num=0 ins=0' ]]" || e2e_fail "Caps Lock off in another program not seen: $(last_locks)"
e2e_wait_for 10 "[[ \$(e2e_area_hash $cx $cy $cw $ch) == $caps_off ]]" || e2e_fail "the CAPS panel did not grey again"
xdotool key Num_Lock
e2e_wait_for 10 "[[ \"\$(last_locks)\" == 'locks caps=0 num=1 ins=0' ]]" || e2e_fail "Num Lock on not seen: $(last_locks)"
e2e_wait_for 10 "[[ \$(e2e_area_hash $nx $ny $nw $nh) != $num_off ]]" || e2e_fail "the NUM panel did not light up"
xdotool key Num_Lock
e2e_wait_for 10 "[[ \"\$(last_locks)\" == 'locks caps=0 num=0 ins=0' ]]" || e2e_fail "Num Lock off not seen: $(last_locks)"

# --- Insert: the key pressed in the probe's window -----------------------
ins_off=$(e2e_area_hash "$ix" "$iy" "$iw" "$ih")
probe_window=$(xdotool search --onlyvisible --name '^bars probe$' | head -n1)
xdotool mousemove $((cx + 5)) $((cy + 5)) click 1
xdotool windowfocus "$probe_window" 2>/dev/null || true
e2e_wait_focus "$probe_window"
xdotool key Insert
e2e_wait_for 10 "[[ \"\$(last_locks)\" == 'locks caps=0 num=0 ins=1' ]]" || e2e_fail "Insert not seen: $(last_locks)"
e2e_wait_for 10 "[[ \$(e2e_area_hash $ix $iy $iw $ih) != $ins_off ]]" || e2e_fail "the INS panel did not light up"
xdotool key Insert
e2e_wait_for 10 "[[ \"\$(last_locks)\" == 'locks caps=0 num=0 ins=0' ]]" || e2e_fail "Insert again not seen: $(last_locks)"

# --- toolbar: hover and a click by the real pointer ---------------------
xdotool mousemove $((bx + bw + 200)) $((by + 5))
rest=$(e2e_settled_hash "$bx" "$by" "$bw" "$bh")
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
e2e_wait_for 10 "[[ \$(e2e_area_hash $bx $by $bw $bh) != $rest ]]" || e2e_fail "no raised edge under the pointer"
e2e_shot bars-hover.png >/dev/null
xdotool click 1
e2e_wait_for 10 "grep -q '^click Bold' '$out'" || e2e_fail "the click was not reported"
xdotool mousemove $((bx + bw + 200)) $((by + 5))
e2e_wait_for 10 "[[ \$(e2e_area_hash $bx $by $bw $bh) == $rest ]]" || e2e_fail "the button did not go back to flat after the click"
[[ $(grep -c '^click' "$out") == 1 ]] || e2e_fail "one click reported $(grep -c '^click' "$out") times"

e2e_log ok
