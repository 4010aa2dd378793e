#!/usr/bin/env bash
# The program on a Wayland desktop: GNOME's compositor (mutter) runs it
# through XWayland, whose root window is not what the user sees. The splash
# and the balloon box must not paint anything from a screen read there:
# held as it appears, the splash's pixels are its picture's or fully
# see-through; the not-found box's shadow is black at its bands' opacity,
# for the compositor to lay over the desktop, never opaque black. The
# program starts, searches, shows the box and ends when closed.
source "$DD_E2E_LIB"
watch="$3"

e2e_init "$1" "$2" vesk.txt
e2e_start_wayland

# The splash (460 x 297 at 96 DPI), held as soon as it has painted its
# middle, where the reveal ends.
go="$E2E_TMP/go"
(cd "$E2E_APP" && SPLASH_WATCH_HOLD="$go" exec "$watch" 460 297 230 148 ./dreamdict) \
    >"$E2E_TMP/watch.out" 2>"$E2E_TMP/program.log" &
watcher=$!
E2E_PIDS+=("$watcher")
e2e_wait_for 60 "grep -q '^held' '$E2E_TMP/watch.out'" ||
    e2e_fail "the splash was not seen: $(cat "$E2E_TMP/watch.out")"
E2E_PID=$(pgrep -P "$watcher" | head -n 1)
read -r _ splash < <(grep '^held' "$E2E_TMP/watch.out")
# Across the picture and down its middle, where the reveal ends: every
# pixel is the picture's own or fully see-through, and some are still
# see-through.
picture="$(dirname "${BASH_SOURCE[0]}")/../../assets/images/splash.png"
points=()
for x in 2 115 229 230 231 345 457; do
    for y in 3 148 294; do
        points+=("$x,$y")
    done
done
mapfile -t seen < <(e2e_xwd_pixels "$splash" "${points[@]}")
((${#seen[@]} == ${#points[@]})) || e2e_fail "the splash's pixels could not be read"
clear=0
for i in "${!points[@]}"; do
    IFS=, read -r x y <<<"${points[i]}"
    IFS=, read -r r g b a <<<"${seen[i]}"
    if [[ "$a" == 0 ]]; then
        clear=$((clear + 1))
        continue
    fi
    want="$(convert "$picture" -crop "1x1+$x+$y" -depth 8 txt:- | tail -n 1 |
        sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1,\2,\3/' | cut -d, -f1-3),255"
    [[ "${seen[i]}" == "$want" ]] ||
        e2e_fail "the splash at $x,$y shows ${seen[i]}, neither see-through nor its picture's $want"
done
((clear > 0)) || e2e_fail "no see-through cell in the splash as it appeared"
e2e_log "splash: $clear of ${#points[@]} points see-through, the rest its picture"
touch "$go"

main=$(e2e_wait_window_size 780 470)
read -r x y < <(e2e_window_pos "$main")
e2e_click_focus "$main" $((x + 300)) $((y + 236))
xdotool type --delay 20 'Qwertyuiop'
xdotool key Return
box=$(e2e_wait_window_size 359 '*')
bh=$(xdotool getwindowgeometry "$box" | awk '/Geometry/ {split($2, g, "x"); print g[2]}')
e2e_wait_focus "$box"
# The shadow's bands: column 345 (k = 9, weight 100 + 18) and the last row
# below the body (k = 2, weight 160 + 18); beyond the balloon nothing.
shade() { echo "0,0,0,$((255 - (255 * $1 + 128) / 256))"; }
checks=(
    "345,60 $(shade 118) the shadow right of the body"
    "150,$((bh - 25)) $(shade 178) the shadow below the body"
    "357,5 0,0,0,0 the corner beyond the balloon"
)
for check in "${checks[@]}"; do
    read -r at want what <<<"$check"
    got="$(e2e_xwd_pixels "$box" "$at")"
    [[ "$got" == "$want" ]] || e2e_fail "$what is $got, expected $want"
done
e2e_log "the box's shadow is see-through black: $(shade 118) and $(shade 178)"
xdotool key space # Retry, the default button
e2e_wait_for 10 "! xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $box" ||
    e2e_fail "the message box did not close"

# The close button ends the program.
xdotool mousemove $((x + 730)) $((y + 88)) click 1
e2e_wait_for 30 "! kill -0 $watcher 2>/dev/null" || e2e_fail "the program did not end"
status=0
wait "$watcher" || status=$?
[[ "$status" == 0 ]] || e2e_fail "the program ended with status $status"
e2e_log ok
