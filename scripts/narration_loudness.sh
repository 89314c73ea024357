#!/usr/bin/env bash
# Measures the loudness of the book's narration: the RMS (of full scale) over every clip of
# voice_id/ together, each clip without its silent ends, cut as a grown-up's take is cut
# (10 ms windows, quiet below 0.02 of full scale, 50 ms kept at each end). app::kNarrationRms in
# src/app/own_voice.h holds this figure, so an own recording is levelled to the book's voice.
#
# usage: scripts/narration_loudness.sh [ASSET_FOLDER]   (default: assets if it holds voice_id/,
#        else build/ci/assets-pack). Needs lame (to decode the clips) and python3.
set -euo pipefail
case "${1:-}" in
  -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "narration_loudness: unknown option $1" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
if [ -n "${1:-}" ]; then folder=$1
elif [ -d assets/voice_id ]; then folder=assets
else folder=build/ci/assets-pack; fi
[ -d "$folder/voice_id" ] || { echo "narration_loudness: no voice_id/ in $folder" >&2; exit 2; }
command -v lame >/dev/null || { echo "narration_loudness: lame is needed to decode the clips" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clips=0
for mp3 in "$folder"/voice_id/*.mp3; do
  lame --quiet --decode "$mp3" "$work/$(basename "$mp3" .mp3).wav"
  clips=$((clips + 1))
done
[ "$clips" -gt 0 ] || { echo "narration_loudness: no clips in $folder/voice_id" >&2; exit 2; }

python3 - "$work" <<'EOF'
import math, struct, sys, wave, pathlib

def samples(path):
    with wave.open(str(path)) as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        assert width == 2, f"{path}: {8 * width}-bit samples"
        raw = struct.unpack(f"<{w.getnframes() * channels}h", w.readframes(w.getnframes()))
    mono = [sum(raw[i:i + channels]) / channels for i in range(0, len(raw), channels)]
    return rate, mono

def trimmed(rate, s, threshold=0.02, margin=0.05):
    window = max(1, rate // 100)
    loud = [math.sqrt(sum(x * x for x in s[i:i + window]) / len(s[i:i + window])) / 32768 > threshold
            for i in range(0, len(s), window)]
    if not any(loud):
        return []
    first, last = loud.index(True), len(loud) - 1 - loud[::-1].index(True)
    keep = int(margin * rate)
    return s[max(0, first * window - keep):min(len(s), (last + 1) * window + keep)]

total, count = 0.0, 0
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.wav")):
    kept = trimmed(*samples(path))
    total += sum(x * x for x in kept)
    count += len(kept)
print(f"{math.sqrt(total / count) / 32768:.3f}" if count else "0.000")
EOF
