#!/usr/bin/env python3
"""Writes tests/aerospace/corridors/core/generated/corridor_geodesy_reference.csv.

Great-circle distances and destinations on the 6,371 km sphere, each as
GeographicLib (python3-geographiclib, an independent geodesy reference)
computes it on Geodesic(6371000, 0), the exact sphere: short and long
distances, both sides of the antimeridian, across the equator, near the poles
and nearly antipodal pairs. The corridor geodesy tests compare within the
tolerance of each row: the haversine loses precision near the antipode, where
the arcsine of a value near 1 is steep.

Usage: /usr/bin/python3 tools/corridor_geodesy_reference/make_corridor_geodesy_cases.py
(the system Python, which the Debian package serves)
"""
import os

from geographiclib.geodesic import Geodesic

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "aerospace", "corridors", "core", "generated", "corridor_geodesy_reference.csv")
SPHERE = Geodesic(6371000, 0)

# lat1, lon1, lat2, lon2, tolerance km, why
DISTANCES = [
    (47.0, 8.0, 47.0, 8.0, 1e-9, "equal points"),
    (47.0, 8.0, 47.01, 8.01, 1e-9, "about a kilometre"),
    (47.0, 8.0, 46.5, 9.3, 1e-9, "a corridor's neighbourhood"),
    (51.4775, -0.4614, 40.6413, -73.7781, 1e-8, "London to New York"),
    (10.0, 179.9, 10.0, -179.9, 1e-9, "across the antimeridian"),
    (-33.9, 151.2, 21.3, -157.9, 1e-8, "Sydney to Honolulu, across both"),
    (0.5, 20.0, -0.5, 20.0, 1e-9, "across the equator"),
    (89.9, 0.0, 89.9, 180.0, 1e-9, "over the north pole"),
    (-89.5, 45.0, -89.5, -135.0, 1e-9, "over the south pole"),
    (0.0, 0.0, 0.0, 179.0, 1e-8, "along the equator, 179 degrees"),
    (30.0, 10.0, -30.0, -170.0, 1e-3, "antipodal"),
    (30.0, 10.0, -29.9999, -169.9999, 1e-3, "nearly antipodal"),
    (0.0, 0.0, 0.0, 179.9999, 1e-3, "nearly antipodal on the equator"),
]

# lat, lon, distance km, bearing degrees, tolerance degrees, why
DESTINATIONS = [
    (47.0, 8.0, 0.0, 90.0, 1e-12, "no distance"),
    (47.0, 8.0, 20.0, 0.0, 1e-10, "due north"),
    (47.0, 8.0, 150.0, 237.5, 1e-10, "south-west"),
    (10.0, 179.9, 20.0, 90.0, 1e-10, "east across the antimeridian"),
    (10.0, -179.9, 20.0, 270.0, 1e-10, "west across the antimeridian"),
    (-45.0, 170.0, 2000.0, 80.0, 1e-10, "far east across the antimeridian"),
    (0.0, 0.0, 10000.0, 45.0, 1e-10, "a quarter of the way round"),
    (60.0, -20.0, 19000.0, 10.0, 1e-9, "almost to the antipode"),
    (-10.0, 30.0, 500.0, 180.0, 1e-10, "due south"),
    (88.0, 0.0, 300.0, 0.0, 1e-9, "over the north pole"),
]


def main():
    rows = ["kind,lat1,lon1,a,b,expected1,expected2,tolerance,why"]
    for lat1, lon1, lat2, lon2, tol, why in DISTANCES:
        s = SPHERE.Inverse(lat1, lon1, lat2, lon2)["s12"] / 1000
        rows.append(f"distance,{lat1!r},{lon1!r},{lat2!r},{lon2!r},{s!r},0,{tol!r},{why}")
    for lat, lon, km, azimuth, tol, why in DESTINATIONS:
        d = SPHERE.Direct(lat, lon, azimuth, km * 1000)
        lon2 = d["lon2"]
        if lon2 >= 180:  # the corridor destination is written in [-180, 180)
            lon2 -= 360
        rows.append(f"destination,{lat!r},{lon!r},{km!r},{azimuth!r},{d['lat2']!r},{lon2!r},{tol!r},{why}")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(rows) + "\n")
    print(f"{OUT}: {len(rows) - 1} cases")


if __name__ == "__main__":
    main()
