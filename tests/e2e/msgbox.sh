#!/usr/bin/env bash
# The balloon message box on a real X server over a desktop of one known
# colour: placed beside the point with its pointer towards it, a shadow
# that darkens the desktop by the blend weights, the desktop outside the
# outline, a drag that moves it and drops the pointer, and the results of
# its buttons.
source "$DD_E2E_LIB"
probe="$1"

e2e_init "$probe" /dev/null
e2e_start_display
e2e_backdrop '#336699' # 51,102,153

run_probe() { e2e_show_msgbox "$probe" "$@"; }
bw=359

# channel * weight / 256, as the shadow blends with black
blend() { echo "$(($1 * $4 / 256)),$(($2 * $4 / 256)),$(($3 * $4 / 256))"; }

# --- placement, pointer, shadow -----------------------------------------
run_probe 400 300
e2e_shot msgbox-shown.png >/dev/null
[[ "$bx,$by" == "358,300" ]] || e2e_fail "box at $bx,$by, expected beside the point at 358,300"
[[ "$(e2e_pixel 398 302)" == "0,0,0" ]] || e2e_fail "no pointer tip at the point ($(e2e_pixel 398 302))"
[[ "$(e2e_pixel $((bx + 20)) $((by + 5)))" == "51,102,153" ]] || e2e_fail "the desktop does not show beside the pointer"
[[ "$(e2e_pixel $((bx + bw - 2)) $((by + 60)))" == "51,102,153" ]] || e2e_fail "the desktop does not show right of the shadow"
# Column 345 lies in the shadow only: k = 9, weight 100 + 18.
shadow="$(blend 51 102 153 118)"
[[ "$(e2e_pixel $((bx + 345)) $((by + 60)))" == "$shadow" ]] ||
    e2e_fail "shadow pixel $(e2e_pixel $((bx + 345)) $((by + 60))), expected $shadow"
# Row H - 25 (k = 2, weight 160 + 18): the shadow's last row below the body.
shadow2="$(blend 51 102 153 178)"
[[ "$(e2e_pixel $((bx + 150)) $((by + bh - 25)))" == "$shadow2" ]] ||
    e2e_fail "bottom shadow pixel $(e2e_pixel $((bx + 150)) $((by + bh - 25))), expected $shadow2"

# --- drag: the box follows, loses its pointer, gets its shadow again ------
xdotool mousemove $((bx + 150)) $((by + 75)) # on the message
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((bx + 150 + step * 10)) $((by + 75 + step * 8))
    sleep 0.02
done
xdotool mouseup 1
# The drag begins with the first move that has the button held, so the box
# follows the pointer from there: 9 of the 10 steps.
e2e_wait_for 20 "[[ \"\$(e2e_window_pos $box)\" == \"$((bx + 90)) $((by + 72))\" ]]" ||
    e2e_fail "the box is at $(e2e_window_pos "$box") after the drag, expected $((bx + 90)) $((by + 72))"
nx=$((bx + 90)); ny=$((by + 72))
e2e_wait_for 10 "[[ \"\$(e2e_pixel $((nx + 345)) $((ny + 60)))\" == \"$shadow\" ]]" ||
    e2e_fail "no shadow at the new place ($(e2e_pixel $((nx + 345)) $((ny + 60))))"
[[ "$(e2e_pixel $((nx + 40)) $((ny + 2)))" == "51,102,153" ]] || e2e_fail "the pointer is still there after the drag"
e2e_shot msgbox-dragged.png >/dev/null

# --- results -------------------------------------------------------------
# Cancel: the second button; the frame is 30 px down and 8 px in.
cancel_x=$((nx + 8 + 2690 / 15 + 40))
button_y=$((ny + 30 + (bh - 65) - 475 / 15 + 12))
xdotool mousemove "$cancel_x" "$button_y" click 1
e2e_wait_for 20 "grep -q '^result' '$out'" || e2e_fail "Cancel did not close the box"
grep -qx 'result 2' "$out" || e2e_fail "Cancel returned $(grep result "$out")"

# The default button, Retry, has the focus: Space, Enter and the keypad's
# Enter each press it; Escape presses Cancel.
for press in space:4 Return:4 KP_Enter:4 Escape:2; do
    key="${press%:*}"
    run_probe 900 700
    e2e_shot "msgbox-focus-$key.png" >/dev/null
    e2e_wait_focus "$box"
    xdotool key "$key"
    e2e_wait_for 20 "grep -q '^result' '$out'" || e2e_fail "$key closed nothing"
    grep -qx "result ${press#*:}" "$out" || e2e_fail "$key returned $(grep result "$out"), expected ${press#*:}"
done
e2e_log ok
