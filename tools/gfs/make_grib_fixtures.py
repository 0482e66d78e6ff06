#!/usr/bin/env python3
"""Writes the GRIB2 fixtures of the GFS grid decoder with ecCodes' own tools.

  tools/gfs/make_grib_fixtures.py [output folder]

Default output: tests/weather/forecast/core/generated/. Needs the ecCodes
command-line tools (Debian libeccodes-tools: grib_filter, grib_ls,
grib_get_data) and the GRIB2 sample regular_ll_pl_grib2.tmpl.

Written:
- gfs_subset.grib2: a GFS filter answer over a 2-degree box south of the
  equator (9 x 9 points at 0.25 degrees): total cloud cover (category 6,
  number 1) and geopotential height (category 3, number 5) on the ten
  pressure levels 1000 to 200 hPa, simple packing (template 5.0), the cloud
  with one decimal, the heights binary-scaled, one level of clear sky packed
  with 0 bits. After them, messages the decoder must pass over: cloud cover
  at 850 hPa packed as IEEE floats (5.4) and as complex packing (5.2), cloud
  cover on the ground surface (type 1) with the 850 hPa level value,
  temperature at 500 hPa, and cloud cover at 150 hPa without a height.
- gfs_complex_only.grib2: cloud and height at 850 hPa in complex packing only.
- <name>.values.txt beside each: per message a header line
  "# message <n> category=<c> number=<n> surface=<type> level=<scaled value>
  packing=<type> bits=<b> E=<binary scale> D=<decimal scale>", then the
  grib_get_data lines of that message (latitude, longitude, value).
"""
import math
import os
import subprocess
import sys
import tempfile

SAMPLE = "/usr/share/eccodes/samples/regular_ll_pl_grib2.tmpl"
LEVELS = [1000, 925, 850, 700, 600, 500, 400, 300, 250, 200]
HEIGHTS = {1000: 110, 925: 760, 850: 1460, 700: 3010, 600: 4200, 500: 5570, 400: 7190, 300: 9160,
           250: 10360, 200: 11790}
ROWS = COLUMNS = 9
NORTH, SOUTH, WEST, EAST = -33.5, -35.5, 150.0, 152.0
CLEAR_LEVEL = 200  # every cloud value 0: packed with 0 bits


def cloud_values(level):
    if level == CLEAR_LEVEL:
        return [0.0] * (ROWS * COLUMNS)
    values = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            v = 50 + 50 * math.sin(0.7 * r + 0.45 * c + level / 97.0)
            values.append(round(min(100.0, max(0.0, v)), 1))
    return values


def height_values(level):
    return [round(HEIGHTS[level] + 3.7 * r - 2.1 * c + 0.013 * level * ((r * c) % 5), 2)
            for r in range(ROWS) for c in range(COLUMNS)]


def grid_rules():
    return [
        f"set Ni = {COLUMNS};", f"set Nj = {ROWS};",
        f"set latitudeOfFirstGridPointInDegrees = {NORTH};",
        f"set longitudeOfFirstGridPointInDegrees = {WEST};",
        f"set latitudeOfLastGridPointInDegrees = {SOUTH};",
        f"set longitudeOfLastGridPointInDegrees = {EAST};",
        "set iDirectionIncrementInDegrees = 0.25;", "set jDirectionIncrementInDegrees = 0.25;",
        "set discipline = 0;",
    ]


def message(out, category, number, surface, level_pa, values, packing="grid_simple", decimals=None, bits=None):
    rules = [f"set packingType = \"grid_simple\";",
             f"set parameterCategory = {category};", f"set parameterNumber = {number};",
             f"set typeOfFirstFixedSurface = {surface};", "set scaleFactorOfFirstFixedSurface = 0;",
             f"set scaledValueOfFirstFixedSurface = {level_pa};"]
    if bits is not None:
        rules += ["set decimalScaleFactor = 0;", f"set bitsPerValue = {bits};"]
    rules.append("set values = {" + ", ".join(repr(v) for v in values) + "};")
    if decimals is not None:
        rules.append(f"set setDecimalPrecision = {decimals};")
    if packing != "grid_simple":
        rules.append(f"set packingType = \"{packing}\";")
    rules.append(f"write \"{out}\";")
    return rules


def run_filter(out, rules):
    if os.path.exists(out):
        os.remove(out)
    with tempfile.NamedTemporaryFile("w", suffix=".rules", delete=False) as f:
        f.write("\n".join(grid_rules() + rules) + "\n")
        path = f.name
    try:
        subprocess.run(["grib_filter", path, SAMPLE], check=True, stdout=subprocess.DEVNULL)
    finally:
        os.remove(path)


def write_values(grib, out):
    keys = "parameterCategory,parameterNumber,typeOfFirstFixedSurface:i,scaledValueOfFirstFixedSurface," \
           "packingType,bitsPerValue,binaryScaleFactor,decimalScaleFactor"
    listing = subprocess.run(["grib_ls", "-p", keys, grib], check=True, capture_output=True,
                             text=True).stdout.splitlines()
    rows = [line.split() for line in listing if len(line.split()) == 8 and line.split()[0].isdigit() and "messages" not in line]
    lines = []
    for n, row in enumerate(rows, start=1):
        c, num, surface, level, packing, bits, e, d = row
        lines.append(f"# message {n} category={c} number={num} surface={surface} level={level} "
                     f"packing={packing} bits={bits} E={e} D={d}")
        data = subprocess.run(["grib_get_data", "-w", f"count={n}", "-F", "%.10e", grib], check=True,
                              capture_output=True, text=True).stdout.splitlines()
        lines.extend(line.strip() for line in data if line.strip() and not line.startswith("Latitude"))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests/weather/forecast/core/generated")
    os.makedirs(folder, exist_ok=True)

    subset = os.path.join(folder, "gfs_subset.grib2")
    rules = []
    for level in LEVELS:
        rules += message(subset, 6, 1, 100, level * 100, cloud_values(level), decimals=1)
        rules += message(subset, 3, 5, 100, level * 100, height_values(level), bits=16)
    # Passed over by the decoder: each would replace the 850 hPa cloud if it were read.
    other = [round(100 - v, 1) for v in cloud_values(850)]
    rules += message(subset, 6, 1, 100, 85000, other, packing="grid_ieee")
    rules += message(subset, 6, 1, 100, 85000, other, packing="grid_complex", bits=12)
    rules += message(subset, 6, 1, 1, 85000, other, decimals=1)
    rules += message(subset, 0, 0, 100, 50000, [250.0 + v / 10 for v in cloud_values(500)], bits=12)
    rules += message(subset, 6, 1, 100, 15000, cloud_values(925), decimals=1)
    run_filter(subset, rules)
    write_values(subset, subset.replace(".grib2", ".values.txt"))

    complex_only = os.path.join(folder, "gfs_complex_only.grib2")
    run_filter(complex_only,
               message(complex_only, 6, 1, 100, 85000, cloud_values(850), packing="grid_complex", bits=12) +
               message(complex_only, 3, 5, 100, 85000, height_values(850), packing="grid_complex", bits=16))
    write_values(complex_only, complex_only.replace(".grib2", ".values.txt"))


if __name__ == "__main__":
    main()
