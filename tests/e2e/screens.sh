#!/usr/bin/env bash
# The program on one screen setup (a check of wm_session.sh), one program
# start, several behaviours:
#   DD_E2E_WM       the window manager (kwin, picom, openbox, ...)
#   DD_E2E_SCREEN   plain (1280x1024 at 96 dpi), hidpi (144 dpi with
#                   Xft.dpi 144: a device pixel ratio of 1.5) or small
#                   (800x600); see e2e_screen_setup
# Checked: the main window opens whole on the screen; the balloon box opens
# whole on it and its shadow shows what lies beneath, also after a drag, and
# no compositor draws a shadow around it; the journal has the design's outer
# size in device pixels, the About box and the credits page at least the
# design's inside; a minimised About box comes back when asked for again.
source "$DD_E2E_LIB"

e2e_screen_setup
setup="$E2E_SCREEN" ratio="$E2E_SCREEN_RATIO"
e2e_join_session # its display of that setup, over the backdrop '#336699'

# dev <logical length>: the same in device pixels, rounded.
dev() { awk -v v="$1" -v r="$ratio" 'BEGIN { printf "%d", v * r + 0.5 }'; }

# whole_on_screen <name> <id>: the window with its frame lies on the screen.
whole_on_screen() {
    local x y w h l r t b
    read -r x y < <(e2e_inside_pos "$2")
    read -r w h < <(e2e_inside_size "$2")
    read -r l r t b < <(e2e_frame_extents "$2")
    ((x - l >= 0 && y - t >= 0 && x + w + r <= sw && y + h + b <= sh)) ||
        e2e_fail "$1 is not whole on the ${sw}x${sh} screen: inside ${w}x${h} at $x,$y, frame $l $r $t $b"
}

# near <a> <b>: whether two lengths differ by at most one device pixel.
near() { (($1 - $2 <= 1 && $2 - $1 <= 1)); }

# frame_of <id> <border> <top>: "l r t b", the standard frame where no manager draws one.
frame_of() {
    if [[ "$E2E_WM" == none ]]; then
        echo "$(dev "$2") $(dev "$2") $(dev "$3") $(dev "$2")"
    else
        e2e_frame_extents "$1"
    fi
}

# wait_window_width <logical width>: the id of the program's visible window
# of that width in device pixels (to one pixel: how the toolkit rounds a
# half is its own).
wait_window_width() {
    local want id w deadline=$((SECONDS + 60))
    want=$(dev "$1")
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null || true); do
            w="$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {split($2, g, "x"); print g[1]}')"
            if [[ -n "$w" ]] && near "$w" "$want"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    e2e_fail "no window of the program about $want pixels wide appeared"
}

main=$(wait_window_width 780)
whole_on_screen "the main window" "$main"
read -r mx my < <(e2e_window_pos "$main")
e2e_wait_for 20 "[[ \$(e2e_pixel $((mx + $(dev 400))) $((my + $(dev 300)))) != '51,102,153' ]]" ||
    e2e_fail "the main window is not drawn"
if [[ "$E2E_WM" == picom ]]; then
    shadow="$(xprop -id "$main" _COMPTON_SHADOW 2>/dev/null || true)"
    [[ "$shadow" == *"= 0" ]] || e2e_fail "the main window does not ask compositors for no shadow: $shadow"
fi

# --- the balloon box ---------------------------------------------------------
capture() { import -window root -depth 8 "rgb:$E2E_TMP/$1.rgb"; }
# shadow_shows_beneath <when>: the box's right band against the screen
# without the box.
shadow_shows_beneath() {
    local bx by bw bh out
    read -r bx by < <(e2e_inside_pos "$box")
    read -r bw bh < <(e2e_inside_size "$box")
    capture with-box
    out="$(python3 "$(dirname "$0")/shadow_beneath.py" "$E2E_TMP/without-box.rgb" "$E2E_TMP/with-box.rgb" \
        "$sw" "$sh" "$bx" "$by" "$bw" "$bh" "$ratio")" ||
        e2e_fail "$1: the balloon box's shadow does not show what lies beneath it ($out); see $(e2e_shot "screens-$setup-$E2E_WM-shadow.png")"
    e2e_log "$1: $out"
    if [[ "$E2E_WM" != none ]]; then
        out="$(python3 "$(dirname "$0")/shadow_beneath.py" --outside "$E2E_TMP/without-box.rgb" \
            "$E2E_TMP/with-box.rgb" "$sw" "$sh" "$bx" "$by" "$bw" "$bh" "$ratio")" ||
            e2e_fail "$1: something was drawn around the balloon box ($out); see $(e2e_shot "screens-$setup-$E2E_WM-around.png")"
    fi
}

e2e_click_focus "$main" $((mx + $(dev 300))) $((my + $(dev 236))) # the search box
xdotool type --delay 10 'zzqx'
e2e_settled_hash 0 0 "$sw" "$sh" >/dev/null
capture without-box
xdotool key Return
box=$(wait_window_width 359)
whole_on_screen "the balloon box" "$box"
e2e_settled_hash 0 0 "$sw" "$sh" >/dev/null
e2e_shot "screens-$setup-$E2E_WM-box.png" >/dev/null
shadow_shows_beneath "opened"

# A drag by its body: the shadow is made again from what is now beneath.
read -r bx by < <(e2e_window_pos "$box")
x0=$((bx + $(dev 60))) y0=$((by + $(dev 30)))
xdotool mousemove "$x0" "$y0"
xdotool mousemove $((x0 + 1)) $((y0 + 1))
xdotool mousedown 1
for i in 1 2 3 4 5; do
    xdotool mousemove $((x0 + 1 + 8 * i)) $((y0 + 1 + 6 * i))
    sleep 0.03
done
xdotool mouseup 1
e2e_wait_for 10 "[[ \"\$(e2e_window_pos $box)\" != \"$bx $by\" ]]" || e2e_fail "the balloon box did not move with a drag"
xdotool mousemove $((mx + $(dev 200))) $((my + $(dev 440)))
e2e_settled_hash 0 0 "$sw" "$sh" >/dev/null
e2e_shot "screens-$setup-$E2E_WM-dragged.png" >/dev/null
shadow_shows_beneath "after a drag"
e2e_wait_focus "$box"
xdotool key Escape
e2e_wait_for 10 "e2e_window_gone $box" || e2e_fail "Escape did not close the balloon box"

# --- the credits page: where the information page fits on the screen ---------
if [[ "$setup" != small ]]; then
    xdotool mousemove $((mx + $(dev 578))) $((my + $(dev 106))) click 1 # OTHER GOODIES
    info=$(wait_window_width 953)
    read -r ix iy < <(e2e_window_pos "$info")
    xdotool mousemove $((ix + $(dev 471))) $((iy + $(dev 607))) click 1 # Credits
    credits=$(e2e_wait_name 'CREDITS')
    e2e_settled_hash 0 0 "$sw" "$sh" >/dev/null
    read -r cw ch < <(e2e_inside_size "$credits")
    read -r l r t b < <(frame_of "$credits" 4 29)
    # The design's inside, 329 x 721 less the standard frame of 4 + 29 + 4:
    # its last link stays in.
    ((cw >= $(dev 321) - 1 && ch >= $(dev 688) - 1)) ||
        e2e_fail "credits page: inside ${cw}x${ch} in a frame of $l $r $t $b, less than the design's $(dev 321)x$(dev 688)"
    e2e_log "credits page: inside ${cw}x${ch}, frame $l $r $t $b"
    # Both closed again: they cover the main window's buttons.
    xdotool windowactivate --sync "$credits" 2>/dev/null || true
    e2e_wait_focus "$credits"
    xdotool key alt+F4
    e2e_wait_for 10 "e2e_window_gone $credits" || e2e_fail "Alt+F4 did not close the credits page"
    xdotool mousemove $((ix + $(dev 856))) $((iy + $(dev 80))) click 1 # the information page's X
    e2e_wait_for 10 "e2e_window_gone $info" || e2e_fail "the information page did not close"
fi

# --- the framed windows -------------------------------------------------------
xdotool mousemove $((mx + $(dev 200))) $((my + $(dev 108))) click 1 # DREAM JOURNAL
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
# The manager may size it again once it has framed it: wait until it settles.
e2e_settled_hash 0 0 "$sw" "$sh" >/dev/null
read -r jw jh < <(e2e_inside_size "$journal")
read -r l r t b < <(frame_of "$journal" 4 29)
near $((jw + l + r)) "$(dev 664)" && near $((jh + t + b)) "$(dev 481)" ||
    e2e_fail "journal: outer size $((jw + l + r))x$((jh + t + b)) (inside ${jw}x${jh}, frame $l $r $t $b), expected $(dev 664)x$(dev 481)"
e2e_log "journal: inside ${jw}x${jh}, frame $l $r $t $b"
whole_on_screen "the journal" "$journal"

read -r jx jy < <(e2e_inside_pos "$journal")
e2e_click_focus "$journal" $((jx + jw / 2)) $((jy + jh / 2))
xdotool key alt+a
about=$(e2e_wait_name '^About Scrivel 1\.0$')
e2e_settled_hash 0 0 "$sw" "$sh" >/dev/null
read -r aw ah < <(e2e_inside_size "$about")
read -r l r t b < <(frame_of "$about" 3 28)
# Its inside is never less than the design's (314 x 233 less the standard
# frame of 3 + 28 + 3); its outer size is the design's unless a taller
# frame grew it by the difference.
want_w=$(($(dev 314) - l - r)) want_h=$(($(dev 233) - t - b))
((want_w >= $(dev 308))) || want_w=$(dev 308)
((want_h >= $(dev 202))) || want_h=$(dev 202)
near "$aw" "$want_w" && near "$ah" "$want_h" ||
    e2e_fail "About box: inside ${aw}x${ah} in a frame of $l $r $t $b, expected ${want_w}x${want_h}"
e2e_log "About box: inside ${aw}x${ah}, frame $l $r $t $b"
whole_on_screen "the About box" "$about"

if [[ "$E2E_WM" != none ]]; then
    # Minimised, it comes back when asked for again.
    xdotool windowminimize "$about"
    e2e_wait_for 10 "xprop -id $about WM_STATE | grep -q Iconic" || e2e_fail "the About box could not be minimised"
    e2e_click_focus "$journal" $((jx + jw / 2)) $((jy + jh / 2))
    xdotool key alt+a
    e2e_wait_for 10 "xprop -id $about WM_STATE | grep -q Normal" ||
        e2e_fail "Alt+A left the minimised About box minimised ($(xprop -id "$about" WM_STATE | tr -s '\n ' ' '))"
    e2e_wait_for 10 "xdotool search --onlyvisible --pid $E2E_PID | grep -qx $about" ||
        e2e_fail "the About box was restored but is not shown"
fi

e2e_shot "screens-$setup-$E2E_WM.png" >/dev/null
e2e_log "ok: $setup under $E2E_WM"
