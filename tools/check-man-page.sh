#!/usr/bin/env bash
# Checks that the manual page names exactly the options that `geez-drop --help` names and,
# given the README, that its KEYS say what the README's table of keys says.
#   tools/check-man-page.sh GEEZ-DROP MANPAGE(.6 or .6.gz) [README.md]
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 GEEZ-DROP MANPAGE [README.md]" >&2; exit 2; }

options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

help=$("$1" --help | options)
# Plain ASCII and a wide page, so hyphens stay hyphens and no line is broken in two.
text=$(MANWIDTH=400 MAN_KEEP_FORMATTING=0 man -E ascii -l "$2" 2>/dev/null | col -b)
page=$(echo "$text" | options)
[ -n "$help" ] || { echo "no options in '$1 --help'" >&2; exit 1; }
if [ "$help" != "$page" ]; then
    echo "the manual page $2 and '$1 --help' name different options:" >&2
    diff <(echo "$help") <(echo "$page") | sed -n 's/^</  only in --help:/p; s/^>/  only in the page:/p' >&2
    exit 1
fi
echo "the manual page and --help name the same $(echo "$help" | wc -l) options"

[ $# -eq 3 ] || exit 0
# The README's keys: the rows of the table under "| key | what |", each "what" in the page.
keys=0
while IFS= read -r what; do
    grep -qF -- "$what" <<<"$text" || { echo "the manual page lacks the README's key: $what" >&2; exit 1; }
    keys=$((keys + 1))
done < <(awk -F' [|] ' '/^[|] key [|] what [|]$/ {on = 1; next}
                         on && /^[|]---/ {next}
                         on && /^[|]/ {sub(/ [|]$/, "", $2); print $2; next}
                         {on = 0}' "$3")
[ "$keys" -gt 0 ] || { echo "no table of keys in $3" >&2; exit 1; }
echo "the manual page says what each of the README's $keys keys does"
