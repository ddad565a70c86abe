#!/usr/bin/env bash
# check_package.sh ARCHIVE INPUT-DRIVER
# The release archive as a user gets it: unpacked into a fresh folder it holds the programs, the help, the read-me
# and the licence texts; Vistrel.exe started from there under Wine, with no settings file yet, saves a selection
# with its default key into the default image folder and keeps its settings file beside itself.
# Runs inside the Wine harness of the caller (scripts/test.sh), or in one of its own.
set -uo pipefail
archive=$(realpath "$1")
driver=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*"
  exit 1
}

name=$(basename "$archive" .zip)
[[ $name =~ ^Vistrel-([0-9]+\.[0-9]+\.[0-9]+)-x64$ ]] || fail "$archive is not named Vistrel-<version>-x64.zip"
version=${BASH_REMATCH[1]}

fresh=$root/build/package-test
rm -rf "$fresh"
mkdir -p "$fresh"
unzip -q "$archive" -d "$fresh" || fail "$archive does not unpack"
folder=$fresh/$name
for file in Vistrel.exe VistrelSetting.exe VistrelHelp.chm VistrelHelp_en.chm ReadMe.txt licenses/libpng-LICENSE.txt \
            licenses/libjpeg-turbo-LICENSE.md licenses/libjpeg-turbo-README.ijg.txt licenses/giflib-COPYING.txt \
            licenses/libdeflate-COPYING.txt licenses/zlib-copyright.txt licenses/mingw-w64-runtime-copyright.txt licenses/gcc-runtime-copyright.txt; do
  [ -s "$folder/$file" ] || fail "the archive lacks $file"
done
[ ! -e "$folder/Vistrel.ini" ] || fail "the archive holds a settings file"
grep -q "^Vistrel $version (Windows x64)" "$folder/ReadMe.txt" || fail "the read-me does not name version $version"
grep -q "Independent JPEG Group" "$folder/ReadMe.txt" || fail "the read-me lacks the IJG statement"

. "$root/scripts/wine-harness.sh"
if [ -z "${VISTREL_HARNESS_DIR:-}" ]; then
  wine_harness_start "$root/build/package-wine" || fail "the Wine harness did not start"
  trap wine_harness_stop EXIT
fi

profile=$(wine cmd /c 'echo %USERPROFILE%' </dev/null 2>/dev/null | tr -d '\r')
documents=$(winepath -u "$profile\\Documents" 2>/dev/null)
[ -d "$documents" ] || fail "no Documents folder in the Wine prefix ($profile)"
images=$documents/VistrelImage
before=$(find "$images" -type f 2>/dev/null | sort)

drive() { wine "$driver" "$@" </dev/null; }
(cd "$folder" && exec wine ./Vistrel.exe </dev/null >/dev/null 2>&1) &
vistrel=$!
end_vistrel() {
  drive close VistrelMain >/dev/null 2>&1
  for _ in $(seq 100); do kill -0 "$vistrel" 2>/dev/null || return 0; sleep 0.1; done
  kill "$vistrel" 2>/dev/null
}
drive wait-window VistrelDummy 60 || { end_vistrel; fail "Vistrel.exe did not start"; }

on=false
for _ in 1 2 3 4 5; do
  drive keys ctrl+shift+e || break
  if drive wait-visible VistrelDummy 4; then on=true; break; fi
done
$on || { end_vistrel; fail "Ctrl+Shift+E did not switch selection mode on"; }
sel=(200 150 520 390)
drive drag "${sel[@]}" && drive wait-rect VistrelArea "${sel[@]}" 20 || { end_vistrel; fail "the selection was not made"; }
drive keys ctrl+s || { end_vistrel; fail "Ctrl+S could not be pressed"; }
new=""
# A file is written under a temporary name ("NAME.~N") and renamed when it is complete.
for _ in $(seq 200); do
  new=$(comm -13 <(echo "$before") <(find "$images" -type f ! -name '*.~*' 2>/dev/null | sort) | head -n 1)
  [ -n "$new" ] && break
  sleep 0.1
done
end_vistrel
[ -n "$new" ] || fail "Ctrl+S wrote nothing below $images"

# The default format is JPEG, the default names the date folder and a four-digit serial number.
[[ $new =~ /VistrelImage/[0-9]{4}-[0-9]{2}-[0-9]{2}/[0-9]{4}\.jpg$ ]] || fail "unexpected file $new"
size=$(identify -format '%wx%h' "$new" 2>/dev/null) || fail "$new is not an image"
[ "$size" = "$((sel[2] - sel[0]))x$((sel[3] - sel[1]))" ] || fail "$new is $size, not the selection"
[ -f "$folder/Vistrel.ini" ] || fail "Vistrel.ini was not written beside Vistrel.exe"
rm -f "$new"
echo "$name: unpacked, started and saved $size to $new"
