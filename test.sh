#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMERAND_SANITIZE=ON -DGLIMMERAND_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

# The fuzz targets still build, replay every earlier find and find nothing new
# in a short run each.
bash bench/fuzz.sh 20

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
