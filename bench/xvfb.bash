# Sourced by benchmark scripts: bench_xvfb <work folder> <WxHxD> starts a
# private Xvfb (its pid in xvfb_pid, for the script's cleanup), exports its
# DISPLAY with Qt on X11, and a runtime folder inside the work folder.
bench_xvfb() {
    mkfifo "$1/fd"
    Xvfb -displayfd 3 -screen 0 "$2" -dpi 96 -nolisten tcp 3>"$1/fd" >/dev/null 2>&1 &
    xvfb_pid=$!
    local num
    read -r num <"$1/fd"
    export DISPLAY=":$num" QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$1/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
