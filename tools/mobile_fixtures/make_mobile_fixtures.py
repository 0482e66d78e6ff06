#!/usr/bin/python3
"""Writes the mobile-edition data sets the import tests read.

Each "data.mdb" is an LMDB file written by Debian's python3-lmdb whose values
are FlatBuffers tables built with python3-flatbuffers' Builder, one per
stored object under the 8-byte object key (0x18, 0, entity << 2 big-endian,
object id big-endian). Damaged copies are made from sound ones by patching
bytes. Output: tests/user_data/mobile_import/generated/ (committed).
"""

import base64
import os
import shutil
import struct
import sys

import flatbuffers
import lmdb

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mobile_layouts import ANDROID_MARKER, ANDROID_PLAN, IOS_MARKER, IOS_PLAN  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "user_data", "mobile_import",
                    "generated")

ANDROID = {"plan": (8, ANDROID_PLAN), "marker": (6, ANDROID_MARKER)}
IOS = {"plan": (8, IOS_PLAN), "marker": (15, IOS_MARKER)}


def object_key(entity, object_id, low_bits=0):
    return bytes([0x18, 0, ((entity << 2) | low_bits) >> 8, ((entity << 2) | low_bits) & 0xFF]) + struct.pack(
        ">I", object_id)


def record(fields, values):
    """A FlatBuffers table holding `values` (name -> value) at the fields' slots."""
    builder = flatbuffers.Builder(256)
    builder.ForceDefaults(True)
    strings = {name: builder.CreateString(value) for name, value in values.items() if fields[name][1] == 9}
    builder.StartObject(max(pid for pid, _ in fields.values()))
    for name, value in values.items():
        pid, code = fields[name]
        slot = pid - 1
        if code == 9:
            builder.PrependUOffsetTRelativeSlot(slot, strings[name], 0)
        elif code == 1:
            builder.PrependBoolSlot(slot, bool(value), False)
        elif code == 5:
            builder.PrependInt32Slot(slot, int(value), 0)
        elif code == 6:
            builder.PrependInt64Slot(slot, int(value), 0)
        elif code == 8:
            builder.PrependFloat64Slot(slot, float(value), 0.0)
        else:
            raise ValueError(f"type code {code} of {name}")
    builder.Finish(builder.EndObject())
    return bytes(builder.Output())


def write_database(folder, transactions):
    """Writes `transactions` (lists of (key, value)) into folder/data.mdb, one commit each."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "data.mdb")
    if os.path.exists(path):
        os.remove(path)
    env = lmdb.open(folder, subdir=True, lock=False, map_size=64 << 20)
    for entries in transactions:
        with env.begin(write=True) as txn:
            for key, value in entries:
                txn.put(key, value)
    env.close()
    return path


def objects(platform, kind, rows, first_id=1):
    """The rows as stored objects; fields the platform does not store (the iOS plan's "desc") are left out."""
    entity, fields = platform[kind]
    return [(object_key(entity, first_id + i), record(fields, {k: v for k, v in row.items() if k in fields}))
            for i, row in enumerate(rows)]


def folder_plan(sid, title, lat, lng, title_field="displayTitle"):
    return {"sid": sid, title_field: title, "centerLat": lat, "centerLng": lng}


PICTURE_ONE = b"\xff\xd8first picture\xff\xd9"
PICTURE_TWO = b"\xff\xd8second picture\xff\xd9"
PICTURE_EMBEDDED = b"\x89PNG embedded picture"


def library_plans(title_field="displayTitle"):
    return [
        folder_plan("folderA-0001", "Coast", 46.5, 7.25, title_field),
        folder_plan("folderB-0002", "Alps", 47.0, 8.0, title_field),
        {
            "sid": "planAAA-0003", "parentSid": "folderA-0001", title_field: "Milky Way over the bay",
            "tags": "night", "desc": "Arrive early", "centerLat": 46.1234567, "centerLng": 7.7654321,
            "zoom": -1.0, "bearing": 12.345, "tilt": 30.0,
            "cameraLat": 46.12, "cameraLng": 7.76, "sceneLat": 46.13, "sceneLng": 7.77, "sceneLocked": False,
            "aperture": 2.8, "iso": 3200, "sceneHeight": 12.5, "cameraOrientation": True,
            "autoUpdate": True, "currentTime": 1700000000000, "showStartrail": False, "showTideSites": True,
            "moreYear": True, "starName": "Vega", "timezoneID": "Europe/Zurich",
        },
        {
            "sid": "planBBB-0004", "parentSid": "folderB-0002", title_field: "Sunrise",
            "centerLat": 31.2304, "centerLng": 121.4737, "zoom": 14.256, "currentTime": 1700000100000,
            "exposureFilter2": 3.0, "toolsMode": 2,
        },
        {"sid": "planCCC-0005", "parentSid": "folderB-0002", title_field: "Nowhere", "centerLat": 0.0, "centerLng": 0.0},
    ]


def library_markers():
    return [
        {
            "sid": "marker-0001", "name": "Lighthouse", "lat": 46.2, "lng": 7.3, "latW": 46.2, "lngW": 7.3,
            "iconID": 4, "tags": "coast", "desc": "Red roof", "height": 2500.0, "width": 0.0, "r1": 3, "r2": 0,
            "showMarker": True, "showNameOnMap": True, "pictures": "p1.jpg\n\n  sub/p2.jpg \n",
        },
        {
            "sid": "marker-0002", "name": "Tower", "latW": 46.3, "lngW": 7.4, "model": "box 1 2 3",
            "modelImported": True, "modelRotate": 0.0,
            "pictures": "SERVER:abc123\n/storage/emulated/0/RUV/pictures/sub/p2.jpg\nmissing.jpg",
        },
        {"sid": "marker-0003", "name": "Arch", "lat": 46.4, "lng": 7.5,
         "pictures": "EMBED::e.png:" + base64.b64encode(PICTURE_EMBEDDED).decode()},
        {"sid": "marker-0004", "name": "Nowhere", "lat": 0.0, "lng": 0.0},
        {"name": "Without identity", "lat": 46.6, "lng": 7.7},
    ]


def write_library(folder):
    """A copied mobile-edition folder: current database, three backups, pictures."""
    shutil.rmtree(folder, ignore_errors=True)
    current = objects(ANDROID, "plan", library_plans()) + objects(ANDROID, "marker", library_markers())
    write_database(os.path.join(folder, "data"), [current[:3], current[3:]])
    backup = objects(ANDROID, "marker", library_markers()[:1])
    for name in ("20240105103000", "20250201120000A", "old"):
        write_database(os.path.join(folder, "backups", name), [backup])
    with open(os.path.join(folder, "backups", "notes.txt"), "w") as note:
        note.write("not a backup\n")
    os.makedirs(os.path.join(folder, "backups", "no_database"))
    with open(os.path.join(folder, "backups", "no_database", "readme.txt"), "w") as note:
        note.write("a backup folder without data.mdb\n")
    os.makedirs(os.path.join(folder, "pictures", "sub"))
    with open(os.path.join(folder, "pictures", "p1.jpg"), "wb") as picture:
        picture.write(PICTURE_ONE)
    with open(os.path.join(folder, "pictures", "sub", "p2.jpg"), "wb") as picture:
        picture.write(PICTURE_TWO)


def sound_plan(index, sid=None, **extra):
    row = {"sid": sid or f"bulkplan-{index:05d}", "parentSid": "bulkfold-00001", "centerLat": 45 + index / 1000,
           "centerLng": 6 + index / 1000}
    row.update(extra)
    return row


def write_all():
    shutil.rmtree(ROOT, ignore_errors=True)
    os.makedirs(ROOT)
    write_library(os.path.join(ROOT, "library"))

    ios = objects(IOS, "plan", library_plans("title")) + objects(IOS, "marker", library_markers())
    write_database(os.path.join(ROOT, "ios"), [ios])

    write_database(os.path.join(ROOT, "android_marker_only"), [objects(ANDROID, "marker", library_markers()[:1])])
    write_database(os.path.join(ROOT, "both_marker_entities"),
                   [objects(ANDROID, "marker", library_markers()[:1]) + objects(IOS, "marker", library_markers()[:1])])
    write_database(os.path.join(ROOT, "android_plans_only"), [objects(ANDROID, "plan", [sound_plan(1)])])
    write_database(os.path.join(ROOT, "ios_plans_only"), [objects(IOS, "plan", [sound_plan(1)])])
    write_database(os.path.join(ROOT, "plans_short_sid"),
                   [objects(ANDROID, "plan", [sound_plan(1, sid="short07"), sound_plan(2)])])
    write_database(os.path.join(ROOT, "plans_latitude_91"),
                   [objects(ANDROID, "plan", [sound_plan(1, centerLat=91.0), sound_plan(2)])])

    empty = os.path.join(ROOT, "empty")
    os.makedirs(empty)
    env = lmdb.open(empty, subdir=True, lock=False, map_size=1 << 20)
    with env.begin(write=True) as txn:
        txn.put(b"x", b"y")
        txn.delete(b"x")
    env.close()

    # Many pages: 3 folders, 250 plans and 1234 markers (branch pages above the leaves).
    bulk_folders = [folder_plan(f"bulkfold-{i:05d}", f"Folder {i}", 45.0, 6.0) for i in range(1, 4)]
    bulk_plans = [sound_plan(i) for i in range(1, 251)]
    bulk_markers = [{"sid": f"bulkmark-{i:05d}", "name": f"Marker {i}", "lat": 45 + i / 10000, "lng": 6 + i / 10000}
                    for i in range(1, 1235)]
    write_database(os.path.join(ROOT, "bulk"),
                   [objects(ANDROID, "plan", bulk_folders + bulk_plans) + objects(ANDROID, "marker", bulk_markers)])

    # Values on overflow pages, and keys at the edges of an entity's range.
    long_text = "x" * 10000
    edges = [
        (object_key(6, 1), record(ANDROID_MARKER, {"sid": "edge-0001", "name": "plain", "lat": 1.0, "lng": 1.0})),
        (object_key(6, 2, 1), record(ANDROID_MARKER, {"sid": "edge-0002", "name": "low bits", "lat": 1.0, "lng": 1.0})),
        (object_key(6, 3, 3), record(ANDROID_MARKER, {"sid": "edge-0003", "desc": long_text, "lat": 1.0, "lng": 1.0})),
        (object_key(6, 4, 3) + b"\x00", record(ANDROID_MARKER, {"sid": "edge-0004", "lat": 1.0, "lng": 1.0})),
        (object_key(6, 5, 3), record(ANDROID_MARKER, {"sid": "edge-0005", "lat": 1.0, "lng": 1.0})),
        (object_key(7, 1), b"short77"),
        (object_key(7, 2), struct.pack("<II", 4000, 0)),
        (object_key(7, 3), record(ANDROID_MARKER, {"sid": "edge-0006", "lat": 1.0, "lng": 1.0})),
        (bytes([0x19]) + object_key(7, 4)[1:], record(ANDROID_MARKER, {"sid": "edge-0007", "lat": 1.0, "lng": 1.0})),
    ]
    write_database(os.path.join(ROOT, "edges"), [edges])
    # A small tree of a few leaves under one branch: the base of the damaged copies.
    write_database(os.path.join(ROOT, "small_tree"), [objects(ANDROID, "marker", bulk_markers[:120])])
    write_damaged()


def meta_root(data, page_size=4096):
    metas = [data[n * page_size:n * page_size + 152] for n in (0, 1)]
    best = max(metas, key=lambda meta: struct.unpack_from("<q", meta, 144)[0])
    return struct.unpack_from("<Q", best, 128)[0]


def with_broken_string(value, fields, name):
    """The record with the string offset of `name` pointing far outside it."""
    data = bytearray(value)
    table = struct.unpack_from("<I", data, 0)[0]
    vtable = table - struct.unpack_from("<i", data, table)[0]
    entry = struct.unpack_from("<H", data, vtable + 4 + 2 * (fields[name][0] - 1))[0]
    struct.pack_into("<I", data, table + entry, 0x7FFF0000)
    return bytes(data)


def write_damaged():
    """Damaged copies, each of one kind of damage."""
    # Two folders and three markers, the second marker's name damaged.
    markers = objects(ANDROID, "marker", library_markers()[:3])
    markers[1] = (markers[1][0], with_broken_string(markers[1][1], ANDROID_MARKER, "name"))
    write_database(os.path.join(ROOT, "damaged_field"), [objects(ANDROID, "plan", library_plans()[:2]) + markers])

    folder = os.path.join(ROOT, "damaged")
    os.makedirs(folder)
    with open(os.path.join(ROOT, "small_tree", "data.mdb"), "rb") as sound:
        bulk = bytearray(sound.read())
    root = meta_root(bulk)
    page = root * 4096

    def save(name, data):
        with open(os.path.join(folder, name + ".mdb"), "wb") as out:
            out.write(bytes(data))

    # The root branch's first child pointing back at the root.
    looped = bytearray(bulk)
    node = page + struct.unpack_from("<H", looped, page + 16)[0]
    struct.pack_into("<HHH", looped, node, root & 0xFFFF, (root >> 16) & 0xFFFF, root >> 32)
    save("loop", looped)
    # The file cut short just after the root, in the middle of the leaves after it.
    save("truncated", bulk[:(root + 1) * 4096 + 100])
    # Neither meta page has the magic number.
    bad_meta = bytearray(bulk)
    struct.pack_into("<I", bad_meta, 16, 0)
    struct.pack_into("<I", bad_meta, 4096 + 16, 0)
    save("bad_meta", bad_meta)
    # The root page claiming more keys than a page holds.
    crowded = bytearray(bulk)
    struct.pack_into("<H", crowded, page + 12, 0xFFF0)
    save("crowded_page", crowded)
    # The overflow value's pages cut off by the end of the file.
    with open(os.path.join(ROOT, "edges", "data.mdb"), "rb") as sound:
        edges = sound.read()
    overflow = None
    for number in range(2, len(edges) // 4096):
        flags = struct.unpack_from("<H", edges, number * 4096 + 10)[0]
        if flags & 0x04:
            overflow = number
            break
    save("overflow_past_end", edges[:overflow * 4096 + 4096])


if __name__ == "__main__":
    write_all()
