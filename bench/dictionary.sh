#!/usr/bin/env bash
# Dictionary lookup over a 100 MB file, side by side with grep and wc -l:
# a search for an absent word (the whole file is scanned), in every encoding.
set -euo pipefail
build="$1"
work="$(mktemp -d /tmp/dd-bench-dict.XXXXXX)"
trap 'rm -rf "$work"' EXIT
file="$work/vesk.txt"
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

# One 100 MB file per kind: plain ASCII, accented letters in UTF-8 and in
# Windows-1252, and a worst case where every headword begins with the search
# word's first letters, so that every line is compared letter by letter.
for kind in ascii utf8 cp1252 prefix; do
    "$build/dd_bench_gendict" "$file" 100 "$kind"
    w="$word"
    [[ "$kind" == prefix ]] && w="dreamzzzzzzz"
    lines=$(wc -l <"$file")
    size_mb=$(($(stat -c %s "$file") / 1000000))
    ours=$(median_ms "$build/dd_lookup" "$file" "$w")
    grep_ms=$(median_ms grep -m1 -i "^$w" "$file")
    wc_ms=$(median_ms wc -l "$file")
    mem_kb=$(peak_kb "$build/dd_lookup" "$file" "$w")
    echo "dictionary ($kind): ${size_mb} MB, ${lines} lines, absent word '$w' (full scan), median of $runs runs"
    printf '  lookup %8s ms\n  grep   %8s ms   ratio lookup/grep  %.2f  (target <= 0.60)\n  wc -l  %8s ms   ratio lookup/wc -l %.2f  (target <= 1.50)\n' \
        "$ours" "$grep_ms" "$(echo "$ours / $grep_ms" | bc -l)" "$wc_ms" "$(echo "$ours / $wc_ms" | bc -l)"
    printf '  peak memory %d KB (target: a few MB)\n' "$mem_kb"
done

# The shipped dictionary: a search for its last headword, in process.
shipped="$build/data/vesk.txt"
if [[ -f "$shipped" ]]; then
    last=$(tail -n1 "$shipped" | cut -f1)
    lines=$(wc -l <"$shipped")
    one=$("$build/dd_lookup" "$shipped" "$last" 201)
    echo "  shipped dictionary ($lines lines), last headword '$last': ${one} us per search (median of 201, in process)"
fi
