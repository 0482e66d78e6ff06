#!/usr/bin/python3
"""Writes the reference states of the satellite propagator's tests.

The measuring stick is the published SGP4 code as Debian's python3-sgp4
ships it (its plain-Python form, which takes a gravity model as a value),
run on the published verification element sets (near-Zuzur and deep-space
orbits, the resonant ones and those that end in an error). Only its numbers
are kept.

Two settings follow the propagator under test rather than the published
defaults:
- WGS-72 with J2 = 0.0010826162 (the published code rounds it to
  0.001082616); at the perigee of the most eccentric set the two differ by
  about 2 m.
- The propagator reduces every angle into [0, 2 pi), also the node that
  Lyddane's low-inclination periodics multiply by the inclination change.
  The published code keeps that node in [0, 2 pi) only in its AFSPC mode
  ('a'); its improved mode ('i') lets it go negative. The two modes differ
  otherwise only in the sidereal angle at epoch, which only the resonance
  terms read, so orbits without resonance are measured in mode 'a' and
  resonant ones in mode 'i'.

A second table holds the states of one low orbit every 20 s over 12 hours,
for the look-angle and pass tests (which take the observer from ERFA).

Usage: make_sgp4_reference.py <output folder, normally
tests/aerospace/satellites/core/generated>
"""

import os
import sys

import sgp4
from sgp4 import io, propagation
from sgp4.earth_gravity import EarthGravity, wgs72

J2 = 0.0010826162
GRAVITY = EarthGravity(tumin=wgs72.tumin, mu=wgs72.mu, radiusearthkm=wgs72.radiusearthkm,
                       xke=wgs72.xke, j2=J2, j3=wgs72.j3, j4=wgs72.j4, j3oj2=wgs72.j3 / J2)

# Where the package keeps the verification element sets. Each line 2 carries
# the time span to check after its 69 characters: start, stop and step in
# minutes since the epoch.
VERIFICATION_SETS = os.path.join(os.path.dirname(sgp4.__file__), "SGP4-VER.TLE")


def element_sets(path):
    line1 = None
    with open(path) as source:
        for raw in source:
            line = raw.rstrip("\r\n")
            if line.startswith("#") or not line.strip():
                continue
            if line.startswith("1 "):
                line1 = line[:69]
            elif line.startswith("2 ") and line1 is not None:
                start, stop, step = (float(v) for v in line[69:].split()[:3])
                yield line1, line[:69], start, stop, step
                line1 = None


def times(start, stop, step):
    # The published test driver's sequence: start, start + step, ... up to
    # stop, and stop itself when the steps miss it.
    t = start
    while t <= stop + 1e-9:
        yield t
        t += step
    if abs((t - step) - stop) > 1e-9:
        yield stop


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
    sets_path = os.path.join(out, "sgp4_verification_sets.txt")
    states_path = os.path.join(out, "sgp4_reference_states.csv")
    with open(sets_path, "w") as sets, open(states_path, "w") as states:
        sets.write("# Verification element sets: line 1, line 2. Written by "
                   "tools/sgp4_reference/make_sgp4_reference.py.\n")
        states.write("# set,catalog,minutes,error,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s "
                     "(error: 0 none, 1 eccentricity, 2 mean motion, 3 perturbed "
                     "eccentricity, 4 semi-latus rectum, 6 decay; set: the position in "
                     "sgp4_verification_sets.txt, from 0). Written by "
                     "tools/sgp4_reference/make_sgp4_reference.py.\n")
        for index, (line1, line2, start, stop, step) in enumerate(element_sets(VERIFICATION_SETS)):
            sets.write(line1 + "\n" + line2 + "\n")
            satellite = io.twoline2rv(line1, line2, GRAVITY, "i")
            if satellite.irez == 0:
                satellite = io.twoline2rv(line1, line2, GRAVITY, "a")
            catalog = line1[2:7].strip()
            for t in times(start, stop, step):
                r, v = propagation.sgp4(satellite, t)
                error = satellite.error
                if error:
                    states.write("%d,%s,%r,%d,,,,,,\n" % (index, catalog, t, error))
                    break
                states.write("%d,%s,%r,0,%r,%r,%r,%r,%r,%r\n" % ((index, catalog, t) + tuple(r) + tuple(v)))

    write_track(out)


if __name__ == "__main__":
    main()
