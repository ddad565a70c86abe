#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# native, native under AddressSanitizer/UBSan, and the Windows build under Wine.
# Ends with "N passed, N failed" and a non-zero exit on any failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh || { echo "setup failed"; exit 1; }
if [ -f scripts/build-win-deps.sh ]; then
  bash scripts/build-win-deps.sh "$root/build/win-deps" || { echo "building the Windows codec libraries failed"; exit 1; }
fi

jobs=$(nproc)
passed=0
failed=0
problems=()
notes=()

# build NAME DIR CMAKE-ARGS...: configure and build one tree; a failure counts as a failed test.
build() {
  local name=$1 dir=$2
  shift 2
  if cmake -S "$root" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 &&
     cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1; then
    return 0
  fi
  echo "== $name: build failed; last lines of the log:"
  tail -n 40 "$dir.build.log" 2>/dev/null || tail -n 40 "$dir.configure.log"
  failed=$((failed + 1))
  problems+=("$name build")
  return 1
}

# run_tests NAME DIR CTEST-ARGS...: runs ctest and adds its counts.
run_tests() {
  local name=$1 dir=$2
  shift 2
  echo "== $name tests"
  local log="$dir.ctest.log"
  ctest --test-dir "$dir" --output-on-failure --timeout 900 "$@" 2>&1 | tee "$log"
  local line total bad
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    if grep -q 'No tests were found' "$log"; then return; fi
    failed=$((failed + 1)); problems+=("$name: ctest gave no result"); return
  fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  [ "$bad" -eq 0 ] || problems+=("$name: $bad failed")
  # A test that ctest ran again (--repeat until-pass) and that passed then.
  local again
  again=$(grep -E '^ +Test +#[0-9]+: [^ ]+ \.+ +Passed' "$log" | sed -E 's/^ +Test +#[0-9]+: ([^ ]+) .*/\1/')
  for t in $again; do notes+=("$name: $t passed only at its second run"); done
}

mkdir -p build
echo "== format"
bash scripts/check-format.sh || { failed=$((failed + 1)); problems+=("format"); }
if build native build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  run_tests native build/native -j"$jobs"
fi
if build sanitizers build/asan -DCMAKE_BUILD_TYPE=Debug -DVISTREL_SANITIZE=ON -DVISTREL_BENCHMARKS=OFF; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests sanitizers build/asan -j"$jobs"
fi
if build windows build/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
     -DVISTREL_NATIVE_BUILD_DIR="$root/build/native"; then
  . scripts/wine-harness.sh
  rm -rf build/wine-test
  # Wine takes the display language and code page from LANG: the harness and the release archive's check run on a
  # Japanese system, as every test does unless its registration names another language.
  export LANG=ja_JP.UTF-8
  if wine_harness_start build/wine-test; then
    trap wine_harness_stop EXIT
    # One desktop, one running copy of the program: Windows tests run one at a time. A program whose tests drive
    # the desktop may meet a window manager's or Wine's hiccup: it gets a second run, reported below.
    run_tests "windows (wine)" build/win -j1 --repeat until-pass:2
    # The release archive, unpacked and run as a user would; a second run like the other Windows tests.
    echo "== release archive"
    if bash scripts/package.sh >build/package.log 2>&1; then
      archive=$(tail -n 1 build/package.log)
      check=(bash tests/package/check_package.sh "$archive" build/win/bin/InputDriver.exe)
      if "${check[@]}"; then
        passed=$((passed + 1))
      elif "${check[@]}"; then
        passed=$((passed + 1)); notes+=("release archive: passed only at its second run")
      else
        failed=$((failed + 1)); problems+=("release archive")
      fi
    else
      tail -n 20 build/package.log
      failed=$((failed + 1)); problems+=("building the release archive")
    fi
    wine_harness_stop
    trap - EXIT
  else
    failed=$((failed + 1)); problems+=("wine harness did not start")
  fi
fi

echo
for n in "${notes[@]}"; do echo "flaky: $n"; done
for p in "${problems[@]}"; do echo "failed: $p"; done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
