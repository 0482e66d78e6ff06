#!/usr/bin/env python3
"""Draws the two tide-station map markers as PNG files under
assets/generated/tide_markers/assets/markers/:

- marker_tide_station.png: a sea-blue disc with a white rim and two white
  wave lines, for a station nearby;
- marker_tide_station_selected.png: the same on an amber disc with a wider
  rim, for the chosen station or the marine-model point.

84 x 84 pixels (28 x 28 logical at 3x); the app scales them to the view's
pixel ratio. Standard library only: each pixel is sampled 4 x 4 and the file
written with zlib.
"""
import math
import os
import struct
import zlib

SIZE = 84
SAMPLES = 4
CENTRE = SIZE / 2
RADIUS = 40.0
WAVE_HALF_WIDTH = 3.2


def inside_wave(x, y):
    # Two sine waves across the disc, one above and one below its middle.
    for base in (CENTRE - 8, CENTRE + 9):
        wave_y = base + 5 * math.sin((x - CENTRE) / 7.5)
        if abs(y - wave_y) <= WAVE_HALF_WIDTH and abs(x - CENTRE) <= RADIUS * 0.62:
            return True
    return False


def pixel(px, py, body, rim):
    covered = white = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            r = math.hypot(x - CENTRE, y - CENTRE)
            if r > RADIUS:
                continue
            covered += 1
            if r > RADIUS - rim or inside_wave(x, y):
                white += 1
    if covered == 0:
        return bytes(4)
    filled = covered - white
    rgb = [round((255 * white + c * filled) / covered) for c in body]
    return bytes(rgb + [round(255 * covered / SAMPLES ** 2)])


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(root, "assets", "generated", "tide_markers", "assets", "markers")
    os.makedirs(folder, exist_ok=True)
    for name, body, rim in (("marker_tide_station", (0x1E, 0x88, 0xE5), 5.0),
                            ("marker_tide_station_selected", (0xFF, 0x8F, 0x00), 7.5)):
        rows = [b"".join(pixel(px, py, body, rim) for px in range(SIZE)) for py in range(SIZE)]
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(png(rows))


if __name__ == "__main__":
    main()
