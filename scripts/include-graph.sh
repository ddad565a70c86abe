#!/bin/bash
# Prints the include graph between the source folders of the product ("count from -> to"), then whether the
# folders include each other in a cycle. Run from anywhere inside the repository; tests/ and bench/ are left out.
set -u
cd "$(git rev-parse --show-toplevel)"

edges=$(git ls-files '*.cpp' '*.h' | grep -vE '^(tests|bench)/' | while read -r f; do
  from=$(dirname "$f")
  grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$f" | sed -E 's/.*"([^"]+)"/\1/' |
    while read -r inc; do
      [ -f "$inc" ] || continue
      to=$(dirname "$inc")
      [ "$to" != "$from" ] && echo "$from -> $to"
    done
done | sort | uniq -c | sort -k2)

echo "$edges"
# tsort reports every loop it finds on stderr.
if loops=$(echo "$edges" | awk '{print $2, $4}' | tsort 2>&1 >/dev/null) && [ -z "$loops" ]; then
  echo "cycles: none"
else
  echo "cycles:"
  echo "$loops" | sed 's/^/  /'
  exit 1
fi
