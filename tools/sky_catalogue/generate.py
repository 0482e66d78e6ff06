#!/usr/bin/env python3
"""Writes the app's star list, constellation figures and Milky Way outline.

Usage: generate.py <stars folder> [output file]

The folder holds the data files of d3-celestial 0.7.35 (Olaf Frohn, BSD
3-Clause): stars.6.json (the 5,044 stars of XHIP to magnitude 6.0),
starnames.json, constellations.lines.json and mw.json. The output,
packages/orvane_cards/assets/sky/sky.json under assets/ by default, is read by
map/overlays/sky_and_alignment/core/sky_catalogue_reader:

  "stars":    [[ra degrees, dec degrees, V magnitude, B-V?]], brightest first
              (J2000; B-V left out where XHIP gives none)
  "hip":      the Hipparcos number of each star row
  "names":    {"<row>": proper name} for the rows that have one
  "lines":    [[row, row]]: every figure line between two listed stars, once
  "milkyWay": five outlines, faintest step first, each a list of rings of
              flat [ra, dec, ra, dec, ...] degrees

The figure vertices are matched to stars by position (within 0.02 degrees);
a vertex on no listed star (Mira, fainter than 6 at its catalogue magnitude)
drops the lines that end on it, and the script names each such vertex. The
outline's rings are thinned (Douglas-Peucker, 0.1 degrees) to keep the table
small; the thinning and the rounding to 0.1 degrees move no edge by more than
about a third of the Moon's width.
"""
import json
import math
import os
import sys

DEFAULT_OUTPUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'packages', 'orvane_cards', 'assets',
                              'sky', 'sky.json')
MATCH_DEGREES = 0.02
# The IAU's spelling (WGSN) where d3-celestial writes a name otherwise, so
# that the name finds its translations (common/sky/core/star_name_key).
IAU_SPELLING = {'Shedar': 'Schedar'}
THIN_DEGREES = 0.1


def ra_degrees(lon):
    """The data's longitude (RA - 360 past 12 h) as a right ascension 0..360."""
    return lon + 360.0 if lon < 0 else lon


def read(folder, name):
    with open(os.path.join(folder, name), encoding='utf-8') as handle:
        return json.load(handle)


def star_rows(folder):
    rows = []
    for feature in read(folder, 'stars.6.json')['features']:
        lon, lat = feature['geometry']['coordinates']
        properties = feature['properties']
        bv = properties.get('bv')
        rows.append({
            'hip': int(feature['id']),
            'lon': lon,
            'lat': lat,
            'mag': float(properties['mag']),
            'bv': float(bv) if bv not in (None, '') else None,
        })
    rows.sort(key=lambda row: (row['mag'], row['hip']))
    return rows


def figure_lines(folder, rows):
    cells = {}
    for index, row in enumerate(rows):
        cells.setdefault((round(row['lon']), round(row['lat'])), []).append(index)

    def star_at(lon, lat):
        best, best_distance = None, MATCH_DEGREES
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for index in cells.get((round(lon) + dx, round(lat) + dy), []):
                    row = rows[index]
                    distance = math.hypot((row['lon'] - lon) * math.cos(math.radians(lat)), row['lat'] - lat)
                    if distance <= best_distance:
                        best, best_distance = index, distance
        return best

    lines, seen = [], set()
    for feature in read(folder, 'constellations.lines.json')['features']:
        for polyline in feature['geometry']['coordinates']:
            ends = [star_at(lon, lat) for lon, lat in polyline]
            for (lon, lat), end in zip(polyline, ends):
                if end is None:
                    print(f'{feature["id"]}: no star at {lon}, {lat}; its lines are left out', file=sys.stderr)
            for a, b in zip(ends, ends[1:]):
                if a is None or b is None or a == b:
                    continue
                key = (min(a, b), max(a, b))
                if key not in seen:
                    seen.add(key)
                    lines.append([a, b])
    return lines


def thinned(ring, tolerance):
    """Douglas-Peucker on the ring's (lon, lat) points, the ends kept."""
    if len(ring) < 3:
        return ring
    keep = [False] * len(ring)
    keep[0] = keep[-1] = True
    stack = [(0, len(ring) - 1)]
    while stack:
        first, last = stack.pop()
        ax, ay = ring[first]
        bx, by = ring[last]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        worst, worst_distance = None, tolerance
        for i in range(first + 1, last):
            px, py = ring[i]
            if length == 0:
                distance = math.hypot(px - ax, py - ay)
            else:
                distance = abs(dx * (ay - py) - dy * (ax - px)) / length
            if distance > worst_distance:
                worst, worst_distance = i, distance
        if worst is not None:
            keep[worst] = True
            stack.append((first, worst))
            stack.append((worst, last))
    return [point for point, kept in zip(ring, keep) if kept]


def milky_way(folder):
    steps = {feature['id']: feature['geometry']['coordinates'] for feature in read(folder, 'mw.json')['features']}
    outlines = []
    for step in ('ol1', 'ol2', 'ol3', 'ol4', 'ol5'):
        rings = []
        for polygon in steps[step]:
            for ring in polygon:
                points = thinned(ring, THIN_DEGREES)
                if len(points) < 4:
                    continue
                flat = []
                for lon, lat in points:
                    flat.extend([number(round(ra_degrees(lon), 1)), number(round(lat, 1))])
                rings.append(flat)
        outlines.append(rings)
    return outlines


def number(value):
    """The shortest text of a rounded value (no trailing zeros, no -0)."""
    return 0 if value == 0 else value


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    output = sys.argv[2] if len(sys.argv) == 3 else DEFAULT_OUTPUT
    rows = star_rows(folder)
    names = read(folder, 'starnames.json')
    document = {
        'names': {},
        'stars': [],
        'hip': [row['hip'] for row in rows],
        'lines': figure_lines(folder, rows),
        'milkyWay': milky_way(folder),
    }
    for index, row in enumerate(rows):
        star = [number(round(ra_degrees(row['lon']), 4)), number(round(row['lat'], 4)), number(round(row['mag'], 2))]
        if row['bv'] is not None:
            star.append(number(round(row['bv'], 2)))
        document['stars'].append(star)
        name = names.get(str(row['hip']), {}).get('name')
        if name:
            document['names'][str(index)] = IAU_SPELLING.get(name, name)
    text = json.dumps(document, ensure_ascii=False, separators=(',', ':'))
    # One star row per line, so that a change of the data reads as a diff.
    text = text.replace('],[', '],\n[')
    with open(output, 'w', encoding='utf-8') as handle:
        handle.write(text + '\n')
    print(f'{os.path.normpath(output)}: {len(rows)} stars, {len(document["names"])} names, {len(document["lines"])} lines, '
          f'{sum(len(r) // 2 for o in document["milkyWay"] for r in o)} outline points', file=sys.stderr)


if __name__ == '__main__':
    main()
