#!/usr/bin/env bash
# check_help_file.sh CHM HELP-SOURCES GENERATED-PAGES [LCID CODE-PAGE]
# The compiled help is a help file that lists every page of the project in its contents, its pages extract back
# equal to their sources (the generated ones and the shared style sheet to the pages the build staged), every link
# and image of a page resolves to a file inside it (and an anchor, when one is named, to an id of that page), and it
# is marked with the language LCID (default 1041, Japanese), its contents in CODE-PAGE (default CP932).
set -uo pipefail
shopt -s nullglob
chm=$1 sources=$2 generated=$3 lcid=${4:-1041} code_page=${5:-CP932}
problems=0
fail() {
  echo "FAIL: $*"
  problems=$((problems + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

listing=$(chmls -n list "$chm" 2>&1) || { echo "FAIL: chmls cannot read $chm"; exit 1; }
for internal in /#SYSTEM /#TOPICS /#URLTBL; do
  grep -qx "$internal" <<<"$listing" || fail "$chm lacks $internal: not a help file"
done

# The pages of the project file, each in the file and in the contents.
mapfile -t pages < <(sed -n '/^\[FILES\]/,/^\[/p' "$sources/VistrelHelp.hhp" | tr -d '\r' | grep -v '^\[' | grep -v '^$')
[ ${#pages[@]} -gt 0 ] || fail "the project lists no page"
for page in "${pages[@]}"; do
  grep -qx "/$page" <<<"$listing" || fail "$page is not in the help file"
done
for source in "$sources"/*.html "$sources"/*.html.in "$sources"/*.css; do
  name=$(basename "$source" .in)
  printf '%s\n' "${pages[@]}" | grep -qx "$name" || fail "$name is not listed in the project"
done

chmls extractall "$chm" "$work/out" >/dev/null 2>&1 || fail "chmls cannot extract $chm"
contents=$(iconv -f "$code_page" -t UTF-8 "$work/out/contents.hhc") || fail "the contents are not in $code_page"
cmp -s <(printf '%s\n' "$contents") "$sources/contents.hhc" || fail "contents.hhc does not extract equal to its source"
for page in "${pages[@]}"; do
  case $page in *.html | *.css) ;; *) continue ;; esac
  source=$sources/$page
  [ -f "$source" ] || source=$generated/$page
  cmp -s "$work/out/$page" "$source" || fail "$page does not extract equal to $source"
  if [[ $page == *.html ]]; then
    grep -q "param name=\"Local\" value=\"$page\"" "$sources/contents.hhc" || fail "$page is not in the contents"
  fi
done

# Links and images of the pages and the pages of the contents. Outside ones (with a scheme such as http:) are not
# looked at.
targets() {
  grep -oE "(href|src)=\"[^\"]*\"" "$1" | sed -E "s/^[a-z]+=\"(.*)\"\$/\\1/"
  grep -oE "name=\"Local\" value=\"[^\"]*\"" "$1" | sed -E "s/.*value=\"(.*)\"\$/\\1/"
}
for file in "$work"/out/*.html "$work/out/contents.hhc"; do
  while IFS= read -r target; do
    case $target in *:*) continue ;; esac
    path=${target%%#*}
    anchor=
    [[ $target == *#* ]] && anchor=${target#*#}
    [ -n "$path" ] || path=$(basename "$file")
    if [ ! -f "$work/out/$path" ]; then
      fail "$(basename "$file") refers to $target, which the help file lacks"
    elif [ -n "$anchor" ] && ! grep -qE "(id|name)=\"$anchor\"" "$work/out/$path"; then
      fail "$(basename "$file") refers to $target, which has no such anchor"
    fi
  done < <(targets "$file")
done

# What the viewer opens first.
system=$(chmls printsystem "$chm" 2>&1 | tr -d '\0')
topic=$(sed -nE 's/^\(2\) +Default topic from \[options\] +:([^ ]*) *$/\1/p' <<<"$system")
[ -n "$topic" ] && [ -f "$work/out/$topic" ] || fail "the default topic '$topic' is not in the help file"
grep -qE "LCID from HHP file +: $lcid" <<<"$system" || fail "the help file is not marked with language $lcid"

if [ "$problems" -ne 0 ]; then
  echo "$problems problems in $chm"
  exit 1
fi
echo "$chm: ${#pages[@]} files, contents, links and images in order"
