#!/usr/bin/env python3
"""Writes the app's peak catalogue: a manifest of regions and one file of peaks per region.

Usage: generate.py <elevation points GeoJSON> [output folder]

The input is Natural Earth's 1:10m "geography regions elevation points"
(ne_10m_geography_regions_elevation_points.json, the GeoJSON conversion of
GitHub martynafford/natural-earth-geojson, commit
0b9a6ceb0a7032713abd9460ac1e995a9c60cd1e; Natural Earth is public domain,
the conversion CC0 1.0). The output folder is
packages/orvane_cards/assets/peaks/ under assets/ by default; the Qt resource
file assets/peaks.qrc that lists the files is written beside it.

Kept: named points of feature class "mountain" with an elevation; position
from the point geometry (6 decimals), elevation in whole metres. The world is
cut into cells of CELL degrees; each cell that holds a peak is a region with
the cell's bounds and the peaks in source order. Natural Earth has no
prominence or Wikidata ids, so those optional keys are not written.
"""
import json
import math
import os
import sys

CELL = 30
HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, '..', '..', 'assets'))
DEFAULT_OUTPUT = os.path.join(ASSETS, 'packages', 'orvane_cards', 'assets', 'peaks')
PACKAGE = 'packages/orvane_cards/'


def read_peaks(path):
    with open(path, encoding='utf-8') as source:
        collection = json.load(source)
    peaks = []
    for feature in collection['features']:
        properties = feature['properties']
        name = (properties.get('name') or '').strip()
        elevation = properties.get('elevation')
        if properties.get('featurecla') != 'mountain' or not name or elevation is None:
            continue
        lon, lat = feature['geometry']['coordinates'][:2]
        peaks.append({'name': name, 'lat': round(lat, 6), 'lon': round(lon, 6), 'ele': int(round(elevation))})
    return peaks


def cell_of(peak):
    row = min(int(math.floor((peak['lat'] + 90) / CELL)), 180 // CELL - 1)
    column = min(int(math.floor((peak['lon'] + 180) / CELL)), 360 // CELL - 1)
    return row, column


def region_id(row, column):
    south = row * CELL - 90
    west = column * CELL - 180
    return '%s%02d%s%03d' % ('n' if south >= 0 else 's', abs(south), 'e' if west >= 0 else 'w', abs(west))


def write_json(path, value):
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        json.dump(value, out, ensure_ascii=False, separators=(',', ':'))
        out.write('\n')


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    output = argv[2] if len(argv) > 2 else DEFAULT_OUTPUT
    cells = {}
    for peak in read_peaks(argv[1]):
        cells.setdefault(cell_of(peak), []).append(peak)
    regions_folder = os.path.join(output, 'regions')
    os.makedirs(regions_folder, exist_ok=True)
    for stale in os.listdir(regions_folder):
        os.remove(os.path.join(regions_folder, stale))
    regions = []
    for row, column in sorted(cells):
        ident = region_id(row, column)
        asset = 'assets/peaks/regions/%s.json' % ident
        south, west = row * CELL - 90, column * CELL - 180
        regions.append({'id': ident, 'asset': asset, 'bounds': [south, west, south + CELL, west + CELL]})
        write_json(os.path.join(regions_folder, ident + '.json'), {'peaks': cells[(row, column)]})
    write_json(os.path.join(output, 'manifest.json'), {'regions': regions})
    files = ['packages/orvane_cards/assets/peaks/manifest.json'] + [PACKAGE + r['asset'] for r in regions]
    qrc = os.path.join(ASSETS, 'peaks.qrc')
    with open(qrc, 'w', encoding='utf-8', newline='\n') as out:
        out.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n')
        out.write('  <!-- The peak catalogue (Natural Earth elevation points, public domain),\n')
        out.write('       written by tools/peaks/generate.py. -->\n  <qresource prefix="/">\n')
        for name in files:
            out.write('    <file>%s</file>\n' % name)
        out.write('  </qresource>\n</RCC>\n')
    print('%d peaks in %d regions' % (sum(len(p) for p in cells.values()), len(regions)))


if __name__ == '__main__':
    main(sys.argv)
