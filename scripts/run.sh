#!/usr/bin/env bash
# Installs what is missing, builds Orvane and starts it from build/Orvane/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_TESTS=OFF >/dev/null
cmake --build build --target orvane
exec build/Orvane/orvane
