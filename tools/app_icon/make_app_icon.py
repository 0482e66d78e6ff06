#!/usr/bin/env python3
"""Draws the application icon ("images/pro.png") from the shapes of the app's
logo (assets/images/app_logo.svg): the rounded night-sky tile with its
gradient, the crescent Moon, three stars and the mountain ridge, here clipped
to the tile so that the corners stay clear. Written as a 256-pixel PNG under
assets/generated/app_icon/images/ for the views that load a raster picture
(the QR code's centre, the update offer, the share banner, the home menu).

The colours are the logo's own, each taken 47 % of the way to white: in the
middle of a QR code a picture with both light and dark patches (a bright Moon
on a dark sky) breaks up into false modules and finder-like rings for a
reader, while one that stays light throughout reads as part of the white disc
around it, and the code reads past it.

Standard library only: each pixel is sampled 4 x 4 and the picture written
with zlib.
"""
import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4
SCALE = 512 / SIZE  # the logo is drawn on a 512-unit square

SKY_TOP = (0x1B, 0x3A, 0x6B)
SKY_BOTTOM = (0x37, 0x8A, 0xDD)
MOON = (0xF5, 0xF1, 0xDC)
MOON_SHADOW = (0x24, 0x49, 0x7F)
STAR = (0xFF, 0xFF, 0xFF)
RIDGE_INK = (0x0D, 0x11, 0x16)

# Share of white mixed into every colour (see above).
VEIL = 0.47

TILE_RADIUS = 112
STARS = [(150, 120, 9), (214, 190, 6), (110, 226, 5)]
RIDGE = [(0, 430), (120, 280), (190, 350), (290, 220), (400, 360), (450, 320), (512, 390), (512, 512), (0, 512)]


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def in_tile(x, y):
    r = TILE_RADIUS
    cx = min(max(x, r), 512 - r)
    cy = min(max(y, r), 512 - r)
    return 0 <= x <= 512 and 0 <= y <= 512 and math.hypot(x - cx, y - cy) <= r


def in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def shade(x, y):
    """Colour and alpha of the logo at (x, y) in logo units, painted in the logo's order."""
    if not in_tile(x, y):
        return (0, 0, 0, 0)
    t = y / 512
    colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(SKY_TOP, SKY_BOTTOM))
    if math.hypot(x - 352, y - 150) <= 58:
        colour = MOON
    if math.hypot(x - 378, y - 132) <= 50:
        colour = MOON_SHADOW
    for sx, sy, sr in STARS:
        if math.hypot(x - sx, y - sy) <= sr:
            colour = STAR
    if in_polygon(x, y, RIDGE):
        colour = RIDGE_INK
    return tuple(int(round(c + (255 - c) * VEIL)) for c in colour) + (255,)


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray(b"\x00")
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade((px + (sx + 0.5) / SAMPLES) * SCALE, (py + (sy + 0.5) / SAMPLES) * SCALE)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (SAMPLES * SAMPLES)
            if alpha > 0:
                row += bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(round(alpha))])
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "generated", "app_icon", "images")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "pro.png"), "wb") as f:
        f.write(render())


if __name__ == "__main__":
    main()
