#!/usr/bin/env python3
"""Draws the home map's pin pictures (camera and scene pin, plain and
selected) as PNG files under assets/generated/pin_pictures/images/.

A picture is a map pin seen from the front: a round head over a point, in the
pin's colour with a white rim (a thicker rim and a darker body when
selected). The app draws the pin face (circle and icon) over the head.
Standard library only: the shape is sampled 4 x 4 per pixel and written with
zlib.
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 144, 168  # 48 x 56 logical pixels at 3x
SAMPLES = 4
HEAD_X, HEAD_Y, HEAD_R = WIDTH / 2, 66.0, 60.0
TIP_Y = HEIGHT - 4.0

COLOURS = {"camera": (0x1E, 0x88, 0xE5), "scene": (0xE9, 0x1E, 0x63)}


def inside_pin(x, y, inset):
    """Whether (x, y) lies in the pin shape shrunk by `inset` pixels."""
    r = HEAD_R - inset
    if (x - HEAD_X) ** 2 + (y - HEAD_Y) ** 2 <= r * r:
        return True
    # The point: the two tangents from the tip to the head circle.
    d = TIP_Y - inset * 1.6 - HEAD_Y
    # Below the points where the tangents touch the circle.
    if d <= r or y < HEAD_Y + r * r / d or y > HEAD_Y + d:
        return False
    half_angle = math.asin(r / d)
    half_width = (HEAD_Y + d - y) * math.tan(half_angle)
    return abs(x - HEAD_X) <= half_width


def render(colour, selected):
    rim = 12.0 if selected else 7.0
    body = tuple(int(c * 0.8) for c in colour) if selected else colour
    rows = []
    for py in range(HEIGHT):
        row = bytearray([0])
        for px in range(WIDTH):
            outer = inner = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if inside_pin(x, y, 0):
                        outer += 1
                        if inside_pin(x, y, rim):
                            inner += 1
            n = SAMPLES * SAMPLES
            if outer == 0:
                row += bytes(4)
                continue
            t = inner / outer  # share of body colour within the covered part
            rgb = [round(255 * (1 - t) + b * t) for b in body]
            row += bytes(rgb + [round(255 * outer / n)])
        rows.append(bytes(row))
    return png(WIDTH, HEIGHT, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "generated", "pin_pictures", "images")
    os.makedirs(out, exist_ok=True)
    for kind, colour in COLOURS.items():
        for selected in (False, True):
            name = f"view_{kind}_pin_reverse{'_selected' if selected else ''}.png"
            with open(os.path.join(out, name), "wb") as f:
                f.write(render(colour, selected))


if __name__ == "__main__":
    main()
