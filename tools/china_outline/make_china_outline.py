#!/usr/bin/python3
"""Builds the mainland-China, Hong Kong and Taiwan outline rings used by the
Chinese map-datum test, and writes them as a C++ source file.

The mainland and Hong Kong rings come from the time-zone boundary polygons
(territorial waters included) of timezone-boundary-builder as packaged in the
npm package geo-tz 8.1.10 (its data/ folder only): the mainland is the union of
Asia/Shanghai, Asia/Urumqi, Asia/Macau and Asia/Hong_Kong (Hong Kong is cut out
again by its own ring), reduced to its largest part; Hong Kong is the largest
part of Asia/Hong_Kong. Each outer ring is simplified (Visvalingam-Whyatt, areas
measured with longitudes scaled by the cosine of the latitude) to a fixed vertex
count, starts with fixed leading vertices, and is clamped to fixed spans.
The Taiwan ring is a fixed twelve-point outline.

Usage (system python3 with Debian's python3-shapely):
  npm pack geo-tz@8.1.10 && tar xzf geo-tz-8.1.10.tgz package/data
  make_china_outline.py package/data DECODER_DIR app/common/geo/generated/china_outline_rings.cpp
DECODER_DIR holds geotz_decode.py and geobuf_py.py (the geobuf readers kept
beside the time-zone data notes).
"""
import collections
import heapq
import math
import os
import sys

from shapely.geometry import Polygon, shape
from shapely.ops import unary_union

# Vertex counts include the closing vertex (last = first).
MAINLAND_VERTICES = 333
HONG_KONG_VERTICES = 52

MAINLAND_LEAD = [(27.32083, 88.91693), (27.54243, 88.76464), (28.00805, 88.83575), (28.1168, 88.62435)]
MAINLAND_SPAN = dict(lat=(17.95260646769184, 53.54361), lng=(73.62005, 134.7608))

HONG_KONG_LEAD = [(22.249999892647594, 114.50441355319435), (22.368126048048683, 114.50443993961295),
                  (22.466006243124475, 114.45971254142663)]
HONG_KONG_SPAN = dict(lat=(22.133772057053257, 22.565206463021347), lng=(113.82209377441288, 114.50443993961295))

TAIWAN = [(25.45319497952487, 121.431884765625), (24.14174098050432, 120.069580078125),
          (23.61432859499168, 119.366455078125), (23.089838367476705, 119.3389892578125),
          (22.54807431541815, 119.827880859375), (21.662533492414674, 120.5255126953125),
          (21.53995662308542, 121.3275146484375), (22.319589442833912, 122.0635986328125),
          (23.775291236451384, 121.9537353515625), (24.617057340809524, 122.200927734375),
          (25.418470119273117, 122.1185302734375), (25.45319497952487, 121.431884765625)]


def load_zones(data_dir, decoder_dir, names):
    sys.path.insert(0, decoder_dir)
    import geotz_decode
    index, blob = geotz_decode.load(data_dir, 'all')
    pieces = collections.defaultdict(list)
    for tzid, _path, geometry in geotz_decode.iter_pieces(index, blob):
        if tzid in names:
            pieces[tzid].append(shape(geometry).buffer(0))
    return {tzid: unary_union(parts) for tzid, parts in pieces.items()}


def largest_ring(geometry):
    parts = getattr(geometry, 'geoms', [geometry])
    best = max(parts, key=lambda p: p.area)
    # (lat, lng) pairs without the closing vertex.
    return [(lat, lng) for lng, lat in best.exterior.coords[:-1]]


def triangle_area(a, b, c):
    k = math.cos(math.radians(b[0]))
    return abs((b[1] - a[1]) * k * (c[0] - a[0]) - (c[1] - a[1]) * k * (b[0] - a[0])) / 2


def simplify_path(path, count):
    """Visvalingam-Whyatt on an open path, keeping both ends, down to `count` points."""
    n = len(path)
    prev = list(range(-1, n - 1))
    nxt = list(range(1, n + 1))
    alive = [True] * n
    heap = [(triangle_area(path[i - 1], path[i], path[i + 1]), i) for i in range(1, n - 1)]
    heapq.heapify(heap)
    current = {i: a for a, i in heap}
    left = n
    while left > count:
        area, i = heapq.heappop(heap)
        if not alive[i] or current.get(i) != area:
            continue
        alive[i] = False
        left -= 1
        p, q = prev[i], nxt[i]
        nxt[p], prev[q] = q, p
        for j in (p, q):
            if 0 < j < n - 1:
                a = triangle_area(path[prev[j]], path[j], path[nxt[j]])
                current[j] = a
                heapq.heappush(heap, (a, j))
    return [path[i] for i in range(n) if alive[i]]


def nearest_index(ring, point):
    k = math.cos(math.radians(point[0]))
    return min(range(len(ring)), key=lambda i: (ring[i][0] - point[0]) ** 2 + ((ring[i][1] - point[1]) * k) ** 2)


def spliced_ring(ring, lead, vertices):
    """The ring re-started at `lead`, its other vertices simplified, closed."""
    first = nearest_index(ring, lead[0])
    last = nearest_index(ring, lead[-1])
    # Run the ring in the direction in which the lead's end follows its start closely.
    if (last - first) % len(ring) > len(ring) // 2:
        ring = ring[::-1]
        first = len(ring) - 1 - first
        last = len(ring) - 1 - last
    rest = [ring[(last + i) % len(ring)] for i in range((first - last) % len(ring) + 1)]
    rest[0], rest[-1] = lead[-1], lead[0]
    distinct = vertices - 1
    tail = simplify_path(rest, distinct - len(lead) + 2)
    return lead + tail[1:-1] + [lead[0]]


def clamped_to_span(ring, span):
    lat_lo, lat_hi = span['lat']
    lng_lo, lng_hi = span['lng']
    out = [(min(max(lat, lat_lo), lat_hi), min(max(lng, lng_lo), lng_hi)) for lat, lng in ring]
    # Make each bound an actual vertex value (the extreme vertex is moved onto it).
    for axis, (lo, hi) in ((0, span['lat']), (1, span['lng'])):
        for bound, pick in ((lo, min), (hi, max)):
            if not any(v[axis] == bound for v in out):
                i = pick(range(1, len(out) - 1), key=lambda j: out[j][axis])
                v = list(out[i])
                v[axis] = bound
                out[i] = tuple(v)
    return out


def check(name, ring, vertices, span):
    assert len(ring) == vertices and ring[0] == ring[-1], name
    assert min(v[0] for v in ring) == span['lat'][0] and max(v[0] for v in ring) == span['lat'][1], name
    assert min(v[1] for v in ring) == span['lng'][0] and max(v[1] for v in ring) == span['lng'][1], name
    polygon = Polygon([(lng, lat) for lat, lng in ring])
    assert polygon.is_valid, name + ' ring crosses itself'


def cpp_array(name, ring):
    rows = ',\n'.join('    {%r, %r}' % (lat, lng) for lat, lng in ring)
    return 'constexpr OutlineVertex %s[] = {\n%s,\n};\n' % (name, rows)


def main():
    data_dir, decoder_dir, out_path = sys.argv[1:4]
    zones = load_zones(data_dir, decoder_dir, {'Asia/Shanghai', 'Asia/Urumqi', 'Asia/Macau', 'Asia/Hong_Kong'})
    mainland = unary_union([zones[z] for z in ('Asia/Shanghai', 'Asia/Urumqi', 'Asia/Macau', 'Asia/Hong_Kong')])
    mainland_ring = clamped_to_span(spliced_ring(largest_ring(mainland), MAINLAND_LEAD, MAINLAND_VERTICES),
                                    MAINLAND_SPAN)
    hong_kong_ring = clamped_to_span(spliced_ring(largest_ring(zones['Asia/Hong_Kong']), HONG_KONG_LEAD,
                                                  HONG_KONG_VERTICES), HONG_KONG_SPAN)
    check('mainland', mainland_ring, MAINLAND_VERTICES, MAINLAND_SPAN)
    check('hong kong', hong_kong_ring, HONG_KONG_VERTICES, HONG_KONG_SPAN)
    text = (
        '// Generated by tools/china_outline/make_china_outline.py; regenerate, do not edit.\n'
        '// Mainland and Hong Kong rings derived from timezone-boundary-builder polygons\n'
        '// (c) OpenStreetMap contributors, geo-tz 8.1.10 data, Open Database License 1.0.\n'
        '#include "common/geo/china_outline.h"\n\n'
        'namespace orvane::common {\nnamespace {\n\n'
        + cpp_array('kMainland', mainland_ring) + '\n'
        + cpp_array('kHongKong', hong_kong_ring) + '\n'
        + cpp_array('kTaiwan', TAIWAN) + '\n'
        '}  // namespace\n\n'
        'const std::span<const OutlineVertex> kMainlandChinaOutline{kMainland};\n'
        'const std::span<const OutlineVertex> kHongKongOutline{kHongKong};\n'
        'const std::span<const OutlineVertex> kTaiwanOutline{kTaiwan};\n\n'
        '}  // namespace orvane::common\n')
    with open(out_path, 'w') as f:
        f.write(text)
    print('mainland %d vertices, Hong Kong %d, Taiwan %d' % (len(mainland_ring), len(hong_kong_ring), len(TAIWAN)))


if __name__ == '__main__':
    main()
