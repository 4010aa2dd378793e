# Helpers for end-to-end tests of the real binary. Source this file from a
# test script that receives the built program and the data folder:
#
#   source "$DD_E2E_LIB"
#   e2e_init "$1" "$2" vesk.txt      # app folder with the chosen data files
#   e2e_start_display                # private Xvfb, its own display number
#   e2e_launch                       # the program, in the app folder
#   win=$(e2e_wait_window_size 780 470) # the window of that size
#   e2e_shot main.png
#
# Everything started here is ended when the script exits.

set -euo pipefail

E2E_PIDS=()
E2E_TMP=""
E2E_APP=""
E2E_BIN=""
E2E_DATA=""
E2E_PID=""
E2E_JOINED=""
export DISPLAY=""

# Ends what the script started, newest first, as a session ends: the
# program while its display and bus are still there, then the window
# manager, the display and the buses. Each gets SIGTERM and 20 seconds; what
# is still running then is reported with its threads' stacks and killed,
# and a program that did not end fails the test, because a logout would
# leave it hanging just the same. The script's own status stands otherwise.
e2e_cleanup() {
    local status=$? i pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid="${E2E_PIDS[i]}"
        # One already collected may have passed its number on.
        [[ "$(e2e_stat_field "$pid" 2)" == "$$" ]] || continue
        # Orca's own shutdown waits on the buses it talks to; it only reads,
        # so it is stopped at once.
        [[ "$pid" != "${E2E_ORCA_PID:-}" ]] || kill -KILL "$pid" 2>/dev/null || true
        if kill "$pid" 2>/dev/null && ! e2e_ended "$pid" 20; then
            echo "-- still running 20 s after SIGTERM: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
            if command -v gdb >/dev/null; then
                timeout 60 gdb -p "$pid" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' | head -n 150 >&2 || true
            fi
            kill -KILL "$pid" 2>/dev/null || true
            if [[ "$pid" == "$E2E_PID" && "$status" == 0 ]]; then
                echo "FAIL: the program did not end on SIGTERM" >&2
                status=1
            fi
        fi
        wait "$pid" 2>/dev/null || true
    done
    # A check of a window-manager session leaves the session's folder and
    # services to the session.
    if [[ -z "$E2E_JOINED" && -n "$E2E_TMP" && -d "$E2E_TMP" ]]; then
        # What those started and let go of: the session bus's services
        # (xfwm4's settings daemon, the accessibility bus) put themselves in
        # the background and write into the test's folder as they end. They
        # run with their home in it.
        for pid in $(grep -lsz "^HOME=$E2E_TMP/" /proc/[0-9]*/environ | cut -d/ -f3); do
            [[ "$pid" != "$$" ]] || continue
            kill "$pid" 2>/dev/null && e2e_ended "$pid" 10 || kill -KILL "$pid" 2>/dev/null || true
        done
        rm -rf "$E2E_TMP"
    fi
    exit "$status"
}
trap e2e_cleanup EXIT

# e2e_stat_field <pid> <n>: the n-th field of the process's stat after its
# name (1: its state, 2: its parent).
e2e_stat_field() {
    sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f"$2"
}

# e2e_ended <pid> <seconds>: whether the process ended within that time.
e2e_ended() {
    local deadline=$((SECONDS + $2))
    while kill -0 "$1" 2>/dev/null; do
        # A zombie has ended; only the shell's wait is left to collect it.
        [[ "$(e2e_stat_field "$1" 1)" == Z ]] && return 0
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

e2e_fail() {
    # Within a window-manager session: which check, under which manager.
    echo "FAIL${E2E_CHECK:+ [$E2E_CHECK under ${E2E_WM:-${E2E_SESSION_WM:-}}]}: $*" >&2
    if [[ -n "$E2E_PID" ]] && ! kill -0 "$E2E_PID" 2>/dev/null; then
        local status=0
        if [[ "$(e2e_stat_field "$E2E_PID" 2)" == "$BASHPID" || -z "$E2E_JOINED" ]]; then
            wait "$E2E_PID" 2>/dev/null || status=$?
            echo "-- the program is no longer running (exit status $status)" >&2
        else
            echo "-- the program is no longer running" >&2
        fi
    fi
    if [[ -n "$E2E_TMP" && -s "$E2E_TMP/program.log" ]]; then
        echo "-- the program said:" >&2
        tail -n 20 "$E2E_TMP/program.log" >&2
    fi
    if [[ -n "$DISPLAY" ]]; then
        e2e_shot "failure-$(basename "$0" .sh).png" || true
    fi
    exit 1
}

e2e_log() { echo "-- $*"; }

# e2e_skip <reason>: ends the test as skipped (exit 77, the SKIP_RETURN_CODE
# of every end-to-end test), so that checks that could not run never count
# as passed.
e2e_skip() {
    echo "SKIP: $*"
    exit 77
}

# e2e_init <binary> <data dir> [data files...]: a temporary app folder with
# the program and the named data files (none given: no data files at all).
e2e_init() {
    E2E_BIN="$1"
    E2E_DATA="$2"
    shift 2
    E2E_TMP="$(mktemp -d /tmp/dd-e2e.XXXXXX)"
    E2E_APP="$E2E_TMP/app"
    mkdir -p "$E2E_APP"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # The program's own data (the journal's copies of unsaved text) stays
    # inside the test.
    export XDG_DATA_HOME="$E2E_TMP/data" XDG_CONFIG_HOME="$E2E_TMP/config"
    # A session bus of the test's own, as every desktop session has one.
    # Without one, the D-Bus library starts a bus for the program where
    # dbus-x11 is installed, and that bus writes ~/.dbus; the caller's bus
    # would be the desktop the tests run on.
    e2e_private_bus
    export DBUS_SESSION_BUS_ADDRESS="$E2E_BUS"
    cp "$E2E_BIN" "$E2E_APP/dreamdict"
    local f
    for f in "$@"; do
        cp "$E2E_DATA/$f" "$E2E_APP/"
    done
}

# e2e_start_display [WxHxD [dpi]]: starts Xvfb on a free display number. A
# dpi other than 96 is also set as Xft.dpi, which the toolkit scales its
# windows by (144: a device pixel ratio of 1.5), as desktops set it.
e2e_start_display() {
    local screen="${1:-1280x1024x24}" dpi="${2:-96}"
    local fifo="$E2E_TMP/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$screen" -dpi "$dpi" -nolisten tcp -noreset 3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    local num
    if ! read -r -t 30 num <"$fifo"; then
        e2e_fail "Xvfb did not start"
    fi
    export DISPLAY=":$num"
    if [[ "$dpi" != 96 ]]; then
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || e2e_fail "xrdb could not set Xft.dpi"
    fi
    # Services the session bus starts from now on (the accessibility bus)
    # open this display.
    if [[ -n "$E2E_BUS" ]]; then
        dbus-send --session --type=method_call --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.UpdateActivationEnvironment "dict:string:string:DISPLAY,$DISPLAY" ||
            e2e_fail "the session bus did not take the display"
    fi
    e2e_log "Xvfb on $DISPLAY"
}

# e2e_screen_setup: the screen of DD_E2E_SCREEN: plain (1280x1024 at 96
# dpi, the default), hidpi (144 dpi with Xft.dpi 144: a device pixel ratio
# of 1.5) or small (800x600). Sets E2E_SCREEN (the setup's name),
# E2E_SCREEN_SIZE (WxHxD), E2E_SCREEN_DPI, E2E_SCREEN_RATIO, sw and sh.
e2e_screen_setup() {
    E2E_SCREEN="${DD_E2E_SCREEN:-plain}"
    case "$E2E_SCREEN" in
        plain) E2E_SCREEN_SIZE=1280x1024x24 E2E_SCREEN_DPI=96 E2E_SCREEN_RATIO=1 ;;
        hidpi) E2E_SCREEN_SIZE=1280x1024x24 E2E_SCREEN_DPI=144 E2E_SCREEN_RATIO=1.5 ;;
        small) E2E_SCREEN_SIZE=800x600x24 E2E_SCREEN_DPI=96 E2E_SCREEN_RATIO=1 ;;
        *) e2e_fail "unknown screen setup '$E2E_SCREEN'" ;;
    esac
    read -r sw sh < <(echo "$E2E_SCREEN_SIZE" | awk -Fx '{print $1, $2}')
}

# A window-manager session (wm_session.sh) runs every check of one manager
# on one display: each check is a script of its own, started by the session
# with E2E_SESSION_* set, and calls e2e_join_session instead of starting a
# display, a manager and the program. What it starts itself (probes, other
# programs' windows) it ends as any test does; the session's folder, display,
# manager and program stay for the next check.
e2e_join_session() {
    [[ -n "${E2E_SESSION_TMP:-}" && -d "$E2E_SESSION_TMP" ]] || e2e_fail "$(basename "$0") is a check of wm_session.sh, run through it"
    E2E_JOINED=1
    E2E_TMP="$E2E_SESSION_TMP"
    E2E_APP="$E2E_TMP/app"
    E2E_BUS="$E2E_SESSION_BUS"
    E2E_WM="$E2E_SESSION_WM"
    E2E_MANAGER="$E2E_SESSION_MANAGER"
    E2E_PID="${E2E_SESSION_PID:-}"
    export DISPLAY="$E2E_SESSION_DISPLAY"
}

# e2e_allowed_actions <id>: the window's _NET_WM_ALLOWED_ACTIONS as xprop
# shows them. Returns 1 when the window has none set, so that a missing list
# never passes for an action that is refused.
e2e_allowed_actions() {
    local out
    out="$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>&1)" || { echo "$out"; return 1; }
    echo "$out"
    [[ "$out" == *_NET_WM_ALLOWED_ACTIONS*" = "* ]]
}

# e2e_start_wm [none|openbox|xfwm4|metacity|compositing|kwin|picom]: a
# window manager on the display, by default the one the test matrix names in
# DD_E2E_WM (openbox when it names none). Sets E2E_WM and E2E_MANAGER. xfwm4,
# metacity and KWin keep their settings on a session bus, so they get a
# private one. "compositing" is openbox with a compositing manager
# (xcompmgr): windows with an alpha channel are blended over what is behind
# them, and a capture of the root window shows the screen as composited.
# "picom" is openbox with picom drawing shadows around every window that
# does not ask for none. KWin (kwin_x11) composites by itself and answers no
# _NET_REQUEST_FRAME_EXTENTS.
E2E_WM=""
E2E_MANAGER="" # the window manager's own name: openbox under "compositing"
e2e_start_wm() {
    E2E_WM="${1:-${DD_E2E_WM:-openbox}}"
    E2E_MANAGER="${E2E_WM/compositing/openbox}"
    E2E_MANAGER="${E2E_MANAGER/picom/openbox}"
    local log="$E2E_TMP/wm-$E2E_WM.log"
    case "$E2E_WM" in
        none)
            e2e_log "no window manager"
            return 0
            ;;
        openbox | compositing | picom)
            openbox --sm-disable >"$log" 2>&1 &
            E2E_PIDS+=($!)
            ;;
        kwin)
            command -v kwin_x11 >/dev/null || e2e_skip "kwin_x11 is not installed (kwin-x11)"
            e2e_private_bus
            # Its settings and caches go into the test's folder.
            mkdir -p "$E2E_TMP/kwin-home"
            HOME="$E2E_TMP/kwin-home" DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" kwin_x11 >"$log" 2>&1 &
            E2E_PIDS+=($!)
            ;;
        xfwm4)
            e2e_private_bus
            DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" xfwm4 --compositor=off >"$log" 2>&1 &
            E2E_PIDS+=($!)
            ;;
        metacity)
            e2e_private_bus
            DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" metacity --sm-disable --compositor=none >"$log" 2>&1 &
            E2E_PIDS+=($!)
            ;;
        *) e2e_fail "unknown window manager '$E2E_WM'" ;;
    esac
    e2e_wait_for 30 "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
        e2e_fail "$E2E_WM did not start: $(tail -n 5 "$log")"
    [[ "$E2E_WM" != compositing ]] || e2e_start_compositor
    [[ "$E2E_WM" != picom ]] || e2e_start_picom
    e2e_log "window manager: $E2E_WM"
}

# e2e_start_compositor: xcompmgr on the display; returns once it owns the
# compositing manager's selection (its window, named after it, exists).
e2e_start_compositor() {
    xcompmgr >"$E2E_TMP/xcompmgr.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 30 "xwininfo -root -tree | grep -q '\"xcompmgr\"'" ||
        e2e_fail "xcompmgr did not start: $(tail -n 5 "$E2E_TMP/xcompmgr.log")"
}

# e2e_start_picom: picom on the display, drawing shadows (its software
# renderer); returns once it owns the compositing manager's selection.
e2e_start_picom() {
    command -v picom >/dev/null || e2e_skip "picom is not installed"
    picom --backend xrender --shadow --config /dev/null >"$E2E_TMP/picom.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 30 "xwininfo -root -tree | grep -qi 'picom'" ||
        e2e_fail "picom did not start: $(tail -n 5 "$E2E_TMP/picom.log")"
}

# e2e_near <r,g,b> <r,g,b> <step>: whether two colours differ by at most
# that much in every channel.
e2e_near() {
    local a b
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    ((${#a[@]} == 3 && ${#b[@]} == 3)) || return 1
    local i d
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        ((d <= $3 && d >= -$3)) || return 1
    done
}

# e2e_private_bus: a D-Bus session bus of the test's own (E2E_BUS). It runs
# as a child of the test, so that it ends with it; the services it starts
# keep their files under the test's folder, not in the real home.
E2E_BUS=""
e2e_private_bus() {
    [[ -n "$E2E_BUS" ]] && return 0
    local fifo="$E2E_TMP/bus-address"
    mkfifo "$fifo"
    mkdir -p "$E2E_TMP/bus-home"
    HOME="$E2E_TMP/bus-home" dbus-daemon --session --nofork --print-address=3 3>"$fifo" \
        >/dev/null 2>"$E2E_TMP/bus.log" &
    E2E_PIDS+=($!)
    read -r -t 30 E2E_BUS <"$fifo" || e2e_fail "no session bus could be started: $(cat "$E2E_TMP/bus.log")"
}

# e2e_accessibility_bus: switches the accessibility bus on for the test's
# session bus, as a screen reader does, so that the program starts with it.
e2e_accessibility_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
        e2e_fail "the accessibility bus could not be switched on"
}

# e2e_standin_browser: the program opens web addresses with xdg-open; a
# stand-in on the PATH writes them to E2E_BROWSER_LOG instead.
E2E_BROWSER_LOG=""
e2e_standin_browser() {
    E2E_BROWSER_LOG="$E2E_TMP/browser.log"
    mkdir -p "$E2E_TMP/bin"
    printf '#!/bin/sh\necho "$@" >> "%s"\n' "$E2E_BROWSER_LOG" >"$E2E_TMP/bin/xdg-open"
    chmod +x "$E2E_TMP/bin/xdg-open"
    export PATH="$E2E_TMP/bin:$PATH"
}

# e2e_frame_extents <id>: "left right top bottom" of the frame the window
# manager drew around a window ("0 0 0 0" without one).
e2e_frame_extents() {
    local v
    v="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')"
    echo "${v:-0 0 0 0}"
}

# e2e_inside_pos <id>: "x y" of a window's inside on the screen (frame
# excluded; xdotool's position of a framed window depends on the manager).
e2e_inside_pos() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

# e2e_inside_size <id>: "width height" of a window's inside (frame excluded).
e2e_inside_size() {
    xwininfo -id "$1" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'
}

# e2e_launch [args...]: starts the program from the app folder.
e2e_launch() {
    (cd "$E2E_APP" && exec ./dreamdict "$@") >"$E2E_TMP/program.log" 2>&1 &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
}

# e2e_wait_for <seconds> <shell condition>
e2e_wait_for() {
    local limit="$1"
    shift
    local deadline=$((SECONDS + limit))
    until eval "$*"; do
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.1
    done
}

# e2e_program_exited [seconds]: waits for the program to end and sets
# E2E_STATUS to its exit status. Call it directly, not in $(...).
E2E_STATUS=""
e2e_program_exited() {
    local limit="${1:-30}"
    if e2e_wait_for "$limit" "! kill -0 $E2E_PID 2>/dev/null"; then
        E2E_STATUS=0
        wait "$E2E_PID" || E2E_STATUS=$?
        return 0
    fi
    return 1
}

# e2e_shot <file>: screenshot of the whole screen into the artifacts folder.
e2e_shot() {
    local dir="${DD_E2E_ARTIFACTS:-$E2E_TMP}"
    mkdir -p "$dir"
    import -window root "$dir/$1"
    echo "$dir/$1"
}

# e2e_pixel <x> <y>: the screen colour at a point as "r,g,b".
e2e_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n1 |
        sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1,\2,\3/' | cut -d, -f1-3
}

# e2e_clipboard: the text on the clipboard.
e2e_clipboard() {
    xclip -selection clipboard -o 2>/dev/null || true
}

e2e_program_log() { cat "$E2E_TMP/program.log"; }

# e2e_wait_window_size <width> <height>: prints the id of the program's
# visible window of that size; a height of '*' takes any height.
e2e_wait_window_size() {
    local want="$1x$2" id geometry
    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null || true); do
            geometry="$(xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {print $2}')"
            # shellcheck disable=SC2053 # the height may be a pattern
            if [[ "$geometry" == $want ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    e2e_fail "no ${want} window of the program appeared"
}

# e2e_window_pos <id>: prints "x y" of a window.
e2e_window_pos() {
    xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}'
}

# e2e_backdrop <colour>: a full-screen window of one colour, the desktop the
# program's windows are shown over (Xvfb's root cannot change colour).
e2e_backdrop() {
    xmessage -geometry 1280x1024+0+0 -bg "$1" -fg "$1" -bw 0 ' ' >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 "[[ \$(e2e_pixel 640 900) != '0,0,0' ]]" || e2e_fail "the backdrop did not appear"
}

# e2e_area_hash <x> <y> <w> <h>: a fingerprint of what the screen shows there.
e2e_area_hash() {
    import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# e2e_wait_name <regex>: prints the id of the program's visible window whose
# name matches; fails the test after a minute.
e2e_wait_name() {
    local id deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null || true); do
            if xdotool getwindowname "$id" 2>/dev/null | grep -Eq -- "$1"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    e2e_fail "no window named /$1/ appeared"
}

# e2e_window_gone <id>: whether the program's window is no longer shown.
e2e_window_gone() { ! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$1"; }

# e2e_watch_window <id>: starts watching a window's state before something
# is done to it (xprop follows its WM_STATE, and ends when the window is
# destroyed); e2e_wait_withdrawn then waits for it to go.
E2E_WATCH_LOG=""
E2E_WATCH_PID=""
e2e_watch_window() {
    E2E_WATCH_LOG="$E2E_TMP/watch-$1-$RANDOM.log"
    xprop -spy -id "$1" WM_STATE >"$E2E_WATCH_LOG" 2>&1 &
    E2E_WATCH_PID=$!
    E2E_PIDS+=("$E2E_WATCH_PID")
    # xprop shows the state it starts from once it is listening.
    e2e_wait_for 30 "[[ -s '$E2E_WATCH_LOG' ]]" || e2e_fail "the window $1 could not be watched"
}

# e2e_wait_withdrawn <what>: waits until the watched window is withdrawn
# (unmapped by its program) or destroyed. The wait is on the window: the
# time a window manager and a program under load take to close it counts
# for nothing; the ceiling is the test's own (ctest ends a test that hangs,
# and nothing is left running then only if the script ends itself first).
e2e_wait_withdrawn() {
    e2e_wait_for 240 "e2e_ended $E2E_WATCH_PID 0 || grep -Eq 'Withdrawn|not found' '$E2E_WATCH_LOG'" ||
        e2e_fail "$1 (the window is still there: $(tail -n 3 "$E2E_WATCH_LOG" | tr -s '\n ' ' '))"
}

# e2e_focus_within <id>: whether the keyboard focus is on that window or on
# a window inside it.
e2e_focus_within() {
    local w
    w=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
    while [[ -n "$w" ]] && (($w != 0)); do
        (($w == $1)) && return 0
        w=$(xwininfo -id "$w" -tree 2>/dev/null | awk '/Parent window id:/ {print $4}')
    done
    return 1
}

# e2e_wait_focus <id>: waits until the window has the keyboard focus, so that
# the keys sent next reach it and not the window that had it before.
e2e_wait_focus() {
    e2e_wait_for 20 "e2e_focus_within $1" ||
        e2e_fail "window $1 did not get the keyboard focus (it is on $(xdotool getwindowfocus -f 2>/dev/null))"
}

# e2e_wait_dialog <regex>: prints the id of the program's window of that
# name once it is shown and has the keyboard focus.
e2e_wait_dialog() {
    local id
    id=$(e2e_wait_name "$1")
    e2e_wait_focus "$id"
    echo "$id"
}

# e2e_click_focus <id> <x> <y>: a click at that point of the screen, inside
# the window, then waits until the window has the keyboard focus.
e2e_click_focus() {
    xdotool mousemove "$2" "$3" click 1
    e2e_wait_focus "$1"
}

# e2e_windows: the ids of the program's visible windows, sorted.
e2e_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort || true; }

# e2e_wait_new_window <ids>: waits until the program shows a window that is
# not among those (a menu that opened, a box) and prints its id.
e2e_wait_new_window() {
    local id deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        id=$(comm -13 <(echo "$1") <(e2e_windows) | head -n1)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "no new window of the program appeared"
}

# e2e_menu_key <x> <y> <key>: opens the menu whose title is at that point of
# the screen, waits until it is shown, then picks the item of that access
# key; the menu must close.
e2e_menu_key() {
    local before menu
    before=$(e2e_windows)
    xdotool mousemove "$1" "$2" click 1
    menu=$(e2e_wait_new_window "$before")
    xdotool key "$3"
    e2e_wait_for 20 "e2e_window_gone $menu" || e2e_fail "the menu stayed open after $3"
}

# e2e_settled_hash <x> <y> <w> <h>: e2e_area_hash once two looks in a row
# agree (what was drawn there has stopped changing).
e2e_settled_hash() {
    local a b deadline=$((SECONDS + 20))
    a=$(e2e_area_hash "$@")
    while ((SECONDS < deadline)); do
        sleep 0.1
        b=$(e2e_area_hash "$@")
        if [[ "$a" == "$b" ]]; then
            echo "$a"
            return 0
        fi
        a="$b"
    done
    e2e_fail "the screen at $* did not settle"
}

# e2e_private_mounts "$@": from the top of a script that mounts file
# systems, before e2e_init: runs the script again in a mount namespace of its
# own (when it may), so that what it mounts is seen by it and its children
# only and goes with them however the script ends; a trap cannot unmount
# after the SIGKILL that ctest sends to a test that overruns.
e2e_private_mounts() {
    if [[ -z "${E2E_MOUNT_NS:-}" && $EUID == 0 ]] && unshare --mount --propagation private true 2>/dev/null; then
        E2E_MOUNT_NS=1 exec unshare --mount --propagation private bash "$0" "$@"
    fi
}

# e2e_answer_file_dialog <title-regex> <path> [replace]: in the file dialog
# of that title, the full path into the name box, then Enter. With
# "replace", the path names a file that exists: the dialog asks before
# replacing it, and the answer is Yes.
e2e_answer_file_dialog() {
    local dialog before question
    dialog=$(e2e_wait_name "$1")
    e2e_wait_focus "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 5 "$2"
    before=$(e2e_windows)
    xdotool key Return
    if [[ "${3:-}" == replace ]]; then
        question=$(e2e_wait_new_window "$before")
        e2e_wait_focus "$question"
        xdotool key y
        e2e_wait_for 20 "e2e_window_gone $question" || e2e_fail "the question about replacing $2 stayed open"
    fi
    e2e_wait_for 20 "e2e_window_gone $dialog" || e2e_fail "the file dialog stayed open"
}

# e2e_show_msgbox <probe> [x y [intensity]]: the message box probe shows its
# box; sets E2E_PID, out (the probe's output: "shown", then "result N"), box
# (the window), bx and by (its place) and bh (its height; it is 359 wide).
e2e_show_msgbox() {
    local probe="$1"
    shift
    out="$E2E_TMP/probe-$RANDOM.out"
    "$probe" "$@" >"$out" 2>"$out.err" &
    E2E_PID=$!
    E2E_PIDS+=("$E2E_PID")
    e2e_wait_for 30 "grep -qs shown '$out'" || e2e_fail "the box was not shown: $(cat "$out.err" 2>/dev/null)"
    box=$(e2e_wait_window_size 359 '*')
    read -r bx by < <(e2e_window_pos "$box")
    bh=$(xdotool getwindowgeometry "$box" | awk '/Geometry/ {split($2, g, "x"); print g[2]}')
}

# e2e_start_wayland: GNOME's compositor as a Wayland desktop of its own
# (mutter, headless, one 1280 x 1024 virtual monitor) with XWayland, on the
# test's session bus; DISPLAY and XAUTHORITY then name its XWayland. Its
# root window is not what the user sees, and reading it fails.
e2e_start_wayland() {
    local log="$E2E_TMP/mutter.log" display auth
    mutter --wayland --headless --virtual-monitor 1280x1024 >"$log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 60 "grep -q 'public X11 display :[0-9]' '$log'" ||
        e2e_fail "mutter did not start XWayland: $(tail -n 5 "$log")"
    display="$(grep -o 'public X11 display :[0-9]*' "$log" | head -n 1 | awk '{print $4}')"
    auth="$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)"
    [[ -n "$auth" ]] || e2e_fail "mutter wrote no XWayland authority file"
    export DISPLAY="$display" XAUTHORITY="$auth"
    e2e_wait_for 30 "xdpyinfo >/dev/null 2>&1" || e2e_fail "XWayland on $DISPLAY does not answer"
    e2e_log "mutter with XWayland on $DISPLAY"
}

# e2e_xwd_pixels <window> <x,y>...: the window's own pixels (not the screen's)
# at those points, "r,g,b,a" a line each.
e2e_xwd_pixels() {
    local id="$1" file="$E2E_TMP/window-$RANDOM.xwd"
    shift
    xwd -silent -id "$id" >"$file" || e2e_fail "xwd could not read window $id"
    python3 "$(dirname "${BASH_SOURCE[0]}")/xwd_pixel.py" "$file" "$@"
}

# Orca, Debian's screen reader, on the test's display, session bus and
# accessibility bus. It speaks nowhere (its speech is switched off, so no
# speech server is started), and its debug file gets every utterance as a
# "SPEECH OUTPUT: '...'" line, which the functions below read. Its settings,
# home and caches stay in the test's folder.
#   e2e_start_orca              # after e2e_start_display; before the program
#   e2e_orca_mark               # from here on ...
#   xdotool key Return
#   e2e_orca_said "interpretation"   # ... Orca said something matching
E2E_ORCA_LOG=""
E2E_ORCA_PID=""
E2E_ORCA_MARK=0
E2E_ORCA_WANTED=""
e2e_start_orca() {
    command -v orca >/dev/null || e2e_skip "orca is not installed"
    e2e_accessibility_bus
    local home="$E2E_TMP/orca-home"
    mkdir -p "$home/prefs" "$home/cache" "$home/config" "$home/site"
    E2E_ORCA_LOG="$E2E_TMP/orca-debug.log"
    # Two changes to how Orca starts, made through Python's start-up hook:
    # it writes its debug file through a buffer of its own and would show an
    # utterance only kilobytes later, so that one file is opened line by
    # line; and it names its process "orca" and refuses to start beside
    # (or, told to replace, kills) every process of that name of the same
    # user, which would be the Orca of another test or the user's own, so
    # this one is named "orca-e2e" and looks for none.
    cat >"$home/site/sitecustomize.py" <<'PY'
import builtins
import os
import subprocess

_open = builtins.open
_line_file = os.environ.get("DD_ORCA_DEBUG_FILE")


def _open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if _line_file and file == _line_file and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_line_buffered

_popen_init = subprocess.Popen.__init__


def _popen_no_orca_search(self, args, *rest, **kwargs):
    if isinstance(args, str) and args.startswith("pgrep ") and args.endswith(" -x orca"):
        args = "true"
    _popen_init(self, args, *rest, **kwargs)


subprocess.Popen.__init__ = _popen_no_orca_search
PY
    cat >"$home/site/setproctitle.py" <<'PY'
import ctypes


def setproctitle(name):
    ctypes.CDLL("libc.so.6").prctl(15, ctypes.create_string_buffer(b"orca-e2e"), 0, 0, 0)
PY
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
        PYTHONPATH="$home/site${PYTHONPATH:+:$PYTHONPATH}" DD_ORCA_DEBUG_FILE="$E2E_ORCA_LOG" \
        orca --disable speech --disable braille --disable braille-monitor \
        --user-prefs "$home/prefs" --debug-file "$E2E_ORCA_LOG" >"$E2E_TMP/orca.out" 2>&1 &
    E2E_ORCA_PID=$!
    E2E_PIDS+=("$E2E_ORCA_PID")
    # Orca is ready once it has started its event loop.
    e2e_wait_for 90 "grep -qs 'ORCA: Starting registry' '$E2E_ORCA_LOG'" ||
        e2e_fail "Orca did not start: $(tail -n 5 "$E2E_TMP/orca.out")"
    e2e_log "Orca is running (debug log $E2E_ORCA_LOG)"
}

# e2e_orca_mark: what Orca says from now on is what the next e2e_orca_said
# looks at.
e2e_orca_mark() {
    E2E_ORCA_MARK=$(wc -l <"$E2E_ORCA_LOG")
}

# e2e_orca_speech: what Orca has said since the mark, an utterance a line
# (an utterance over several lines, as a message box's, is joined and its
# runs of spaces made one).
e2e_orca_speech() {
    tail -n +"$((E2E_ORCA_MARK + 1))" "$E2E_ORCA_LOG" | python3 -c '
import re, sys
log = sys.stdin.buffer.read().decode("utf-8", "replace")
# Each is logged as SPEECH OUTPUT: '"'"'text'"'"', then the voice: a dict, after
# " voice=name" for another voice than the default.
try:
    for m in re.finditer(r"SPEECH OUTPUT: '"'"'(.*?)'"'"'(?: voice=\w+)? ?\{", log, re.S):
        print(" ".join(m.group(1).split()))
    sys.stdout.flush()
except BrokenPipeError:  # a reader that had enough (grep -q)
    sys.stderr.close()
'
}

# e2e_orca_said <regex> [seconds]: waits until Orca has said something that
# matches (extended regex, one utterance) since the mark; fails the test
# with what it did say otherwise.
e2e_orca_said() {
    local limit="${2:-30}"
    E2E_ORCA_WANTED="$1"
    if ! e2e_wait_for "$limit" 'e2e_orca_speech | grep -Eq -- "$E2E_ORCA_WANTED"'; then
        echo "-- Orca said since the mark:" >&2
        e2e_orca_speech | sed 's/^/   /' >&2
        local dir="${DD_E2E_ARTIFACTS:-$E2E_TMP}"
        mkdir -p "$dir" && cp "$E2E_ORCA_LOG" "$dir/orca-debug-$(basename "$0" .sh).log" 2>/dev/null || true
        e2e_fail "Orca did not say /$1/"
    fi
}

# e2e_orca_count <regex>: how many utterances since the mark match.
e2e_orca_count() {
    e2e_orca_speech | grep -Ec -- "$1" || true
}
