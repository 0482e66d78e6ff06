#!/usr/bin/env python3
"""Writes the seeds of the USDZ scene fuzz target (fuzz/usdz_scene, input
layout in its source) from the scenes its tests convert: the textured square
and plain square, a strip of five indices, polygon groups, lines and points
only, faces past their vertices, short data and zero-width indices. Run from
anywhere; rewrites the seeds folder."""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

TRIANGLES, STRIP, LINE, POINT, POLYGON = 0, 1, 2, 3, 4


def floats(*values):
    return struct.pack(f"<{len(values)}f", *values)


def shorts(*values):
    return struct.pack(f"<{len(values)}H", *values)


def source(data, components, count=None, offset=0, stride=None, is_float=True):
    stride = components * 4 if stride is None else stride
    count = len(data) // stride if count is None and stride else (count or 0)
    return struct.pack("<BBHHHH", 1 if is_float else 0, components, offset, stride, count, len(data)) + data


def element(kind, count, data, width=2):
    return struct.pack("<BHBH", kind, count, width, len(data)) + data


def geometry(vertex_sources, texcoord_sources, elements, materials):
    return (bytes([len(vertex_sources), len(texcoord_sources), len(elements), len(materials)])
            + b"".join(vertex_sources) + b"".join(texcoord_sources) + b"".join(elements) + bytes(materials))


def square(y, elements=None, materials=(), texcoords=True):
    positions = source(floats(0, y, 0, 1, y, 0, 1, y, 1, 0, y, 1), 3)
    uv = [source(floats(0, 0, 1, 0, 1, 1, 0, 1), 2)] if texcoords else []
    elements = elements or [element(TRIANGLES, 1, shorts(0, 1, 2)), element(TRIANGLES, 1, shorts(0, 2, 3))]
    return geometry([positions], uv, elements, list(materials))


def node(parent, geometry_bytes=None, transform=None, share=False):
    flags = (1 if transform else 0) | (2 if geometry_bytes else 0) | (4 if share else 0)
    out = bytes([parent, flags])
    if transform:
        out += floats(*transform)
    return out + (geometry_bytes or b"")


def translation(x, y, z):
    return (1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z)


def scene(materials, nodes):
    return bytes([len(materials)]) + b"".join(materials) + bytes([len(nodes) - 1]) + b"".join(nodes)


def material_bytes(data):
    return bytes([1]) + struct.pack("<H", len(data)) + data


def material_url(text):
    return bytes([2, len(text)]) + text


def material_path(text):
    return bytes([3, len(text)]) + text


def material_image(width, height, pixels):
    return bytes([4, width, height]) + struct.pack("<H", len(pixels)) + pixels


def material_color(*components):
    return bytes([5, len(components)]) + struct.pack(f"<{len(components)}d", *components)


def seeds():
    textured = scene(
        [material_bytes(b"\x89PNG\x01\x02\x03"), material_color(1, 0, 0), material_path(b"bark.png")],
        [node(0, square(0, materials=[1, 2])), node(0, square(1), translation(0, 0, 2))],
    )
    tree = scene(
        [material_url(b"file:///m/leaf.png"), material_image(2, 1, bytes([255, 0, 0, 255, 0, 0, 255, 128]))],
        [node(0), node(0, square(0, materials=[1]), translation(10, 0, 0)),
         node(1, square(0, materials=[2, 0]), translation(0, 5, 0)), node(0, share=True)],
    )
    strip = scene([], [node(0, square(-2.5, [element(STRIP, 3, shorts(0, 1, 2, 3, 0))], texcoords=False))])
    polygons = scene([], [node(0, square(0, [
        element(POLYGON, 3, shorts(4, 0, 1, 2, 3, 3, 0, 1, 2, 2, 1, 2)),
        element(POLYGON, 2, shorts(3, 0, 1, 2, 4, 1, 2, 3)),
    ]))])
    wire = scene([], [node(0, square(0, [element(LINE, 2, shorts(0, 1, 2, 3)), element(POINT, 1, shorts(0))]))])
    outside = scene([], [node(0, square(0, [element(TRIANGLES, 2, shorts(0, 1, 4, 1, 2, 3))])), node(0, square(0))])
    short = scene([], [node(0, geometry(
        [source(floats(99, 1, 2, 3, -1, 4, 5, 6, -1, 7, 8), 3, count=3, offset=4, stride=16)],
        [source(floats(0.5, 0.5), 2)],
        [element(TRIANGLES, 2, shorts(0, 1, 2, 1)), element(TRIANGLES, 1, bytes([0, 0, 0, 1, 0, 0]), width=3),
         element(TRIANGLES, 1, shorts(0, 1, 2), width=0)],
        []))])
    return [textured, tree, strip, polygons, wire, outside, short]


def main():
    path = HERE / "usdz_scene" / "seeds"
    path.mkdir(parents=True, exist_ok=True)
    for old in path.iterdir():
        old.unlink()
    for number, data in enumerate(seeds(), 1):
        (path / f"{number:02d}").write_bytes(data)


if __name__ == "__main__":
    main()
