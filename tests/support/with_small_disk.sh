#!/usr/bin/env bash
# Runs a Windows program under Wine with a small disk of its own: a 2 MiB tmpfs, named to the program (as a Windows
# path) in VISTREL_SMALL_DISK, for the tests of a full disk. Where no disk can be mounted (not root) the program runs
# without it and those tests skip.
#   with_small_disk.sh PROGRAM ARGS...
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
disk=$(mktemp -d /tmp/vistrel-small-disk.XXXXXX)
mounted=0
if mount -t tmpfs -o size=2m tmpfs "$disk" 2>/dev/null; then
  mounted=1
  export VISTREL_SMALL_DISK="Z:${disk//\//\\}"
else
  echo "with_small_disk: no small disk could be mounted here; the full-disk tests skip" >&2
fi
bash "$root/scripts/wine-exec" "$@"
rc=$?
[ $mounted = 1 ] && umount "$disk"
rmdir "$disk"
exit $rc
