#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (run as root).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  libz-mingw-w64-dev nasm dpkg-dev
  googletest libgtest-dev
  zlib1g-dev libpng-dev libjpeg-dev libgif-dev libdeflate-dev
  libimagequant-dev  # GPL-3: linked into the imaging benchmark only
  wine wine64 xvfb xauth xdotool xcompmgr x11-utils x11-apps x11-xserver-utils xterm
  imagemagick pngcheck giflib-tools jpeginfo fonts-ipafont-gothic
  fp-utils   # chmcmd and chmls: the help file
  zip unzip  # the release archive
  locales    # the Japanese locale that Wine needs for its code page 932
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi

# Wine takes its display language and code page from LANG, and only from a locale that exists: the Japanese runs
# need ja_JP.UTF-8, the English ones en_US.UTF-8.
for locale in ja_JP en_US; do
  if ! locale -a 2>/dev/null | grep -qix "$locale.utf8"; then
    echo "setup: making the locale $locale.UTF-8"
    localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done
