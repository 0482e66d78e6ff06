#!/usr/bin/env bash
# Writes the HUXt frame tests' videos with ffmpeg's test source into
# tests/weather/space_weather/generated/: "huxt_5s.mp4" lasts 5.1 s (the
# cutter takes frames at 0, 250, ..., 5000 ms, 21 of them), "huxt_wide.mp4"
# is wider than the frame width limit. H.264, few kilobytes each.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/weather/space_weather/generated"
mkdir -p "$out"
encode=(-c:v libx264 -preset veryslow -crf 40 -pix_fmt yuv420p -g 10 -bf 0 -movflags +faststart
        -map_metadata -1 -fflags +bitexact -flags:v +bitexact -an -y -loglevel error)
ffmpeg -f lavfi -i "testsrc=size=160x90:rate=10:duration=5.1" "${encode[@]}" "$out/huxt_5s.mp4"
ffmpeg -f lavfi -i "testsrc=size=1200x60:rate=4:duration=1" "${encode[@]}" "$out/huxt_wide.mp4"
