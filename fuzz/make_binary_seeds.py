#!/usr/bin/env python3
"""Writes the binary seeds of the geoid grid, SNTP reply and damaged store
page fuzz targets from the values their tests use. Run from anywhere;
rewrites the seeds folders."""

import pathlib
import sqlite3
import struct
import tempfile

HERE = pathlib.Path(__file__).resolve().parent


def write(folder, seeds):
    path = HERE / folder / "seeds"
    path.mkdir(parents=True, exist_ok=True)
    for old in path.iterdir():
        old.unlink()
    for number, data in enumerate(seeds, 1):
        (path / f"{number:02d}").write_bytes(data)


def geoid_seeds():
    # Two rows of the tests' synthetic grid (centimetres (37 r + 11 c) mod 4000
    # - 2000, big-endian): the target repeats them to fill the 721 x 1440 grid.
    tile = b"".join(
        struct.pack(">h", (row * 37 + column * 11) % 4000 - 2000) for row in range(2) for column in range(1440)
    )
    # The tests' points: poles, grid edges, the wrap of longitude, NaN.
    points = [
        (90, 0, 0), (89.75, 0.25, 100), (-0.0625, 1.1875, 35000), (-90, 10, 0), (-95, 10, 0),
        (45, 359.9, 0), (45, -0.1, 0), (45, 719.9, 0), (10, 20, 35000), (float("nan"), 0, 0),
        (38.6281550, -90.220845, 1000),
    ]
    return [struct.pack("<3d", *point) + tile for point in points]


def ntp_timestamp(unix_ms):
    ntp_ms = unix_ms + 2208988800000
    return struct.pack(">Q", ((ntp_ms // 1000) << 32) | ((ntp_ms % 1000) * 4294967296 // 1000))


def sntp_answer(mode=4, stratum=2, leap=0, received=1717243200123, transmitted=1717243200124):
    packet = bytearray(48)
    packet[0] = (leap << 6) | (4 << 3) | mode
    packet[1] = stratum
    packet[32:40] = ntp_timestamp(received) if received else bytes(8)
    packet[40:48] = ntp_timestamp(transmitted) if transmitted else bytes(8)
    return bytes(packet)


def sntp_seeds():
    # The tests' replies: a server answer, broadcast mode, and each kind of
    # unusable reply.
    return [
        sntp_answer(),
        sntp_answer(mode=5),
        sntp_answer()[:47],
        sntp_answer(mode=3),
        sntp_answer(stratum=0),
        sntp_answer(stratum=16),
        sntp_answer(leap=3),
        sntp_answer(received=0),
        sntp_answer(transmitted=0),
        sntp_answer() + bytes(20),
    ]


def store_page_seeds():
    """A small store database (512-byte pages, one item spilling onto overflow
    pages, one deleted to fill the free list) and the write-ahead log that
    held it before the checkpoint, both as SQLite writes them."""
    with tempfile.TemporaryDirectory() as folder:
        database = pathlib.Path(folder) / "store.db"
        connection = sqlite3.connect(database)
        connection.execute("PRAGMA page_size=512")
        connection.execute("PRAGMA journal_mode=WAL")
        connection.execute("PRAGMA wal_autocheckpoint=0")
        connection.execute("CREATE TABLE user_data_items (kind INTEGER NOT NULL, sid TEXT NOT NULL, "
                           "data TEXT NOT NULL, PRIMARY KEY(kind, sid))")
        connection.commit()
        for i in range(6):
            title = "x" * (900 if i == 5 else 40)
            connection.execute("INSERT INTO user_data_items VALUES (1, ?, ?)", (f"s{i}", f'{{"title":"{title}"}}'))
            connection.commit()
        connection.execute("DELETE FROM user_data_items WHERE sid = 's2'")
        connection.commit()
        log = (pathlib.Path(folder) / "store.db-wal").read_bytes()
        connection.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        connection.close()
        return [database.read_bytes(), log]


if __name__ == "__main__":
    write("geoid_grid", geoid_seeds())
    write("sntp_reply", sntp_seeds())
    write("damaged_store_pages", store_page_seeds())
