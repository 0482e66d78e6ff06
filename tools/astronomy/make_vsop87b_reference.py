#!/usr/bin/env python3
"""Writes tests/astronomy/engine/generated/vsop87b_full_reference.csv.

Evaluates the complete VSOP87B series (every term of the IMCCE files, not the
engine's truncation) for the eight planets at instants spread over 1900-2100,
and writes each planet's heliocentric position and velocity in the J2000
equator. The astronomy tests use it, with ERFA's Zuzur, as the reference for
the engine's planets. Python's own evaluation keeps it independent of the
engine's C++.

Usage: python3 tools/astronomy/make_vsop87b_reference.py DIR
  DIR holds the files VSOP87B.mer ... VSOP87B.nep (CDS catalogue VI/81).
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "astronomy", "data", "vsop87b_full_reference.csv")
PLANETS = [("Mercury", "mer"), ("Venus", "ven"), ("Mars", "mar"), ("Jupiter", "jup"),
           ("Saturn", "sat"), ("Uranus", "ura"), ("Neptune", "nep")]
SAMPLES = 48


def load(path):
    """{(variable 1..3, power k): [(A, B, C), ...]} of one VSOP87B file."""
    series = {}
    current = None
    with open(path) as f:
        for line in f:
            if line.startswith(" VSOP87"):
                current = series.setdefault((int(line[41]), int(line[59])), [])
            else:
                a, b, c = line.split()[-3:]
                current.append((float(a), float(b), float(c)))
    return series


def value_and_rate(series, variable, t):
    """The variable and its derivative per millennium at t (Julian millennia of TT)."""
    value = 0.0
    rate = 0.0
    for k in range(6):
        terms = series.get((variable, k), [])
        c = sum(a * math.cos(b + f * t) for a, b, f in terms)
        s = sum(a * f * math.sin(b + f * t) for a, b, f in terms)
        value += c * t ** k
        rate += (k * t ** (k - 1) * c if k else 0.0) - t ** k * s
    return value, rate


def to_equator(x, y, z):
    # The fixed VSOP87-to-FK5 rotation at J2000.
    return (x + 0.000000440360 * y - 0.000000190919 * z,
            -0.000000479966 * x + 0.917482137087 * y - 0.397776982902 * z,
            0.397776982902 * y + 0.917482137087 * z)


def state(series, tt):
    t = tt / 365250.0
    l, dl = value_and_rate(series, 1, t)
    b, db = value_and_rate(series, 2, t)
    r, dr = value_and_rate(series, 3, t)
    cl, sl, cb, sb = math.cos(l), math.sin(l), math.cos(b), math.sin(b)
    position = to_equator(r * cb * cl, r * cb * sl, r * sb)
    velocity = to_equator((dr * cb * cl - r * sb * cl * db - r * cb * sl * dl) / 365250.0,
                          (dr * cb * sl - r * sb * sl * db + r * cb * cl * dl) / 365250.0,
                          (dr * sb + r * cb * db) / 365250.0)
    return position, velocity


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    rows = ["# Heliocentric positions (AU) and velocities (AU/day) of the planets, J2000 equator,\n",
            "# from the complete VSOP87B series (Bretagnon & Francou 1988, CDS VI/81),\n",
            "# written by tools/astronomy/make_vsop87b_reference.py. tt: days of TT since J2000.\n",
            "planet,tt,x,y,z,vx,vy,vz\n"]
    for name, ext in PLANETS:
        series = load(os.path.join(sys.argv[1], "VSOP87B." + ext))
        for i in range(SAMPLES):
            tt = -36525.0 + 73050.0 * (i + 0.5) / SAMPLES + 0.5713 * i
            p, v = state(series, tt)
            rows.append(f"{name},{tt!r},{p[0]!r},{p[1]!r},{p[2]!r},{v[0]!r},{v[1]!r},{v[2]!r}\n")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.writelines(rows)


if __name__ == "__main__":
    main()
