#!/usr/bin/env bash
# The dream's symbols, side by side with their peers in one run:
# - interpreting a 5 MB journal against the shipped dictionary, against
#   `grep -o -i -w -F -f headwords.txt` on the same text (target: at most
#   grep's time) and a plain loop that looks for each headword in turn
#   (target: at most 1/20 of it);
# - indexing a 100 MB generated dictionary against one lookup scan of it
#   (target: at most 1.5 x), with the memory it takes;
# - keystrokes in the search box with the shipped dictionary (target: at
#   most 1 ms each) and while the 100 MB dictionary is being indexed (target:
#   none slower than 16 ms).
#   bench/symbols.sh <build folder>
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
shipped="$build/data/vesk.txt"
[[ -x "$build/symbols_bench" ]] || { echo "symbols: $build/symbols_bench not built"; exit 1; }
work="$(mktemp -d /tmp/dd-bench-symbols.XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
verdict() { awk -v a="$1" -v l="$2" 'BEGIN { exit !(a <= l) }' && echo ok || { status=1; echo MISSED; }; }

median_ms() {
    local times=() i start end
    "$@" >/dev/null 2>&1 || true
    for ((i = 0; i < 5; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk 'NR == 3 { printf "%.2f", $1 / 1000 }'
}

# --- a 5 MB journal ---------------------------------------------------------
"$build/symbols_bench" journal "$shipped" "$work/journal.txt" 5
"$build/symbols_bench" interpret "$shipped" "$work/journal.txt" >"$work/out"
read -r _ build_ms < <(grep '^build' "$work/out")
read -r _ match_ms matches < <(grep '^match' "$work/out")
read -r _ ours symbols < <(grep '^interpret' "$work/out")
read -r _ loop_ms loop_found < <(grep '^loop' "$work/out")
grep_ms=$(LC_ALL=C.UTF-8 median_ms grep -o -i -w -F -f "$work/journal.txt.headwords" "$work/journal.txt")
grep_found=$(LC_ALL=C.UTF-8 grep -o -i -w -F -f "$work/journal.txt.headwords" "$work/journal.txt" | wc -l)
echo "interpret a $(($(stat -c %s "$work/journal.txt") / 1000)) kB journal against the shipped dictionary ($(wc -l <"$shipped") lines)"
printf '  index of the dictionary, built once   %9.2f ms\n' "$build_ms"
printf '  matching alone                        %9.2f ms  (%s matches)\n' "$match_ms" "$matches"
printf '  interpret: match, group, %5s answers %9.2f ms\n' "$symbols" "$ours"
printf '  grep -o -i -w -F -f headwords         %9.2f ms  (%s matches)  ratio %.3f (target <= 1)  %s\n' \
    "$grep_ms" "$grep_found" "$(echo "$ours / $grep_ms" | bc -l)" "$(verdict "$ours" "$grep_ms")"
printf '  plain loop, one headword at a time    %9.2f ms  (%s matches)  ratio %.4f (target <= 0.05)  %s\n' \
    "$loop_ms" "$loop_found" "$(echo "$ours / $loop_ms" | bc -l)" "$(verdict "$ours" "$(echo "$loop_ms / 20" | bc -l)")"

# --- a 100 MB dictionary ------------------------------------------------------
mkdir -p "$work/big"
"$build/dd_bench_gendict" "$work/big/vesk.txt" 100 ascii
"$build/symbols_bench" index "$work/big/vesk.txt" zzzzzzzzzzzz >"$work/out"
read -r _ scan_ms < <(grep '^scan' "$work/out")
read -r _ index_ms headwords < <(grep '^build' "$work/out")
read -r _ index_kb rss_kb peak_kb < <(grep '^memory' "$work/out")
read -r _ first_ms < <(grep '^first' "$work/out")
read -r _ fastest_ms slowest_ms < <(grep '^spread' "$work/out")
echo "index a 100 MB dictionary ($headwords headwords)"
printf '  one lookup scan (absent word)         %9.2f ms\n' "$scan_ms"
printf '  index build (median of 15, after 4)   %9.2f ms  ratio %.2f (target <= 1.5)  %s\n' \
    "$index_ms" "$(echo "$index_ms / $scan_ms" | bc -l)" "$(verdict "$index_ms" "$(echo "$scan_ms * 1.5" | bc -l)")"
printf '  builds from %.2f to %.2f ms; the first of the process, its memory still fresh: %.2f ms\n' \
    "$fastest_ms" "$slowest_ms" "$first_ms"
printf '  memory: index %d kB, resident growth %d kB, peak resident %d kB\n' "$index_kb" "$rss_kb" "$peak_kb"

# --- typing in the search box ---------------------------------------------------
# Each run beside the same box with nothing to offer (a dictionary whose one
# headword no typed word begins), which is the cost of a keystroke without
# the list: the box's own editing and repaint.
mkdir -p "$work/shipped" "$work/none"
cp "$shipped" "$work/shipped/vesk.txt"
printf 'zzzz\tnothing\r\n' >"$work/none/vesk.txt"
typing() { QT_QPA_PLATFORM=offscreen "$build/symbols_bench" typing "$@" 2>/dev/null; }
read -r _ n _ _ _ med _ max _ at _ p90 < <(typing "$work/shipped")
read -r _ _ _ _ _ bmed _ bmax _ _ _ bp90 < <(typing "$work/none")
printf '  keystrokes, shipped dictionary: %s, median %.3f ms, 90th percentile %.3f ms, slowest %.3f ms (keystroke %s) (target <= 1)  %s\n' \
    "$n" "$med" "$p90" "$max" "$at" "$(verdict "$max" 1)"
printf '    the same box with nothing to offer: median %.3f ms, 90th percentile %.3f ms, slowest %.3f ms\n' "$bmed" "$bp90" "$bmax"
# As typed: 100 ms between keys, so that each keystroke finds the caches as
# other programs left them (the first keystroke above is such one). On a
# shared machine this is mostly the box's own repaint with cold caches, so
# it is given beside the box without the list rather than judged alone.
read -r _ n _ _ _ med _ max _ at _ p90 < <(typing "$work/shipped" pause 100)
read -r _ _ _ _ _ bmed _ bmax _ _ _ bp90 < <(typing "$work/none" pause 100)
printf '  keystrokes as typed (100 ms apart), shipped dictionary: %s, median %.3f ms, 90th percentile %.3f ms, slowest %.3f ms (keystroke %s)\n' \
    "$n" "$med" "$p90" "$max" "$at"
printf '    the same box with nothing to offer: median %.3f ms, 90th percentile %.3f ms, slowest %.3f ms; the list adds %.3f ms at the median (target <= 1)  %s\n' \
    "$bmed" "$bp90" "$bmax" "$(echo "$med - $bmed" | bc -l)" "$(verdict "$(echo "$med - $bmed" | bc -l)" 1)"
read -r _ n _ during _ med _ max _ at _ < <(typing "$work/big" building)
printf '  keystrokes while indexing 100 MB: %s (%s during the build), median %.3f ms, slowest %.3f ms (keystroke %s) (target < 16)  %s\n' \
    "$n" "$during" "$med" "$max" "$at" "$(verdict "$max" 16)"
exit $status
