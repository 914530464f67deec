#!/usr/bin/env bash
# Plays a score with the General MIDI sound font:
#   render_score.sh <abc2midi> <fluidsynth> <sound font> <score.abc> <out.mid> <out.wav>
# abc2midi writes the MIDI file (it reports a fault in the score but exits 0,
# so its report is read here and a fault stops the build), FluidSynth renders
# it faster than real time at 44,100 Hz, 16-bit (the same bytes every time).
set -euo pipefail
abc2midi=$1 fluidsynth=$2 font=$3 score=$4 mid=$5 wav=$6
report=$("$abc2midi" "$score" -o "$mid.tmp" -silent 2>&1) || { echo "$report" >&2; exit 1; }
if grep -q -i "error" <<<"$report" || [ ! -s "$mid.tmp" ]; then
  echo "$score: the score has faults:" >&2
  echo "$report" >&2
  rm -f "$mid.tmp"
  exit 1
fi
[ -z "$report" ] || echo "$report" >&2
mv "$mid.tmp" "$mid"
# Only the instruments the score plays are loaded from the font, and none is
# locked in memory: the same sound in a fraction of the time.
"$fluidsynth" -n -i -q -o synth.dynamic-sample-loading=1 -o synth.lock-memory=0 \
  -F "$wav.tmp" -r 44100 -T wav -O s16 -g 0.5 "$font" "$mid" >/dev/null
mv "$wav.tmp" "$wav"
