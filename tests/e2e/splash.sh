#!/usr/bin/env bash
# The splash paints the desktop behind itself. At 120 DPI (12 twips per
# pixel) the splash window is 575 x 371 pixels, larger than its 460 x 297
# picture, and the area beyond the picture keeps the captured desktop: when
# another window is put right behind the splash, that area still shows the
# old desktop. Then the main window follows.
#
# With "compositing" as the fourth argument a compositing manager runs: the
# splash's cells not yet revealed let the desktop through as it is, so the
# new window shows there too.
source "$DD_E2E_LIB"
watch="$3"
mode="${4:-}"

e2e_init "$1" "$2" vesk.txt
# The display at 120 DPI.
fifo="$E2E_TMP/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 120 -nolisten tcp -noreset 3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
E2E_PIDS+=($!)
read -r -t 30 num <"$fifo" || e2e_fail "Xvfb did not start"
export DISPLAY=":$num"
e2e_backdrop '#336699' # 51,102,153
if [[ "$mode" == compositing ]]; then
    e2e_start_compositor
    export SPLASH_WATCH_LIVE=1
fi

# The logical DPI the program works with (Qt reads it from QT_FONT_DPI).
(cd "$E2E_APP" && QT_FONT_DPI=120 QT_ENABLE_HIGHDPI_SCALING=0 exec "$watch" 575 371 540 350 ./dreamdict) >"$E2E_TMP/watch.out" 2>"$E2E_TMP/watch.err" &
watcher=$!
E2E_PIDS+=("$watcher")
e2e_wait_for 60 "grep -q '^inside' '$E2E_TMP/watch.out'" ||
    e2e_fail "the splash was not seen: $(cat "$E2E_TMP/watch.out" "$E2E_TMP/watch.err")"
read -r _ inside _ outside rest < <(grep '^inside' "$E2E_TMP/watch.out")
e2e_log "inside $inside outside $outside $rest"
[[ "$outside" == "204,51,0" ]] || e2e_fail "the new window behind the splash does not show around it ($outside)"
[[ "$rest" != *gone* ]] || e2e_fail "the splash was gone before it was read"
if [[ "$mode" == compositing ]]; then
    read -r _ before < <(grep '^before' "$E2E_TMP/watch.out")
    [[ "$before" == "51,102,153" ]] || e2e_fail "the splash's unrevealed cells do not show the desktop ($before)"
    [[ "$inside" == "204,51,0" ]] || e2e_fail "the splash's unrevealed cells kept the old desktop ($inside)"
else
    [[ "$inside" == "51,102,153" ]] || e2e_fail "the splash does not show the desktop it captured ($inside)"
fi

# The main window comes after the splash (975 x 588 at 12 twips per pixel).
e2e_wait_for 60 "xdotool search --onlyvisible --name '^\$' >/dev/null 2>&1 && [[ -n \"\$(xwininfo -root -tree | grep -E ' 975x588\\+')\" ]]" ||
    e2e_fail "the main window did not appear after the splash"
# End our own program only (the watcher started it); other tests may be
# running theirs at the same time.
pkill -TERM -P "$watcher" 2>/dev/null || true
e2e_log ok
