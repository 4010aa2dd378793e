#!/usr/bin/env bash
# Builds the RTF reader's fuzzer with clang and runs it.
#   fuzz/run.sh [seconds=1800] [work folder=/tmp/dd-fuzz]
# New inputs it finds go to <work>/corpus, crashes to <work>/artifacts; the
# committed seeds in fuzz/corpus are read, never written. Anything found
# belongs in fuzz/corpus once fixed (unit_rtf replays that folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${1:-1800}"
work="${2:-/tmp/dd-fuzz}"
mkdir -p "$work/corpus" "$work/artifacts"
work="$(cd "$work" && pwd)"
cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$work/build"
cd "$work" # libFuzzer writes fuzz-0.log into the current folder
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$work/build/rtf_read_fuzzer" -max_total_time="$seconds" -jobs=1 -workers=1 \
    -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$here/rtf.dict" -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$here/corpus"
