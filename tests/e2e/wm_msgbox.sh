#!/usr/bin/env bash
# The balloon box under a window manager (a check of wm_session.sh, run for
# each manager of the matrix): a drag from its message, from its frame and from its body's edge
# ends when the button is released, the box stays put when the pointer moves
# on, its shadow comes back, and the next click presses the button under the
# pointer; a left press while the right button is held moves nothing; a
# twelve-line message shows its whole balloon. Under a compositing manager
# the compositor lays the shadow over the desktop (within one step of the
# shadow's own formula), and the shadow follows when the desktop changes.
source "$DD_E2E_LIB"
probe="$1"

# The session's desktop: its backdrop '#336699' (51,102,153), and under it
# another one, '#224466', which shows when the backdrop goes.
e2e_join_session
backdrop="$E2E_SESSION_BACKDROP"
# The compositor rounds where the shadow's formula cuts off.
step=0
[[ "$E2E_WM" != compositing ]] || step=1
# shadow_at <x> <y> <r,g,b>: whether the screen shows that shadow colour there.
shadow_at() { e2e_near "$(e2e_pixel "$1" "$2")" "$3" "$step"; }

run_probe() { e2e_show_msgbox "$probe" "$@"; }

blend() { echo "$(($1 * $4 / 256)),$(($2 * $4 / 256)),$(($3 * $4 / 256))"; }
shadow="$(blend 51 102 153 118)" # column 345: k = 9, weight 100 + 18

# Cancel, the second of two buttons: the frame is 30 px down and 8 px in.
click_cancel() {
    local x=$((bx + 8 + 2690 / 15 + 40)) y=$((by + 30 + (bh - 65) - 475 / 15 + 12))
    xdotool mousemove "$x" "$y" click 1
    e2e_wait_for 20 "grep -q '^result' '$out'" ||
        e2e_fail "$1: the click on Cancel after the drag did not press it (the drag did not end?)"
    grep -qx 'result 2' "$out" || e2e_fail "$1: Cancel returned $(grep result "$out")"
}

# drag <what> <x> <y>: presses there, moves 60,48 in steps, releases.
drag() {
    local what="$1" x0=$((bx + $2)) y0=$((by + $3)) step
    xdotool mousemove "$x0" "$y0"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10 11 12; do
        xdotool mousemove $((x0 + step * 5)) $((y0 + step * 4))
        sleep 0.03
    done
    xdotool mouseup 1
    # Where the move began depends on who moves the window (the first move
    # with the button held, or the press); it ends no later than the
    # release, so the box has followed most of the way.
    e2e_wait_for 10 "read -r nx ny < <(e2e_window_pos $box); ((nx >= bx + 20 && nx <= bx + 60 && ny >= by + 16 && ny <= by + 48))" ||
        e2e_fail "$what: the box is at $(e2e_window_pos "$box") after the drag from $bx,$by"
    read -r nx ny < <(e2e_window_pos "$box")
    # The drag has ended: the pointer moves on, the shadow comes back where
    # the box was left and it stays there; the click on Cancel after it
    # (click_cancel, aimed at that place) shows it again.
    xdotool mousemove $((x0 + 160)) $((y0 + 130))
    e2e_wait_for 10 "shadow_at $((nx + 345)) $((ny + 60)) $shadow" ||
        e2e_fail "$what: no shadow at the new place ($(e2e_pixel $((nx + 345)) $((ny + 60))))"
    [[ "$(e2e_window_pos "$box")" == "$nx $ny" ]] ||
        e2e_fail "$what: the box still follows the pointer after the release ($(e2e_window_pos "$box"), was $nx $ny)"
    e2e_shot "wm-msgbox-drag-$what.png" >/dev/null
    bx=$nx by=$ny
}

# The message starts 60 px down and 13 px in; the frame's empty band lies
# between the message and the buttons; the body's own face is left of the
# frame.
for part in message frame body; do
    run_probe 400 300
    case "$part" in
        message) drag message 150 75 ;;
        frame) drag frame 100 $((bh - 80)) ;;
        body) drag body 4 100 ;;
    esac
    click_cancel "$part"
done

# A left press while the right button is held is no drag.
run_probe 400 300
xdotool mousemove $((bx + 4)) $((by + 100)) mousedown 3
xdotool mousedown 1
xdotool mousemove $((bx + 64)) $((by + 150))
xdotool mouseup 1
xdotool mouseup 3
# The click on Cancel, aimed where the box was, presses it: the box stayed.
click_cancel "a left press with the right button held"

# Twelve lines: the balloon's lower part is drawn in full.
MSGBOX_PROBE_LINES=12 run_probe 400 300
((bh > 300)) || e2e_fail "a twelve-line box is only $bh px high"
e2e_wait_focus "$box"
e2e_shot wm-msgbox-tall.png >/dev/null
checks=(
    "$((bx + 150)) $((by + bh - 40)) 255,255,204 the body's colour near its bottom"
    "$((bx + 150)) $((by + bh - 33)) 70,70,70 the body's dark grey lower edge"
    "$((bx + 150)) $((by + bh - 25)) $(blend 51 102 153 178) the shadow below the body"
    "$((bx + 345)) $((by + bh - 60)) $shadow the shadow right of the body, low down"
)
for check in "${checks[@]}"; do
    read -r x y want what <<<"$check"
    if [[ "$what" == *shadow* ]]; then
        shadow_at "$x" "$y" "$want"
    else
        [[ "$(e2e_pixel "$x" "$y")" == "$want" ]]
    fi || e2e_fail "twelve lines: $what is $(e2e_pixel "$x" "$y"), expected $want"
done
if [[ "$E2E_WM" == compositing ]]; then
    # The desktop behind the box changes: the shadow is the new desktop's.
    kill "$backdrop"
    e2e_wait_for 10 "shadow_at $((bx + 345)) $((by + bh - 60)) $(blend 34 68 102 118)" ||
        e2e_fail "the shadow kept the old desktop: $(e2e_pixel $((bx + 345)) $((by + bh - 60))), expected $(blend 34 68 102 118)"
    shadow_at $((bx + 150)) $((by + bh - 25)) "$(blend 34 68 102 178)" ||
        e2e_fail "the shadow below the body kept the old desktop: $(e2e_pixel $((bx + 150)) $((by + bh - 25)))"
    e2e_shot wm-msgbox-desktop-changed.png >/dev/null
fi
xdotool key Escape
e2e_wait_for 10 "grep -q '^result' '$out'" || e2e_fail "Escape did not close the tall box"
e2e_log "ok under $E2E_WM"
