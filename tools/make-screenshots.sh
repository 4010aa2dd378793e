#!/usr/bin/env bash
# Takes the screenshots that the AppStream metadata shows, from the running
# program on a private Xvfb display:
#   tools/make-screenshots.sh [build folder] [output folder]
# main-window.png: the main window after a search for "snake";
# message-box.png: the balloon message box that a word not in the dictionary
# opens. Both over a plain blue desktop, cropped around the window.
# The output is committed under packaging/screenshots/ and shipped in the
# package; run this again when the windows change.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
out="$(mkdir -p "${2:-$here/packaging/screenshots}" && cd "${2:-$here/packaging/screenshots}" && pwd)"

export DD_E2E_ARTIFACTS="$out/.shots"
# shellcheck source=../tests/e2e/lib.sh
source "$here/tests/e2e/lib.sh"
trap 'e2e_cleanup; rm -rf "$DD_E2E_ARTIFACTS"' EXIT

e2e_init "$build/dreamdict" "$build/data" vesk.txt
e2e_start_display
e2e_backdrop '#336699'
e2e_launch

win=$(e2e_wait_window_size 780 470)
read -r x y < <(e2e_window_pos "$win")
e2e_wait_for 20 "[[ \$(e2e_pixel $((x + 400)) $((y + 300))) != '51,102,153' ]]" || e2e_fail "the main window is not drawn"
xdotool mousemove $((x + 300)) $((y + 236)) click 1
xdotool type --delay 20 'snake'
before=$(e2e_area_hash $((x + 200)) $((y + 280)) 400 120)
xdotool key Return
e2e_wait_for 20 "[[ \$(e2e_area_hash $((x + 200)) $((y + 280)) 400 120) != $before ]]" || e2e_fail "no answer shown"
xdotool mousemove $((x + 760)) $((y + 20)) # the pointer off the buttons
sleep 0.5 # the hover picture of the search button fades back
import -window root -crop "820x510+$((x - 20))+$((y - 20))" +repage "$out/main-window.png"

# A word that is not in the dictionary: the message box.
xdotool mousemove $((x + 300)) $((y + 236)) click 1
xdotool key ctrl+a
xdotool type --delay 20 'qwertyuiop'
xdotool key Return
box=$(e2e_wait_window_size 359 '*')
read -r bx by < <(e2e_window_pos "$box")
bh=$(xdotool getwindowgeometry "$box" | awk '/Geometry/ {split($2, g, "x"); print g[2]}')
sleep 0.5 # the shadow is drawn after the box is mapped
import -window root -crop "$((359 + 60))x$((bh + 60))+$((bx - 30))+$((by - 30))" +repage "$out/message-box.png"
xdotool key Escape
echo "screenshots in $out"
