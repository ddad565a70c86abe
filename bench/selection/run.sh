#!/usr/bin/env bash
# Builds Vistrel.exe and the selection benchmark for Windows (Release) and runs the benchmark under Wine on private
# virtual X displays: one monitor of 1600x1000, and two 4K monitors side by side (7680x2160). Prints the figures;
# checks nothing.
#
#   bench/selection/run.sh [--rounds N] [--moves M]
#   (BUILD_DIR overrides the build folder, default build/bench-selection-win; LAYOUTS the displays, default
#   "one-monitor two-4k-monitors")
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench-selection-win}
cd "$root"

bash scripts/build-win-deps.sh "$root/build/win-deps" > /dev/null
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release > "$build.configure.log" 2>&1 || { tail -n 30 "$build.configure.log"; exit 1; }
cmake --build "$build" -j2 --target Vistrel selection_bench > "$build.build.log" 2>&1 ||
  { tail -n 30 "$build.build.log"; exit 1; }

. scripts/wine-harness.sh
trap wine_harness_stop EXIT
unset DISPLAY
for layout in ${LAYOUTS:-one-monitor two-4k-monitors}; do
  wine_harness_start "$build-harness-$layout" "$layout"
  echo "== $layout: Wine $(wine --version), display $DISPLAY ($(xdpyinfo 2> /dev/null | awk '/dimensions:/ {print $2}'))"
  wine "$build/bin/selection_bench.exe" "$@" | tr -d '\r' || echo "== $layout: the benchmark failed"
  wine_harness_stop
  unset DISPLAY
done
