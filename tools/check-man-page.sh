#!/usr/bin/env bash
# Checks that the manual page names exactly the options that `geez-drop --help` names.
#   tools/check-man-page.sh GEEZ-DROP MANPAGE(.6 or .6.gz)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 GEEZ-DROP MANPAGE" >&2; exit 2; }

options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

help=$("$1" --help | options)
# Plain ASCII and a wide page, so hyphens stay hyphens and no option is broken over two lines.
page=$(MANWIDTH=400 MAN_KEEP_FORMATTING=0 man -E ascii -l "$2" 2>/dev/null | col -b | options)
[ -n "$help" ] || { echo "no options in '$1 --help'" >&2; exit 1; }
if [ "$help" != "$page" ]; then
    echo "the manual page $2 and '$1 --help' name different options:" >&2
    diff <(echo "$help") <(echo "$page") | sed -n 's/^</  only in --help:/p; s/^>/  only in the page:/p' >&2
    exit 1
fi
echo "the manual page and --help name the same $(echo "$help" | wc -l) options"
