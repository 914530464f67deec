#!/bin/sh
# Regenerates coast.txt, the coastline polygons of the game's world, from
# the GSHHG shorelines of Debian's gmt and gmt-gshhg-low packages:
#   apt-get install gmt gmt-gshhg-low
# The normal build does not run this; it reads the committed coast.txt.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v gmt >/dev/null || { echo "make_coast.sh: gmt is not installed (apt-get install gmt gmt-gshhg-low)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The whole globe at low resolution: shorelines (level 1), lakes (2), islands
# in lakes (3) and ponds (4), cut by GMT into pieces per data bin.
# GMT runs in the temporary folder, where it leaves its history file.
(cd "$tmp" && gmt coast -R0/360/-90/90 -Dl -W -M > shore.txt)
python3 "$here/make_coast.py" "$tmp/shore.txt" "$here/islands.txt" > "$here/coast.txt.new"
mv "$here/coast.txt.new" "$here/coast.txt"
echo "make_coast.sh: wrote $here/coast.txt"
