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

from shapely.geometry import Point, Polygon
from shapely.ops import clip_by_rect, unary_union

from tree_layout import BRANCHES, BUDGET_OVERRIDES, SKELETONS

MAX_RING_VERTICES = 49
MAX_CHAIN_TESTS = 8
AREA_EPSILON = 1e-10  # square degrees; smaller slivers are seams, not land
MIN_CELL = 2e-4  # degrees; cells are not cut below this size
# A leaf wrong over less land than this (10 km2, in square degrees at the
# equator) is left as it is: the tree stays near the size of the branch
# budgets, and the agreement over random land points stays near 99.98%.
MIN_ERROR = 10.0 / 111.32 ** 2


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


def clip(geometries, box):
    s, w, n, e = finite(box)
    if s >= n or w >= e:
        return {}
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
    six decimals, clockwise, starting on a side of the cell where it can."""
    outline = Polygon(piece.exterior)

    def rounded(geometry):
        out = []
        for x, y in list(geometry.exterior.coords)[:-1]:
            vertex = (round6(y), round6(x))
            if not out or out[-1] != vertex:
                out.append(vertex)
        while len(out) > 1 and out[0] == out[-1]:
            out.pop()
        return out

    vertices = rounded(outline)
    if len(vertices) > MAX_RING_VERTICES:
        low, high = 1e-7, 1.0
        best = None
        for _ in range(24):
            tolerance = math.sqrt(low * high)
            candidate = rounded(outline.simplify(tolerance, preserve_topology=True))
            if len(candidate) <= MAX_RING_VERTICES:
                best, high = candidate, tolerance
            else:
                low = tolerance
            if high / low < 1.05:
                break
        if best is None:
            best = rounded(outline.simplify(high, preserve_topology=True))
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
    s, w, n, e = (round6(v) for v in finite(box))
    for i, (la, ln) in enumerate(vertices):
        if la in (s, n) or ln in (w, e):
            vertices = vertices[i:] + vertices[:i]
            break
    return vertices


def ring_polygon(vertices):
    polygon = Polygon([(lng, lat) for lat, lng in vertices])
    return polygon if polygon.is_valid else polygon.buffer(0)


class Leaf:
    """A cell that the branch decides itself, or, once cut, a threshold node."""
    __slots__ = ('box', 'geometries', 'kind', 'zone', 'tests', 'error', 'split', 'nearest')

    def __init__(self, box, geometries, parent_geometries, parent_nearest):
        self.box = box
        self.geometries = geometries
        self.split = None
        # Only a cell without land needs the zone nearest to it.
        self.nearest = None if geometries else nearest_zone(box, parent_geometries, parent_nearest)
        self.evaluate()

    @property
    def rings(self):
        return len(self.tests) if self.kind == 'chain' else 0

    def evaluate(self):
        land = self.geometries
        self.tests = []
        self.error = 0.0
        if not land:
            self.kind, self.zone = 'water', None
            return
        if len(land) == 1:
            self.kind, self.zone = 'zone', next(iter(land))
            return
        scale = weight(self.box)
        union = unary_union(list(land.values()))
        candidates = {}
        for zone, geometry in land.items():
            others = union.difference(geometry)
            rings = []
            for piece in polygons(geometry):
                vertices = ring_coordinates(piece, self.box)
                if vertices is None:
                    rings.append((None, piece.area * scale, piece.area))
                    continue
                shape = ring_polygon(vertices)
                wrong = piece.difference(shape).area + shape.intersection(others).area
                rings.append((vertices, wrong * scale, piece.area))
            candidates[zone] = rings
        # The fallback needs no rings: take the zone that would need the
        # most, and among those the one whose rings would be worst.
        fallback = max(candidates, key=lambda z: (len(candidates[z]), sum(r[1] for r in candidates[z])))
        tests = []
        error = 0.0
        for zone in sorted(candidates):
            if zone == fallback:
                continue
            for vertices, wrong, area in sorted(candidates[zone], key=lambda r: -r[2]):
                if vertices is None:
                    error += wrong
                else:
                    tests.append((zone, vertices, wrong, area))
        if len(tests) > MAX_CHAIN_TESTS:
            kept = sorted(tests, key=lambda t: -t[3])[:MAX_CHAIN_TESTS]
            error += sum(t[3] * scale for t in tests if t not in kept)
            tests = [t for t in tests if t in kept]
        error += sum(t[2] for t in tests)
        self.kind, self.zone, self.error = 'chain', fallback, error
        self.tests = [(zone, vertices) for zone, vertices, _w, _a in tests]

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
    children = [c for c, spec in BRANCHES.items() if spec[0] == name]
    geometries = clip(zones, box)
    leaves = []
    root = expand(SKELETONS.get(name, ('auto',)), box, geometries, children, geometries, None, leaves)
    budget = BUDGET_OVERRIDES.get(name, budget)
    budget = None if budget_scale is None else int(round(budget * budget_scale))
    refine(leaves, budget)
    root = settle_water(resolve(root))
    for leaf in walk_leaves(root):
        leaf.geometries = None
    return root


def walk_leaves(node):
    if isinstance(node, Split):
        yield from walk_leaves(node.low)
        yield from walk_leaves(node.high)
    elif isinstance(node, Leaf):
        yield node
