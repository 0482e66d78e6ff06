#!/usr/bin/env python3
"""Writes the seeds of the photo EXIF, KMZ and model archive fuzz targets: small
photos and archives like those their tests build. Run from anywhere; rewrites
the seeds folders."""

import bz2
import io
import lzma
import pathlib
import struct
import tarfile
import zipfile

HERE = pathlib.Path(__file__).resolve().parent


def write(folder, seeds):
    path = HERE / folder / "seeds"
    path.mkdir(parents=True, exist_ok=True)
    for old in path.iterdir():
        old.unlink()
    for number, data in enumerate(seeds, 1):
        (path / f"{number:02d}").write_bytes(data)


def tiff(entries_by_ifd):
    """A little-endian TIFF block: IFD0 with pointers to the EXIF and GPS IFDs.
    Each entry is (tag, type, count, payload bytes)."""
    ifd_order = ["ifd0", "exif", "gps"]
    pointer_tags = {"exif": 34665, "gps": 34853}
    ifds = {name: list(entries_by_ifd.get(name, [])) for name in ifd_order}
    for name in ("exif", "gps"):
        ifds["ifd0"].append((pointer_tags[name], 4, 1, b"\0\0\0\0"))
    offsets, data_offsets = {}, {}
    at = 8
    for name in ifd_order:
        offsets[name] = at
        at += 2 + 12 * len(ifds[name]) + 4
    blob = bytearray()
    for name in ifd_order:
        for tag, kind, count, payload in ifds[name]:
            if len(payload) > 4:
                data_offsets[(name, tag)] = at + len(blob)
                blob += payload + (b"\0" if len(payload) % 2 else b"")
    out = bytearray(b"II*\0" + struct.pack("<I", offsets["ifd0"]))
    for name in ifd_order:
        entries = sorted(ifds[name])
        out += struct.pack("<H", len(entries))
        for tag, kind, count, payload in entries:
            if tag in pointer_tags.values():
                target = "exif" if tag == 34665 else "gps"
                value = struct.pack("<I", offsets[target])
            elif len(payload) > 4:
                value = struct.pack("<I", data_offsets[(name, tag)])
            else:
                value = payload.ljust(4, b"\0")
            out += struct.pack("<HHI", tag, kind, count) + value
        out += b"\0\0\0\0"
    return bytes(out + blob)


def rational(*pairs):
    return b"".join(struct.pack("<II", n, d) for n, d in pairs)


PHOTO = tiff({
    "ifd0": [(271, 2, 6, b"Canon\0"), (272, 2, 7, b"EOS R5\0")],
    "exif": [(33434, 5, 1, rational((1, 250))), (33437, 5, 1, rational((28, 10))),
             (34855, 3, 1, struct.pack("<H", 800)), (37377, 10, 1, rational((8, 1))),
             (36867, 2, 20, b"2026:06:21 21:30:00\0"), (42080, 2, 2, b"x\0")],
    "gps": [(1, 2, 2, b"N\0"), (2, 5, 3, rational((48, 1), (51, 1), (296, 10))),
            (3, 2, 2, b"E\0"), (4, 5, 3, rational((2, 1), (17, 1), (402, 10))),
            (7, 5, 3, rational((7, 1), (5, 1), (95, 10)))],
})


def jpeg(tiff_block):
    app1 = b"Exif\0\0" + tiff_block
    return (b"\xff\xd8" + b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0"
            + b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + b"\xff\xda\0\x02\xff\xd9")


def cr3(tiff_block):
    def box(tag, payload):
        return struct.pack(">I", len(payload) + 8) + tag + payload
    return box(b"ftyp", b"crx \0\0\0\x01") + box(b"CMT1", tiff_block) + box(b"CMT2", tiff_block)


def photo_seeds():
    return [
        jpeg(PHOTO),
        PHOTO,
        b"IIRO" + PHOTO[4:],
        b"IIU\0" + PHOTO[4:],
        cr3(PHOTO),
        b"container Exif\0\0XX*\0 Exif\0\0" + PHOTO + b"tail",
        b"\xff\xd8\xff\xd9",
    ]


def zipped(files):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in files:
            archive.writestr(name, content)
    return out.getvalue()


def tarred(files, mode):
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode=mode, format=tarfile.PAX_FORMAT) as archive:
        for name, content in files:
            info = tarfile.TarInfo(name)
            info.size = len(content)
            archive.addfile(info, io.BytesIO(content))
    return out.getvalue()


def kmz_seeds():
    return [
        zipped([("files/track.kml", b"<kml><track/></kml>"), ("doc.kml", b"<kml><doc/></kml>")]),
        zipped([("a/b/one.kml", b"<one/>"), ("two.kml", b"<two/>")]),
        zipped([("folder/DOC.KML", b"<doc>\xff\xfe</doc>"), ("x.kml", b"<x/>")]),
        zipped([("icon.png", b"\x89PNG")]),
    ]


def model_seeds():
    files = [("model/scene.obj", b"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), ("model/scene.mtl", b"newmtl a\n")]
    plain_tar = tarred(files, "w")
    # The first byte picks the file name's type in the target.
    return [
        b"\0" + zipped(files),
        b"\1" + zipped(files),
        b"\2" + plain_tar,
        b"\3" + tarred(files, "w:gz"),
        b"\4" + bz2.compress(plain_tar),
        b"\5" + lzma.compress(plain_tar),
        b"\6Rar!\x1a\x07\0",
    ]


if __name__ == "__main__":
    write("photo_metadata", photo_seeds())
    write("kmz_archive", kmz_seeds())
    write("model_archive", model_seeds())
