#!/usr/bin/env bash
# Runs every benchmark script with the benchmark build folder.
#   bench/run-all.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
status=0
for script in "$here"/*.sh; do
    [[ "$(basename "$script")" == run-all.sh ]] && continue
    echo "== $(basename "$script" .sh)"
    bash "$script" "$build" || status=1
done
exit $status
