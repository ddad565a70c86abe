# Sourced by the test and run scripts: a private Wine prefix and an X display.
#   wine_harness_start DIR [LAYOUT]   prefix, HOME and (when $DISPLAY is unset) Xvfb + xcompmgr below DIR
#   wine_harness_stop                 ends the wine server and what wine_harness_start started
# LAYOUT is the display the programs see; all but the first need a display of the harness's own:
#   one-monitor    (default) one monitor of 1600x1000 at 96 dpi
#   two-monitors   two monitors of 1600x1000 side by side, the left one primary
#   two-monitors-primary-right   the same with the right one primary: the left one lies at x = -1600
#   scaled-150     one monitor of 1600x1000 at 144 dpi (150 %)
#   two-4k-monitors  two monitors of 3840x2160 side by side, the left one primary (for benchmarks)
# Never touches ~/.wine: WINEPREFIX always points below DIR.

wine_harness_start() {
  local dir layout=${2:-one-monitor} screen=1600x1000
  dir=$(realpath -m "$1")
  case "$layout" in
    one-monitor | scaled-150) ;;
    two-monitors | two-monitors-primary-right) screen=3200x1000 ;;
    two-4k-monitors) screen=7680x2160 ;;
    *) echo "wine-harness: unknown layout $layout" >&2; return 1 ;;
  esac
  if [ "$layout" != one-monitor ] && [ -n "${DISPLAY:-}" ]; then
    echo "wine-harness: layout $layout needs a display of its own; unset DISPLAY" >&2
    return 1
  fi
  mkdir -p "$dir/home"
  export WINEPREFIX="$dir/prefix"
  export WINEARCH=win64
  export HOME="$dir/home"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export VISTREL_HARNESS_DIR="$dir"
  VISTREL_HARNESS_PIDS=""

  if [ -z "${DISPLAY:-}" ]; then
    local fdfile="$dir/display.txt"
    rm -f "$fdfile"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
    VISTREL_HARNESS_PIDS="$!"
    local i
    for i in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
    [ -s "$fdfile" ] || { echo "wine-harness: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$fdfile")"
    # Xvfb has one RandR output; two RandR monitors on its wide screen reach Wine through RandR's Xinerama answer
    # (Wine's RandR path would see the one output). Wine takes the first monitor listed as the primary one.
    local mw=$((${screen%x*} / 2)) mh=${screen#*x}
    local size="$mw/$((mw * 254 / 960))x$mh/$((mh * 254 / 960))"
    local left="xrandr --setmonitor left $size+0+0 screen"
    local right="xrandr --setmonitor right $size+$mw+0 none"
    case "$layout" in
      two-monitors | two-4k-monitors) $left >/dev/null && $right >/dev/null ;;
      two-monitors-primary-right) $right >/dev/null && $left >/dev/null ;;
    esac || { echo "wine-harness: xrandr could not make two monitors" >&2; return 1; }
    # Without a compositor Wine draws layered windows opaque.
    xcompmgr >/dev/null 2>&1 &
    VISTREL_HARNESS_PIDS="$VISTREL_HARNESS_PIDS $!"
  fi

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    # Without a window manager Wine waits for one when it hides a full-screen popup.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    # The settings dialog's font, which Japanese Windows has; IPAPGothic is the nearest proportional font here.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v 'MS UI Gothic' \
      /d IPAPGothic /f </dev/null >/dev/null 2>&1
    case "$layout" in
      two-monitors | two-monitors-primary-right | two-4k-monitors)
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f </dev/null >/dev/null 2>&1 ;;
      scaled-150)
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null 2>&1 ;;
    esac
    wineserver -w
  fi
  # Start the server and Wine's own services now, with no inherited output:
  # a service started by the first test program would otherwise hold that
  # program's stdout open, and whoever reads it would wait for ever.
  wineserver -p 60 </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
}

wine_harness_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  local pid
  for pid in ${VISTREL_HARNESS_PIDS:-}; do kill "$pid" 2>/dev/null || true; done
  VISTREL_HARNESS_PIDS=""
}
