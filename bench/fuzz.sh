#!/usr/bin/env bash
# Builds the fuzz targets (clang, in a build directory of their own) and runs
# each for a given time, all at once:
#
#   bench/fuzz.sh [seconds] [target...]      (default: 60 seconds, every target)
#
# Targets: album inifile picture thumbnails rtf (the names of fuzz/fuzz_<target>).  First the
# inputs of earlier finds, tests/data/fuzz-regressions/<target>/, are replayed
# once each; then each target fuzzes from the seeds that fuzz_make_seeds writes
# and the corpus that earlier runs kept (build/fuzz/run/corpus/<target>).
# Memory is bounded as the readers promise: -rss_limit_mb=512
# -malloc_limit_mb=256.  Whatever a target finds is written to
# build/fuzz/run/artifacts/<target>/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(album inifile picture thumbnails rtf); fi

build=build/fuzz
jobs=$(nproc)
((jobs > 8)) && jobs=8
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGLIMMERAND_FUZZ=ON -DGLIMMERAND_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_all

run=$build/run
rm -rf "$run/seeds" "$run/artifacts" "$run/logs"
mkdir -p "$run/logs"
"$build/fuzz/fuzz_make_seeds" "$run/seeds"

export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# AddressSanitizer keeps freed memory aside (256 MB by default) to catch uses
# after free; at that size it alone would reach the RSS limit over a long run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}
export QT_QPA_PLATFORM=offscreen

limits=(-rss_limit_mb=512 -malloc_limit_mb=256 -timeout=10)
for t in "${targets[@]}"; do
  exe=$build/fuzz/fuzz_$t
  [[ -x $exe ]] || { echo "no fuzz target $t" >&2; exit 2; }
  mkdir -p "$run/corpus/$t" "$run/artifacts/$t"
  finds=(tests/data/fuzz-regressions/$t/*)
  [[ -e ${finds[0]} ]] || continue
  if ! "$exe" "${limits[@]}" -artifact_prefix="$run/artifacts/$t/" "${finds[@]}" >"$run/logs/$t-replay.log" 2>&1; then
    echo "fuzz_$t: an earlier find fails again:"
    grep -E "ERROR|SUMMARY|Running" "$run/logs/$t-replay.log" | tail -5
    exit 1
  fi
  echo "fuzz_$t: ${#finds[@]} earlier finds replayed"
done

pids=()
for t in "${targets[@]}"; do
  exe=$build/fuzz/fuzz_$t
  corpora=("$run/corpus/$t")
  [[ -d $run/seeds/$t ]] && corpora+=("$run/seeds/$t")
  "$exe" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
    -artifact_prefix="$run/artifacts/$t/" "${corpora[@]}" \
    >"$run/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FOUND; failed=1; fi
  log=$run/logs/$t.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  printf 'fuzz_%-8s %-5s %10s runs in %4s s, peak %4s MB\n' "$t" "$result" "${runs:-?}" "${took:-?}" "${rss:-?}"
  if [[ $result != ok ]]; then
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5
    echo "  (whole log: $log)"
  fi
done
exit $failed
