#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts Vistrel.exe under Wine.
#
# With $DISPLAY set, the program runs there until it is ended from its tray menu. It runs from build/run/, where
# its settings file stays between runs.
#
# Without a display, nobody could see it: the command shows the main job on a virtual display instead and ends.
# It switches selection mode on with the hotkey, drags a selection over a window with some text and saves it with
# Ctrl+S, then prints the path of every file written and of a screenshot taken in selection mode. The exit code is
# not 0 when no file was written. This run uses build/run-headless/, made anew each time, with the image folder
# inside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

headless=false
[ -z "${DISPLAY:-}" ] && headless=true

bash scripts/setup.sh
[ -f scripts/build-win-deps.sh ] && bash scripts/build-win-deps.sh "$root/build/win-deps"
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
# vistrel_programs stands for whichever of the programs the tree has; programs.txt lists their files.
targets=(vistrel_programs)
$headless && targets+=(InputDriver)
cmake --build build/win -j"$(nproc)" --target "${targets[@]}"
mapfile -t programs <build/win/programs.txt

. scripts/wine-harness.sh

if ! $headless; then
  mkdir -p build/run
  cp "${programs[@]}" build/run/
  wine_harness_start build/run-wine
  trap wine_harness_stop EXIT
  echo "Vistrel runs on DISPLAY=$DISPLAY (Ctrl+Shift+E switches selection mode; exit from its tray menu)."
  wine build/run/Vistrel.exe
  exit
fi

run=$root/build/run-headless
rm -rf "$run"
mkdir -p "$run/images"
cp "${programs[@]}" build/win/bin/InputDriver.exe "$run/"

# What the shell starts here, ended on every way out.
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wine_harness_stop
}
wine_harness_start build/run-wine
trap finish EXIT

fail() {
  echo "run: $*" >&2
  exit 1
}
drive() { wine "$run/InputDriver.exe" "$@" </dev/null; }

# The image folder in the run folder. The byte-order mark keeps the file in UTF-16, as the programs write it.
images_windows=$(winepath -w "$run/images" 2>/dev/null)
{
  printf '\xff\xfe'
  printf '[SaveDir]\r\npath=%s\\\r\n' "$images_windows" | iconv -f UTF-8 -t UTF-16LE
} >"$run/Vistrel.ini"

# Something to select: a terminal with the top of the README.
title="Vistrel headless run"
xterm -geometry 100x22+420+240 -T "$title" -hold -e sh -c 'cut -c1-100 README.md | head -n 22' \
  </dev/null >/dev/null 2>&1 &
pids+=($!)
info=""
for _ in $(seq 100); do
  info=$(xwininfo -name "$title" 2>/dev/null) && grep -q 'Map State: IsViewable' <<<"$info" && break
  info=""
  sleep 0.1
done
[ -n "$info" ] || fail "the terminal window did not appear"
value() { awk -v key="$1:" '$0 ~ key { print $NF; exit }' <<<"$info"; }
x=$(value "Absolute upper-left X")
y=$(value "Absolute upper-left Y")
width=$(value "Width")
height=$(value "Height")
# The selection takes the terminal with a margin all round.
sel=($((x - 12)) $((y - 12)) $((x + width + 12)) $((y + height + 12)))

wine "$run/Vistrel.exe" </dev/null >/dev/null 2>&1 &
pids+=($!)
vistrel=$!
drive wait-window VistrelDummy 60 || fail "Vistrel.exe did not start"

# The hotkey works once the program has registered it, a moment after its windows exist; a press that came too
# early is repeated.
on=false
for _ in 1 2 3 4 5; do
  drive keys ctrl+shift+e || fail "the input driver could not press keys"
  if drive wait-visible VistrelDummy 4; then
    on=true
    break
  fi
done
$on || fail "the hotkey Ctrl+Shift+E did not switch selection mode on"

drive drag "${sel[@]}" || fail "the input driver could not drag"
drive wait-rect VistrelArea "${sel[@]}" 20 || fail "the selection frame did not take the dragged rectangle"
# The compositor shows the frame a few frames later.
sleep 0.5
screenshot=$run/selection-mode.png
import -window root "$screenshot" || fail "the screenshot failed"

drive keys ctrl+s || fail "the input driver could not press keys"
for _ in $(seq 200); do
  [ -n "$(find "$run/images" -type f -print -quit)" ] && break
  sleep 0.1
done
# A save is one message of the program's only thread: once the close request after it has been handled and the
# program has ended, every file is complete.
drive close VistrelMain || true
for _ in $(seq 200); do
  kill -0 "$vistrel" 2>/dev/null || break
  sleep 0.1
done

mapfile -t written < <(find "$run/images" -type f | sort)
echo "Screenshot in selection mode: $screenshot"
if [ ${#written[@]} -eq 0 ]; then
  fail "Ctrl+S wrote no file below $run/images"
fi
for file in "${written[@]}"; do echo "Written: $file"; done
