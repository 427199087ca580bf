#!/usr/bin/env bash
# Builds the Debian package of Orvane from the release build in build/ (the folder of
# scripts/run.sh) and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
cmake --build build --target orvane orvane_french orvane_stage
(cd build && cpack -G DEB >/dev/null)
ls -1 "$PWD"/build/orvane_*.deb
