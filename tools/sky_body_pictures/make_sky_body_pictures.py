#!/usr/bin/env python3
"""Draws the small Sun and Moon pictures ("images/sun_s.png",
"images/moon_s.png") that rows and strips show for a body, as PNG files under
assets/generated/sky_body_pictures/images/.

The Sun is a warm disc, brighter at its centre, with a faint halo; the Moon a
grey disc with a few darker seas, filling 95 % of the picture as the phase
painters expect (radius factor 0.475). Standard library only: each pixel is
sampled 4 x 4 and the picture written with zlib.
"""
import math
import os
import struct
import zlib

SIZE = 96
SAMPLES = 4
CENTRE = SIZE / 2
DISC_R = SIZE * 0.475

# Moon seas: centre (fractions of the radius from the centre) and radius.
SEAS = [(-0.30, -0.35, 0.28), (0.10, -0.25, 0.22), (0.25, 0.15, 0.30), (-0.25, 0.30, 0.18), (0.45, -0.45, 0.12)]


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def sun(x, y):
    d = math.hypot(x - CENTRE, y - CENTRE) / DISC_R
    if d <= 0.8:
        t = d / 0.8
        return (255, int(236 - 40 * t), int(120 - 70 * t), 255)
    if d <= 1.0:
        a = 1.0 - (d - 0.8) / 0.2 * 0.75
        return (255, 170, 40, int(255 * a))
    return (0, 0, 0, 0)


def moon(x, y):
    dx, dy = (x - CENTRE) / DISC_R, (y - CENTRE) / DISC_R
    d = math.hypot(dx, dy)
    if d > 1.0:
        return (0, 0, 0, 0)
    grey = 222 - 30 * d * d
    for sx, sy, sr in SEAS:
        if math.hypot(dx - sx, dy - sy) <= sr:
            grey -= 38
            break
    g = int(grey)
    return (g, g, int(g * 0.97), 255)


def render(shade):
    rows = []
    for py in range(SIZE):
        row = bytearray(b"\x00")
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(round(alpha))])
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "generated", "sky_body_pictures", "images")
    os.makedirs(out, exist_ok=True)
    for name, shade in (("sun_s.png", sun), ("moon_s.png", moon)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(render(shade))


if __name__ == "__main__":
    main()
