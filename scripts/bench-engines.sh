#!/usr/bin/env bash
# Runs benchmarks on both engines: the practice in SQLite files, then the same practice moved
# onto a private PostgreSQL cluster (ORVANE_BENCH_ENGINE=postgres), and prints both outputs
# one after the other. Builds the release folder build/ first.
#
#   scripts/bench-engines.sh [bench_patient_list bench_recap ...]
#
# Without names: the benchmarks that run on a demo practice.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
benches=("$@")
if [ ${#benches[@]} -eq 0 ]; then
  benches=(bench_registry bench_patient_list bench_recap bench_statistics bench_prescriptions bench_catalogue)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
ninja -C build "${benches[@]}"
export QT_QPA_PLATFORM=offscreen
for bench in "${benches[@]}"; do
  for engine in sqlite postgres; do
    echo "=== ${bench} on ${engine}"
    if [ "$engine" = postgres ]; then
      ORVANE_BENCH_ENGINE=postgres "build/bench/${bench}" || echo "(${bench} on ${engine}: a limit was passed)"
    else
      "build/bench/${bench}" || echo "(${bench} on ${engine}: a limit was passed)"
    fi
  done
done
