#!/usr/bin/env bash
# Builds the imaging benchmark (native, Release), takes a real screenshot of a few X programs under Xvfb, and runs
# the benchmark on synthetic pictures and that screenshot. Prints the figures; checks nothing.
#
#   bench/imaging/run.sh            (BUILD_DIR overrides the build folder, default build/bench-imaging)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench-imaging}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$build.configure.log" 2>&1 ||
  { tail -n 30 "$build.configure.log"; exit 1; }
cmake --build "$build" -j2 --target imaging_bench > "$build.build.log" 2>&1 || { tail -n 30 "$build.build.log"; exit 1; }

work=$(mktemp -d /tmp/imaging-bench.XXXXXX)
xvfb=""
apps=()
cleanup() {
  for pid in "${apps[@]}"; do kill "$pid" 2> /dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null || true
  wait 2> /dev/null || true
}
trap cleanup EXIT

# A screenshot of real windows: a gradient desktop, terminals with coloured text, clocks, a calculator, an editor
# and ImageMagick's logo picture.
take_screenshot() {
  local out=$1 display
  for tool in Xvfb import display xterm xclock; do
    if ! command -v "$tool" > /dev/null; then
      [ "$(id -u)" = 0 ] && apt-get install -y -qq xvfb imagemagick x11-apps xterm > /dev/null 2>&1 || true
      break
    fi
  done
  for tool in Xvfb import display xterm xclock xeyes xlogo xcalc xedit; do
    command -v "$tool" > /dev/null || { echo "no $tool: no real screenshot" >&2; return 1; }
  done
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp -noreset > /dev/null 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=$(cat "$work/display")
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$display
  display -window root -size 3840x2160 gradient:'#1d4f86'-'#7fb0d8' > /dev/null 2>&1 || true
  xterm -bg '#fdf6e3' -fg '#073642' -fa Monospace -fs 10 -geometry 130x45+60+60 \
    -e 'ls -la --color=always /usr/bin | head -120; sleep 60' > /dev/null 2>&1 & apps+=($!)
  xterm -bg black -fg '#d0d0d0' -fa Monospace -fs 12 -geometry 100x50+1300+150 \
    -e 'ls --color=always -la /etc; sleep 60' > /dev/null 2>&1 & apps+=($!)
  xclock -bg '#ffffe0' -hd red -hl blue -geometry 350x350+2800+100 > /dev/null 2>&1 & apps+=($!)
  xeyes -geometry 350x250+2800+520 > /dev/null 2>&1 & apps+=($!)
  xlogo -bg '#f0f0f0' -fg '#204080' -geometry 300x300+3300+520 > /dev/null 2>&1 & apps+=($!)
  xcalc -geometry +2400+1200 > /dev/null 2>&1 & apps+=($!)
  xedit -geometry 1000x800+150+1250 "$root/imaging/quantize.cpp" > /dev/null 2>&1 & apps+=($!)
  display -geometry +2800+1300 logo: > /dev/null 2>&1 & apps+=($!)
  sleep 4
  import -window root "$out"
}

real_args=()
if take_screenshot "$work/screenshot.png"; then
  real_args=(--real "$work/screenshot.png")
fi
cleanup
apps=()
xvfb=""

"$build/bin/imaging_bench" --out "$work" "${real_args[@]}" "$@"
echo
echo "files kept in $work"
