#!/usr/bin/env bash
# Start-up time and memory of the program against a minimal Qt program that
# shows one 780 x 470 window, side by side on the same private Xvfb display;
# then the message box and search timings in process.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/dd-bench-start.XXXXXX)"
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

mkfifo "$work/fd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/fd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r num <"$work/fd"
export DISPLAY=":$num"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

mkdir "$work/app"
cp "$build/dreamdict" "$work/app/"
cp "$build/data/"*.txt "$work/app/"

runs=11
ours=(); mins=(); our_kb=(); min_kb=()
for ((i = 0; i < runs; i++)); do
    read -r ms kb < <("$build/dd_time_to_map" 780 470 "$work/app/dreamdict")
    ours+=("$ms"); our_kb+=("$kb")
    read -r ms kb < <("$build/dd_time_to_map" 780 470 "$build/dd_minimal_window")
    mins+=("$ms"); min_kb+=("$kb")
done
med() { printf '%s\n' "$@" | sort -n | awk -v n="$#" 'NR == int((n + 1) / 2)'; }
o=$(med "${ours[@]}"); m=$(med "${mins[@]}")
ok=$(med "${our_kb[@]}"); mk=$(med "${min_kb[@]}")
echo "start-up until the main window is mapped (splash and the whole reveal included), median of $runs:"
printf '  dreamdict %8.1f ms\n  minimal   %8.1f ms   ratio %.2f (target <= 5)\n' "$o" "$m" "$(echo "$o / $m" | bc -l)"
printf '  peak memory: dreamdict %d KB, minimal %d KB, ratio %.2f (target <= 2)\n' "$ok" "$mk" "$(echo "$ok / $mk" | bc -l)"

read -r box search < <("$build/dd_bench_windows" "$work/app")
printf '  message box, call until shown with its shadow: %s ms median (target < 30)\n' "$box"
printf '  search, Enter until the answer is shown: %s ms median (target < 5)\n' "$search"
