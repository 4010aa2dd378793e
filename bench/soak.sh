#!/usr/bin/env bash
# A long session with the real program on a private Xvfb display, driven by
# xdotool as a user would: searches that find their word, not-found searches
# with their balloon boxes (closed with Escape), then the pointer resting on
# SEARCH & DISPLAY. Prints resident memory and the program's X resources
# (X-Resource extension, read by xrestop) after a warm-up and at the end, and
# the CPU share while the pointer rests on the button. Then the journal and
# the two pages opened and closed again and again.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
found_searches="${SOAK_FOUND:-500}"
boxes="${SOAK_BOXES:-200}"
work="$(mktemp -d /tmp/dd-bench-soak.XXXXXX)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

mkfifo "$work/fd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/fd" >/dev/null 2>&1 &
pids+=($!)
read -r num <"$work/fd"
export DISPLAY=":$num"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir "$work/app"
cp "$build/dreamdict" "$work/app/"
cp "$build/data/"*.txt "$work/app/"

(cd "$work/app" && exec ./dreamdict) >"$work/program.log" 2>&1 &
pid=$!
pids+=("$pid")

# Waits up to $1 seconds for a shell condition.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until eval "$*"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.01
    done
}
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
main_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [[ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/ {print $2}')" == 780x470 ]] && echo "$id" && return
    done
}
wait_for 60 '[[ -n "$(main_window)" ]]' || { echo "soak: the main window did not appear"; exit 1; }
main="$(main_window)"
base=$(windows)

search() { xdotool key --clearmodifiers ctrl+a type --delay 0 "$1"; xdotool key Return; }
not_found_box() {
    search "qqqzz"
    wait_for 20 '(( $(windows) > base ))' || { echo "soak: no balloon box"; exit 1; }
    xdotool key Escape
    wait_for 20 '(( $(windows) <= base ))' || { echo "soak: the balloon box did not close"; exit 1; }
}
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$pid/status"; }
# Windows, pixmaps, GCs and pixmap bytes the X server holds for the program.
# Xvfb does not tell xrestop the clients' process ids, so the program's
# client is the one whose resource base holds the main window's id.
x_resources() {
    local base
    base=$(printf '0x%x' $((main & ~0x1fffff)))
    xrestop -b -m 1 2>/dev/null | awk -v base="$base" '
        /res_base/ { mine = ($3 == base) }
        mine && /^\twindows/ { w = $3 } mine && /^\tpixmaps/ { p = $3 } mine && /^\tGCs/ { g = $3 }
        mine && /pixmap bytes/ { b = $4 }
        END { if (w != "") printf "windows %s, pixmaps %s, GCs %s, pixmap bytes %s", w, p, g, b }'
}
settle() { sleep 2; } # let the last events and deferred deletions run

for ((i = 0; i < 10; i++)); do search "snake"; not_found_box; done
settle
rss0=$(rss_kb); x0=$(x_resources)
for ((i = 0; i < found_searches; i++)); do search "snake"; done
for ((i = 0; i < boxes; i++)); do not_found_box; done
settle
rss1=$(rss_kb); x1=$(x_resources)

echo "soak: $found_searches searches that find their word and $boxes not-found searches with their boxes, after 10 of each to warm up"
printf '  resident memory: %d KB after warm-up, %d KB at the end, %+d KB (target: at most 1 MB per 100 boxes)\n' \
    "$rss0" "$rss1" "$((rss1 - rss0))"
echo "  X resources after warm-up: ${x0:-not readable}"
echo "  X resources at the end:    ${x1:-not readable}"

# Open-and-close cycles of the journal, the information page and the
# donation page from the main window's buttons, each closed by Alt+F4 under
# a window manager (openbox), as a user closes a window.
cycles="${SOAK_CYCLES:-50}"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for 30 "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || { echo "soak: openbox did not start"; exit 1; }
settle
read -r wx wy < <(xdotool getwindowgeometry "$main" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
open_and_close() { # x y of the button in the main window
    local before
    before=$(windows)
    xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
    wait_for 20 '(( $(windows) > before ))' || { echo "soak: nothing opened at $1,$2"; exit 1; }
    xdotool key alt+F4
    wait_for 20 '(( $(windows) <= before ))' || { echo "soak: the window opened at $1,$2 did not close"; exit 1; }
}
rss2=$(rss_kb); x2=$(x_resources)
for ((i = 0; i < cycles; i++)); do
    open_and_close 200 107 # DREAM JOURNAL
    open_and_close 578 106 # OTHER GOODIES: the information page
    open_and_close 52 96   # the ribbon: the donation page
done
settle
rss3=$(rss_kb); x3=$(x_resources)
echo "  then $cycles open-and-close cycles of the journal, the information page and the donation page:"
printf '  resident memory: %d KB before, %d KB after, %+d KB\n' "$rss2" "$rss3" "$((rss3 - rss2))"
echo "  X resources before the cycles: ${x2:-not readable}"
echo "  X resources after the cycles:  ${x3:-not readable}"

# CPU while the pointer rests on SEARCH & DISPLAY (416, 216 in the window,
# 160 x 39), and while it rests away from every button.
read -r wx wy < <(xdotool getwindowgeometry "$main" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
cpu_share() { # seconds
    local a b
    a=$(ticks)
    sleep "$1"
    b=$(ticks)
    echo "scale=2; 100 * ($b - $a) / ($hz * $1)" | bc
}
xdotool mousemove 5 5
sleep 1
away=$(cpu_share 10)
xdotool mousemove $((wx + 476)) $((wy + 231))
xdotool mousemove $((wx + 477)) $((wy + 231))
sleep 1
resting=$(cpu_share 10)
printf '  CPU, pointer away from the buttons: %s %% of one core\n' "$away"
printf '  CPU, pointer resting on SEARCH & DISPLAY: %s %% of one core (target <= 2)\n' "$resting"
