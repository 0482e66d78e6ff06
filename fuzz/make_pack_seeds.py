#!/usr/bin/env python3
"""Writes the seeds of the map pack fuzz target: small MBTiles files laid out
as the pack store writes them, holding the tiles its tests store, and the
tests' damaged pack. Run from anywhere; rewrites the seeds folder."""

import math
import os
import pathlib
import sqlite3
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

SCHEMA = [
    "CREATE TABLE IF NOT EXISTS metadata (name TEXT, value TEXT);",
    "CREATE TABLE IF NOT EXISTS tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);",
    "CREATE UNIQUE INDEX IF NOT EXISTS tile_index ON tiles (zoom_level, tile_column, tile_row);",
]

def latitude(y, z):
    return math.degrees(math.atan(math.sinh(math.pi * (1 - 2 * y / (1 << z)))))


# The block 7/106/49: west, south, east, north.
BOUNDS = (106 / 128 * 360 - 180, latitude(50, 7), 107 / 128 * 360 - 180, latitude(49, 7))

METADATA = [
    ("name", "07006A0031"), ("type", "baselayer"), ("version", "1.0"), ("format", "mixed"),
    ("tile_source", "osm"), ("quality", "overview"), ("minzoom", "7"), ("maxzoom", "13"),
    ("bounds", ",".join(repr(edge) for edge in BOUNDS)), ("scheme", "tms"),
]


def pack(tiles, wal=False, metadata=True):
    """The bytes of a pack with 512-byte pages (small seeds); tiles are
    (z, x, y, data) with y counted from the north as the store does."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "pack.mbtiles")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size=512;")
        if wal:
            db.execute("PRAGMA journal_mode=WAL;")
        for statement in SCHEMA:
            db.execute(statement)
        if metadata:
            db.executemany("INSERT INTO metadata (name, value) VALUES (?, ?);", METADATA)
        db.executemany(
            "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data) VALUES (?, ?, ?, ?);",
            [(z, x, (1 << z) - 1 - y, data) for z, x, y, data in tiles],
        )
        db.commit()
        db.close()
        return pathlib.Path(path).read_bytes()


def seeds():
    return [
        pack([(7, 106, 49, b"tile-bytes")]),
        pack([(7, 106, 49, b"tile-bytes"), (8, 213, 99, b"late"), (8, 212, 98, b"own")], wal=True),
        # Text, a number and null where the tile's bytes belong.
        pack([(7, 106, 49, "text tile"), (8, 213, 99, 42), (13, 6800, 3150, None)]),
        pack([], metadata=False),
        b"this is not a database, only text long enough to look like one",
    ]


if __name__ == "__main__":
    path = HERE / "mbtiles_pack_file" / "seeds"
    path.mkdir(parents=True, exist_ok=True)
    for old in path.iterdir():
        old.unlink()
    for number, data in enumerate(seeds(), 1):
        (path / f"{number:02d}").write_bytes(data)
