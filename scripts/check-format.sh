#!/usr/bin/env bash
# Checks, without rewriting anything, that every C++ source follows .clang-format.
# Prints the files that do not and exits 1 when there is any; `clang-format -i FILE` mends one.
set -uo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r -d '' file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  echo "not formatted by .clang-format (clang-format -i FILE mends it):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: every C++ source follows .clang-format"
