#!/usr/bin/env bash
# Runs a Windows test program (through scripts/wine-exec) with a small disk of its own: a 2 MB tmpfs, whose
# Windows path the program finds in VISTREL_SMALL_DISK. Mounting takes root; without it the program runs without
# the disk and skips what needs it.
set -u
here=$(dirname "$(realpath "$0")")
disk=$(mktemp -d /tmp/vistrel-small-disk.XXXXXX)
mounted=0
if mount -t tmpfs -o size=2m tmpfs "$disk" 2>/dev/null; then
  mounted=1
  export VISTREL_SMALL_DISK="Z:${disk//\//\\}"
fi
"$here/../../scripts/wine-exec" "$@"
rc=$?
[ "$mounted" = 1 ] && umount "$disk"
rmdir "$disk"
exit $rc
