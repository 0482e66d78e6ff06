#!/usr/bin/python3
"""Writes the verification table of the satellite propagator's tests.

Reads the published SGP4/SDP4 verification vectors (published/: the element
sets of SGP4-VER.TLE and the states of the published C++ code in its improved
operation mode, tcppver.out; see published/SOURCES.md for their source and
licence) and writes, unchanged in value:
- sgp4_verification_sets.txt: the element sets, line 1 and line 2;
- sgp4_verification_states.csv: every published state, and for each list that
  stops early the time the published code fails at, with its error code.

The published lists do not name their errors: a list that stops early ends
where the published code returns an error. Its code (1 eccentricity, 3
perturbed eccentricity, 4 semi-latus rectum, 6 decay) is the one the paper's
error cases give, kept in ERRORS by catalogue number and failing time.

Usage: make_sgp4_verification_table.py <output folder, normally
tests/aerospace/satellites/core/generated>
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PUBLISHED = os.path.join(HERE, "published")

# (catalogue number, minutes of the first state left out) -> error code.
ERRORS = {
    ("22312", 494.2028672): 1,
    ("28350", 1560.0): 1,
    ("28872", 55.0): 6,
    ("29141", 440.0): 6,
    ("33333", 25.0): 4,
    ("33334", 0.0): 3,
    ("20413", 1844345.0): 6,
}


def element_sets():
    line1 = None
    with open(os.path.join(PUBLISHED, "SGP4-VER.TLE")) as source:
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


def published_states():
    """The lists of tcppver.out in order: (catalogue number, [text fields])."""
    lists = []
    with open(os.path.join(PUBLISHED, "tcppver.out")) as source:
        for raw in source:
            fields = raw.split()
            if not fields:
                continue
            if fields[1] == "xx":
                lists.append((fields[0], []))
            else:
                lists[-1][1].append(fields[:7])
    return lists


def driver_times(start, stop, step):
    # The published driver: the state at the epoch, then start, start + step,
    # ... up to stop, and stop itself when the steps miss it.
    times = [0.0]
    t = start
    while t <= stop + 1e-9:
        if abs(t) > 1e-9 or start != 0.0:
            times.append(t)
        t += step
    if abs((t - step) - stop) > 1e-9:
        times.append(stop)
    return times


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    sets = list(element_sets())
    lists = published_states()
    if len(sets) != len(lists):
        sys.exit("%d element sets, %d published lists" % (len(sets), len(lists)))
    with open(os.path.join(out, "sgp4_verification_sets.txt"), "w") as sets_file:
        sets_file.write("# The published SGP4/SDP4 verification element sets (MIT licence, see "
                        "tools/sgp4_reference/published/SOURCES.md): line 1, line 2. Written by "
                        "tools/sgp4_reference/make_sgp4_verification_table.py.\n")
        for line1, line2, _, _, _ in sets:
            sets_file.write(line1 + "\n" + line2 + "\n")
    used_errors = set()
    with open(os.path.join(out, "sgp4_verification_states.csv"), "w") as states:
        states.write("# set,catalog,minutes,error,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s: the states of "
                     "the published SGP4/SDP4 code in its improved mode (MIT licence, see "
                     "tools/sgp4_reference/published/SOURCES.md); error 0, or the code it fails "
                     "with at that time (1 eccentricity, 3 perturbed eccentricity, 4 semi-latus "
                     "rectum, 6 decay), then no state. set: the position in "
                     "sgp4_verification_sets.txt, from 0. Written by "
                     "tools/sgp4_reference/make_sgp4_verification_table.py.\n")
        for index, ((line1, line2, start, stop, step), (catalog, rows)) in enumerate(zip(sets, lists)):
            if int(line1[2:7]) != int(catalog):
                sys.exit("set %d is %s, its list %s" % (index, line1[2:7], catalog))
            expected = driver_times(start, stop, step)
            error_time = None
            if (line1[2:7], 0.0) in ERRORS:
                # Its epoch line repeats the previous list's last state.
                error_time, rows = 0.0, []
            for t, row in zip(expected, rows):
                if abs(float(row[0]) - t) > 1e-6:
                    sys.exit("%s: published time %s, driver time %r" % (catalog, row[0], t))
                states.write("%d,%s,%s,0,%s\n" % (index, line1[2:7], row[0], ",".join(row[1:])))
            if len(rows) < len(expected) and error_time is None:
                error_time = expected[len(rows)]
            if error_time is not None:
                key = next((k for k in ERRORS if k[0] == line1[2:7] and abs(k[1] - error_time) < 1e-6), None)
                if key is None:
                    sys.exit("%s stops early at %r with no known error" % (catalog, error_time))
                used_errors.add(key)
                states.write("%d,%s,%.8f,%d,,,,,,\n" % (index, line1[2:7], error_time, ERRORS[key]))
    if used_errors != set(ERRORS):
        sys.exit("errors not met: %s" % sorted(set(ERRORS) - used_errors))


if __name__ == "__main__":
    main()
