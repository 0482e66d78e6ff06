"""Builds one branch of the lookup tree from the zone polygons.

A branch starts from its fixed layout (tree_layout.py): the top's given
threshold nodes, then cuts along the boxes of the branches below it, until
every remaining cell is one the branch decides itself. Those cells become
leaves and are refined greedily: the leaf whose answer is wrong over the
largest land area is cut in half on its longer side, as long as the branch's
ring budget allows. A leaf is a zone (one zone or open water in the cell) or a
chain: rings of every zone but one, the fallback, which takes the rest.
Open water never decides anything: a cell without land takes the nearest zone,
and water inside a chain's cell goes to whichever zone the rings give it.
"""
import heapq
import math

from shapely.geometry import LineString, Point, Polygon
from shapely.ops import clip_by_rect, unary_union

from tree_layout import BRANCHES, BUDGET_OVERRIDES, SKELETONS

MAX_RING_VERTICES = 49
MAX_CHAIN_TESTS = 8
AREA_EPSILON = 1e-10  # square degrees; smaller slivers are seams, not land
MIN_CELL = 2e-4  # degrees; cells are not cut below this size
# A leaf wrong over less land than this (in square degrees at the equator) is
# left as it is; below it the branch budgets decide where cutting stops.
MIN_ERROR = 0.5 / 111.32 ** 2
# Rings reach this far past their cell's edges (degrees): the ring test moves
# every crossing 0.0001 degree west, so a ring cut exactly at the cell's
# eastern edge would leave an 11 m strip inside the cell to the fallback zone.
MARGIN = 0.0005


def finite(box):
    s, w, n, e = box
    return max(s, -90.0), max(w, -180.0), min(n, 90.0), min(e, 180.0)


def polygons(geometry):
    if geometry.is_empty:
        return []
    if geometry.geom_type == 'Polygon':
        return [geometry]
    if geometry.geom_type in ('MultiPolygon', 'GeometryCollection'):
        return [p for g in geometry.geoms for p in polygons(g)]
    return []


def frame(box):
    """The box widened by MARGIN on each finite side, to six decimals."""
    s, w, n, e = finite(box)
    return (round6(max(s - MARGIN, -90.0)), round6(max(w - MARGIN, -180.0)),
            round6(min(n + MARGIN, 90.0)), round6(min(e + MARGIN, 180.0)))


def clip(geometries, box):
    """The geometries cut to the box's frame (the box and its margin)."""
    s, w, n, e = finite(box)
    if s >= n or w >= e:
        return {}
    s, w, n, e = frame(box)
    out = {}
    for zone, geometry in geometries.items():
        gw, gs, ge, gn = geometry.bounds
        if gw >= e or ge <= w or gs >= n or gn <= s:
            continue
        if gw >= w and ge <= e and gs >= s and gn <= n:
            out[zone] = geometry
            continue
        part = clip_by_rect(geometry, w, s, e, n)
        if not part.is_valid:
            # The rectangle clip can leave a hole unassigned where it cuts
            # exactly along a boundary; a zero buffer rebuilds the polygon.
            part = part.buffer(0)
        pieces = [p for p in polygons(part) if p.area > AREA_EPSILON]
        if pieces:
            out[zone] = unary_union(pieces) if len(pieces) > 1 else pieces[0]
    return out


def weight(box):
    """Square degrees to a measure proportional to area on the sphere."""
    s, _w, n, _e = finite(box)
    return math.cos(math.radians((s + n) / 2))


def round6(value):
    return round(value, 6)


def ring_coordinates(piece, box):
    """The piece's outline as at most MAX_RING_VERTICES (lat, lng) vertices:
    six decimals, clockwise, starting on the cell's frame where it can.

    Vertices on the frame (the cell widened by MARGIN) stay where they are,
    so the ring keeps covering the whole stretch of the cell's edge that its
    zone holds; only the stretches between them are simplified."""
    fs, fw, fn, fe = frame(box)

    def on_frame(x, y):
        return x == fw or x == fe or y == fs or y == fn

    def dedupe(coords):
        out = []
        for x, y in coords:
            vertex = (round6(y), round6(x))
            if not out or out[-1] != vertex:
                out.append(vertex)
        while len(out) > 1 and out[0] == out[-1]:
            out.pop()
        return out

    def side(vertex):
        lat, lng = vertex
        return (lng == fw, lng == fe, lat == fs, lat == fn)

    def drop_frame_midpoints(vertices):
        # A vertex between two others on the same side of the frame is a
        # straight continuation of that side.
        changed = True
        while changed and len(vertices) > 3:
            changed = False
            for i in range(len(vertices)):
                a, b, c = vertices[i - 1], vertices[i], vertices[(i + 1) % len(vertices)]
                shared = [p and q and r for p, q, r in zip(side(a), side(b), side(c))]
                if any(shared):
                    del vertices[i]
                    changed = True
                    break
        return vertices

    coords = list(piece.exterior.coords)[:-1]
    pinned = [i for i, (x, y) in enumerate(coords) if on_frame(x, y)]

    def simplified(tolerance):
        if tolerance == 0.0:
            return drop_frame_midpoints(dedupe(coords))
        if not pinned:
            return dedupe(Polygon(coords).simplify(tolerance, preserve_topology=True).exterior.coords[:-1])
        start = pinned[0]
        rotated = coords[start:] + coords[:start]
        marks = [i - start if i >= start else i - start + len(coords) for i in pinned] + [len(coords)]
        closed = rotated + [rotated[0]]
        out = []
        for a, b in zip(marks, marks[1:]):
            section = closed[a:b + 1]
            if len(section) > 2:
                section = list(LineString(section).simplify(tolerance, preserve_topology=True).coords)
            out.extend(section[:-1])
        return drop_frame_midpoints(dedupe(out))

    vertices = simplified(0.0)
    if len(vertices) > MAX_RING_VERTICES:
        low, high = 1e-7, 1.0
        best = None
        for _ in range(30):
            tolerance = math.sqrt(low * high)
            candidate = simplified(tolerance)
            if len(candidate) <= MAX_RING_VERTICES:
                best, high = candidate, tolerance
            else:
                low = tolerance
            if high / low < 1.05:
                break
        if best is None:
            # More frame vertices than a ring may have: simplify the whole
            # outline instead.
            pinned = []
            best = simplified(high)
            while len(best) > MAX_RING_VERTICES:
                high *= 1.5
                best = simplified(high)
        vertices = best
    # Drop repeated vertices that rounding may have made.
    seen = set()
    unique = []
    for v in vertices:
        if v not in seen:
            seen.add(v)
            unique.append(v)
    vertices = unique
    if len(vertices) < 3:
        return None
    signed = 0.0
    for i, (lat_a, lng_a) in enumerate(vertices):
        lat_b, lng_b = vertices[(i + 1) % len(vertices)]
        signed += lng_a * lat_b - lng_b * lat_a
    if signed == 0.0:
        return None
    if signed > 0:
        vertices.reverse()
    for i, (la, ln) in enumerate(vertices):
        if on_frame(ln, la):
            vertices = vertices[i:] + vertices[:i]
            break
    return vertices


def ring_polygon(vertices):
    polygon = Polygon([(lng, lat) for lat, lng in vertices])
    return polygon if polygon.is_valid else polygon.buffer(0)


class Leaf:
    """A cell that the branch decides itself, or, once cut, a threshold node."""
    __slots__ = ('box', 'geometries', 'kind', 'zone', 'tests', 'error', 'split', 'nearest', 'probes')

    def __init__(self, box, geometries, parent_geometries, parent_nearest):
        self.box = box
        self.geometries = geometries
        self.split = None
        self.probes = []
        self.evaluate()
        # Only a cell without land needs the zone nearest to it.
        self.nearest = nearest_zone(box, parent_geometries, parent_nearest) if self.kind == 'water' else None

    @classmethod
    def fixed(cls, box, zone):
        """A leaf of one zone that the layout sets, whatever the data holds."""
        leaf = cls.__new__(cls)
        leaf.box, leaf.geometries, leaf.split, leaf.nearest, leaf.probes = box, None, None, None, []
        leaf.kind, leaf.zone, leaf.tests, leaf.error = 'zone', zone, [], 0.0
        return leaf

    @property
    def rings(self):
        return len(self.tests) if self.kind == 'chain' else 0

    def inner_land(self):
        """The zones with land inside the cell itself, not only in its margin."""
        s, w, n, e = finite(self.box)
        inner = {}
        for zone, geometry in self.geometries.items():
            gw, gs, ge, gn = geometry.bounds
            if gw >= w and ge <= e and gs >= s and gn <= n:
                inner[zone] = geometry
            elif any(p.area > AREA_EPSILON for p in polygons(clip_by_rect(geometry, w, s, e, n))):
                inner[zone] = geometry
        return inner

    def evaluate(self):
        land = self.geometries
        inner = self.inner_land()
        self.tests = []
        self.error = 0.0
        if not inner:
            self.kind, self.zone = 'water', None
            return
        if len(inner) == 1:
            self.kind, self.zone = 'zone', next(iter(inner))
            return
        scale = weight(self.box)
        cs, cw, cn, ce = finite(self.box)
        candidates = {}
        for zone, geometry in inner.items():
            # The union of the other zones, not the union of all less this
            # one: where a zone fills a hole of another exactly, that
            # difference can lose it.
            others = unary_union([g for z, g in land.items() if z != zone])
            rings, shapes = [], []
            for piece in polygons(geometry):
                pw, ps, pe, pn = piece.bounds
                if piece.area <= AREA_EPSILON or pe <= cw or pw >= ce or pn <= cs or ps >= cn:
                    continue  # only in the margin
                vertices = ring_coordinates(piece, self.box)
                if vertices is None:
                    continue
                shape = ring_polygon(vertices)
                rings.append((vertices, shape, piece.area))
                shapes.append(shape)
            covered = unary_union(shapes) if shapes else None
            miss = geometry.area if covered is None else geometry.difference(covered).area
            spill = 0.0 if covered is None else covered.intersection(others).area
            candidates[zone] = (rings, (miss + spill) * scale, miss * scale)
        # The fallback needs no rings: take the zone that would need the
        # most, and among those the one whose rings would be worst.
        fallback = max(candidates, key=lambda z: (len(candidates[z][0]), candidates[z][1]))
        tests = []
        error = 0.0
        for zone in sorted(candidates):
            if zone == fallback:
                continue
            rings, wrong, _miss = candidates[zone]
            error += wrong
            for vertices, _shape, area in sorted(rings, key=lambda r: -r[2]):
                tests.append((zone, vertices, area))
        if len(tests) > MAX_CHAIN_TESTS:
            kept = sorted(tests, key=lambda t: -t[2])[:MAX_CHAIN_TESTS]
            error += sum(t[2] * scale for t in tests if t not in kept)
            tests = [t for t in tests if t in kept]
        self.kind, self.zone, self.error = 'chain', fallback, error
        self.tests = [(zone, vertices) for zone, vertices, _a in tests]

    def can_split(self):
        s, w, n, e = finite(self.box)
        return self.error > MIN_ERROR and max(n - s, e - w) > MIN_CELL

    def halves(self):
        s, w, n, e = finite(self.box)
        lat_span = n - s
        lng_span = (e - w) * math.cos(math.radians((s + n) / 2))
        if lat_span >= lng_span:
            t = round6((s + n) / 2)
            return 'lat', t, (self.box[0], self.box[1], t, self.box[3]), (t, self.box[1], self.box[2], self.box[3])
        t = round6((w + e) / 2)
        return 'lng', t, (self.box[0], self.box[1], self.box[2], t), (self.box[0], t, self.box[2], self.box[3])


class Split:
    __slots__ = ('axis', 'threshold', 'low', 'high')

    def __init__(self, axis, threshold, low, high):
        self.axis, self.threshold, self.low, self.high = axis, threshold, low, high


class Continue:
    __slots__ = ('branch',)

    def __init__(self, branch):
        self.branch = branch


def nearest_zone(box, geometries, fallback):
    if not geometries:
        return fallback
    s, w, n, e = finite(box)
    centre = Point((w + e) / 2, (s + n) / 2)
    return min(geometries, key=lambda z: (geometries[z].distance(centre), z))


def split_box(box, axis, t):
    s, w, n, e = box
    if axis == 'lat':
        return (s, w, t, e), (t, w, n, e)
    return (s, w, n, t), (s, t, n, e)


def inside(inner, outer):
    return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def carve(box, geometries, children, parent_geometries, parent_nearest, leaves):
    """Threshold nodes along the children's boxes, down to cells without one."""
    nearest = None if geometries else nearest_zone(box, parent_geometries, parent_nearest)
    mine = [c for c in children if inside(BRANCHES[c][1], box)]
    for child in mine:
        if BRANCHES[child][1] == box:
            return Continue(child)
    if not mine:
        leaf = Leaf(box, geometries, parent_geometries, parent_nearest)
        leaves.append(leaf)
        return leaf
    best = None
    for child in mine:
        cs, cw, cn, ce = BRANCHES[child][1]
        for axis, value in (('lat', cs), ('lat', cn), ('lng', cw), ('lng', ce)):
            low_edge, high_edge = (box[0], box[2]) if axis == 'lat' else (box[1], box[3])
            if not low_edge < value < high_edge:
                continue
            straddles = False
            below = 0
            for other in mine:
                os_, ow, on, oe = BRANCHES[other][1]
                a, b = (os_, on) if axis == 'lat' else (ow, oe)
                if a < value < b:
                    straddles = True
                    break
                if b <= value:
                    below += 1
            if straddles:
                continue
            score = min(below, len(mine) - below)
            if best is None or score > best[0]:
                best = (score, axis, value)
    if best is None:
        raise ValueError('cannot carve %s out of %s' % (mine, box))
    _score, axis, value = best
    low_box, high_box = split_box(box, axis, value)
    return Split(axis, value, *(carve(part, clip(geometries, part), mine, geometries, nearest, leaves)
                                for part in (low_box, high_box)))


def expand(skeleton, box, geometries, children, parent_geometries, parent_nearest, leaves):
    kind = skeleton[0]
    if kind == 'zone':
        return Leaf.fixed(box, skeleton[1])
    if kind == 'auto':
        return carve(box, geometries, children, parent_geometries, parent_nearest, leaves)
    if kind == 'branch':
        if BRANCHES[skeleton[1]][1] != box:
            raise ValueError('layout box of %s is %s, not %s' % (skeleton[1], box, BRANCHES[skeleton[1]][1]))
        return Continue(skeleton[1])
    axis, value, low, high = skeleton
    low_box, high_box = split_box(box, axis, value)
    nearest = None if geometries else nearest_zone(box, parent_geometries, parent_nearest)
    return Split(axis, value, *(expand(sub, part, clip(geometries, part), children, geometries, nearest, leaves)
                                for sub, part in ((low, low_box), (high, high_box))))


def refine(leaves, budget):
    total = sum(leaf.rings for leaf in leaves)
    heap = [(-leaf.error, i, leaf) for i, leaf in enumerate(leaves)]
    heapq.heapify(heap)
    counter = len(leaves)
    while heap:
        _neg, _i, leaf = heapq.heappop(heap)
        if not leaf.can_split():
            continue
        axis, t, low_box, high_box = leaf.halves()
        low = Leaf(low_box, clip(leaf.geometries, low_box), leaf.geometries, leaf.nearest)
        high = Leaf(high_box, clip(leaf.geometries, high_box), leaf.geometries, leaf.nearest)
        delta = low.rings + high.rings - leaf.rings
        if budget is not None and total + delta > budget:
            continue
        if low.error + high.error >= leaf.error and delta >= 0 and low.kind == 'chain' and high.kind == 'chain':
            # Cutting did not help here; a deeper cut may, so keep going
            # only while the cell is still large.
            s, w, n, e = finite(leaf.box)
            if max(n - s, e - w) < 0.01:
                continue
        leaf.split = Split(axis, t, low, high)
        total += delta
        for child in (low, high):
            counter += 1
            heapq.heappush(heap, (-child.error, counter, child))
    return total


def resolve(node):
    """Replaces cut leaves by their nodes, gives water its nearest zone and
    merges sibling leaves of one zone."""
    if isinstance(node, Leaf) and node.split is not None:
        node = node.split
    if isinstance(node, Split):
        node.low = resolve(node.low)
        node.high = resolve(node.high)
        if isinstance(node.low, Leaf) and isinstance(node.high, Leaf):
            a, b = node.low, node.high
            if a.kind in ('zone', 'water') and b.kind in ('zone', 'water'):
                if a.kind == 'water' and b.kind == 'water':
                    return a
                if a.kind == 'water':
                    return b
                if b.kind == 'water' or a.zone == b.zone:
                    return a
        return node
    return node


def settle_water(node):
    if isinstance(node, Leaf):
        if node.kind == 'water':
            node.kind, node.zone = 'zone', node.nearest
        return node
    if isinstance(node, Split):
        node.low = settle_water(node.low)
        node.high = settle_water(node.high)
        a, b = node.low, node.high
        if isinstance(a, Leaf) and isinstance(b, Leaf) and a.kind == b.kind == 'zone' and a.zone == b.zone:
            return a
    return node


def build_branch(name, zones, budget_scale):
    parent, box, budget = BRANCHES[name]
    children = [c for c, branch in BRANCHES.items() if branch[0] == name]
    geometries = clip(zones, box)
    leaves = []
    root = expand(SKELETONS.get(name, ('auto',)), box, geometries, children, geometries, None, leaves)
    budget = BUDGET_OVERRIDES.get(name, budget)
    budget = None if budget_scale is None else int(round(budget * budget_scale))
    refine(leaves, budget)
    root = settle_water(resolve(root))
    for leaf in walk_leaves(root):
        if leaf.kind == 'chain':
            leaf.probes = edge_probes(leaf)
        leaf.geometries = None
    return root


def ring_contains(vertices, latitude, longitude):
    """The application's ring test, with the same arithmetic."""
    inside = False
    previous_lat, previous_lng = vertices[-1]
    for lat, lng in vertices:
        if (lat > latitude) != (previous_lat > latitude):
            crossing = (previous_lng - lng) * (latitude - lat) / (previous_lat - lat) + lng - 0.0001
            if longitude < crossing:
                inside = not inside
        previous_lat, previous_lng = lat, lng
    return inside


def leaf_answer(leaf, latitude, longitude):
    for zone, vertices in leaf.tests:
        if ring_contains(vertices, latitude, longitude):
            return zone
    return leaf.zone


EDGE_INSET = 5e-5  # degrees: inside the strip that the ring test's shift moves
EDGE_DEPTH = 1e-3  # degrees: a point this far inside is beyond any edge effect
EDGE_CLEARANCE = 2e-3  # degrees from any other zone's land


def edge_probes(leaf):
    """Points just inside the middle of each edge of a chain's cell, where a
    zone that the chain tests holds the land all around and the chain
    answers that zone a little further in: the point at the edge must get
    the same answer. [(latitude, longitude, zone)], in microdegrees."""
    s, w, n, e = finite(leaf.box)
    if min(n - s, e - w) < 4 * EDGE_DEPTH:
        return []
    middle_lat = round6((s + n) / 2)
    middle_lng = round6((w + e) / 2)
    sides = []
    if leaf.box[0] > -90.0:
        sides.append(((round6(s + EDGE_INSET), middle_lng), (s + EDGE_DEPTH, middle_lng)))
    if leaf.box[2] < 90.0:
        sides.append(((round6(n - EDGE_INSET), middle_lng), (n - EDGE_DEPTH, middle_lng)))
    if leaf.box[1] > -180.0:
        sides.append(((middle_lat, round6(w + EDGE_INSET)), (middle_lat, w + EDGE_DEPTH)))
    if leaf.box[3] < 180.0:
        sides.append(((middle_lat, round6(e - EDGE_INSET)), (middle_lat, e - EDGE_DEPTH)))
    tested = {zone for zone, _v in leaf.tests}
    probes = []
    for (lat, lng), (deep_lat, deep_lng) in sides:
        point = Point(lng, lat)
        holders = [z for z, g in leaf.geometries.items() if g.contains(point)]
        if len(holders) != 1 or holders[0] not in tested:
            continue
        zone = holders[0]
        near = point.buffer(EDGE_CLEARANCE, 8)
        if any(g.intersects(near) for z, g in leaf.geometries.items() if z != zone):
            continue
        if leaf_answer(leaf, deep_lat, deep_lng) != zone:
            continue
        probes.append((round(lat * 1e6), round(lng * 1e6), zone))
    return probes


def walk_leaves(node):
    if isinstance(node, Split):
        yield from walk_leaves(node.low)
        yield from walk_leaves(node.high)
    elif isinstance(node, Leaf):
        yield node
