#!/usr/bin/env bash
# RTF load and save of a generated 5 MB dream journal, side by side with
# `unrtf --text` on the same file.
#   bench/rtf.sh <build folder>
# load  = read the file, parse, build the QTextDocument (in-process, best of N)
# save  = write the loaded document as RTF to a file (in-process, best of N)
# unrtf = the whole `unrtf --text` process (best of N)
# Targets: load <= 2 x unrtf, save <= load, peak RSS of a load+save <= 10 x file size.
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
bench="$build/rtf_bench"
runs="${RTF_BENCH_RUNS:-5}"
for tool in unrtf /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "rtf: $tool is missing (apt-get install unrtf time)"; exit 1; }
done
[[ -x "$bench" ]] || { echo "rtf: $bench not built"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/journal.rtf"
QT_QPA_PLATFORM=offscreen "$bench" generate "$file" 5242880 2>/dev/null
size=$(stat -c %s "$file")

best=""
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    unrtf --text "$file" >/dev/null 2>&1
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [[ -z "$best" || $ms -lt $best ]] && best=$ms
done
unrtf_ms=$best

load_ms=$(QT_QPA_PLATFORM=offscreen "$bench" load "$file" "$runs" 2>/dev/null | awk '/^load/ {print $2}')
save_ms=$(QT_QPA_PLATFORM=offscreen "$bench" save "$file" "$runs" 2>/dev/null | awk '/^save/ {print $2}')
rss_kb=$(QT_QPA_PLATFORM=offscreen /usr/bin/time -f '%M' "$bench" once "$file" 2>&1 >/dev/null | tail -n 1)

load_ratio=$(awk -v a="$load_ms" -v b="$unrtf_ms" 'BEGIN { printf "%.2f", a / b }')
save_ratio=$(awk -v a="$save_ms" -v b="$load_ms" 'BEGIN { printf "%.2f", a / b }')
rss_ratio=$(awk -v a="$rss_kb" -v b="$size" 'BEGIN { printf "%.2f", a * 1024 / b }')

status=0
report() { # <label> <ratio> <limit>
    local verdict=ok
    if ! awk -v r="$2" -v l="$3" 'BEGIN { exit !(r <= l) }'; then
        verdict=MISSED
        status=1
    fi
    printf '%-13s %s  (target <= %s)  %s\n' "$1" "$2" "$3" "$verdict"
}

printf 'file          %d bytes\n' "$size"
printf 'unrtf --text  %d ms\n' "$unrtf_ms"
printf 'load          %s ms\n' "$load_ms"
printf 'save          %s ms\n' "$save_ms"
printf 'peak RSS      %d KiB (load + save)\n' "$rss_kb"
report 'load / unrtf' "$load_ratio" 2
report 'save / load' "$save_ratio" 1
report 'RSS / size' "$rss_ratio" 10
exit $status
