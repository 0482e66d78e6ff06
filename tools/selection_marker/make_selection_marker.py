#!/usr/bin/env python3
"""Draws the home map's selection marker as a PNG file under
assets/generated/selection_marker/images/view_marker.png.

The marker is a map pin seen from the front: a round red head with a white
rim and a white centre dot over a point whose tip is 95 % down the picture,
where the marker is anchored. 120 x 120 pixels (40 x 40 logical at 3x).
Standard library only: the shape is sampled 4 x 4 per pixel and written with
zlib.
"""
import math
import os
import struct
import zlib

SIZE = 120
SAMPLES = 4
HEAD_X, HEAD_Y, HEAD_R = SIZE / 2, 44.0, 34.0
TIP_Y = SIZE * 0.95
BODY = (0xE5, 0x39, 0x35)
RIM = 5.0
DOT_R = 11.0


def inside_pin(x, y, inset):
    r = HEAD_R - inset
    if (x - HEAD_X) ** 2 + (y - HEAD_Y) ** 2 <= r * r:
        return True
    d = TIP_Y - inset * 1.6 - HEAD_Y
    if d <= r or y < HEAD_Y + r * r / d or y > HEAD_Y + d:
        return False
    half_width = (HEAD_Y + d - y) * math.tan(math.asin(r / d))
    return abs(x - HEAD_X) <= half_width


def pixel(px, py):
    covered = body = dot = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if not inside_pin(x, y, 0):
                continue
            covered += 1
            if (x - HEAD_X) ** 2 + (y - HEAD_Y) ** 2 <= DOT_R * DOT_R:
                dot += 1
            elif inside_pin(x, y, RIM):
                body += 1
    if covered == 0:
        return bytes(4)
    white = covered - body
    rgb = [round((255 * white + c * body) / covered) for c in BODY]
    return bytes(rgb + [round(255 * covered / SAMPLES ** 2)])


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(root, "assets", "generated", "selection_marker", "images")
    os.makedirs(folder, exist_ok=True)
    rows = [b"".join(pixel(px, py) for px in range(SIZE)) for py in range(SIZE)]
    with open(os.path.join(folder, "view_marker.png"), "wb") as out:
        out.write(png(rows))


if __name__ == "__main__":
    main()
