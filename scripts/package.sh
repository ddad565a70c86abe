#!/usr/bin/env bash
# Builds the release archive dist/Vistrel-<version>-x64.zip: the two programs, the help file, a read-me for Windows
# users and the licences of the libraries linked into the programs. The version is the one of the build
# (capture/resources/command_ids.h). Prints the archive's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build-win-deps.sh "$root/build/win-deps"
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$(nproc)" --target vistrel_programs >/dev/null

fail() {
  echo "package: $*" >&2
  exit 1
}
version=$(cat build/win/version.txt)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no version in build/win/version.txt"
mapfile -t files <build/win/programs.txt
for name in Vistrel.exe VistrelSetting.exe VistrelHelp.chm VistrelHelp_en.chm; do
  printf '%s\n' "${files[@]}" | grep -q "/$name\$" || fail "the build made no $name"
done
# The programs are linked statically: nothing but Windows' own DLLs may be needed beside them.
for file in "${files[@]}"; do
  [[ $file == *.exe ]] || continue
  if x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/.*DLL Name: //p' |
     grep -viE '^(kernel32|user32|gdi32|shell32|ole32|oleaut32|comctl32|comdlg32|advapi32|dwmapi|msvcrt|uuid)\.dll$'; then
    fail "$(basename "$file") needs a DLL that Windows does not have"
  fi
done

name=Vistrel-$version-x64
stage=$root/build/package/$name
rm -rf "$root/build/package"
mkdir -p "$stage/licenses" dist
cp "${files[@]}" "$stage/"
sed "s/@VERSION@/$version/" package/ReadMe.txt | sed 's/$/\r/' >"$stage/ReadMe.txt"

# Licence texts, from the sources the codec libraries were built from and from the Debian packages of the
# cross toolchain whose runtime is linked in (C runtime and winpthreads, libgcc and libstdc++).
src=$root/build/win-deps/src
from_source() {  # TARBALL PATH-IN-IT OUTPUT
  local tarball
  tarball=$(ls "$src"/$1 2>/dev/null | head -n 1)
  [ -n "$tarball" ] || fail "no source $1 in $src"
  tar -xOf "$tarball" --wildcards "*/$2" >"$stage/licenses/$3" || fail "no $2 in $tarball"
}
from_source 'libpng1.6_*.orig.tar.*' LICENSE libpng-LICENSE.txt
from_source 'libjpeg-turbo_*.orig.tar.*' LICENSE.md libjpeg-turbo-LICENSE.md
from_source 'libjpeg-turbo_*.orig.tar.*' README.ijg libjpeg-turbo-README.ijg.txt
from_source 'giflib_*.orig.tar.*' COPYING giflib-COPYING.txt
from_source 'libdeflate_*.orig.tar.*' COPYING libdeflate-COPYING.txt
for pair in libz-mingw-w64-dev:zlib-copyright.txt mingw-w64-x86-64-dev:mingw-w64-runtime-copyright.txt \
            g++-mingw-w64-x86-64-posix:gcc-runtime-copyright.txt; do
  doc=/usr/share/doc/${pair%%:*}/copyright
  [ -f "$doc" ] || fail "$doc is missing"
  cp "$doc" "$stage/licenses/${pair#*:}"
done

archive=$root/dist/$name.zip
rm -f "$archive"
(cd "$root/build/package" && zip -q -r -X "$archive" "$name")
unzip -l "$archive"
echo "$archive"
