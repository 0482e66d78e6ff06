#!/usr/bin/env python3
"""Draws the two Milky Way pictures that the sky dome and the band painters
stretch over the galactic grid ("images/milkyway_regular.png" and
"images/milkyway_halpha.png" under "packages/orvane_cards/"), as PNG files
under assets/generated/milky_way_pictures/images/, and the small label
picture that the viewfinder overlays set on the galactic core
("assets/sky/label_milky_way.png"), under .../sky/.

Both are equirectangular in galactic coordinates: x = (180 - l) / 360 x width,
y = (90 - b) / 180 x height. The band is a model, not a photograph: a thin
disc that thickens and brightens towards the core, the bulge round the core,
the dark dust lanes along the plane and the Great Rift, all broken up by a
fixed fractal noise; the alpha channel carries the brightness, so that the sky
shows through where the band is faint. The H-alpha picture adds the red glow
of the bright emission regions. Standard library only, written with zlib.
"""
import math
import os
import random
import struct
import zlib

WIDTH, HEIGHT = 720, 360

# Bright H II regions: galactic longitude, latitude (degrees), size (degrees), strength.
EMISSION = [
    (6.0, -1.2, 2.0, 1.0),     # Lagoon and Trifid
    (15.0, -0.7, 1.6, 0.8),    # Omega
    (17.0, 0.8, 1.5, 0.7),     # Eagle
    (80.0, 0.5, 6.0, 0.9),     # Cygnus X and the North America nebula
    (111.0, 0.0, 2.0, 0.5),    # Cassiopeia
    (133.0, 0.9, 2.5, 0.5),    # Heart and Soul
    (195.0, -12.0, 5.0, 0.5),  # Orion's Barnard loop, upper arc
    (209.0, -19.0, 4.0, 0.9),  # Orion
    (206.0, -2.1, 2.0, 0.6),   # Rosette
    (263.0, -3.0, 6.0, 0.5),   # Gum
    (287.6, -0.6, 3.0, 1.0),   # Carina
    (316.0, -0.1, 2.0, 0.6),   # Norma clouds
    (351.0, 0.6, 3.0, 0.7),    # Scorpius nebulae
    (0.0, 17.0, 5.0, 0.4),     # rho Ophiuchi
]


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Noise:
    """Fractal value noise on the picture's grid, wrapping in longitude."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells // 2 + 2)]

    def value(self, u, v):
        n = self.cells
        x, y = u * n, v * (n // 2)
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        row0, row1 = self.grid[min(y0, n // 2 + 1)], self.grid[min(y0 + 1, n // 2 + 1)]
        a, b = row0[x0 % n], row0[(x0 + 1) % n]
        c, d = row1[x0 % n], row1[(x0 + 1) % n]
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


OCTAVES = [Noise(11 + i, 16 * 2 ** i) for i in range(5)]


def fractal(u, v):
    total, weight = 0.0, 0.0
    for i, octave in enumerate(OCTAVES):
        w = 0.55 ** i
        total += w * octave.value(u, v)
        weight += w
    return total / weight


def wrap180(angle):
    return (angle + 180.0) % 360.0 - 180.0


def band(l, b, grain):
    """Brightness 0..1 and warmth 0..1 of the regular band at (l, b)."""
    core = math.exp(-(l / 55.0) ** 2)
    thickness = 4.5 + 6.0 * core
    disc = math.exp(-(b / thickness) ** 2) * (0.32 + 0.55 * core)
    bulge = 0.75 * math.exp(-((l / 11.0) ** 2 + (b / 8.0) ** 2))
    light = (disc + bulge) * (0.55 + 0.9 * grain)
    # Dust: a lane along the plane, the Great Rift from Cygnus to Ophiuchus.
    lane = 0.6 * math.exp(-((b + 0.4) / (1.1 + 1.5 * core)) ** 2) * (0.6 + 0.8 * grain)
    rift = 0.0
    if 0.0 <= l <= 75.0:
        centre = 2.5 + 2.0 * math.sin(l / 75.0 * math.pi)
        rift = 0.65 * math.exp(-((b - centre) / 2.2) ** 2) * math.sin(l / 75.0 * math.pi) ** 0.6
    light *= max(0.0, 1.0 - lane - rift * (0.5 + grain))
    return min(1.0, light), min(1.0, core + bulge)


def emission(l, b, grain):
    glow = 0.0
    for el, eb, size, strength in EMISSION:
        dl = wrap180(l - el) * math.cos(math.radians(b))
        glow += strength * math.exp(-((dl / size) ** 2 + ((b - eb) / size) ** 2))
    # A faint diffuse glow of ionised gas along the plane.
    glow += 0.18 * math.exp(-(b / 3.0) ** 2)
    return min(1.0, glow * (0.6 + 0.8 * grain))


def picture(halpha):
    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)
        b = 90.0 - (y + 0.5) / HEIGHT * 180.0
        for x in range(WIDTH):
            l = wrap180(180.0 - (x + 0.5) / WIDTH * 360.0)
            grain = fractal((x + 0.5) / WIDTH, (y + 0.5) / HEIGHT)
            light, warmth = band(l, b, grain)
            red = 255 - 45 * (1 - warmth)
            green = 236 - 26 * (1 - warmth)
            blue = 205 + 35 * (1 - warmth)
            alpha = light
            if halpha:
                glow = emission(l, b, grain)
                mix = glow / (glow + light + 1e-6)
                red = red * (1 - mix) + 240 * mix
                green = green * (1 - mix) + 70 * mix
                blue = blue * (1 - mix) + 95 * mix
                alpha = min(1.0, light + 0.85 * glow)
            raw += bytes((int(red), int(green), int(blue), int(round(255 * alpha))))
    return png(WIDTH, HEIGHT, bytes(raw))


LABEL_SIZE = 64
LABEL_SPAN = 60.0  # degrees of galactic longitude and latitude across the label


def label_picture():
    """The core of the regular band seen face on, l and b within 30 degrees of
    the centre, brightened and faded out towards a round rim so that it reads
    as a mark at 22 px over any sky."""
    raw = bytearray()
    for y in range(LABEL_SIZE):
        raw.append(0)
        v = (y + 0.5) / LABEL_SIZE
        b = (0.5 - v) * LABEL_SPAN
        for x in range(LABEL_SIZE):
            u = (x + 0.5) / LABEL_SIZE
            l = (0.5 - u) * LABEL_SPAN
            grain = fractal((180.0 - l) / 360.0, (90.0 - b) / 180.0)
            light, warmth = band(l, b, grain)
            r = math.hypot(u - 0.5, v - 0.5) / 0.5
            rim = max(0.0, 1.0 - r ** 4)
            red = 255 - 45 * (1 - warmth)
            green = 236 - 26 * (1 - warmth)
            blue = 205 + 35 * (1 - warmth)
            alpha = min(1.0, 1.6 * light) * rim
            raw += bytes((int(red), int(green), int(blue), int(round(255 * alpha))))
    return png(LABEL_SIZE, LABEL_SIZE, bytes(raw))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "assets", "generated", "milky_way_pictures", "images")
    os.makedirs(out, exist_ok=True)
    for name, halpha in (("milkyway_regular.png", False), ("milkyway_halpha.png", True)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(picture(halpha))
    sky = os.path.join(root, "assets", "generated", "milky_way_pictures", "sky")
    os.makedirs(sky, exist_ok=True)
    with open(os.path.join(sky, "label_milky_way.png"), "wb") as f:
        f.write(label_picture())


if __name__ == "__main__":
    main()
