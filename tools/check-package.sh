#!/usr/bin/env bash
# Checks the Debian package with Debian's own checker (no error and no warning), then unpacks it
# into a scratch folder and plays from there, as an installed game would run: the version,
# three headless games, the manual page against --help, the menu entry and the metainfo.
#   tools/check-package.sh build/package/geez-drop_VERSION_ARCH.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$1
for tool in lintian desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run make deps first" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Info and pedantic notes are shown; an error or a warning fails the check.
lintian --info --fail-on error,warning "$deb"
echo "lintian: no error and no warning"

dpkg -x "$deb" "$scratch/root"
game=$scratch/root/usr/games/geez-drop
echo "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version): $(du -k "$deb" | cut -f1) KiB"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

"$game" --version
"$game" --headless --autoplay --games 3 --seed 1 --data-dir "$scratch/data"
bash "$(dirname "$0")/check-man-page.sh" "$game" "$scratch/root/usr/share/man/man6/geez-drop.6.gz" \
    "$scratch/root/usr/share/doc/geez-drop/README.md"
desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
appstreamcli validate --pedantic --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml
for size in 48 64 128 256; do
    icon=$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/geez-drop.png
    file "$icon" | grep -q "PNG image data, $size x $size" || { echo "bad icon: $icon" >&2; exit 1; }
done
echo "the package plays from its unpacked tree"
