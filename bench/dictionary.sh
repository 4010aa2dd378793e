#!/usr/bin/env bash
# Dictionary lookup over a 100 MB file, side by side with grep and wc -l:
# a search for an absent word (the whole file is scanned).
set -euo pipefail
build="$1"
work="$(mktemp -d /tmp/dd-bench-dict.XXXXXX)"
trap 'rm -rf "$work"' EXIT
file="$work/vesk.txt"
"$build/dd_bench_gendict" "$file" 100
word="zzzzzzzzzzzz"
runs=15

# Median wall time of a command in milliseconds, over $runs runs after one
# warm-up run (the file stays in the page cache).
median_ms() {
    "$@" >/dev/null 2>&1 || true
    local times=() i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "%.2f", $1 / 1000 }'
}

peak_kb() { { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null || true; } | tail -n1; }

lines=$(wc -l <"$file")
size_mb=$(($(stat -c %s "$file") / 1000000))
ours=$(median_ms "$build/dd_lookup" "$file" "$word")
grep_ms=$(median_ms grep -m1 -i "^$word" "$file")
wc_ms=$(median_ms wc -l "$file")
mem_kb=$(peak_kb "$build/dd_lookup" "$file" "$word")
file_kb=$(($(stat -c %s "$file") / 1024))

echo "dictionary: ${size_mb} MB, ${lines} lines, absent word (full scan), median of $runs runs"
printf '  lookup %8s ms\n  grep   %8s ms   ratio lookup/grep  %.2f  (target <= 0.60)\n  wc -l  %8s ms   ratio lookup/wc -l %.2f  (target <= 1.50)\n' \
    "$ours" "$grep_ms" "$(echo "$ours / $grep_ms" | bc -l)" "$wc_ms" "$(echo "$ours / $wc_ms" | bc -l)"
printf '  peak memory %d KB (the file is %d KB; target: at most the file plus a few MB)\n' "$mem_kb" "$file_kb"

# The shipped dictionary: a search for its last headword, in process.
shipped="$(dirname "$0")/../assets/data/vesk.txt"
if [[ -f "$shipped" ]]; then
    last=$(tail -n1 "$shipped" | cut -f1)
    lines=$(wc -l <"$shipped")
    one=$("$build/dd_lookup" "$shipped" "$last" 201)
    echo "  shipped dictionary ($lines lines), last headword '$last': ${one} us per search (median of 201, in process)"
fi
