#!/usr/bin/env python3
"""Draws the weather-code pictures of the cards (the layers of the weather code
icon) as assets/generated/weather_icons/assets/weather/*.png.

Each picture is 102 x 90 pixels (the icon's 34:30 box at three times its usual
size) on a transparent ground: cloud pictures, precipitation and fog pictures
that sit under a cloud, and the star field of a clear night. Shapes are
circles, capsules (thick rounded strokes) and polygons, sampled 3 x 3 per
pixel and written with zlib. Standard library only.
"""
import math
import os
import random
import struct
import zlib

W, H = 102, 90
SAMPLES = 3
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "generated", "weather_icons", "assets", "weather")


class Circle:
    def __init__(self, x, y, r):
        self.x, self.y, self.r = x, y, r
        self.box = (x - r, y - r, x + r, y + r)

    def inside(self, px, py):
        return (px - self.x) ** 2 + (py - self.y) ** 2 <= self.r * self.r


class Capsule:
    def __init__(self, x0, y0, x1, y1, r):
        self.a, self.b, self.r = (x0, y0), (x1, y1), r
        self.box = (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r)

    def inside(self, px, py):
        (ax, ay), (bx, by) = self.a, self.b
        dx, dy = bx - ax, by - ay
        length = dx * dx + dy * dy
        t = 0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
        cx, cy = ax + t * dx, ay + t * dy
        return (px - cx) ** 2 + (py - cy) ** 2 <= self.r * self.r


class Polygon:
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, px, py):
        hit = False
        n = len(self.points)
        for i in range(n):
            (x0, y0), (x1, y1) = self.points[i], self.points[(i + 1) % n]
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit


def render(layers):
    """layers: list of (shapes, (r, g, b), alpha), painted back to front."""
    rows = []
    step = 1.0 / SAMPLES
    for y in range(H):
        row = bytearray([0])
        for x in range(W):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied colour and coverage
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px, py = x + (sx + 0.5) * step, y + (sy + 0.5) * step
                    r = g = b = a = 0.0
                    for shapes, colour, alpha in layers:
                        if any(s.box[0] <= px <= s.box[2] and s.box[1] <= py <= s.box[3] and s.inside(px, py)
                               for s in shapes):
                            r = colour[0] * alpha + r * (1 - alpha)
                            g = colour[1] * alpha + g * (1 - alpha)
                            b = colour[2] * alpha + b * (1 - alpha)
                            a = alpha + a * (1 - alpha)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes([round(acc[0] / n / alpha), round(acc[1] / n / alpha), round(acc[2] / n / alpha),
                              round(alpha * 255)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    data = zlib.compress(b"".join(rows), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def cloud(cx, cy, scale):
    """A cumulus outline around (cx, cy): three puffs over a flat base."""
    s = scale
    return [Circle(cx - 14 * s, cy + 2 * s, 11 * s), Circle(cx + 1 * s, cy - 6 * s, 15 * s),
            Circle(cx + 16 * s, cy + 1 * s, 12 * s), Capsule(cx - 15 * s, cy + 6 * s, cx + 17 * s, cy + 6 * s, 8 * s)]


def cloud_with_shade(cx, cy, scale, colour, shade):
    shadow = [Circle(c.x + 2 * scale, c.y + 3 * scale, c.r) if isinstance(c, Circle) else
              Capsule(c.a[0] + 2 * scale, c.a[1] + 3 * scale, c.b[0] + 2 * scale, c.b[1] + 3 * scale, c.r)
              for c in cloud(cx, cy, scale)]
    return [(shadow, shade, 0.9), (cloud(cx, cy, scale), colour, 1.0)]


def spots(count, seed, area, make):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    cols = max(1, round(math.sqrt(count * (x1 - x0) / (y1 - y0))))
    out = []
    for i in range(count):
        col, line = i % cols, i // cols
        lines = math.ceil(count / cols)
        x = x0 + (col + 0.5 + (0.5 if line % 2 else 0)) * (x1 - x0) / (cols + 0.5) + rnd.uniform(-2, 2)
        y = y0 + (line + 0.5) * (y1 - y0) / lines + rnd.uniform(-2, 2)
        out.extend(make(x, y))
    return out


FALL_AREA = (18, 58, 86, 88)
DRIZZLE = (120, 190, 255)
RAIN = (80, 160, 255)
ICE = (200, 235, 255)
SNOW = (245, 250, 255)
BOLT = (255, 214, 64)
FOG = (205, 212, 222)


def drops(count, seed):
    return spots(count, seed, FALL_AREA, lambda x, y: [Circle(x, y, 2.3)])


def streaks(count, seed, length=9):
    return spots(count, seed, FALL_AREA, lambda x, y: [Capsule(x + 2.5, y - length / 2, x - 2.5, y + length / 2, 1.8)])


def flakes(count, seed, radius=4.5):
    def flake(x, y):
        arms = []
        for k in range(3):
            a = math.pi / 3 * k + math.pi / 2
            arms.append(Capsule(x - radius * math.cos(a), y - radius * math.sin(a), x + radius * math.cos(a),
                                y + radius * math.sin(a), 1.1))
        return arms
    return spots(count, seed, FALL_AREA, flake)


def bolt():
    return [Polygon([(52, 54), (40, 74), (50, 74), (44, 89), (64, 66), (53, 66), (60, 54)])]


def pictures():
    white, light, grey, dark, storm = (250, 251, 253), (232, 236, 242), (178, 186, 198), (128, 138, 152), (86, 94, 110)
    shade = {white: (200, 208, 220), light: (190, 198, 210), grey: (140, 148, 162), dark: (100, 108, 122),
             storm: (60, 66, 80)}
    upper = (51, 36, 1.35)
    return {
        # Clear sky with a few clouds: a small cloud low on the right, where the sun still shows.
        "wc_cloud_01": cloud_with_shade(66, 58, 0.85, white, shade[white]),
        "wc_cloud_02": cloud_with_shade(60, 54, 1.15, light, shade[light]),
        "wc_cloud_03": cloud_with_shade(40, 36, 1.0, grey, shade[grey]) + cloud_with_shade(58, 50, 1.4, light, shade[light]),
        "wc_cloud_50": cloud_with_shade(*upper, light, shade[light]),
        "wc_cloud_60": cloud_with_shade(*upper, grey, shade[grey]),
        "wc_cloud_70": cloud_with_shade(58, 40, 1.2, light, shade[light]),
        "wc_cloud_90": cloud_with_shade(*upper, storm, shade[storm]),
        "wc_fog_45": [([Capsule(18, y, 84, y, 4) for y in (28, 45, 62)], FOG, 0.95),
                      ([Capsule(30, y, 72, y, 4) for y in (36.5, 53.5, 70.5)], FOG, 0.7)],
        "wc_fog_48": [([Capsule(18, y, 84, y, 4) for y in (28, 45, 62)], FOG, 0.95),
                      (spots(14, 48, (20, 30, 84, 76), lambda x, y: [Circle(x, y, 1.8)]), ICE, 1.0)],
        "wc_drizzle_51": [(drops(4, 51), DRIZZLE, 1.0)],
        "wc_drizzle_53": [(drops(8, 53), DRIZZLE, 1.0)],
        "wc_drizzle_55": [(drops(13, 55), DRIZZLE, 1.0)],
        "wc_rain_61": [(streaks(3, 61), RAIN, 1.0)],
        "wc_rain_63": [(streaks(6, 63), RAIN, 1.0)],
        "wc_rain_65": [(streaks(10, 65, 11), RAIN, 1.0)],
        "wc_rain_66": [(streaks(4, 66), RAIN, 1.0), (spots(3, 660, FALL_AREA, lambda x, y: [Circle(x, y, 2.6)]), ICE, 1.0)],
        "wc_rain_67": [(streaks(7, 67, 11), RAIN, 1.0),
                       (spots(5, 670, FALL_AREA, lambda x, y: [Circle(x, y, 2.6)]), ICE, 1.0)],
        "wc_snow_71": [(flakes(3, 71), SNOW, 1.0)],
        "wc_snow_73": [(flakes(6, 73), SNOW, 1.0)],
        "wc_snow_75": [(flakes(10, 75, 4.0), SNOW, 1.0)],
        "wc_snow_77": [(spots(16, 77, FALL_AREA, lambda x, y: [Circle(x, y, 1.5)]), SNOW, 1.0)],
        "wc_storm_95": [(bolt(), BOLT, 1.0), (streaks(4, 95), RAIN, 0.9)],
        "wc_storm_96": [(bolt(), BOLT, 1.0), (spots(4, 96, (14, 60, 88, 88), lambda x, y: [Circle(x, y, 2.8)]), ICE, 1.0)],
        "wc_storm_99": [(bolt(), BOLT, 1.0), (spots(8, 99, (14, 60, 88, 88), lambda x, y: [Circle(x, y, 3.2)]), ICE, 1.0)],
        # A clear night without the Moon: a few stars of different brightness.
        "label_stars": [(spots(9, 7, (12, 10, 90, 80), lambda x, y: [Circle(x, y, 3.2)]), (180, 200, 255), 0.35),
                        (spots(9, 7, (12, 10, 90, 80), lambda x, y: [Circle(x, y, 1.5)]), (255, 255, 255), 1.0)],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in pictures().items():
        write_png(os.path.join(OUT, name + ".png"), render(layers))


if __name__ == "__main__":
    main()
