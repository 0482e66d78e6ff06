#!/usr/bin/python3
"""Writes the reference track of the satellite look-angle and pass tests.

The measuring stick is the published SGP4 code as Debian's python3-sgp4
ships it (its plain-Python form, which takes a gravity model as a value): the
states of one low orbit every 20 s over 12 hours. Only its numbers are kept.
It runs with WGS-72 and this system's J2 = 0.0010826162 (the published code
rounds it to 0.001082616), so that the tests of the geometry built on the propagator see only their own
differences. The orbit is near-Zuzur and inclined, where the published code's
two operation modes agree.

The propagator itself is checked against the published verification vectors
(make_sgp4_verification_table.py).

Usage: make_sgp4_reference.py <output folder, normally
tests/aerospace/satellites/core/generated>
"""

import os
import sys

from sgp4 import io, propagation
from sgp4.earth_gravity import EarthGravity, wgs72

J2 = 0.0010826162
GRAVITY = EarthGravity(tumin=wgs72.tumin, mu=wgs72.mu, radiusearthkm=wgs72.radiusearthkm,
                       xke=wgs72.xke, j2=J2, j3=wgs72.j3, j4=wgs72.j4, j3oj2=wgs72.j3 / J2)

# A low orbit like the crewed stations' for the look-angle and pass tests: its
# inertial states every 20 s over 12 hours from 2024-05-02 00:00 UTC.
TRACK_LINE1 = "1 25544U 98067A   24123.50000000  .00016717  00000-0  30180-3 0  9993"
TRACK_LINE2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537"
TRACK_START_UNIX = 1714608000  # 2024-05-02T00:00:00Z
TRACK_STEP_S = 20
TRACK_SPAN_S = 12 * 3600


def write_track(out):
    satellite = io.twoline2rv(TRACK_LINE1, TRACK_LINE2, GRAVITY, "a")
    path = os.path.join(out, "sgp4_reference_track.csv")
    with open(path, "w") as track:
        track.write("# %s\n# %s\n" % (TRACK_LINE1, TRACK_LINE2))
        track.write("# unix_seconds,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s (true-equator "
                    "mean-equinox frame). Written by tools/sgp4_reference/make_sgp4_reference.py.\n")
        for seconds in range(TRACK_START_UNIX, TRACK_START_UNIX + TRACK_SPAN_S + 1, TRACK_STEP_S):
            # Minutes since the epoch, 2024 day 123.5, counted exactly.
            epoch_unix = 1714608000 + 12 * 3600
            r, v = propagation.sgp4(satellite, (seconds - epoch_unix) / 60.0)
            track.write("%d,%r,%r,%r,%r,%r,%r\n" % ((seconds,) + tuple(r) + tuple(v)))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_track(out)


if __name__ == "__main__":
    main()
