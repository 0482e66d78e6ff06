"""The zone polygons keyed by the lookup's zone index.

The index is the position in the application's zone-name table (read from
zone_names.cpp, so the two cannot drift apart). Two choices are made here:
- "Etc/UTC", an unclaimed Antarctic sector, has no entry in the table (its
  index 0 means "no zone"); the tree gives it to Antarctica/McMurdo, as it
  does every other open Antarctic area.
- Overlaps are settled so that every point has one zone: Xinjiang, which the
  data puts in both Asia/Shanghai and Asia/Urumqi, goes to Asia/Urumqi (the
  name lookup reads it as Asia/Shanghai), and Abkhazia and South Ossetia,
  in both Asia/Tbilisi and Europe/Moscow, go to Europe/Moscow, the time the
  clocks there show.
"""
import os
import re

from shapely.ops import unary_union

import boundary_data

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAMES_SOURCE = os.path.join(ROOT, 'app', 'astronomy', 'time_zones', 'zone_names.cpp')

UNCLAIMED = 'Etc/UTC'
UNCLAIMED_TAKEN_BY = 'Antarctica/McMurdo'
# (zone that keeps an overlap, zone that gives it up)
OVERLAP_WINNERS = [('Asia/Urumqi', 'Asia/Shanghai'), ('Europe/Moscow', 'Asia/Tbilisi')]


def table_names():
    source = open(NAMES_SOURCE).read()
    body = source[source.index('kZoneNames = {'):]
    body = body[:body.index('};')]
    names = re.findall(r'"([^"]+)"', body)
    if len(names) != 419 or names[0] != 'unknown':
        raise SystemExit('unexpected zone-name table in %s' % NAMES_SOURCE)
    return names


def load(cache_dir):
    """(names, {index: geometry} settled, {index: geometry} as in the data)"""
    names = table_names()
    index_of = {name: i for i, name in enumerate(names)}
    polygons = boundary_data.zone_polygons(cache_dir)
    missing = set(names[1:]) - set(polygons)
    extra = set(polygons) - set(names[1:]) - {UNCLAIMED}
    if missing or extra:
        raise SystemExit('zone names differ: missing %s, extra %s' % (sorted(missing), sorted(extra)))
    raw = {}
    for name, geometry in polygons.items():
        index = index_of[UNCLAIMED_TAKEN_BY if name == UNCLAIMED else name]
        raw[index] = unary_union([raw[index], geometry]) if index in raw else geometry
    settled = dict(raw)
    for winner, loser in OVERLAP_WINNERS:
        settled[index_of[loser]] = settled[index_of[loser]].difference(raw[index_of[winner]])
    return names, settled, raw
