#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts Vistrel.exe
# under Wine: on $DISPLAY when it is set, else on a virtual X display.
# The programs run from build/run/, where their settings file stays between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
[ -f scripts/build-win-deps.sh ] && bash scripts/build-win-deps.sh "$root/build/win-deps"
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$(nproc)" --target Vistrel $(grep -q 'VistrelSetting' build/win/build.ninja && echo VistrelSetting)

mkdir -p build/run
cp build/win/bin/Vistrel*.exe build/run/

. scripts/wine-harness.sh
wine_harness_start build/run-wine
trap wine_harness_stop EXIT
echo "Vistrel runs on DISPLAY=$DISPLAY (Ctrl+Shift+E switches selection mode; exit from its tray menu)."
wine build/run/Vistrel.exe
