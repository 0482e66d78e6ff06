#!/usr/bin/env python3
"""Writes tests/support/fixtures/corridors/generated/site_week.{json,json.gz,txt}.

A synthetic week of flights around a site centre, binned into corridors the
way the backend reports them: flights follow a few straight and bent routes
with a spread across the route and in altitude; every few km along a route a
section records the flights crossing it (offset, altitude, time and, for some
flights, the rotorcraft and small flags), its percentile edges and altitudes.
Two corridors carry the same stream of traffic (one ends where the other goes
on, with the same flights), so that the merge has something to join; one
corridor is reported as two separate paths.

The JSON is the site result form of the corridor records, rounded as their
writer rounds; the .json.gz is its gzip form (mtime 0, so the bytes do not
change between runs) and the .txt is the Base64 of the .json.gz, as the cache
keeps it.

Usage: python3 tools/corridor_site_fixtures/make_corridor_site_fixtures.py
"""
import base64
import datetime
import gzip
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "support", "fixtures", "corridors", "generated")
R = 6371.0
CENTRE = (47.0, 8.0)
RADIUS_KM = 300.0
START = datetime.datetime(2026, 1, 5, tzinfo=datetime.timezone.utc)
DAYS = 7
SECTION_SPACING_KM = 7.0

# name, waypoints (bearing from the centre in degrees, distance km), cruise
# feet, flights a day, share of rotorcraft, share of small aircraft.
ROUTES = [
    ("north-south", [(0, 140), (180, 140)], 36000, 2, 0.0, 0.0),
    ("west-east low", [(270, 120), (80, 30), (90, 130)], 7000, 2, 0.3, 0.6),
    ("bent south-west", [(225, 150), (200, 40), (120, 20), (60, 120)], 27000, 2, 0.0, 0.1),
    ("far north", [(330, 230), (20, 230)], 38000, 1, 0.0, 0.0),
]
# The stream split in two: the first corridor runs the whole route, the
# second only its first part, with the same flights.
SPLIT_ROUTE = ("split stream", [(300, 130), (110, 130)], 33000, 2)
SPLIT_SHARE = 0.55


def rad(d):
    return math.radians(d)


def destination(lat, lon, bearing_deg, distance_km):
    d = distance_km / R
    t = rad(bearing_deg)
    p1 = rad(lat)
    p2 = math.asin(math.sin(p1) * math.cos(d) + math.cos(p1) * math.sin(d) * math.cos(t))
    l2 = rad(lon) + math.atan2(math.sin(t) * math.sin(d) * math.cos(p1), math.cos(d) - math.sin(p1) * math.sin(p2))
    return math.degrees(p2), (math.degrees(l2) + 540) % 360 - 180


def distance(a, b):
    h = math.sin(rad(b[0] - a[0]) / 2) ** 2 + math.cos(rad(a[0])) * math.cos(rad(b[0])) * math.sin(rad(b[1] - a[1]) / 2) ** 2
    return 2 * R * math.asin(min(1.0, math.sqrt(h)))


def bearing(a, b):
    p1, p2 = rad(a[0]), rad(b[0])
    dl = rad(b[1] - a[1])
    y = math.sin(dl) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl)
    return math.atan2(y, x) % (2 * math.pi)


def rounded(x, decimals):
    """Halves away from zero, as the records' writer rounds."""
    p = 10 ** decimals
    return math.copysign(math.floor(abs(x) * p + 0.5), x) / p


def quantile(values, q):
    v = sorted(values)
    n = len(v) - 1
    i = math.floor(n * q)
    return v[i] + (v[min(i + 1, n)] - v[i]) * (n * q - i)


def route_points(waypoints):
    """Section centres every SECTION_SPACING_KM along the legs, with bearings."""
    corners = [destination(*CENTRE, b, d) for b, d in waypoints]
    points = []
    for a, b in zip(corners, corners[1:]):
        leg = distance(a, b)
        heading = bearing(a, b)
        steps = max(1, int(leg // SECTION_SPACING_KM))
        for k in range(steps):
            p = destination(a[0], a[1], math.degrees(heading), leg * k / steps)
            points.append((p, bearing(p, b)))
    return points


def flights_of(rng, name, days, per_day, cruise, rotor_share, small_share, travel_minutes):
    flights = []
    for day in range(days):
        for n in range(per_day):
            start = START + datetime.timedelta(days=day, hours=6 + n * 5 + rng.uniform(0, 3))
            rotor = rng.random() < rotor_share
            small = rotor or rng.random() < small_share
            flights.append({
                "id": "%s-%02d%02d" % ("".join(w[0] for w in name.split()), day, n),
                "start": start.timestamp(),
                "offset": rng.gauss(0, 1.2),
                "altitude": cruise + rng.gauss(0, 900 if cruise > 20000 else 500),
                "minutes": travel_minutes,
                # Categories known for most flights; 4-, 5- and 6-element observations all occur.
                "category": rng.choice(["both", "both", "both", "small only", "none"]),
                "rotorcraft": rotor,
                "small": small,
            })
    return flights


def observation(flight, section_index, section_count, with_categories):
    t = flight["start"] + flight["minutes"] * 60 * section_index / max(1, section_count - 1)
    wobble = 0.3 * math.sin(section_index / 3 + flight["offset"])
    row = [flight["id"], rounded(flight["offset"] + wobble, 3), int(rounded(flight["altitude"] + 40 * wobble, 0)),
           rounded(t, 1)]
    if with_categories and flight["category"] == "both":
        row += [flight["rotorcraft"], flight["small"]]
    elif with_categories and flight["category"] == "small only":
        row += [None, flight["small"]]
    return row


def section(point, heading, observations):
    offsets = [o[1] for o in observations]
    altitudes = [o[2] for o in observations]
    return {
        "latW": rounded(point[0], 6),
        "lonW": rounded(point[1], 6),
        "bearing": rounded(heading, 6),
        "left": rounded(min(0.0, quantile(offsets, 0.05)), 3),
        "right": rounded(max(0.0, quantile(offsets, 0.95)), 3),
        "low": rounded(quantile(altitudes, 0.05), 1),
        "median": rounded(quantile(altitudes, 0.5), 1),
        "high": rounded(quantile(altitudes, 0.95), 1),
        "samples": len(observations),
        "observations": observations,
    }


def corridor(points, flights, with_categories, first=0, count=None):
    count = len(points) - first if count is None else count
    sections = []
    for i in range(first, first + count):
        p, heading = points[i]
        sections.append(section(p, heading, [observation(f, i, len(points), with_categories) for f in flights]))
    passes = sorted(rounded(f["start"] + f["minutes"] * 30, 1) for f in flights)
    return {"sections": sections, "passes": passes}


def build():
    rng = random.Random(43)
    corridors = []
    for name, waypoints, cruise, per_day, rotor, small in ROUTES:
        points = route_points(waypoints)
        flights = flights_of(rng, name, DAYS, per_day, cruise, rotor, small, len(points) * 0.6)
        corridors.append(corridor(points, flights, True))
    # The bent route is reported as two paths with a gap between them.
    bent = corridors[2]
    cut = len(bent["sections"]) // 2
    bent["paths"] = [bent["sections"][:cut], bent["sections"][cut + 2:]]
    bent["sections"] = bent["paths"][0] + bent["paths"][1]

    name, waypoints, cruise, per_day = SPLIT_ROUTE
    points = route_points(waypoints)
    flights = flights_of(rng, name, DAYS, per_day, cruise, 0, 0, len(points) * 0.6)
    corridors.append(corridor(points, flights, True))
    corridors.append(corridor(points, flights, True, 0, int(len(points) * SPLIT_SHARE)))

    end = START + datetime.timedelta(days=DAYS)
    return {
        "datum": "WGS84",
        "latW": CENTRE[0],
        "lonW": CENTRE[1],
        "radius": RADIUS_KM,
        "start": START.strftime("%Y-%m-%dT%H:%M:%S.000Z"),
        "end": end.strftime("%Y-%m-%dT%H:%M:%S.000Z"),
        "flights": sum(len(c["passes"]) for c in corridors[:-1]),
        "truncated": False,
        "hasAircraftCategories": True,
        "corridors": corridors,
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    text = json.dumps(build(), separators=(",", ":")).encode("utf-8")
    packed = gzip.compress(text, compresslevel=9, mtime=0)
    for name, data in (("site_week.json", text), ("site_week.json.gz", packed),
                       ("site_week.txt", base64.b64encode(packed))):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
