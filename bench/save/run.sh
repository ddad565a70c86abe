#!/usr/bin/env bash
# Builds Vistrel.exe and the save benchmark for Windows (Release), starts a virtual X screen of SCREEN pixels
# (default 2560x1440, so that a 1920x1080 selection fits) with a compositor and a few X programs as content, and
#   1. runs the benchmark under Wine: save key to closed file, per format, for a 1920x1080 selection and for the
#      whole screen (Vistrel.exe's default settings: 32-bit BMP/PNG, JPEG quality 100, GIF with 256 colours);
#   2. times ImageMagick's `import -window root [-crop WxH+X+Y]` writing the same format from the same screen
#      (JPEG with -quality 100 like Vistrel's default), process start included;
# and prints the medians and their ratio. Checks nothing.
#
#   bench/save/run.sh          (ROUNDS=7, SCREEN=2560x1440; BUILD_DIR overrides build/bench-save-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/bench-save-win}
rounds=${ROUNDS:-7}
screen=${SCREEN:-2560x1440}
cd "$root"

for tool in Xvfb xcompmgr import xterm xclock xlogo xdpyinfo; do
  command -v "$tool" > /dev/null || { echo "missing $tool (apt-get install xvfb xcompmgr imagemagick xterm x11-apps x11-utils)" >&2; exit 1; }
done

bash scripts/build-win-deps.sh "$root/build/win-deps" > /dev/null
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release > "$build.configure.log" 2>&1 || { tail -n 30 "$build.configure.log"; exit 1; }
cmake --build "$build" -j2 --target Vistrel save_bench > "$build.build.log" 2>&1 ||
  { tail -n 30 "$build.build.log"; exit 1; }

work=$(mktemp -d /tmp/save-bench.XXXXXX)
pids=()
cleanup() {
  [ "$(type -t wine_harness_stop)" = function ] && wine_harness_stop
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A screen of its own, larger than the harness's default.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset > /dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
xcompmgr > /dev/null 2>&1 & pids+=($!)

# Content: a gradient desktop, terminals with coloured text, clocks, a logo and a noisy picture.
width=${screen%x*}
height=${screen#*x}
display -window root -size "$screen" gradient:'#1d4f86'-'#7fb0d8' > /dev/null 2>&1 || true
xterm -bg '#fdf6e3' -fg '#073642' -fa Monospace -fs 10 -geometry 130x45+60+60 \
  -e 'ls -la --color=always /usr/bin | head -120; sleep 3600' > /dev/null 2>&1 & pids+=($!)
xterm -bg black -fg '#d0d0d0' -fa Monospace -fs 12 -geometry 100x40+1200+120 \
  -e 'ls --color=always -la /etc; sleep 3600' > /dev/null 2>&1 & pids+=($!)
xclock -bg '#ffffe0' -hd red -hl blue -geometry 300x300+$((width - 360))+60 > /dev/null 2>&1 & pids+=($!)
xlogo -bg '#f0f0f0' -fg '#204080' -geometry 260x260+$((width - 360))+420 > /dev/null 2>&1 & pids+=($!)
display -size 640x480 -geometry +200+$((height - 560)) plasma:fractal > /dev/null 2>&1 & pids+=($!)
sleep 3

. scripts/wine-harness.sh
wine_harness_start "$build-harness"

sel_w=$((width < 1920 ? width : 1920))
sel_h=$((height < 1080 ? height : 1080))
sel_x=$(((width - sel_w) / 2))
sel_y=$(((height - sel_h) / 2))
echo "Wine $(wine --version), Xvfb $DISPLAY $(xdpyinfo | awk '/dimensions:/ {print $2}') with xcompmgr, $(nproc) cores"
echo
wine "$build/bin/save_bench.exe" --rounds "$rounds" --selection "$sel_x" "$sel_y" "$sel_w" "$sel_h" | tr -d '\r' |
  tee "$work/vistrel.txt" | grep -v '^RESULT'

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# ImageMagick from the same screen; the first run of each case is a warm-up.
import_ms() {
  local crop=$1 format=$2 quality=() i t0 t1
  [ "$format" = jpg ] && quality=(-quality 100)
  for i in $(seq 0 "$rounds"); do
    t0=$(date +%s%N)
    # shellcheck disable=SC2086
    import -window root $crop "${quality[@]}" "$work/import.$format"
    t1=$(date +%s%N)
    [ "$i" -gt 0 ] && echo $(((t1 - t0) / 1000))
    rm -f "$work/import.$format"
  done | median
}

echo
echo "ImageMagick import -window root, same screen, process start included; median of $rounds rounds."
echo
printf '  %-10s %-6s %-11s %12s %12s %8s\n' area format size 'Vistrel ms' 'import ms' ratio
while read -r _ area format size vistrel _; do
  if [ "$area" = selection ]; then crop="-crop ${sel_w}x${sel_h}+${sel_x}+${sel_y} +repage"; else crop=""; fi
  us=$(import_ms "$crop" "$format")
  awk -v a="$area" -v f="$format" -v s="$size" -v v="$vistrel" -v u="$us" \
    'BEGIN {printf "  %-10s %-6s %-11s %12.1f %12.1f %7.2fx\n", a, f, s, v, u / 1000, v / (u / 1000)}'
done < <(grep '^RESULT' "$work/vistrel.txt")
echo
echo "ratio = Vistrel median / import median (below 1: Vistrel is faster)."
