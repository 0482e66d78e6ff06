#!/usr/bin/python3
"""Generates the offline time-zone lookup's decision tree and boundary rings.

    python3 tools/time_zones/generate.py [--cache DIR] [--budget-scale X] [--points N]

Fetches the pinned boundary data (boundary_data.py; cached under
~/.cache/orvane-time-zones), builds every branch of the tree (tree_layout.py,
tree_builder.py) and writes:
- app/astronomy/time_zones/generated/: the branch functions, the ring fills
  and the slot count;
- tests/astronomy/time_zones/generated/zone_sample_points.h: a fixed sample of land points
  with the zone the polygons give them;
- tests/astronomy/time_zones/generated/zone_edge_points.h: points just inside the
  edges of the cells that test rings, with the zone the tree must answer there;
and prints the agreement of the tree with the polygons over N random points on
land (uniform on the sphere; 100,000 by default), with counts per branch.
Needs Debian's python3-shapely (run with /usr/bin/python3) and npm.
"""
import argparse
import collections
import math
import os
import pickle
import random
import sys
import time
import warnings
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shapely.geometry import Point  # noqa: E402
from shapely.prepared import prep  # noqa: E402
from shapely.strtree import STRtree  # noqa: E402

import boundary_data  # noqa: E402
import emit_cpp  # noqa: E402
import tree_builder  # noqa: E402
import zones as zone_data  # noqa: E402
from tree_builder import Continue, Leaf, Split, ring_contains, walk_leaves  # noqa: E402
from tree_layout import BRANCHES, ORDER, ROOT_LONGITUDE  # noqa: E402

ROOT = zone_data.ROOT
# Debian's shapely 1.8 announces the 2.0 STRtree; the use here suits both.
warnings.filterwarnings('ignore', message='STRtree will be changed')
SETTLED = None
BUDGET_SCALE = 2.5


def build(name):
    started = time.time()
    tree = tree_builder.build_branch(name, SETTLED, BUDGET_SCALE)
    return name, pickle.dumps(tree), time.time() - started


class Tree:
    def __init__(self, branches):
        self.branches = branches

    def branch_at(self, latitude, longitude):
        """(zone index, name of the branch that decided it)"""
        name = 'West' if longitude < ROOT_LONGITUDE else 'East'
        node = self.branches[name]
        while True:
            if isinstance(node, Split):
                value = latitude if node.axis == 'lat' else longitude
                node = node.low if value < node.threshold else node.high
            elif isinstance(node, Continue):
                name = node.branch
                node = self.branches[name]
            elif node.kind == 'zone':
                return node.zone, name
            else:
                for zone, vertices in node.tests:
                    if ring_contains(vertices, latitude, longitude):
                        return zone, name
                return node.zone, name

    def zone_at(self, latitude, longitude):
        return self.branch_at(latitude, longitude)[0]


class Truth:
    """The zones whose polygons (as in the data) hold a point."""

    def __init__(self, raw):
        parts, owners = [], []
        for zone, geometry in raw.items():
            for piece in tree_builder.polygons(geometry):
                parts.append(piece)
                owners.append(zone)
        self.tree = STRtree(parts)
        self.owner = {id(p): z for p, z in zip(parts, owners)}
        self.prepared = {id(p): prep(p) for p in parts}

    def zones_at(self, latitude, longitude):
        point = Point(longitude, latitude)
        return {self.owner[id(p)] for p in self.tree.query(point) if self.prepared[id(p)].contains(point)}


def random_land_points(truth, count, seed):
    rng = random.Random(seed)
    points = []
    while len(points) < count:
        latitude = round(math.degrees(math.asin(2 * rng.random() - 1)), 6)
        longitude = round(360 * rng.random() - 180, 6)
        found = truth.zones_at(latitude, longitude)
        if found:
            points.append((latitude, longitude, found))
    return points


def settled_zone(found):
    # As zones.py settles the overlaps.
    for winner in (283, 344):
        if winner in found:
            return winner
    return min(found)


def branch_shape(root):
    """Counts of one branch routine: threshold nodes, chains by length,
    direct zone leaves, continuations and the zones it returns."""
    shape = {'nodes': 0, 'chains': collections.Counter(), 'leaves': 0, 'continuations': 0, 'zones': set(),
             'depth': 0}

    def visit(node, depth):
        if isinstance(node, Split):
            shape['nodes'] += 1
            visit(node.low, depth + 1)
            visit(node.high, depth + 1)
        elif isinstance(node, Continue):
            shape['continuations'] += 1
        elif node.kind == 'zone':
            shape['leaves'] += 1
            shape['zones'].add(node.zone)
        else:
            shape['chains'][len(node.tests)] += 1
            shape['zones'].update(zone for zone, _v in node.tests)
            shape['zones'].add(node.zone)
            depth += len(node.tests)
        shape['depth'] = max(shape['depth'], depth)

    visit(root, 0)
    return shape


def report_shapes(branches, runs, names):
    print('%-28s %6s %6s %11s %6s %6s %6s %6s %5s' % ('branch', 'rings', 'budget', 'slots', 'nodes', 'chains',
                                                   'longest', 'leaves', 'zones'))
    totals = collections.Counter()
    lengths = collections.Counter()
    returned = set()
    for name in ORDER:
        shape = branch_shape(branches[name])
        first, end = runs[name]
        chains = sum(shape['chains'].values())
        print('%-28s %6d %6d %5d-%-5d %6d %6d %6d %6d %5d' % (
            name, end - first, BRANCHES[name][2], first, end - 1, shape['nodes'], chains,
            max(shape['chains'] or [0]), shape['leaves'], len(shape['zones'])))
        totals.update({'rings': end - first, 'budget': BRANCHES[name][2], 'nodes': shape['nodes'],
                       'chains': chains, 'leaves': shape['leaves']})
        lengths.update(shape['chains'])
        returned |= shape['zones']
    print('total: %d rings (the layout budgets add up to %d), %d threshold nodes, %d chains, %d direct zone leaves' %
          (totals['rings'], totals['budget'], totals['nodes'], totals['chains'], totals['leaves']))
    print('chains by length: %s' % ', '.join('%d of %d' % (lengths[k], k) for k in sorted(lengths)))
    never = [names[i] for i in range(1, len(names)) if i not in returned]
    print('zones the tree never returns: %s' % (', '.join(never) or 'none'))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--cache', default=boundary_data.default_cache_dir())
    parser.add_argument('--budget-scale', type=float, default=2.5,
                        help='multiplies every branch ring budget (0 for no budget)')
    parser.add_argument('--points', type=int, default=100000)
    parser.add_argument('--fixture-points', type=int, default=2000)
    parser.add_argument('--reuse-tree', action='store_true',
                        help='take the tree of the last run from the cache instead of building it')
    args = parser.parse_args()

    global SETTLED, BUDGET_SCALE
    started = time.time()
    names, SETTLED, raw = zone_data.load(args.cache)
    BUDGET_SCALE = args.budget_scale if args.budget_scale > 0 else None
    print('zones loaded in %.0f s' % (time.time() - started), flush=True)
    saved = os.path.join(args.cache, 'tree.pickle')
    if args.reuse_tree:
        with open(saved, 'rb') as f:
            branches = pickle.load(f)
    else:
        order = sorted(ORDER, key=lambda n: -BRANCHES[n][2])
        with Pool(os.cpu_count()) as pool:
            branches = {}
            for name, blob, seconds in pool.imap_unordered(build, order):
                branches[name] = pickle.loads(blob)
                print('  %-28s %5.0f s' % (name, seconds), flush=True)
        with open(saved, 'wb') as f:
            pickle.dump(branches, f)
    tree = Tree(branches)
    print('tree built in %.0f s' % (time.time() - started), flush=True)

    emitted = emit_cpp.write_all(ROOT, names, branches)
    print('slots: %d rings, %d vertices; files written' % (emitted['rings'], emitted['vertices']))
    report_shapes(branches, emitted['runs'], names)

    truth = Truth(raw)
    points = random_land_points(truth, args.points, seed=20260507)
    wrong = collections.Counter()
    seen = collections.Counter()
    for latitude, longitude, found in points:
        zone, branch = tree.branch_at(latitude, longitude)
        seen[branch] += 1
        if zone not in found:
            wrong[branch] += 1
    total_wrong = sum(wrong.values())
    print('agreement over %d random land points: %.3f%% (%d disagree)' %
          (len(points), 100.0 * (len(points) - total_wrong) / len(points), total_wrong))
    for name in ORDER:
        if wrong[name]:
            print('  %-28s %5d of %6d disagree' % (name, wrong[name], seen[name]))

    probes = [probe for name in ORDER for leaf in walk_leaves(branches[name]) for probe in leaf.probes]
    missed = [(lat, lng, zone) for lat, lng, zone in probes if tree.zone_at(lat / 1e6, lng / 1e6) != zone]
    print('cell edges: %d points just inside them, %d answer another zone than just further in' %
          (len(probes), len(missed)))
    for lat, lng, zone in missed[:10]:
        print('  (%.6f, %.6f): %s for %s' % (lat / 1e6, lng / 1e6, names[tree.zone_at(lat / 1e6, lng / 1e6)],
                                             names[zone]))
    emit_cpp.write_edge_points(ROOT, probes)

    fixture = [(lat, lng, settled_zone(found)) for lat, lng, found in points[:args.fixture_points]]
    agreeing = sum(1 for lat, lng, zone in fixture if tree.zone_at(lat, lng) == zone)
    emit_cpp.write_fixture(ROOT, names, fixture, agreeing)
    print('fixture: %d points, %d agree with the tree' % (len(fixture), agreeing))
    print('done in %.0f s' % (time.time() - started))


if __name__ == '__main__':
    main()
