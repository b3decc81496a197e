#!/usr/bin/env bash
# Makes the Release build that the user runs, in build/release, of the targets
# given: ./run.sh builds the program, ./test.sh the program and the test
# executables, with the same options in the same directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build=$root/build/release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMERAND_SANITIZE=OFF \
  -DGLIMMERAND_TSAN=OFF -DGLIMMERAND_FUZZ=OFF -DGLIMMERAND_WERROR=OFF -DGLIMMERAND_TESTS=ON \
  >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$@"
