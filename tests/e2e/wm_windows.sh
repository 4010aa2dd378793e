#!/usr/bin/env bash
# The real program's windows under a window manager (a check of
# wm_session.sh, run for each manager of the matrix): the shaped windows move with a left drag and stop on
# release; after the balloon box closes, the keyboard is back in the search
# box; the framed windows have their design's outer size (inside and frame
# together; the About box and the credits page grown by a frame taller than
# the design's) with nothing left empty at the bottom, the About box has a close
# box only, and the credits page draws the frames of its two link groups.
source "$DD_E2E_LIB"

e2e_join_session # over the session's backdrop, '#336699' (51,102,153)

main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
e2e_wait_for 20 "[[ \$(e2e_pixel $((mx + 400)) $((my + 300))) != '51,102,153' ]]" || e2e_fail "the main window is not drawn"

# drag_window <name> <id> <x> <y>: a left drag of 40,30 from a window point;
# the window must follow it and stay when the pointer moves on.
drag_window() {
    local name="$1" id="$2" x0 y0 i
    read -r x0 y0 < <(e2e_window_pos "$id")
    xdotool mousemove $((x0 + $3)) $((y0 + $4))
    xdotool mousemove $((x0 + $3 + 1)) $((y0 + $4 + 1))
    xdotool mousedown 1
    for i in 1 2 3 4 5; do
        xdotool mousemove $((x0 + $3 + 1 + 8 * i)) $((y0 + $4 + 1 + 6 * i))
        sleep 0.03
    done
    xdotool mouseup 1
    e2e_wait_for 10 "[[ \"\$(e2e_window_pos $id)\" == \"$((x0 + 40)) $((y0 + 30))\" ]]" ||
        e2e_fail "$name: a left drag left it at $(e2e_window_pos "$id"), expected $((x0 + 40)) $((y0 + 30))"
    # The pointer moves on; a second drag of 20,10 from the same point of
    # the window where it was left ends 20,10 from there, which it cannot
    # if the window still followed the pointer.
    xdotool mousemove $((x0 + $3 + 120)) $((y0 + $4 + 90))
    x0=$((x0 + 40)) y0=$((y0 + 30))
    xdotool mousemove $((x0 + $3)) $((y0 + $4))
    xdotool mousemove $((x0 + $3 + 1)) $((y0 + $4 + 1))
    xdotool mousedown 1
    for i in 1 2; do
        xdotool mousemove $((x0 + $3 + 1 + 10 * i)) $((y0 + $4 + 1 + 5 * i))
        sleep 0.03
    done
    xdotool mouseup 1
    e2e_wait_for 10 "[[ \"\$(e2e_window_pos $id)\" == \"$((x0 + 20)) $((y0 + 10))\" ]]" ||
        e2e_fail "$name: after the release it still followed the pointer (a second drag left it at $(e2e_window_pos "$id"), expected $((x0 + 20)) $((y0 + 10)))"
}

# outer_size_is <name> <id> <width> <height> <frame: sizable|fixed> [keeps]:
# the inside and the frame the manager drew make the design size; without a
# manager the inside is the design size less the standard frame. A window
# that keeps the design's inside (its controls do not follow its size: the
# About box, the credits page) is larger by as much as the manager's frame
# is larger than the standard one.
outer_size_is() {
    local name="$1" id="$2" w="$3" h="$4" iw ih l r t b sl sr st sb
    read -r iw ih < <(e2e_inside_size "$id")
    read -r l r t b < <(e2e_frame_extents "$id")
    if [[ "$5" == sizable ]]; then sl=4 sr=4 st=29 sb=4; else sl=3 sr=3 st=28 sb=3; fi
    if [[ "$E2E_WM" == none ]]; then
        l=$sl r=$sr t=$st b=$sb
    fi
    if [[ "${6:-}" == keeps ]]; then
        ((w - sl - sr + l + r > w)) && w=$((w - sl - sr + l + r))
        ((h - st - sb + t + b > h)) && h=$((h - st - sb + t + b))
    fi
    [[ "$((iw + l + r))x$((ih + t + b))" == "${w}x${h}" ]] ||
        e2e_fail "$name: outer size $((iw + l + r))x$((ih + t + b)) (inside ${iw}x${ih}, frame $l $r $t $b), expected ${w}x${h}"
    e2e_log "$name: inside ${iw}x${ih}, frame $l $r $t $b"
}

# --- the main window: a drag, then the keyboard after the balloon box ----
drag_window "main window" "$main" 40 200
read -r mx my < <(e2e_window_pos "$main")
e2e_click_focus "$main" $((mx + 300)) $((my + 236)) # the search box
xdotool type --delay 10 'qqqxz'
xdotool key Return
boxid=$(e2e_wait_window_size 359 '*')
e2e_shot wm-windows-notfound.png >/dev/null
e2e_wait_focus "$boxid"
xdotool key Escape
e2e_wait_for 10 "e2e_window_gone $boxid" || e2e_fail "Escape did not close the balloon box"
# The keyboard is back in the main window, in its search box: Enter
# searches again.
e2e_wait_for 10 "[[ \$(xdotool getwindowfocus 2>/dev/null) == $main ]]" ||
    e2e_fail "after the balloon box closed, the keyboard went to window $(xdotool getwindowfocus), not the main window"
xdotool key Return
e2e_wait_for 10 "xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | while read -r w; do xdotool getwindowgeometry \$w; done | grep -q 'Geometry: 359x'" ||
    e2e_fail "after the balloon box closed, Enter no longer reaches the search box"
boxid=$(e2e_wait_window_size 359 '*')
e2e_wait_focus "$boxid"
xdotool key Escape
e2e_wait_for 10 "e2e_window_gone $boxid" || e2e_fail "Escape did not close the second balloon box"

# --- the donation page, the information page and its credits -------------
# (the credits page stays open where no window manager closes it, so it comes last)
xdotool mousemove $((mx + 52)) $((my + 96)) click 1 # the ribbon
don=$(e2e_wait_window_size 720 514)
drag_window "donation page" "$don" 600 420
read -r dx dy < <(e2e_window_pos "$don")
xdotool mousemove $((dx + 672)) $((dy + 336)) click 1 # its X
e2e_wait_for 10 "e2e_window_gone $don" || e2e_fail "the donation page did not close"

xdotool mousemove $((mx + 578)) $((my + 106)) click 1 # OTHER GOODIES
info=$(e2e_wait_window_size 953 680)
drag_window "information page" "$info" 45 300
read -r ix iy < <(e2e_window_pos "$info")
xdotool mousemove $((ix + 471)) $((iy + 607)) click 1 # Credits
credits=$(e2e_wait_name 'CREDITS')
outer_size_is credits "$credits" 329 721 sizable keeps
read -r cx cy < <(e2e_inside_pos "$credits")
xdotool mousemove 1200 1000
# Each group's etched border: its top line is darker than the page's grey;
# the first group begins 160 px down, the second 464 px (once the page is
# drawn: its grey shows beside the first).
e2e_wait_for 10 "[[ \$(e2e_pixel $((cx + 100)) $((cy + 150))) == '224,224,224' ]]" ||
    e2e_fail "credits: the page is not drawn ($(e2e_pixel $((cx + 100)) $((cy + 150))))"
e2e_shot wm-windows-credits.png >/dev/null
for top in 160 464; do
    line="$(e2e_pixel $((cx + 100)) $((cy + top)))"
    [[ "$line" != '224,224,224' ]] || e2e_fail "credits: the link group at $top px has no frame"
done
# Without a manager nothing draws a close box or acts on Alt+F4, so the
# page stays open there.
if [[ "$E2E_WM" != none ]]; then
    # Typed at the focus: the page is gone while the keys are released.
    xdotool windowactivate --sync "$credits" 2>/dev/null || true
    e2e_wait_for 5 "[[ \$(xdotool getactivewindow 2>/dev/null) == $credits ]]" || e2e_fail "the credits page could not be activated"
    e2e_wait_focus "$credits"
    xdotool key alt+F4
    e2e_wait_for 10 "e2e_window_gone $credits" || e2e_fail "Alt+F4 did not close the credits page"
fi
xdotool mousemove $((ix + 856)) $((iy + 80)) click 1 # the information page's X
e2e_wait_for 10 "e2e_window_gone $info" || e2e_fail "the information page did not close"

# --- the journal and its About box -----------------------------------------
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
outer_size_is journal "$journal" 664 481 sizable
read -r jx jy < <(e2e_inside_pos "$journal")
read -r jw jh < <(e2e_inside_size "$journal")
e2e_wait_for 20 "[[ \$(e2e_pixel $((jx + 100)) $((jy + 120))) == '255,255,255' ]]" || e2e_fail "journal: the text box is not drawn"
e2e_shot wm-windows-journal.png >/dev/null
# Above the status bar (25 px) lies the text box, white inside its border:
# no grey band between them.
row=$((jy + jh - 26))
while ((row > jy + jh - 32)) && [[ "$(e2e_pixel $((jx + 200)) "$row")" != '255,255,255' ]]; do
    row=$((row - 1))
done
((row > jy + jh - 32)) ||
    e2e_fail "journal: a band of $(e2e_pixel $((jx + 200)) $((jy + jh - 30))) lies above the status bar, not the text box"

e2e_click_focus "$journal" $((jx + 300)) $((jy + 200))
xdotool key alt+a
about=$(e2e_wait_name '^About Scrivel 1\.0$')
outer_size_is About "$about" 314 233 fixed keeps
if [[ "$E2E_WM" != none ]]; then
    actions="$(e2e_allowed_actions "$about")" || e2e_fail "the About box has no allowed actions: $actions"
    e2e_log "About box: $actions"
    [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || e2e_fail "the About box cannot be closed by its frame: $actions"
    # Openbox gives every titled window its minimise box whatever the
    # window asks (it lets hints take away resizing and moving only).
    refusals=(MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE)
    [[ "$E2E_MANAGER" == openbox ]] || refusals+=(MINIMIZE)
    for refused in "${refusals[@]}"; do
        [[ "$actions" != *"_NET_WM_ACTION_$refused"* ]] || e2e_fail "the About box offers $refused: $actions"
    done
fi
e2e_shot wm-windows-about.png >/dev/null
e2e_log "ok under $E2E_WM"
