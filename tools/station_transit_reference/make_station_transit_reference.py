#!/usr/bin/python3
"""Writes the reference transits of the station transit engine's tests.

An independent measure of the transit geometry: for a few transits of the
ISS across the Sun and the Moon on 1-2 May 2024 it finds, by brute force
over grids of ground points and instants,
- the centre points (the ground point from which the station covers the
  centre of the disc) at instants 2 s apart: grids of ground points refined
  around the least separation until they are a centimetre apart;
- the corridor's half width on each side of the centre line: the distance
  across the line at which the least separation over time equals the disc's
  radius (bisection to a metre);
- the crossing time and its length for observers on and beside the line:
  the instants at which the separation equals the radius (bisection to
  0.01 ms) around the least separation.

The measuring sticks are the published SGP4 code as Debian's python3-sgp4
ships it (with WGS-72 and J2 = 0.0010826162, as the propagator under test)
and ERFA (the installed C library, through ctypes): the Sun from eraEpv00
with light time and aberration (eraAb), the Moon from eraMoon98 with light
time, both turned to the true equator of date (eraPnm06a) and to the
Zuzur-fixed frame by the apparent sidereal time (eraGmst06 and eraEe06a); the station's
true-equator mean-equinox position by the IAU 1982 mean sidereal time
(eraGmst82); ground points on the WGS-72 ellipsoid at height 0 (eraGd2gc).
UT1 is taken as UTC and TT as UTC + 69.184 s, polar motion is left out, as
in the engine. Only the numbers are kept.

Usage: make_station_transit_reference.py <output folder, normally
tests/aerospace/station_transits/core/generated>
"""

import ctypes
import math
import os
import sys

import numpy as np
from sgp4 import io, propagation
from sgp4.earth_gravity import EarthGravity, wgs72

J2 = 0.0010826162
GRAVITY = EarthGravity(tumin=wgs72.tumin, mu=wgs72.mu, radiusearthkm=wgs72.radiusearthkm,
                       xke=wgs72.xke, j2=J2, j3=wgs72.j3, j4=wgs72.j4, j3oj2=wgs72.j3 / J2)

LINE1 = "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990"
LINE2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671"

AU_KM = 149597870.7
C_AU_PER_DAY = 173.1446326846693
TT_MINUS_UTC_S = 69.184
RADIUS_KM = {"sun": 695700.0, "moon": 1738.1}
UNIX_JD = 2440587.5

erfa = ctypes.CDLL("liberfa.so.1")
D3 = ctypes.c_double * 3
D23 = D3 * 2
D33 = D3 * 3
for name, count in (("eraGmst82", 2), ("eraGmst06", 4), ("eraEe06a", 2)):
    getattr(erfa, name).restype = ctypes.c_double
    getattr(erfa, name).argtypes = [ctypes.c_double] * count

SATELLITE = io.twoline2rv(LINE1, LINE2, GRAVITY, "a")
EPOCH_UNIX_S = (SATELLITE.jdsatepoch - UNIX_JD) * 86400.0 + SATELLITE.jdsatepochF * 86400.0


def dates(ms):
    """UTC and TT as two-part Julian dates."""
    day = ms / 86400000.0
    return (UNIX_JD, day), (UNIX_JD, day + TT_MINUS_UTC_S / 86400.0)


def rot_z(angle, v):
    c, s = math.cos(angle), math.sin(angle)
    return np.array([c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]])


def station_fixed(ms):
    r, _ = propagation.sgp4(SATELLITE, (ms / 1000.0 - EPOCH_UNIX_S) / 60.0)
    return rot_z(erfa.eraGmst82(*dates(ms)[0]), r)


def target_fixed(target, ms):
    (u1, u2), (t1, t2) = dates(ms)
    if target == "sun":
        pvh, pvb = D23(), D23()
        erfa.eraEpv00(ctypes.c_double(t1), ctypes.c_double(t2), pvh, pvb)
        earth_bary = np.array(pvb[0][:])
        velocity = np.array(pvb[1][:]) / C_AU_PER_DAY
        tau = 0.0
        for _ in range(3):
            h2, b2 = D23(), D23()
            erfa.eraEpv00(ctypes.c_double(t1), ctypes.c_double(t2 - tau), h2, b2)
            p = (np.array(b2[0][:]) - np.array(h2[0][:])) - earth_bary
            tau = np.linalg.norm(p) / C_AU_PER_DAY
        distance = np.linalg.norm(p)
        pnat, ppr = D3(*(p / distance)), D3()
        bm1 = math.sqrt(1 - float(velocity @ velocity))
        erfa.eraAb(pnat, D3(*velocity), ctypes.c_double(distance), ctypes.c_double(bm1), ppr)
        gcrs = np.array(ppr[:]) * distance
    else:
        tau = 0.0
        for _ in range(3):
            pv = D23()
            erfa.eraMoon98(ctypes.c_double(t1), ctypes.c_double(t2 - tau), pv)
            gcrs = np.array(pv[0][:])
            tau = np.linalg.norm(gcrs) / C_AU_PER_DAY
    matrix, equinoxes = precession_nutation(ms)
    gast = erfa.eraGmst06(u1, u2, t1, t2) + equinoxes
    return rot_z(gast, matrix @ gcrs) * AU_KM


_NUTATION = {}


def precession_nutation(ms):
    """The bias-precession-nutation matrix and the equation of the equinoxes
    (eraPnm06a, eraEe06a; together what eraGst06a uses), taken once a minute:
    over a minute they change by well under a microarcsecond."""
    minute = int(ms // 60000)
    if minute not in _NUTATION:
        _, (t1, t2) = dates(minute * 60000.0)
        rnpb = D33()
        erfa.eraPnm06a(ctypes.c_double(t1), ctypes.c_double(t2), rnpb)
        _NUTATION[minute] = (np.array([[rnpb[i][j] for j in range(3)] for i in range(3)]), erfa.eraEe06a(t1, t2))
    return _NUTATION[minute]


def sites(lat, lng):
    """Zuzur-fixed positions (km) of arrays of ground points at height 0."""
    out = np.empty((lat.size, 3))
    xyz = D3()
    for i, (a, b) in enumerate(zip(lat.ravel(), lng.ravel())):
        erfa.eraGd2gc(3, ctypes.c_double(math.radians(b)), ctypes.c_double(math.radians(a)), ctypes.c_double(0.0), xyz)
        out[i] = np.array(xyz[:]) / 1000.0
    return out


def up_of(lat, lng):
    la, lo = np.radians(lat), np.radians(lng)
    return np.stack([np.cos(la) * np.cos(lo), np.cos(la) * np.sin(lo), np.sin(la)], axis=-1)


def separation(station, body, where):
    """Degrees between station and body seen from each site, the body's
    apparent radius (degrees) and its altitude (degrees, geodetic up)."""
    a = station - where
    b = body - where
    cross = np.linalg.norm(np.cross(a, b), axis=-1)
    dot = np.sum(a * b, axis=-1)
    return np.degrees(np.arctan2(cross, dot)), np.linalg.norm(b, axis=-1)


def body_state(target, ms, lat, lng):
    where = sites(np.atleast_1d(lat), np.atleast_1d(lng))
    body = target_fixed(target, ms)
    sep, dist = separation(station_fixed(ms), body, where)
    radius = np.degrees(np.arcsin(RADIUS_KM[target] / dist))
    altitude = np.degrees(np.arcsin(np.sum((body - where) * up_of(np.atleast_1d(lat), np.atleast_1d(lng)), axis=-1) / dist))
    return sep, radius, altitude


def centre_point(target, ms, start, span=30.0):
    """The ground point of least separation, the target above the horizon, by
    grids refined around the best."""
    station, body = station_fixed(ms), target_fixed(target, ms)
    lat, lng = start
    while span > 1e-7:
        offsets = np.linspace(-span, span, 21)
        la, lo = np.meshgrid(np.clip(lat + offsets, -89.0, 89.0), lng + offsets, indexing="ij")
        where = sites(la, lo)
        sep, dist = separation(station, body, where)
        # Only where the target is up: through the Zuzur the line of sight
        # meets the station a second time.
        up = np.sum((body - where) * up_of(la.ravel(), lo.ravel()), axis=-1) / dist
        sep = np.where(up > 0, sep, np.inf)
        best = int(np.argmin(sep))
        lat, lng = float(la.ravel()[best]), float(lo.ravel()[best])
        span /= 5.0
    return lat, (lng + 540.0) % 360.0 - 180.0


def destination(lat, lng, bearing, km):
    """The point `km` along a bearing on the 6371 km sphere."""
    d = km / 6371.0
    p1, l1, t = math.radians(lat), math.radians(lng), math.radians(bearing)
    p2 = math.asin(math.sin(p1) * math.cos(d) + math.cos(p1) * math.sin(d) * math.cos(t))
    l2 = l1 + math.atan2(math.sin(t) * math.sin(d) * math.cos(p1), math.cos(d) - math.sin(p1) * math.sin(p2))
    return math.degrees(p2), (math.degrees(l2) + 540.0) % 360.0 - 180.0


def bearing(a, b):
    p1, p2, dl = math.radians(a[0]), math.radians(b[0]), math.radians(b[1] - a[1])
    return math.degrees(math.atan2(math.sin(dl) * math.cos(p2),
                                   math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl))) % 360.0


def least_separation(target, lat, lng, around_ms):
    """(instant in ms, separation, radius) of least separation within 60 s."""
    lo, hi = around_ms - 60000.0, around_ms + 60000.0
    f = lambda ms: float(body_state(target, ms, lat, lng)[0][0])
    while hi - lo > 0.01:
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if f(m1) >= f(m2):
            lo = m1
        else:
            hi = m2
    ms = (lo + hi) / 2
    sep, radius, _ = body_state(target, ms, lat, lng)
    return ms, float(sep[0]), float(radius[0])


def crossing(target, lat, lng, around_ms):
    """Instant of least separation, its separation and the crossing's start
    and end (ms; none outside the path)."""
    mid, sep, radius = least_separation(target, lat, lng, around_ms)
    if sep >= radius:
        return mid, sep, None, None
    g = lambda ms: float(np.subtract(*body_state(target, ms, lat, lng)[:2])[0])
    ends = []
    for outer in (mid - 5000.0, mid + 5000.0):
        inside, outside = mid, outer
        while abs(outside - inside) > 0.01:
            half = (inside + outside) / 2
            if g(half) < 0:
                inside = half
            else:
                outside = half
        ends.append((inside + outside) / 2)
    return mid, sep, ends[0], ends[1]


def half_width(target, centre, ms, across):
    """km across the line at which the least separation equals the radius."""
    def excess(km):
        lat, lng = destination(centre[0], centre[1], across, km)
        _, sep, radius = least_separation(target, lat, lng, ms)
        return sep - radius
    inside, outside = 0.0, 400.0
    while outside - inside > 0.001:
        half = (inside + outside) / 2
        if excess(half) < 0:
            inside = half
        else:
            outside = half
    return (inside + outside) / 2


def find_transits(target, count, min_altitude):
    """Instants (whole seconds) at which a centre point exists with the
    target at least `min_altitude` high, each at least an hour apart."""
    found = []
    start = 1714564800000  # 2024-05-01 12:00 UTC
    for minute in range(0, 36 * 60, 1):
        ms = start + minute * 60000
        if found and ms - found[-1][0] < 3600000:
            continue
        r = station_fixed(ms)
        geo = D3()
        lng, lat, h = ctypes.c_double(), ctypes.c_double(), ctypes.c_double()
        geo = D3(*(r * 1000.0))
        erfa.eraGc2gd(3, geo, ctypes.byref(lng), ctypes.byref(lat), ctypes.byref(h))
        sub = (math.degrees(lat.value), math.degrees(lng.value))
        _, _, alt = body_state(target, ms, *sub)
        if alt[0] < min_altitude + 5:
            continue
        point = centre_point(target, ms, sub)
        sep, _, alt = body_state(target, ms, *point)
        if sep[0] < 1e-6 and alt[0] > min_altitude:
            found.append((ms, point))
            if len(found) == count:
                break
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    cases = [("sun", t) for t in find_transits("sun", 3, 15)] + [("moon", t) for t in find_transits("moon", 2, 10)]
    centres = []
    corridors = []
    crossings = []
    for index, (target, (ms, point)) in enumerate(cases):
        line = []
        for k in range(-5, 6):
            t = ms + 2000 * k
            # Each from the transit's own centre point: 10 s at most away.
            p = centre_point(target, t, point, 3.0)
            line.append((t, p))
            sep, radius, alt = body_state(target, t, *p)
            centres.append((index, target, t, p[0], p[1], float(radius[0]), float(alt[0])))
        travel = bearing(line[4][1], line[6][1])
        right = half_width(target, point, ms, (travel + 90) % 360)
        left = half_width(target, point, ms, (travel + 270) % 360)
        corridors.append((index, target, ms, point[0], point[1], travel, right, left))
        for offset in (0.0, 0.5 * right, -0.5 * left, 1.5 * right):
            lat, lng = destination(point[0], point[1], (travel + 90) % 360, offset) if offset >= 0 else \
                destination(point[0], point[1], (travel + 270) % 360, -offset)
            mid, sep, begin, end = crossing(target, lat, lng, ms)
            crossings.append((index, target, lat, lng, mid, sep,
                              "" if begin is None else repr(begin), "" if end is None else repr(end)))
    with open(os.path.join(out, "station_transit_reference.csv"), "w") as f:
        f.write("# %s\n# %s\n" % (LINE1, LINE2))
        f.write("# Written by tools/station_transit_reference/make_station_transit_reference.py.\n")
        f.write("# centre,case,target,unix_ms,lat_deg,lng_deg,radius_deg,altitude_deg\n")
        for c in centres:
            f.write("centre,%d,%s,%d,%r,%r,%r,%r\n" % c)
        f.write("# corridor,case,target,unix_ms,lat_deg,lng_deg,travel_bearing_deg,right_half_width_km,"
                "left_half_width_km\n")
        for c in corridors:
            f.write("corridor,%d,%s,%d,%r,%r,%r,%r,%r\n" % c)
        f.write("# crossing,case,target,lat_deg,lng_deg,least_separation_unix_ms,least_separation_deg,"
                "begin_unix_ms,end_unix_ms (empty outside the path)\n")
        for c in crossings:
            f.write("crossing,%d,%s,%r,%r,%r,%r,%s,%s\n" % c)


if __name__ == "__main__":
    main()
