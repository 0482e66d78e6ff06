#!/usr/bin/env python3
"""Converts the EGM96 15-arc-minute geoid grid from GTX form into the
application's geoid asset.

Input (GTX, as shipped by Debian's proj-data in /usr/share/proj/egm96_15.gtx):
a 40-byte big-endian header (lower-left latitude and longitude, latitude and
longitude steps as doubles, rows and columns as 32-bit integers), then
rows x columns big-endian 32-bit floats in metres, south row first, each row
running east from the lower-left longitude.

Output: 721 rows x 1440 columns of signed 16-bit big-endian integers in
centimetres (2,076,480 bytes). Row r is latitude 90 - 0.25 r (north row first),
column c is longitude 0.25 c east of Greenwich (0 to 359.75); longitude 360 is
not stored, readers wrap to column 0.

Usage: make_geoid_asset.py [INPUT.gtx] [OUTPUT.bin]
defaults: /usr/share/proj/egm96_15.gtx assets/generated/geoid/ww15mgh.bin
"""
import math
import struct
import sys

ROWS = 721
COLUMNS = 1440
STEP = 0.25


def read_gtx(path):
    with open(path, 'rb') as f:
        data = f.read()
    if len(data) < 40:
        raise SystemExit('%s: too short for a GTX header' % path)
    south, west, lat_step, lng_step, rows, columns = struct.unpack('>4d2i', data[:40])
    if len(data) != 40 + 4 * rows * columns:
        raise SystemExit('%s: %d bytes, expected %d for %d x %d values'
                         % (path, len(data), 40 + 4 * rows * columns, rows, columns))
    values = struct.unpack('>%df' % (rows * columns), data[40:])
    return south, west, lat_step, lng_step, rows, columns, values


def centimetres(metres):
    # Half away from zero, so that the grid's two-decimal metre values come back exactly.
    cm = metres * 100.0
    return int(math.floor(cm + 0.5)) if cm >= 0 else -int(math.floor(-cm + 0.5))


def convert(gtx):
    south, west, lat_step, lng_step, rows, columns, values = gtx
    if (lat_step, lng_step) != (STEP, STEP) or south != -90.0 or south + (rows - 1) * lat_step != 90.0:
        raise SystemExit('unexpected grid: south %r, steps %r x %r, %d rows' % (south, lat_step, lng_step, rows))
    if columns * lng_step < 360.0:
        raise SystemExit('grid covers only %r degrees of longitude' % (columns * lng_step))
    out = bytearray()
    for r in range(ROWS):
        source_row = rows - 1 - r                      # asset row 0 is the north pole
        base = source_row * columns
        for c in range(COLUMNS):
            lng = c * STEP                             # 0 .. 359.75 east
            j = round(((lng - west) % 360.0) / lng_step)
            cm = centimetres(values[base + j])
            if not -32768 <= cm <= 32767:
                raise SystemExit('value %r m does not fit 16 bits' % values[base + j])
            out += struct.pack('>h', cm)
    assert len(out) == ROWS * COLUMNS * 2
    return bytes(out)


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/proj/egm96_15.gtx'
    target = sys.argv[2] if len(sys.argv) > 2 else 'assets/generated/geoid/ww15mgh.bin'
    data = convert(read_gtx(source))
    with open(target, 'wb') as f:
        f.write(data)
    print('%s: %d bytes' % (target, len(data)))


if __name__ == '__main__':
    main()
