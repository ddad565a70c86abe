#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/NAME_fuzz.cpp) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, then runs each for a while.
#   bash scripts/fuzz.sh [SECONDS-PER-TARGET] [NAME...]     (default 180 seconds, every target)
# Each run starts from the stored corpus tests/fuzz/corpus/NAME and keeps what it finds in build/fuzz/corpus/NAME;
# a failing input is kept as build/fuzz/crashes/NAME/crash-* (or leak-*, timeout-*). With FUZZ_STORE=1 the inputs
# that reach code the stored corpus does not are merged into it. Ends with one line per target: runs, seconds and
# what was found; the exit code is not 0 when any target failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=${1:-180}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" _fuzz.cpp)"); done
fi

command -v clang++ >/dev/null || { echo "clang++ is missing (apt-get install clang)"; exit 1; }
out=build/fuzz
mkdir -p "$out"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVISTREL_FUZZ=ON -DVISTREL_SANITIZE=ON -DVISTREL_BENCHMARKS=OFF \
  >"$out.configure.log" 2>&1 || { tail -n 30 "$out.configure.log"; exit 1; }
cmake --build "$out" -j"$(nproc)" --target "${targets[@]/%/_fuzz}" >"$out.build.log" 2>&1 ||
  { tail -n 40 "$out.build.log"; exit 1; }

summary=()
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/crashes/$t"
  log="$out/$t.log"
  echo "== $t: $seconds s"
  start=$(date +%s)
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$out/bin/${t}_fuzz" \
    -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=30 \
    -artifact_prefix="$out/crashes/$t/" "$out/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1
  status=$?
  elapsed=$(($(date +%s) - start))
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1)
  if [ "$status" -eq 0 ]; then
    found="nothing"
  else
    failed=1
    found="FAILED, see $log and $out/crashes/$t/"
    grep -E 'ERROR|property failed|runtime error' "$log" | head -n 3
  fi
  if [ "${FUZZ_STORE:-0}" = 1 ] && [ "$status" -eq 0 ]; then
    "$out/bin/${t}_fuzz" -merge=1 "tests/fuzz/corpus/$t" "$out/corpus/$t" >>"$log" 2>&1
  fi
  summary+=("$t: ${runs:-?} runs in $elapsed s, $found")
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
