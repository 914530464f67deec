#!/usr/bin/env bash
# Writes every movie clip of the game as a short 640 x 480 MPEG-1 title card
# with the clip's name, a moving bar and a tone: "<game>/movie/<name>.mpg".
#
#   mkmovie.sh <clips.txt> <program folder> <ffmpeg> [font file]
#
# All clips come out of one ffmpeg run: one second of picture per clip, the
# title changed each second (sendcmd + drawtext), cut into files by the
# segment muxer. Without the font file the cards carry no text.
set -euo pipefail

list=$1
game=$2
ffmpeg=$3
font=${4:-}
seconds=1

work=$(mktemp -d "${TMPDIR:-/tmp}/mkmovie.XXXXXX")
trap 'rm -rf "$work"' EXIT

mapfile -t names < <(grep -v '^[[:space:]]*#' "$list" | sed '/^[[:space:]]*$/d')
count=${#names[@]}
if [ "$count" -eq 0 ]; then
  echo "mkmovie: no clip names in $list" >&2
  exit 1
fi

: > "$work/titles.cmd"
for i in "${!names[@]}"; do
  n=${names[$i]}
  case "$n" in
    *[!A-Za-z0-9_/]*) echo "mkmovie: bad clip name '$n'" >&2; exit 1 ;;
  esac
  echo "$((i * seconds)).0 drawtext reinit 'text=$n';" >> "$work/titles.cmd"
done

total=$((count * seconds))
video="[0:v]drawbox=x='mod(t,$seconds)/$seconds*(w-80)':y=380:w=80:h=16:color=0xE0A030:t=fill"
if [ -n "$font" ] && [ -f "$font" ]; then
  video="$video,sendcmd=f=$work/titles.cmd,drawtext=fontfile=$font:text=' ':fontcolor=white:fontsize=40:x=(w-text_w)/2:y=(h-text_h)/2-40"
else
  echo "mkmovie: no font file, the title cards carry no text" >&2
fi
video="$video[v]"

"$ffmpeg" -hide_banner -loglevel error -nostdin -y \
  -f lavfi -i "color=c=0x18304C:s=640x480:r=25:d=$total" \
  -f lavfi -i "sine=f=392:r=44100:d=$total" \
  -filter_complex "$video" -map "[v]" -map 1:a \
  -c:v mpeg1video -q:v 6 -g 25 -force_key_frames "expr:gte(t,n_forced*$seconds)" \
  -c:a mp2 -b:a 64k -ac 1 \
  -f segment -segment_time "$seconds" -reset_timestamps 1 -segment_format mpeg \
  "$work/seg%04d.mpg"

for i in "${!names[@]}"; do
  seg=$(printf "%s/seg%04d.mpg" "$work" "$i")
  if [ ! -s "$seg" ]; then
    echo "mkmovie: ffmpeg wrote no clip for ${names[$i]}" >&2
    exit 1
  fi
  out="$game/movie/${names[$i]}.mpg"
  mkdir -p "$(dirname "$out")"
  mv "$seg" "$out"
done
echo "mkmovie: $count clips"
