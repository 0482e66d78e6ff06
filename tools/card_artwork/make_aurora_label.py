#!/usr/bin/env python3
"""Draws the cards' aurora label (the picture of the aurora topic in the home
menu and the feature catalogue) as assets/generated/card_artwork/images/label_aurora.png.

An aurora curtain over a dark ridge: a wavy band of vertical rays, green at
its lower edge and violet at the top, fading upwards, on a transparent
square. Standard library only: sampled 3 x 3 per pixel and written with zlib.
"""
import math
import os
import struct
import zlib

SIZE = 96
SAMPLES = 3
GREEN = (70, 235, 150)
VIOLET = (165, 90, 235)
RIDGE = (34, 44, 66)


def ridge_top(x):
    return SIZE * 0.80 - 7 * math.sin(x / SIZE * math.pi * 1.3 + 0.4) - 4 * math.sin(x / SIZE * math.pi * 4.1)


def curtain(x, y):
    """The curtain's colour and opacity at (x, y), or None outside it."""
    base = SIZE * 0.62 + 6 * math.sin(x / SIZE * math.pi * 2.2 + 0.6)
    top = SIZE * 0.14 + 8 * math.sin(x / SIZE * math.pi * 1.6 + 2.0)
    if y > base or y < top:
        return None
    t = (base - y) / (base - top)  # 0 at the lower edge, 1 at the top
    rays = 0.65 + 0.35 * math.sin(x * 0.9) * math.sin(x * 0.23 + 1.0)
    edge = min(1.0, (base - y) / 3.0)  # a bright, sharp lower edge
    alpha = rays * edge * (1.0 - t) ** 1.4
    colour = tuple(g + (v - g) * t for g, v in zip(GREEN, VIOLET))
    return colour, alpha


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if y >= ridge_top(x):
                        colour, alpha = RIDGE, 1.0
                    else:
                        found = curtain(x, y)
                        if found is None:
                            continue
                        colour, alpha = found
                    r += colour[0] * alpha
                    g += colour[1] * alpha
                    b += colour[2] * alpha
                    a += alpha
            n = SAMPLES * SAMPLES
            if a > 0:
                row += bytes([round(r / a), round(g / a), round(b / a), round(255 * a / n)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(root, "assets", "generated", "card_artwork", "images")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "label_aurora.png"), "wb") as f:
        f.write(png(render()))


if __name__ == "__main__":
    main()
