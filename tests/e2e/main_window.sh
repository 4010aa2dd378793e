#!/usr/bin/env bash
# The program's main path on a real X server: the splash goes and the shaped
# main window appears at its place; the desktop shows outside its outline;
# a left drag on the background moves it and a right drag does not; a search
# that finds nothing opens the message box; the close button slides the
# window off the bottom of the screen and the program ends.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt
e2e_start_display
e2e_backdrop '#336699' # 51,102,153
e2e_launch

win=$(e2e_wait_window_size 780 470)
read -r x y < <(e2e_window_pos "$win")
[[ "$x $y" == "184 184" ]] || e2e_fail "main window at $x,$y, expected 184,184 (2760 twips)"
if xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; then
    e2e_fail "the splash is still shown beside the main window"
fi
e2e_wait_for 20 "[[ \$(e2e_pixel $((x + 400)) $((y + 300))) != '51,102,153' ]]" || e2e_fail "the main window is not drawn"
e2e_shot main-window.png >/dev/null

# Outside the outline the desktop shows; inside the picture does.
[[ "$(e2e_pixel "$x" "$y")" == "51,102,153" ]] || e2e_fail "the corner outside the outline is not the desktop"
[[ "$(e2e_pixel $((x + 5)) $((y + 465)))" == "51,102,153" ]] || e2e_fail "below the outline is not the desktop"
# (the window may still be painting its first frame)
e2e_wait_for 10 "[[ \$(e2e_pixel $((x + 341)) $((y + 4))) != '51,102,153' ]]" || e2e_fail "the top plate is missing"

# The journal button lights up under the pointer, and goes back to normal
# when another program's window covers it under the still pointer.
bx=$((x + 160)); by=$((y + 88))
xdotool mousemove $((x + 600)) $((y + 300))
normal=$(e2e_area_hash "$bx" "$by" 80 39)
xdotool mousemove $((bx + 40)) $((by + 20))
e2e_wait_for 10 "[[ \$(e2e_area_hash $bx $by 80 39) != $normal ]]" || e2e_fail "the button shows no hover picture"
xmessage -geometry 120x80+$((bx - 20))+$((by - 20)) -bg white cover >/dev/null 2>&1 &
cover=$!
E2E_PIDS+=("$cover")
e2e_wait_for 10 "xdotool search --onlyvisible --name '^xmessage\$' >/dev/null" || e2e_fail "xmessage did not appear"
sleep 0.3 # some ticks of the button's leave timer
kill "$cover"
wait "$cover" 2>/dev/null || true
e2e_wait_for 10 "[[ \$(e2e_area_hash $bx $by 80 39) == $normal ]]" ||
    e2e_fail "the button still shows its hover picture after another window covered it"
e2e_shot main-after-cover.png >/dev/null

# A left drag on the background (left of the answer box) moves the window by
# the pointer's offset.
drag() { # button dx dy
    xdotool mousemove $((x + 40)) $((y + 200))
    xdotool mousemove $((x + 41)) $((y + 201))
    xdotool mousedown "$1"
    local i
    for i in 1 2 3 4 5; do
        xdotool mousemove $((x + 41 + $2 * i / 5)) $((y + 201 + $3 * i / 5))
        sleep 0.02
    done
    xdotool mouseup "$1"
}
drag 1 50 30
e2e_wait_for 10 "[[ \"\$(e2e_window_pos $win)\" == \"$((x + 50)) $((y + 30))\" ]]" ||
    e2e_fail "left drag: window at $(e2e_window_pos "$win"), expected $((x + 50)) $((y + 30))"
read -r x y < <(e2e_window_pos "$win")
# A right drag moves nothing: a left drag of (20, 10) after it ends that far
# from where the window was before both.
drag 3 60 40
drag 1 20 10
e2e_wait_for 10 "[[ \"\$(e2e_window_pos $win)\" == \"$((x + 20)) $((y + 10))\" ]]" ||
    e2e_fail "after a right drag and a left drag of (20, 10) the window is at $(e2e_window_pos "$win"), expected $((x + 20)) $((y + 10))"
read -r x y < <(e2e_window_pos "$win")

# A word that is not in the dictionary opens the message box.
xdotool mousemove $((x + 300)) $((y + 236)) click 1
e2e_wait_focus "$win"
xdotool type --delay 20 'Qwertyuiop'
xdotool key Return
box=$(e2e_wait_window_size 359 '*') # the message box is 359 pixels wide
e2e_shot main-notfound.png >/dev/null
e2e_wait_focus "$box"
xdotool key space # Retry, the default button
e2e_wait_for 10 "! xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $box" ||
    e2e_fail "the message box did not close"

# The close button: the window slides down and right, then the program ends.
# The slide runs as fast as the X server moves the window, far faster than
# anything can sample it from outside, so every move is recorded as the server
# reports it: xev listens for the window's configure events. A property set
# on the window is the handshake that xev is listening before the click.
moves="$E2E_TMP/close-moves.log"
stdbuf -oL xev -id "$win" -event structure -event property >"$moves" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 "xprop -id $win -f _DD_E2E_READY 8s -set _DD_E2E_READY 1; grep -q _DD_E2E_READY '$moves'" ||
    e2e_fail "could not watch the window's moves"
start_x=$x start_y=$y
xdotool mousemove $((x + 730)) $((y + 88)) click 1
e2e_program_exited 30 || e2e_fail "the program did not end"
[[ "$E2E_STATUS" == 0 ]] || e2e_fail "the program ended with status $E2E_STATUS"
# Each ConfigureNotify has a line "event 0x.., window 0x.., (x,y), width w,
# height h, ..."; without a window manager the position is the root
# window's. The window must leave sight by the slide itself: the last size
# the server saw is all but empty (Qt unmaps a window whose width reaches
# zero) or the last place is below the screen.
read -r n max_x max_y last_y last_w last_h < <(
    sed -n 's/.*window 0x[0-9a-f]*, (\(-\?[0-9]*\),\(-\?[0-9]*\)), width \([0-9]*\), height \([0-9]*\).*/\1 \2 \3 \4/p' "$moves" |
        awk 'BEGIN {mx = -1e9; my = -1e9}
             {n++; if ($1 > mx) mx = $1; if ($2 > my) my = $2; ly = $2; lw = $3; lh = $4}
             END {print n + 0, mx, my, ly, lw + 0, lh + 0}')
((n > 1 && max_x > start_x && max_y > start_y)) ||
    e2e_fail "the window did not slide down and right ($n moves recorded from $start_x,$start_y)"
((last_w <= 4 || last_h <= 4 || last_y >= 1024)) ||
    e2e_fail "the window vanished at y=$last_y while still ${last_w}x${last_h}"
e2e_log "ok ($n moves, down to $max_x,$max_y at ${last_w}x${last_h})"
