#!/bin/bash
# Cross-builds the codec libraries of the Windows build (libpng, libjpeg-turbo, giflib, libdeflate) as static MinGW-w64
# libraries from Debian's source packages, once, into PREFIX_PARENT/prefix (include/, lib/).
# zlib comes from Debian's libz-mingw-w64-dev; its static libz.a is copied into the prefix as well.
#
#   scripts/build-win-deps.sh PREFIX_PARENT      (run as root; the build calls it with build/win-deps)
#
# Source versions: the version of the installed native -dev package first (so both builds encode the same way),
# then whatever else `apt-cache showsrc` lists, since the archive does not always serve every listed version.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PREFIX_PARENT" >&2
  exit 2
fi

mkdir -p "$1"
parent=$(cd "$1" && pwd)
prefix=$parent/prefix
stamp=$prefix/.win-deps-built
repo=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$repo/cmake/mingw-w64.cmake
mingw_root=/usr/x86_64-w64-mingw32

libraries=(libz.a libpng16.a libjpeg.a libgif.a libdeflate.a)
built=1
for lib in "${libraries[@]}"; do [ -f "$prefix/lib/$lib" ] || built=0; done
if [ -f "$stamp" ] && [ $built = 1 ]; then
  echo "win-deps: already built in $prefix ($(tr '\n' ' ' < "$stamp"))"
  exit 0
fi

for tool in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-ar cmake ninja nasm dpkg-source; do
  command -v "$tool" > /dev/null || { echo "win-deps: $tool is missing" >&2; exit 1; }
done
[ -f "$mingw_root/lib/libz.a" ] || { echo "win-deps: $mingw_root/lib/libz.a is missing (libz-mingw-w64-dev)" >&2; exit 1; }

src=$parent/src
work=$parent/work
rm -rf "$work"
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib"

# A deb-src twin of the system's source list, present only while this script runs (named per run, so that two
# runs at once do not remove each other's).
apt_list=/etc/apt/sources.list.d/vistrel-win-deps-src-$$.sources
remove_apt_list() { rm -f "$apt_list"; }
trap remove_apt_list EXIT
need_update=1

fetch_source() { # fetch_source SOURCE_PACKAGE NATIVE_BINARY_PACKAGE: unpacks into $work/SOURCE_PACKAGE
  local name=$1 native=$2 native_version version dsc
  local -a versions=()
  native_version=$(dpkg-query -W -f='${source:Version}' "$native" 2>/dev/null || true)
  [ -n "$native_version" ] && versions+=("$native_version")
  # First pass: a source fetched by an earlier run. Second pass: the native version again, then every listed one.
  for ((attempt = 0; attempt < 2; attempt++)); do
    for version in "${versions[@]}"; do
      dsc=$src/${name}_${version#*:}.dsc
      if [ ! -f "$dsc" ]; then
        (cd "$src" && apt-get source --download-only -qq "$name=$version" > /dev/null 2>&1) || continue
      fi
      dpkg-source --no-check -x "$dsc" "$work/$name" > /dev/null 2>&1 ||
        { echo "win-deps: dpkg-source failed on $dsc" >&2; return 1; }
      echo "$name $version" >> "$work/versions"
      return 0
    done
    # Nothing usable yet: read the source lists and try every listed version.
    if [ $need_update = 1 ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$apt_list"
      # Another apt run may hold the lists' lock for a moment.
      local tries
      for tries in 1 2 3 4 5 6; do
        apt-get update -qq > "$work/apt-update.log" 2>&1 && break
        [ "$tries" = 6 ] && { cat "$work/apt-update.log" >&2; echo "win-deps: apt-get update failed" >&2; return 1; }
        sleep 5
      done
      need_update=0
    fi
    versions=()
    [ -n "$native_version" ] && versions+=("$native_version")
    mapfile -t -O "${#versions[@]}" versions < <(apt-cache showsrc "$name" 2>/dev/null |
      awk '/^Version:/ { print $2 }' | sort -Vru | grep -vxF -- "${native_version:-/}")
  done
  echo "win-deps: no downloadable source version of $name" >&2
  return 1
}

fetch_source libpng1.6 libpng-dev
fetch_source libjpeg-turbo libjpeg62-turbo-dev
fetch_source giflib libgif-dev
fetch_source libdeflate libdeflate-dev
remove_apt_list
png_dir=$work/libpng1.6
jpeg_dir=$work/libjpeg-turbo
gif_dir=$work/giflib
deflate_dir=$work/libdeflate

cp "$mingw_root/lib/libz.a" "$prefix/lib/libz.a"
cp "$mingw_root/include/zlib.h" "$mingw_root/include/zconf.h" "$prefix/include/"

cmake_cross=(-G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include")

echo "win-deps: libpng"
cmake -S "$png_dir" -B "$work/png-build" "${cmake_cross[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" > "$work/png.log"
cmake --build "$work/png-build" -j2 >> "$work/png.log"
cmake --install "$work/png-build" >> "$work/png.log"

echo "win-deps: libjpeg-turbo"
cmake -S "$jpeg_dir" -B "$work/jpeg-build" "${cmake_cross[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DCMAKE_INSTALL_BINDIR="$work/jpeg-bin" -DCMAKE_INSTALL_DOCDIR="$work/jpeg-doc" \
  -DCMAKE_INSTALL_MANDIR="$work/jpeg-man" > "$work/jpeg.log"
cmake --build "$work/jpeg-build" -j2 >> "$work/jpeg.log"
cmake --install "$work/jpeg-build" >> "$work/jpeg.log"

echo "win-deps: giflib"
make -C "$gif_dir" -j2 libgif.a CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
  CFLAGS="-O2 -std=gnu99 -Wall" > "$work/gif.log"
cp "$gif_dir/libgif.a" "$prefix/lib/"
cp "$gif_dir/gif_lib.h" "$prefix/include/"

echo "win-deps: libdeflate"
# Its makefile names the static library of a MinGW build libdeflatestatic.lib; it is an ordinary archive.
make -C "$deflate_dir" -j2 libdeflatestatic.lib CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
  > "$work/deflate.log"
cp "$deflate_dir/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
cp "$deflate_dir/libdeflate.h" "$prefix/include/"

for lib in "${libraries[@]}"; do
  [ -f "$prefix/lib/$lib" ] || { echo "win-deps: $lib was not installed" >&2; exit 1; }
done
# Only static libraries: the executables must need nothing but Windows' own DLLs.
rm -f "$prefix"/lib/*.dll.a
cp "$work/versions" "$stamp"
rm -rf "$work"
echo "win-deps: built into $prefix"
