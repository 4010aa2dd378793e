#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each in turn.
#   fuzz/run.sh [seconds per target=1800] [work folder=/tmp/dd-fuzz] [target...]
# Targets (all when none is named): rtf_read, dictionary_lookup,
# carrier_region, info_text, rtf_roundtrip, symbol_index.
# New inputs a fuzzer finds go to <work>/<target>/corpus, crashes to
# <work>/<target>/artifacts; the committed seeds (fuzz/corpus for the RTF
# reader, fuzz/corpus-<target> for the others) are read, never written.
# Anything found belongs among the committed seeds once fixed: the unit tests
# replay them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${1:-1800}"
work="${2:-/tmp/dd-fuzz}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
((${#targets[@]})) || targets=(rtf_read dictionary_lookup carrier_region info_text rtf_roundtrip symbol_index)

mkdir -p "$work"
work="$(cd "$work" && pwd)"
cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$work/build" -j2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
summary=()
for target in "${targets[@]}"; do
    seeds="$here/corpus-$target"
    extra=()
    case "$target" in
        rtf_read) seeds="$here/corpus"; extra=(-dict="$here/rtf.dict" -max_len=65536) ;;
        dictionary_lookup) extra=(-max_len=4096) ;;
        carrier_region) extra=(-dict="$here/carrier_region.dict" -max_len=4096) ;;
        info_text) extra=(-dict="$here/info_text.dict" -max_len=4096) ;;
        rtf_roundtrip) extra=(-dict="$here/rtf.dict" -max_len=16384) ;;
        symbol_index) extra=(-max_len=2048) ;;
        *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
    esac
    dir="$work/$target"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    echo "== $target: $seconds s"
    log="$dir/fuzz.log"
    # libFuzzer writes its own log into the current folder.
    if (cd "$dir" && "$work/build/${target}_fuzzer" -max_total_time="$seconds" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${extra[@]}" \
            -artifact_prefix="$dir/artifacts/" "$dir/corpus" "$seeds") >"$log" 2>&1; then
        result="clean"
    else
        result="FAILED (see $log and $dir/artifacts)"
        status=1
    fi
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)"
    findings="$(find "$dir/artifacts" -type f | wc -l)"
    summary+=("$target: ${runs:-?} executions, ${cov:-cov: ?} edges, $findings findings, $result")
done
echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit $status
