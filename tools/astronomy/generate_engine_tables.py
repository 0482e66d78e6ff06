#!/usr/bin/env python3
"""Writes the astronomy engine's constant tables as C++ sources.

Reads the CSV files in tools/astronomy/data/ and writes
app/astronomy/engine/generated/engine_tables.{h,cpp}: the truncated VSOP87B
planetary series, the abridged Brown lunar theory terms and Pluto's reference
states; and generated/sky_tables.{h,cpp}: the Besselian elements of the solar
eclipses 1901-2200, the B1875.0 constellation boundaries and the selected
L1.2 terms of the Galilean satellites. Numbers are copied as the literal text of the inputs so that the
compiled tables equal the published ones digit for digit.

Usage: python3 tools/astronomy/generate_engine_tables.py   (from the repository root)
"""
import csv
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "tools", "astronomy", "data")
OUT = os.path.join(ROOT, "app", "astronomy", "engine", "generated")

PLANETS = ["Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"]
BODY_OF_PLANET = {p: p for p in PLANETS}
BODY_OF_PLANET["Earth"] = "Zuzur"

# Terms kept per series (powers t^0, t^1, t^2) for longitude, latitude, radius.
SHAPE = {
    "Mercury": {"L": [7, 5], "B": [7, 2], "R": [6, 2]},
    "Venus": {"L": [10, 3], "B": [3, 1], "R": [8, 1]},
    "Earth": {"L": [28, 3, 1], "B": [0, 2], "R": [14, 2, 1]},
    "Mars": {"L": [49, 7, 2], "B": [5, 3], "R": [19, 4, 2]},
    "Jupiter": {"L": [29, 9, 3], "B": [6, 1], "R": [19, 5]},
    "Saturn": {"L": [33, 12, 4], "B": [9, 3], "R": [23, 6, 1]},
    "Uranus": {"L": [39, 6], "B": [5, 1], "R": [24, 1]},
    "Neptune": {"L": [10, 3], "B": [5], "R": [12]},
}


def read_rows(name):
    """Rows of a CSV after its '#' comment lines, as dicts of literal text."""
    with open(os.path.join(DATA, name), newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


def number(text):
    """A literal number as C++ source: the text itself, checked to parse."""
    text = text.strip()
    float(text)
    if "." not in text and "e" not in text.lower():
        text += ".0"
    return text


def vsop_tables():
    rows = read_rows("vsop87b_466.csv")
    by_series = {}
    for row in rows:
        key = (row["planet"], row["coord"], int(row["power"]))
        by_series.setdefault(key, []).append(row)
    terms = []
    blocks = []
    for planet in PLANETS:
        for coord in "LBR":
            for power, count in enumerate(SHAPE[planet][coord]):
                series = by_series.get((planet, coord, power), [])
                if len(series) != count:
                    sys.exit(f"{planet} {coord} t^{power}: {len(series)} terms, expected {count}")
                for expected_index, row in enumerate(series):
                    if int(row["index"]) != expected_index:
                        sys.exit(f"{planet} {coord} t^{power}: terms out of published order")
                blocks.append((BODY_OF_PLANET[planet], coord, power, len(terms), count))
                terms.extend((number(r["amplitude"]), number(r["phase"]), number(r["frequency"]))
                             for r in series)
    if len(terms) != 466:
        sys.exit(f"{len(terms)} series terms, expected 466")
    return terms, blocks


def brown_tables():
    solar = read_rows("brown_lunar_solar_terms.csv")
    node = read_rows("brown_lunar_node_terms.csv")
    planetary = read_rows("brown_lunar_planetary_terms.csv")
    if (len(solar), len(node), len(planetary)) != (104, 10, 11):
        sys.exit("unexpected lunar term counts")
    for row in node:
        if int(row["r"]) != 1:
            sys.exit("a node term with r other than 1")
    return solar, node, planetary


def pluto_states():
    states = {int(r["k"]): r for r in read_rows("pluto_states_swisseph_de431.csv")}
    for r in read_rows("pluto_anchor_states.csv"):
        states[int(r["k"])] = r
    if sorted(states) != list(range(51)):
        sys.exit("Pluto states must cover k = 0..50")
    for k, r in states.items():
        if float(r["tt"]) != -730000 + 29200 * k:
            sys.exit(f"Pluto state {k} at tt {r['tt']}")
    return [states[k] for k in range(51)]


ECLIPSE_COLUMNS = ["jd_tt", "t0", "tmin", "tmax", "dt1", "dt2", "x0", "x1", "x2", "x3",
                   "y0", "y1", "y2", "y3", "d0", "d1", "d2", "mu0", "mu1", "mu2",
                   "l1_0", "l1_1", "l1_2", "l2_0", "l2_1", "l2_2", "tanf1", "tanf2"]
# Century blocks of the eclipse table: first date, last date, row count.
ECLIPSE_BLOCKS = [("1901-05-18", "2000-12-25", 228), ("2001-06-21", "2100-09-04", 224),
                  ("2101-02-28", "2200-10-09", 235)]
GALILEAN_MOONS = ["Io", "Europa", "Ganymede", "Callisto"]
GALILEAN_LISTS = ["a", "l", "z", "zeta"]
GALILEAN_COUNTS = {"Io": [1, 4, 3, 2], "Europa": [2, 8, 7, 4], "Ganymede": [2, 8, 8, 4],
                   "Callisto": [3, 6, 9, 4]}


def eclipse_blocks():
    rows = read_rows("solar_eclipse_besselian_1901_2200.csv")
    blocks = []
    start = 0
    for first, last, count in ECLIPSE_BLOCKS:
        block = rows[start:start + count]
        if len(block) != count or block[0]["date"] != first or block[-1]["date"] != last:
            sys.exit(f"eclipse block {first}..{last} does not have {count} rows")
        blocks.append([[number(r[c]) for c in ECLIPSE_COLUMNS] for r in block])
        start += count
    if start != len(rows):
        sys.exit("eclipse rows beyond the three blocks")
    jds = [float(r["jd_tt"]) for r in rows]
    if any(b - a < 29.27 for a, b in zip(jds, jds[1:])):
        sys.exit("eclipse rows out of order or closer than 29.27 days")
    return blocks


def constellation_rows():
    rows = read_rows("constellation_boundaries_b1875.csv")
    if len(rows) != 357 or [int(r["row"]) for r in rows] != list(range(357)):
        sys.exit("constellation boundaries must be rows 0..356")
    for r in rows:
        if not 0 <= int(r["index"]) < 88:
            sys.exit(f"constellation row {r['row']}: index {r['index']}")
    return rows


def galilean_tables():
    constants = {r["moon"]: r for r in read_rows("galilean_l12_constants.csv")}
    terms = read_rows("galilean_l12_selected75.csv")
    blocks = []
    flat = []
    for moon in GALILEAN_MOONS:
        if moon not in constants:
            sys.exit(f"no L1.2 constants for {moon}")
        counts = []
        for lst, count in zip(GALILEAN_LISTS, GALILEAN_COUNTS[moon]):
            series = [r for r in terms if r["moon"] == moon and r["list"] == lst]
            if [int(r["index"]) for r in series] != list(range(count)):
                sys.exit(f"{moon} {lst}: expected the first {count} terms")
            counts.append((len(flat), count))
            flat.extend((number(r["amplitude"]), number(r["phase"]), number(r["frequency"]))
                        for r in series)
        blocks.append((moon, constants[moon], counts))
    if len(flat) != 75:
        sys.exit(f"{len(flat)} Galilean terms, expected 75")
    return blocks, flat


HEADER = """// Generated by tools/astronomy/generate_engine_tables.py from tools/astronomy/data/.
// Do not edit: change the inputs or the generator and run it again.
"""


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def main():
    terms, blocks = vsop_tables()
    solar, node, planetary = brown_tables()
    pluto = pluto_states()
    os.makedirs(OUT, exist_ok=True)

    write(os.path.join(OUT, "engine_tables.h"), HEADER + f"""#pragma once

#include <array>

#include "astronomy/engine/body.h"

namespace orvane::astro::generated {{

// One VSOP87B term: amplitude × cos(phase + frequency × t).
struct VsopTerm {{
  double amplitude;
  double phase;
  double frequency;
}};

// One series of a planet: coordinate 'L', 'B' or 'R', the power of t it
// multiplies, and its terms kVsop87bTerms[first .. first + count).
struct VsopBlock {{
  Body body;
  char coordinate;
  int power;
  int first;
  int count;
}};

extern const std::array<VsopTerm, {len(terms)}> kVsop87bTerms;
extern const std::array<VsopBlock, {len(blocks)}> kVsop87bBlocks;

// A solar term of the lunar theory: multiples of the Moon's and Sun's mean
// anomalies, the argument of latitude and the elongation, then the arcsecond
// coefficients of the longitude, argument of latitude, latitude amplitude and parallax.
struct LunarSolarTerm {{
  int p, q, r, s;
  double longitude, latitudeArgument, latitudeAmplitude, parallax;
}};

// A node term of the latitude: multiples (p, q, 1, s), coefficient in arcseconds.
struct LunarNodeTerm {{
  int p, q, s;
  double coefficient;
}};

// A planetary term of the longitude: a × sin 2π(b + c·T), arcseconds.
struct LunarPlanetaryTerm {{
  double a, b, c;
}};

extern const std::array<LunarSolarTerm, {len(solar)}> kLunarSolarTerms;
extern const std::array<LunarNodeTerm, {len(node)}> kLunarNodeTerms;
extern const std::array<LunarPlanetaryTerm, {len(planetary)}> kLunarPlanetaryTerms;

// Pluto's heliocentric state (AU, AU/day, J2000 equator) at tt = -730000 + 29200 k.
struct PlutoReferenceState {{
  double tt;
  double x, y, z;
  double vx, vy, vz;
}};

extern const std::array<PlutoReferenceState, {len(pluto)}> kPlutoReferenceStates;

}}  // namespace orvane::astro::generated
""")

    out = [HEADER, '#include "astronomy/engine/generated/engine_tables.h"\n\n',
           "namespace orvane::astro::generated {\n\n"]
    out.append(f"const std::array<VsopTerm, {len(terms)}> kVsop87bTerms = {{{{\n")
    out.extend(f"    {{{a}, {b}, {c}}},\n" for a, b, c in terms)
    out.append("}};\n\n")
    out.append(f"const std::array<VsopBlock, {len(blocks)}> kVsop87bBlocks = {{{{\n")
    out.extend(f"    {{Body::{body}, '{coord}', {power}, {first}, {count}}},\n"
               for body, coord, power, first, count in blocks)
    out.append("}};\n\n")
    out.append(f"const std::array<LunarSolarTerm, {len(solar)}> kLunarSolarTerms = {{{{\n")
    out.extend(f"    {{{r['p']}, {r['q']}, {r['r']}, {r['s']}, {number(r['cL'])}, {number(r['cS'])}, "
               f"{number(r['cG'])}, {number(r['cP'])}}},\n" for r in solar)
    out.append("}};\n\n")
    out.append(f"const std::array<LunarNodeTerm, {len(node)}> kLunarNodeTerms = {{{{\n")
    out.extend(f"    {{{r['p']}, {r['q']}, {r['s']}, {number(r['c'])}}},\n" for r in node)
    out.append("}};\n\n")
    out.append(f"const std::array<LunarPlanetaryTerm, {len(planetary)}> kLunarPlanetaryTerms = {{{{\n")
    out.extend(f"    {{{number(r['a'])}, {number(r['b'])}, {number(r['c'])}}},\n" for r in planetary)
    out.append("}};\n\n")
    out.append(f"const std::array<PlutoReferenceState, {len(pluto)}> kPlutoReferenceStates = {{{{\n")
    out.extend(f"    {{{number(r['tt'])}, {number(r['x'])}, {number(r['y'])}, {number(r['z'])}, "
               f"{number(r['vx'])}, {number(r['vy'])}, {number(r['vz'])}}},\n" for r in pluto)
    out.append("}};\n\n}  // namespace orvane::astro::generated\n")
    write(os.path.join(OUT, "engine_tables.cpp"), "".join(out))


def write_sky_tables():
    eclipses = eclipse_blocks()
    boundaries = constellation_rows()
    moons, moon_terms = galilean_tables()
    sizes = [len(b) * 28 for b in eclipses]
    write(os.path.join(OUT, "sky_tables.h"), HEADER + f"""#pragma once

#include <array>

namespace orvane::astro::generated {{

// Besselian elements of the solar eclipses of 1901-2000, 2001-2100 and
// 2101-2200: 28 numbers per eclipse in ascending date order (Julian day TT of
// greatest eclipse, t0, validity, Delta-T twice, x0..x3, y0..y3, d0..d2,
// mu0..mu2, l1 0..2, l2 0..2, tan f1, tan f2).
extern const std::array<double, {sizes[0]}> kSolarEclipseElements1901;
extern const std::array<double, {sizes[1]}> kSolarEclipseElements2001;
extern const std::array<double, {sizes[2]}> kSolarEclipseElements2101;

// One strip of the B1875.0 constellation boundaries: constellation index,
// right ascension from raLo to raHi (exclusive) in units of 10 s of time, and
// the lower declination in units of 2.5 arcminutes. North to south.
struct ConstellationStrip {{
  int index;
  double raLo;
  double raHi;
  double decLo;
}};

extern const std::array<ConstellationStrip, {len(boundaries)}> kConstellationStrips;

// One L1.2 term: amplitude, phase (radians), frequency (radians/day).
struct GalileanTerm {{
  double amplitude;
  double phase;
  double frequency;
}};

// A span of kGalileanTerms.
struct GalileanTermSpan {{
  int first;
  int count;
}};

// One moon: GM (AU³/day²), mean longitude at epoch (rad), mean motion
// (rad/day), and its terms of a, the mean longitude, k/h and q/p.
struct GalileanMoonConstants {{
  double mu;
  double meanLongitudeAtEpoch;
  double meanMotion;
  GalileanTermSpan semiMajorAxis;
  GalileanTermSpan longitude;
  GalileanTermSpan eccentricity;
  GalileanTermSpan inclination;
}};

extern const std::array<GalileanTerm, {len(moon_terms)}> kGalileanTerms;
// Io, Europa, Ganymede, Callisto.
extern const std::array<GalileanMoonConstants, 4> kGalileanMoons;

}}  // namespace orvane::astro::generated
""")
    out = [HEADER, '#include "astronomy/engine/generated/sky_tables.h"\n\n',
           "namespace orvane::astro::generated {\n\n"]
    for name, block, size in zip(["1901", "2001", "2101"], eclipses, sizes):
        out.append(f"const std::array<double, {size}> kSolarEclipseElements{name} = {{{{\n")
        out.extend("    " + ", ".join(row) + ",\n" for row in block)
        out.append("}};\n\n")
    out.append(f"const std::array<ConstellationStrip, {len(boundaries)}> kConstellationStrips = {{{{\n")
    out.extend(f"    {{{r['index']}, {number(r['ra_lo_u'])}, {number(r['ra_hi_u'])}, "
               f"{number(r['dec_lo_u'])}}},\n" for r in boundaries)
    out.append("}};\n\n")
    out.append(f"const std::array<GalileanTerm, {len(moon_terms)}> kGalileanTerms = {{{{\n")
    out.extend(f"    {{{a}, {b}, {c}}},\n" for a, b, c in moon_terms)
    out.append("}};\n\n")
    out.append("const std::array<GalileanMoonConstants, 4> kGalileanMoons = {{\n")
    for moon, c, spans in moons:
        span_text = ", ".join(f"{{{first}, {count}}}" for first, count in spans)
        out.append(f"    {{{number(c['mu'])}, {number(c['al0'])}, {number(c['al1'])}, {span_text}}},"
                   f"  // {moon}\n")
    out.append("}};\n\n}  // namespace orvane::astro::generated\n")
    write(os.path.join(OUT, "sky_tables.cpp"), "".join(out))


if __name__ == "__main__":
    main()
    write_sky_tables()
