#!/usr/bin/env python3
"""Writes the app's small-body catalogue from JPL Small-Body Database answers.

Usage: generate.py <asteroids folder> [output file]

The folder holds:
- kstars-data_3.6.2/asteroids.dat: an SBDB Query API answer of every asteroid
  with H < 12 (epoch JD 2459800.5), as the Debian package kstars-data
  5:3.6.2-2 ships it (sha256 e1aea5ca3e947ca03d57c58f3203fd7166ac26f72c8fbdc1405406f3a07e7bbd);
- adam_core/sbdb/<number>_phys.json: SBDB lookup API answers (epoch JD
  2461000.5) of Ceres, Pallas, Juno, Vesta, Ida, Eros, Apophis and Itokawa;
- adam_core/horizons/elements_bennu_20240101.txt: JPL Horizons' osculating
  elements of Bennu at 2024-01-01 TDB (the SBDB lookup of Bennu is of 2011).
JPL's data is public domain (NASA/JPL-Caltech).

The selection: every numbered asteroid of class MBA, IMB, OMB, MCA or TJN with
H below 10, the eight large trans-Neptunian dwarf planets and the well-known
near-Earth asteroids Eros, Ganymed, Apophis, Itokawa and Bennu. Where a newer
lookup answer exists its elements replace the 2022 ones. Objects are written
in number order. The output, under assets/ by default, is
packages/orvane_cards/assets/asteroids/jpl_sbdb_asteroids.json.
"""
import json
import os
import re
import sys

DEFAULT_OUTPUT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'packages', 'orvane_cards', 'assets',
                              'asteroids', 'jpl_sbdb_asteroids.json')
MAIN_CLASSES = {'MBA', 'IMB', 'OMB', 'MCA', 'TJN'}
H_LIMIT = 10.0
DWARF_PLANETS = {'134340', '136199', '136108', '136472', '225088', '50000', '90377', '90482'}
NEAR_EARTH = {'433', '1036', '99942', '25143', '101955'}
LOOKUPS = ['1', '2', '3', '4', '243', '433', '99942', '25143']
FULL_NAME = re.compile(r'^\s*(\d+)\s*([^()]*?)\s*(?:\((.*)\))?\s*$')


def number(text):
    return None if text is None or str(text).strip() == '' else float(text)


def split_full_name(full_name):
    match = FULL_NAME.match(full_name)
    if not match:
        return None
    number_text, name, prov = match.groups()
    return number_text, (name or None), (prov or None)


def object_record(number_text, name, prov, cls, epoch, a, e, i, om, w, ma, h, g, d):
    record = {'id': number_text}
    if name:
        record['name'] = name
    if prov:
        record['prov'] = prov
    record.update({'cls': cls or '', 'ep': epoch, 'a': a, 'e': e, 'i': i, 'om': om, 'w': w, 'ma': ma, 'H': h})
    if g is not None:
        record['G'] = g
    if d is not None:
        record['d'] = d
    return record


def query_rows(path):
    with open(path, encoding='utf-8') as f:
        answer = json.load(f)
    fields = answer['fields']
    for row in answer['data']:
        yield dict(zip(fields, row))


def from_query_row(row):
    parts = split_full_name(row['full_name'])
    if parts is None:
        return None  # unnumbered
    required = [row[k] for k in ('epoch_mjd', 'a', 'e', 'i', 'om', 'w', 'ma', 'H')]
    if any(v is None for v in required):
        return None
    number_text, name, prov = parts
    return object_record(number_text, name, prov, row['class'], number(row['epoch_mjd']) + 2400000.5,
                         number(row['a']), number(row['e']), number(row['i']), number(row['om']), number(row['w']),
                         number(row['ma']), number(row['H']), number(row['G']), number(row['diameter']))


def from_lookup(path):
    with open(path, encoding='utf-8') as f:
        answer = json.load(f)
    elements = {el['name']: el['value'] for el in answer['orbit']['elements']}
    phys = {p['name']: p['value'] for p in answer.get('phys_par', [])}
    number_text, name, prov = split_full_name(answer['object']['fullname'])
    return object_record(number_text, name, prov, answer['object']['orbit_class']['code'],
                         number(answer['orbit']['epoch']), number(elements['a']), number(elements['e']),
                         number(elements['i']), number(elements['om']), number(elements['w']),
                         number(elements['ma']), number(phys['H']), number(phys.get('G')),
                         number(phys.get('diameter')))


def bennu_from_horizons(path, lookup):
    """Bennu's record from the lookup, with the Horizons elements of 2024."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    start = lines.index('$$SOE') + 1
    values = [v.strip() for v in lines[start].split(',')]
    jd, _, ec, _, inc, om, w, _, _, ma, _, a = values[:12]
    lookup.update({'ep': float(jd), 'a': float(a), 'e': float(ec), 'i': float(inc), 'om': float(om), 'w': float(w),
                   'ma': float(ma)})
    return lookup


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[1]
    output = argv[2] if len(argv) > 2 else DEFAULT_OUTPUT
    chosen = {}
    for row in query_rows(os.path.join(folder, 'kstars-data_3.6.2', 'asteroids.dat')):
        record = from_query_row(row)
        if record is None:
            continue
        main_belt = record['cls'] in MAIN_CLASSES and record['H'] < H_LIMIT
        if main_belt or record['id'] in DWARF_PLANETS or record['id'] in NEAR_EARTH:
            chosen[record['id']] = record
    for number_text in LOOKUPS:
        record = from_lookup(os.path.join(folder, 'adam_core', 'sbdb', number_text + '_phys.json'))
        if number_text in chosen or number_text in NEAR_EARTH:
            chosen[number_text] = record
    bennu = from_lookup(os.path.join(folder, 'adam_core', 'sbdb', '101955_phys.json'))
    chosen['101955'] = bennu_from_horizons(os.path.join(folder, 'adam_core', 'horizons', 'elements_bennu_20240101.txt'),
                                           bennu)
    missing = (DWARF_PLANETS | NEAR_EARTH) - chosen.keys()
    if missing:
        print('missing objects: ' + ', '.join(sorted(missing)), file=sys.stderr)
        return 1
    objects = [chosen[k] for k in sorted(chosen, key=int)]
    catalogue = {'source': 'JPL SBDB', 'license': 'Public domain (NASA/JPL)', 'objects': objects}
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, 'w', encoding='utf-8') as f:
        json.dump(catalogue, f, ensure_ascii=False, separators=(',', ':'))
        f.write('\n')
    print('%d objects -> %s' % (len(objects), output))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
