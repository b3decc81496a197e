#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test;
# then runs the in-process tests against the Release build that ./run.sh makes.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/install-deps.sh

# The sources keep the house format (.clang-format): clang-format -i on a file
# that this check names puts it right.
find platform model web ui nviewlib fuzz tests bench -name '*.cpp' -o -name '*.h' |
  xargs clang-format --dry-run -Werror

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMERAND_SANITIZE=ON -DGLIMMERAND_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

# The fuzz targets still build, replay every earlier find and find nothing new
# in a short run each.
bash bench/fuzz.sh 20

# The thumbnail batches decode on worker threads, and the image library
# decodes beside other decodes: their tests run once more under
# ThreadSanitizer, in a small build of just their executables.
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMERAND_SANITIZE=OFF -DGLIMMERAND_TSAN=ON \
  -DGLIMMERAND_WERROR=ON >/dev/null
cmake --build "$tsan" -j"$(nproc)" --target test_model test_ui test_pictures
export TSAN_OPTIONS="halt_on_error=1:suppressions=$PWD/tests/tsan.supp"
"$tsan/tests/test_model" --gtest_filter='ThumbNailBatch*:ThumbNailWorkers*'
"$tsan/tests/test_ui" --gtest_filter='*CancelledBatch*:BatchWindow*'
"$tsan/tests/test_pictures" --gtest_filter='ImageLibraryBesideOthers*'

# The build the user runs is tested too, so that a fault that only the
# optimiser shows cannot hide behind the sanitizer build: ./run.sh's Release
# build, with the test executables that run in-process, each run whole (every
# test in order in one process, as a developer runs it; ctest below gives each
# test a process of its own).
in_process="test_system test_pictures test_controls test_model test_web test_ui"
bash tools/release-build.sh glimmerand2003 $in_process
for executable in $in_process; do
  whole=build/release/tests/$executable
  if ! QT_QPA_PLATFORM=offscreen "$whole" --gtest_brief=1 >"$whole.log" 2>&1; then
    cat "$whole.log"
    echo "$whole failed, run whole; its output is in $whole.log" >&2
    exit 1
  fi
  echo "$whole, run whole: $(grep -E '^\[  PASSED  \]' "$whole.log")"
done

# Last, so that the test summary closes the run.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
