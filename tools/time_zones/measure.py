#!/usr/bin/python3
"""Measures the committed lookup tree against the boundary polygons, offline.

    tools/time_zones/measure.py [--cache DIR] [--points N] [--border-points N] [--seed S]

Reads the generated sources in app/astronomy/time_zones/generated (the tree
functions and the ring fills, evaluated with the application's arithmetic)
and the pinned geo-tz data from the generator's cache (generate.py fetches it
once; this script never touches the network). It prints the share of points
where the tree answers a zone whose polygon holds the point:
- random land points, uniform on the sphere;
- random land points within 2 km of another zone's polygon;
- a representative point of every zone (of its largest polygon), and one of
  every polygon over 10 km2;
- the centres of 50 large cities.
The truth is the data's own tile pieces, not the closed polygons the tree is
built from, and a point in two zones' polygons (the data's overlaps) agrees
with either. Needs Debian's python3-shapely (run with /usr/bin/python3).
"""
import argparse
import math
import os
import pickle
import random
import re
import sys
import time
import warnings
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shapely import wkb  # noqa: E402
from shapely.affinity import affine_transform  # noqa: E402
from shapely.geometry import Point, box, shape  # noqa: E402
from shapely.prepared import prep  # noqa: E402
from shapely.strtree import STRtree  # noqa: E402

import boundary_data  # noqa: E402
import geotz_decode  # noqa: E402
import zones as zone_data  # noqa: E402

warnings.filterwarnings('ignore', message='STRtree will be changed')

GENERATED = os.path.join(zone_data.ROOT, 'app', 'astronomy', 'time_zones', 'generated')
ROOT_LONGITUDE = 5.866315
KM_PER_DEGREE = 111.32
BORDER_KM = 2.0

# Centres of large cities, well inside their zones.
CITIES = [
    ('Tokyo', 35.6895, 139.6917, 'Asia/Tokyo'), ('Delhi', 28.6139, 77.2090, 'Asia/Kolkata'),
    ('Shanghai', 31.2304, 121.4737, 'Asia/Shanghai'), ('Sao Paulo', -23.5505, -46.6333, 'America/Sao_Paulo'),
    ('Mexico City', 19.4326, -99.1332, 'America/Mexico_City'), ('Cairo', 30.0444, 31.2357, 'Africa/Cairo'),
    ('Mumbai', 19.0760, 72.8777, 'Asia/Kolkata'), ('Beijing', 39.9042, 116.4074, 'Asia/Shanghai'),
    ('Dhaka', 23.8103, 90.4125, 'Asia/Dhaka'), ('Osaka', 34.6937, 135.5023, 'Asia/Tokyo'),
    ('New York', 40.7128, -74.0060, 'America/New_York'), ('Karachi', 24.8607, 67.0011, 'Asia/Karachi'),
    ('Buenos Aires', -34.6037, -58.3816, 'America/Argentina/Buenos_Aires'),
    ('Chongqing', 29.5630, 106.5516, 'Asia/Shanghai'), ('Istanbul', 41.0082, 28.9784, 'Europe/Istanbul'),
    ('Kolkata', 22.5726, 88.3639, 'Asia/Kolkata'), ('Manila', 14.5995, 120.9842, 'Asia/Manila'),
    ('Lagos', 6.5244, 3.3792, 'Africa/Lagos'), ('Rio de Janeiro', -22.9068, -43.1729, 'America/Sao_Paulo'),
    ('Tianjin', 39.3434, 117.3616, 'Asia/Shanghai'), ('Kinshasa', -4.4419, 15.2663, 'Africa/Kinshasa'),
    ('Guangzhou', 23.1291, 113.2644, 'Asia/Shanghai'), ('Los Angeles', 34.0522, -118.2437, 'America/Los_Angeles'),
    ('Moscow', 55.7558, 37.6173, 'Europe/Moscow'), ('Shenzhen', 22.5431, 114.0579, 'Asia/Shanghai'),
    ('Lahore', 31.5204, 74.3587, 'Asia/Karachi'), ('Bangalore', 12.9716, 77.5946, 'Asia/Kolkata'),
    ('Paris', 48.8566, 2.3522, 'Europe/Paris'), ('Bogota', 4.7110, -74.0721, 'America/Bogota'),
    ('Jakarta', -6.2088, 106.8456, 'Asia/Jakarta'), ('Chennai', 13.0827, 80.2707, 'Asia/Kolkata'),
    ('Lima', -12.0464, -77.0428, 'America/Lima'), ('Bangkok', 13.7563, 100.5018, 'Asia/Bangkok'),
    ('Seoul', 37.5665, 126.9780, 'Asia/Seoul'), ('Nagoya', 35.1815, 136.9066, 'Asia/Tokyo'),
    ('Hyderabad', 17.3850, 78.4867, 'Asia/Kolkata'), ('London', 51.5074, -0.1278, 'Europe/London'),
    ('Tehran', 35.6892, 51.3890, 'Asia/Tehran'), ('Chicago', 41.8781, -87.6298, 'America/Chicago'),
    ('Chengdu', 30.5728, 104.0668, 'Asia/Shanghai'), ('Nanjing', 32.0603, 118.7969, 'Asia/Shanghai'),
    ('Wuhan', 30.5928, 114.3055, 'Asia/Shanghai'), ('Ho Chi Minh City', 10.8231, 106.6297, 'Asia/Ho_Chi_Minh'),
    ('Luanda', -8.8390, 13.2894, 'Africa/Luanda'), ('Ahmedabad', 23.0225, 72.5714, 'Asia/Kolkata'),
    ('Kuala Lumpur', 3.1390, 101.6869, 'Asia/Kuala_Lumpur'), ('Riyadh', 24.7136, 46.6753, 'Asia/Riyadh'),
    ('Baghdad', 33.3152, 44.3661, 'Asia/Baghdad'), ('Santiago', -33.4489, -70.6693, 'America/Santiago'),
    ('Madrid', 40.4168, -3.7038, 'Europe/Madrid'),
]


# --- The generated sources -------------------------------------------------

def ring_contains(values, latitude, longitude):
    """The application's ring test, with the same arithmetic."""
    inside = False
    n = len(values)
    previous_lat, previous_lng = values[n - 2], values[n - 1]
    for i in range(0, n, 2):
        lat, lng = values[i], values[i + 1]
        if (lat > latitude) != (previous_lat > latitude):
            crossing = (previous_lng - lng) * (latitude - lat) / (previous_lat - lat) + lng - 0.0001
            if longitude < crossing:
                inside = not inside
        previous_lat, previous_lng = lat, lng
    return inside


def read_rings():
    """{slot: [lat, lng, ...]} from the ring fills (microdegree steps)."""
    rings = {}
    for name in sorted(os.listdir(GENERATED)):
        if not name.startswith('zone_rings_'):
            continue
        text = open(os.path.join(GENERATED, name)).read()
        steps = {int(m.group(1)): [int(v) for v in m.group(2).replace('\n', ' ').split(',') if v.strip()]
                 for m in re.finditer(r'kSteps(\d+)\[\] = \{(.*?)\};', text, re.S)}
        ends = {int(m.group(1)): [int(v) for v in m.group(2).split(',') if v.strip()]
                for m in re.finditer(r'kEnds(\d+)\[\] = \{(.*?)\};', text, re.S)}
        for first, values in steps.items():
            begin = 0
            for k, end in enumerate(ends[first]):
                ring, lat, lng = [], 0, 0
                for i in range(begin, end, 2):
                    if i == begin:
                        lat, lng = values[i], values[i + 1]
                    else:
                        lat, lng = lat + values[i], lng + values[i + 1]
                    ring.extend((lat / 1e6, lng / 1e6))
                rings[first + k] = ring
                begin = end
    return rings


def read_tree(rings):
    """The tree functions, translated line by line into Python."""
    out = ['def leaf(tests, default, lat, lng):',
           '    for slot, zone in tests:',
           '        if ring_contains(RINGS[slot], lat, lng):',
           '            return zone',
           '    return default']
    for name in ('zone_tree_west.cpp', 'zone_tree_east.cpp'):
        tests = None
        for line in open(os.path.join(GENERATED, name)):
            body = line.strip()
            pad = line[:len(line) - len(line.lstrip())]
            m = re.match(r'int (zoneTree\w+)\(double lat, double lng\) \{$', body)
            if m:
                out.append('def %s(lat, lng):' % m.group(1))
                continue
            m = re.match(r'if \((lat|lng) < (-?[\d.]+)\) \{$', body)
            if m:
                out.append('%sif %s < %s:' % (pad, m.group(1), m.group(2)))
                continue
            m = re.match(r'static constexpr ZoneRingTest kRings\[\] = \{(.*)\};$', body)
            if m:
                tests = '(%s,)' % m.group(1).replace('{', '(').replace('}', ')')
                continue
            m = re.match(r'return zoneLeaf\(kRings, (\d+), lat, lng\);', body)
            if m:
                out.append('%sreturn leaf(%s, %s, lat, lng)' % (pad, tests, m.group(1)))
                continue
            m = re.match(r'return (\d+|zoneTree\w+\(lat, lng\));', body)
            if m:
                out.append('%sreturn %s' % (pad, m.group(1)))
    scope = {'ring_contains': ring_contains, 'RINGS': rings}
    exec(compile('\n'.join(out) + '\n', 'generated tree', 'exec'), scope)
    west, east = scope['zoneTreeWest'], scope['zoneTreeEast']
    return lambda lat, lng: west(lat, lng) if lng < ROOT_LONGITUDE else east(lat, lng)


# --- The polygons ------------------------------------------------------------

def tile_pieces(cache_dir, index_of):
    """[(zone index, piece)] as the data stores them, clipped to its tiles."""
    cached = os.path.join(cache_dir, 'pieces-all.pickle')
    if os.path.exists(cached):
        with open(cached, 'rb') as f:
            return [(zone, wkb.loads(blob)) for zone, blob in pickle.load(f)]
    index, dat = geotz_decode.load(boundary_data.fetch(cache_dir), 'all')
    pieces = []
    for name, _path, geometry in geotz_decode.iter_pieces(index, dat):
        zone = index_of[zone_data.UNCLAIMED_TAKEN_BY if name == zone_data.UNCLAIMED else name]
        piece = shape(geometry).buffer(0)
        if not piece.is_empty:
            pieces.append((zone, piece))
    with open(cached, 'wb') as f:
        pickle.dump([(zone, wkb.dumps(piece)) for zone, piece in pieces], f)
    return pieces


class Truth:
    def __init__(self, pieces):
        self.pieces = [p for _z, p in pieces]
        self.tree = STRtree(self.pieces)
        self.owner = {id(p): z for z, p in pieces}
        self.prepared = {id(p): prep(p) for p in self.pieces}

    def zones_at(self, latitude, longitude):
        point = Point(longitude, latitude)
        return {self.owner[id(p)] for p in self.tree.query(point) if self.prepared[id(p)].contains(point)}

    def near_other_zone(self, latitude, longitude, found):
        """Whether a zone not in `found` has a polygon within BORDER_KM."""
        dlat = BORDER_KM / KM_PER_DEGREE
        scale = math.cos(math.radians(latitude))
        dlng = dlat / max(scale, 1e-3)
        window = box(longitude - dlng, latitude - dlat, longitude + dlng, latitude + dlat)
        origin = Point(0.0, 0.0)
        for piece in self.tree.query(window):
            if self.owner[id(piece)] in found or not piece.intersects(window):
                continue
            a, e = scale * KM_PER_DEGREE, KM_PER_DEGREE
            local = affine_transform(piece, [a, 0.0, 0.0, e, -longitude * a, -latitude * e])
            if local.distance(origin) < BORDER_KM:
                return True
        return False


# --- Sampling, in worker processes that share the state below ----------------

TRUTH = None
LOOKUP = None


def random_point(rng):
    return round(math.degrees(math.asin(2 * rng.random() - 1)), 6), round(360 * rng.random() - 180, 6)


def sample_chunk(job):
    """(land points, agreeing, border points, border agreeing, examples)"""
    seed, count, border_wanted = job
    rng = random.Random(seed)
    land = agree = border = border_agree = 0
    wrong_border = []
    while land < count or border < border_wanted:
        latitude, longitude = random_point(rng)
        found = TRUTH.zones_at(latitude, longitude)
        if not found:
            continue
        zone = None
        if land < count:
            land += 1
            zone = LOOKUP(latitude, longitude)
            agree += zone in found
        if border < border_wanted and TRUTH.near_other_zone(latitude, longitude, found):
            border += 1
            zone = LOOKUP(latitude, longitude) if zone is None else zone
            if zone in found:
                border_agree += 1
            elif len(wrong_border) < 20:
                wrong_border.append((latitude, longitude, zone, sorted(found)))
    return land, agree, border, border_agree, wrong_border


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--cache', default=boundary_data.default_cache_dir())
    parser.add_argument('--points', type=int, default=200000)
    parser.add_argument('--border-points', type=int, default=20000)
    parser.add_argument('--seed', type=int, default=20261218)
    parser.add_argument('--show', type=int, default=10, help='disagreeing border points to list')
    args = parser.parse_args()

    global TRUTH, LOOKUP
    started = time.time()
    names = zone_data.table_names()
    index_of = {name: i for i, name in enumerate(names)}
    rings = read_rings()
    LOOKUP = read_tree(rings)
    print('generated sources: %d rings, %d vertices, %.2f MB' % (
        len(rings), sum(len(r) for r in rings.values()) // 2,
        sum(os.path.getsize(os.path.join(GENERATED, f)) for f in os.listdir(GENERATED)) / 1e6))
    pieces = tile_pieces(args.cache, index_of)
    TRUTH = Truth(pieces)
    print('polygons: %d tile pieces (%.0f s)' % (len(pieces), time.time() - started), flush=True)

    chunks = 64
    jobs = [(args.seed * 1000 + k, -(-args.points // chunks), -(-args.border_points // chunks)) for k in range(chunks)]
    with Pool(os.cpu_count()) as pool:
        results = pool.map(sample_chunk, jobs, chunksize=1)
    land = sum(r[0] for r in results)
    agree = sum(r[1] for r in results)
    border = sum(r[2] for r in results)
    border_agree = sum(r[3] for r in results)
    print('random land points:          %6.3f%% of %d' % (100.0 * agree / land, land))
    print('within %.0f km of a border:    %6.3f%% of %d' % (BORDER_KM, 100.0 * border_agree / border, border))
    shown = [w for r in results for w in r[4]][:args.show]
    for latitude, longitude, zone, found in shown:
        print('  (%.6f, %.6f): %s, polygons %s' % (latitude, longitude, names[zone],
                                                   ', '.join(names[z] for z in found)))

    _names, _settled, raw = zone_data.load(args.cache)
    largest = {}  # zone: representative point of its largest polygon
    sizeable = []  # (zone, representative point) of every polygon over 10 km2
    for zone, geometry in sorted(raw.items()):
        parts = sorted(getattr(geometry, 'geoms', [geometry]), key=lambda p: -p.area)
        largest[zone] = parts[0].representative_point()
        sizeable.extend((zone, p.representative_point()) for p in parts
                        if p.area * math.cos(math.radians(p.centroid.y)) * KM_PER_DEGREE ** 2 > 10.0)
    for label, points, show in (('one per zone', list(largest.items()), True),
                                ('every polygon over 10 km2', sizeable, False)):
        counted = agreeing = 0
        for zone, point in points:
            found = TRUTH.zones_at(point.y, point.x)
            if not found:
                continue
            counted += 1
            answer = LOOKUP(point.y, point.x)
            if answer in found:
                agreeing += 1
            elif show:
                print('  representative point of %s at (%.6f, %.6f): %s' % (names[zone], point.y, point.x,
                                                                           names[answer]))
        print('representative points, %s: %6.3f%% of %d' % (label, 100.0 * agreeing / counted, counted))
    city_agree = 0
    for city, latitude, longitude, expected in CITIES:
        found = TRUTH.zones_at(latitude, longitude)
        answer = LOOKUP(latitude, longitude)
        if answer in found:
            city_agree += 1
        else:
            print('  %s: %s, polygons %s (expected %s)' % (city, names[answer],
                                                          ', '.join(names[z] for z in found), expected))
    print('cities:                      %d of %d' % (city_agree, len(CITIES)))
    print('done in %.0f s' % (time.time() - started))


if __name__ == '__main__':
    main()
