#!/usr/bin/env bash
# Every check of one window manager in one session: one display, one
# manager, the desktop's backdrops, and the program started as few times as
# the checks allow. Each check is a script of its own, run in turn on the
# session's display (it calls e2e_join_session); a failure names the check
# and the manager, and the checks after it still run.
#
#   wm_session.sh <dreamdict> <data folder> <msgbox_probe> <pages_probe>
#   DD_E2E_WM      none, openbox, xfwm4, metacity, compositing (openbox with
#                  xcompmgr), kwin or picom (openbox with picom's shadows)
#   DD_E2E_SCREEN  plain (the default), hidpi or small: those run the
#                  screens check alone
#   DD_E2E_CHECKS  the checks to run, by script name (default: the
#                  manager's own list below)
source "$DD_E2E_LIB"
here="$(cd "$(dirname "$0")" && pwd)"
msgbox_probe="$3"
pages_probe="$4"

wm="${DD_E2E_WM:-openbox}"
e2e_screen_setup
case "$wm" in
    none) checks=(journal_wm wm_windows wm_msgbox) ;;
    openbox | xfwm4 | metacity | compositing)
        checks=(window_switcher journal_wm wm_windows about_topmost wm_msgbox)
        ;;
    kwin | picom) checks=(screens) ;;
    *) e2e_fail "unknown window manager '$wm'" ;;
esac
[[ "$E2E_SCREEN" == plain ]] || checks=(screens)
[[ -z "${DD_E2E_CHECKS:-}" ]] || read -r -a checks <<<"$DD_E2E_CHECKS"

# What each check asks of the program (the real one, started from the app
# folder): "-" nothing (it starts a probe of its own, and the program must
# not be running); "uses" the running program, started if there is none,
# its main window shown and nothing else; "keeps" the same, and leaves it
# so for the next check. A check that fails, or does not keep the program
# as it found it, ends it.
declare -A program=(
    [window_switcher]=uses
    [journal_wm]=keeps
    [wm_windows]=uses
    [screens]=uses
    [about_topmost]=-
    [wm_msgbox]=-
)

e2e_init "$1" "$2" vesk.txt hw.txt "Breast Cancer.txt" SF.txt
e2e_start_display "$E2E_SCREEN_SIZE" "$E2E_SCREEN_DPI"
# The balloon box's shadow under a compositor is checked against two
# desktops: the upper backdrop, then the lower one once that goes.
if [[ " ${checks[*]} " == *" wm_msgbox "* ]]; then
    xmessage -geometry 1280x1024+0+0 -bg '#224466' -fg '#224466' -bw 0 ' ' >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 "[[ \$(e2e_pixel 640 900) == '34,68,102' ]]" || e2e_fail "the lower backdrop did not appear"
fi
e2e_backdrop '#336699' # 51,102,153
backdrop=${E2E_PIDS[-1]}
e2e_start_wm "$wm"

# end_program <check>: ends the running program as a logout would; one that
# does not end on SIGTERM fails the session.
failed=()
end_program() {
    [[ -n "$E2E_PID" ]] || return 0
    if kill "$E2E_PID" 2>/dev/null && ! e2e_ended "$E2E_PID" 20; then
        kill -KILL "$E2E_PID" 2>/dev/null || true
        echo "FAIL [$1 under $wm]: the program did not end on SIGTERM" >&2
        failed+=("$1")
    fi
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
}

skipped=()
for check in "${checks[@]}"; do
    use="${program[$check]:-}"
    [[ -n "$use" ]] || e2e_fail "no check named '$check'"
    if [[ "$use" == - ]]; then
        end_program "$check"
    elif [[ -z "$E2E_PID" ]] || ! kill -0 "$E2E_PID" 2>/dev/null; then
        e2e_launch
    fi
    args=()
    [[ "$check" != about_topmost ]] || args=("$pages_probe")
    [[ "$check" != wm_msgbox ]] || args=("$msgbox_probe")
    e2e_log "check $check under $wm"
    status=0
    E2E_CHECK="$check" E2E_SESSION_TMP="$E2E_TMP" E2E_SESSION_DISPLAY="$DISPLAY" E2E_SESSION_BUS="$E2E_BUS" \
        E2E_SESSION_WM="$E2E_WM" E2E_SESSION_MANAGER="$E2E_MANAGER" E2E_SESSION_PID="$E2E_PID" \
        E2E_SESSION_BACKDROP="$backdrop" bash "$here/$check.sh" "${args[@]}" || status=$?
    case "$status" in
        0) ;;
        77) skipped+=("$check") ;;
        *) failed+=("$check") ;;
    esac
    if [[ "$status" != 0 || "$use" != keeps ]]; then
        end_program "$check"
    fi
done
end_program "the session's end"

((${#skipped[@]} == 0)) || e2e_log "skipped under $wm: ${skipped[*]}"
((${#failed[@]} == 0)) || e2e_fail "under $wm, checks that failed: ${failed[*]}"
((${#skipped[@]} < ${#checks[@]})) || e2e_skip "every check under $wm was skipped"
e2e_log "ok under $wm: ${checks[*]}"
