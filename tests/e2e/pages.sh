#!/usr/bin/env bash
# The information and donation pages on a real X server: the goodies and the
# ribbon buttons of the main window open them at their places; each shows
# its background with the desktop outside its outline; a category button
# fills the text box; a left drag on the background moves the page; the X
# closes it.
source "$DD_E2E_LIB"

e2e_init "$1" "$2" vesk.txt hw.txt colors.txt "Breast Cancer.txt"
e2e_start_display
e2e_backdrop '#336699' # 51,102,153
desk='51,102,153'
e2e_launch

main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")
e2e_wait_for 20 "[[ \$(e2e_pixel $((mx + 400)) $((my + 300))) != '$desk' ]]" || e2e_fail "the main window is not drawn"

# drag <window> <x> <y> <dx> <dy>: a left drag from a point of the screen.
drag() {
    xdotool mousemove "$2" "$3"
    xdotool mousemove $(($2 + 1)) $(($3 + 1))
    xdotool mousedown 1
    local i
    for i in 1 2 3 4 5; do
        xdotool mousemove $(($2 + 1 + $4 * i / 5)) $(($3 + 1 + $5 * i / 5))
        sleep 0.02
    done
    xdotool mouseup 1
}

# --- the information page -------------------------------------------------
xdotool mousemove $((mx + 578)) $((my + 106)) click 1 # OTHER GOODIES
info=$(e2e_wait_window_size 953 680)
read -r x y < <(e2e_window_pos "$info")
[[ "$x $y" == "97 78" ]] || e2e_fail "information page at $x,$y, expected 97,78 (1455, 1170 twips)"
xdotool mousemove 1200 1000
e2e_wait_for 20 "[[ \$(e2e_pixel $((x + 40)) $((y + 300))) != '$desk' ]]" || e2e_fail "the information page is not drawn"
e2e_shot information-page.png >/dev/null
# Outside the rounded frame the desktop shows; the frame itself is painted.
for p in "2 2" "31 40" "950 340" "476 660"; do
    read -r px py <<<"$p"
    [[ "$(e2e_pixel $((x + px)) $((y + py)))" == "$desk" ]] || e2e_fail "information page: ($px,$py) outside the outline is not the desktop"
done
[[ "$(e2e_pixel $((x + 31)) $((y + 340)))" != "$desk" ]] || e2e_fail "information page: the frame's left edge is missing"

# A category button fills the text box; another replaces it.
box="$((x + 100)) $((y + 150)) 700 120"
empty=$(e2e_area_hash $box)
xdotool mousemove $((x + 737)) $((y + 605)) click 1 # HOW & WHY WE DREAM
e2e_wait_for 10 "[[ \$(e2e_area_hash $box) != $empty ]]" || e2e_fail "HOW & WHY WE DREAM left the text box empty"
howwhy=$(e2e_area_hash $box)
xdotool mousemove $((x + 833)) $((y + 605)) click 1 # COLORS
e2e_wait_for 10 "[[ \$(e2e_area_hash $box) != $howwhy && \$(e2e_area_hash $box) != $empty ]]" ||
    e2e_fail "COLORS did not replace the text"
xdotool mousemove 1200 1000
e2e_shot information-colors.png >/dev/null

# A left drag on the frame's metal moves the page by the pointer's offset.
drag "$info" $((x + 45)) $((y + 300)) 50 30
e2e_wait_for 10 "[[ \"\$(e2e_window_pos $info)\" == \"$((x + 50)) $((y + 30))\" ]]" ||
    e2e_fail "information page: a left drag left it at $(e2e_window_pos "$info"), expected $((x + 50)) $((y + 30))"
read -r x y < <(e2e_window_pos "$info")

# The X closes it.
xdotool mousemove $((x + 856)) $((y + 80)) click 1
e2e_wait_for 10 "! xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $info" ||
    e2e_fail "the information page did not close"

# --- the donation page ----------------------------------------------------
# Points outside the ribbon (around it and inside its loop), relative to the
# page at its place 228,142: what shows there before the page opens (the
# desktop, or the main window behind) must show there while it is open.
x=228 y=142
outside=("0 0" "140 100" "20 450" "714 60" "250 480")
before=()
for p in "${outside[@]}"; do
    read -r px py <<<"$p"
    before+=("$(e2e_pixel $((x + px)) $((y + py)))")
done
xdotool mousemove $((mx + 52)) $((my + 96)) click 1 # the ribbon
don=$(e2e_wait_window_size 720 514)
read -r x y < <(e2e_window_pos "$don")
[[ "$x $y" == "228 142" ]] || e2e_fail "donation page at $x,$y, expected 228,142 (3420, 2130 twips)"
xdotool mousemove 1200 1000
e2e_wait_for 20 "[[ \$(e2e_pixel $((x + 600)) $((y + 420))) != '$desk' ]]" || e2e_fail "the donation page is not drawn"
e2e_shot donation-page.png >/dev/null
for i in "${!outside[@]}"; do
    read -r px py <<<"${outside[$i]}"
    [[ "$(e2e_pixel $((x + px)) $((y + py)))" == "${before[$i]}" ]] ||
        e2e_fail "donation page: (${outside[$i]}) outside the ribbon shows the page, not what lies behind it"
done
# The tag for the appeal and the links is painted in the links' own pink.
[[ "$(e2e_pixel $((x + 292)) $((y + 410)))" == '252,194,252' ]] || e2e_fail "donation page: the links' tag is missing"

box="$((x + 300)) $((y + 228)) 360 40"
empty=$(e2e_area_hash $box)
xdotool mousemove $((x + 376)) $((y + 208)) click 1 # info
e2e_wait_for 10 "[[ \$(e2e_area_hash $box) != $empty ]]" || e2e_fail "the info button left the text box empty"
xdotool mousemove 1200 1000
e2e_shot donation-info.png >/dev/null

drag "$don" $((x + 600)) $((y + 420)) 40 25
e2e_wait_for 10 "[[ \"\$(e2e_window_pos $don)\" == \"$((x + 40)) $((y + 25))\" ]]" ||
    e2e_fail "donation page: a left drag left it at $(e2e_window_pos "$don"), expected $((x + 40)) $((y + 25))"
read -r x y < <(e2e_window_pos "$don")
xdotool mousemove $((x + 672)) $((y + 336)) click 1 # the X
e2e_wait_for 10 "! xdotool search --onlyvisible --pid $E2E_PID 2>/dev/null | grep -qx $don" ||
    e2e_fail "the donation page did not close"
e2e_log ok
