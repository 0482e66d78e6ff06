#!/usr/bin/env python3
"""Writes the app's deep-sky catalogue from the OpenNGC database.

Usage: generate.py <OpenNGC folder> [output file]

The folder holds OpenNGC's NGC.csv and addendum.csv (Mattia Verga,
https://github.com/mattiaverga/OpenNGC, commit
17397545d4e64708e2f4867796d97d33a1fff40f, CC-BY-SA-4.0). The output,
packages/orvane_cards/assets/deep_sky/openngc_deep_sky.json under assets/ by
default, is a derivative database under the same licence.

Every row with a position is written with its own type code, NGC/IC rows
first, then the addendum, in file order; the app keeps the codes it shows.
Names are, in this order: the Messier number (M31), the other NGC and IC
numbers of the same object (NGC0224 form), the common names, then the other
catalogues' identifiers, each as the data writes it. Common names come
before identifiers so that a real name is found before a catalogue number
that happens to hold a lower-case letter ("Cl 050"). The magnitude is the V
magnitude, else the B magnitude (most galaxies have only B).
"""
import csv
import json
import os
import sys

SOURCE = 'OpenNGC'
LICENSE = 'CC-BY-SA-4.0'
DEFAULT_OUTPUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'packages', 'orvane_cards', 'assets',
                              'deep_sky', 'openngc_deep_sky.json')


def sexagesimal(text, hours):
    """hh:mm:ss.ss (hours=True) or ±dd:mm:ss.s as degrees."""
    text = text.strip()
    sign = -1.0 if text.startswith('-') else 1.0
    parts = [float(p) for p in text.lstrip('+-').split(':')]
    while len(parts) < 3:
        parts.append(0.0)
    value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0
    return round(sign * value * (15.0 if hours else 1.0), 6)


def number(text):
    text = text.strip()
    return float(text) if text else None


def split_list(text):
    return [part.strip() for part in text.split(',') if part.strip()]


def cross_references(prefix, text):
    # OpenNGC writes the numbers without their catalogue ("0281", "1577"),
    # sometimes several.
    return [prefix + part for part in split_list(text)]


def record(row):
    if not row['RA'].strip() or not row['Dec'].strip():
        return None
    names = []
    messier = row['M'].strip()
    if messier:
        names.append('M' + str(int(messier)))
    names += cross_references('NGC', row['NGC'])
    names += cross_references('IC', row['IC'])
    names += split_list(row['Common names'])
    names += split_list(row['Identifiers'])
    out = {
        'id': row['Name'].strip(),
        'type': row['Type'].strip(),
        'ra': sexagesimal(row['RA'], True),
        'dec': sexagesimal(row['Dec'], False),
    }
    if row['Const'].strip():
        out['const'] = row['Const'].strip()
    if names:
        out['names'] = names
    magnitude = number(row['V-Mag'])
    if magnitude is None:
        magnitude = number(row['B-Mag'])
    for key, value in (('mag', magnitude), ('maj', number(row['MajAx'])), ('min', number(row['MinAx'])),
                       ('pa', number(row['PosAng']))):
        if value is not None:
            out[key] = value
    if row['Hubble'].strip():
        out['hubble'] = row['Hubble'].strip()
    return out


def read_rows(path):
    with open(path, newline='', encoding='utf-8') as handle:
        return list(csv.DictReader(handle, delimiter=';'))


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    folder = argv[1]
    output = argv[2] if len(argv) == 3 else DEFAULT_OUTPUT
    objects = []
    for name in ('NGC.csv', 'addendum.csv'):
        for row in read_rows(os.path.join(folder, name)):
            entry = record(row)
            if entry is not None:
                objects.append(entry)
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, 'w', encoding='utf-8', newline='\n') as handle:
        # One object a line keeps the file's diffs readable.
        handle.write('{"source": %s, "license": %s, "objects": [\n' % (json.dumps(SOURCE), json.dumps(LICENSE)))
        handle.write(',\n'.join(json.dumps(entry, ensure_ascii=False, separators=(',', ':')) for entry in objects))
        handle.write('\n]}\n')
    print('%d objects -> %s' % (len(objects), os.path.normpath(output)))


if __name__ == '__main__':
    main(sys.argv)
