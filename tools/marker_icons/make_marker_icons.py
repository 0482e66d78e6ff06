#!/usr/bin/env python3
"""Draws the marker icon pictures (one per entry of the marker icon table) as
PNG files under assets/generated/marker_icons/assets/markers/, and writes
assets/marker_icons.qrc listing them under ":/assets/markers/".

The thirteen colour markers are map pins in their colour; every other icon is
a flat silhouette on a 24-unit grid in its category's colour (terrain blue,
camera orange, travel crimson, buildings cyan, nature green). Each silhouette
is a list of shapes added ("+") or cut out ("-") in order. Standard library
only: every pixel is sampled 3 x 3 and written with zlib.
"""
import math
import os
import struct
import zlib

SIZE = 72  # 24 logical pixels at 3x
SAMPLES = 3
SCALE = SIZE / 24.0

# The table's order: (first id, names); ids run on from the first.
GROUPS = [
    (0, ["marker_red", "marker_orange", "marker_yellow", "marker_green", "marker_cyan", "marker_blue",
         "marker_purple", "marker_pink", "marker_gold", "marker_silver", "marker_brown", "marker_magenta",
         "marker_olive"]),
    (100, ["marker_terrain_peak", "marker_terrain_volcano", "marker_terrain_rock", "marker_terrain_coastscape",
           "marker_terrain_water", "marker_terrain_waterfalls", "marker_terrain_snow", "marker_terrain_hot_spring",
           "marker_terrain_valley", "marker_terrain_sand_dune", "marker_terrain_cave"]),
    (200, ["marker_travel_overlook", "marker_travel_scene", "marker_travel_parking", "marker_travel_trail_head",
           "marker_travel_trail", "marker_travel_shop", "marker_travel_restaurant", "marker_travel_cafe",
           "marker_travel_gas", "marker_travel_water_supply", "marker_travel_hotel", "marker_travel_campsite",
           "marker_travel_toilets", "marker_travel_sign", "marker_travel_suv", "marker_travel_airplane",
           "marker_travel_drone", "marker_travel_tele_photo", "marker_travel_wide_angle", "marker_travel_standard",
           "marker_travel_skyscaper_camera_location", "marker_travel_linestring", "marker_travel_polygon",
           "marker_travel_line", "marker_travel_circle", "marker_travel_boat", "marker_travel_train"]),
    (300, ["marker_building_skyscraper", "marker_building_big_building", "marker_building_historical_building",
           "marker_building_sculpture", "marker_building_house", "marker_building_village",
           "marker_building_factory", "marker_building_bridge", "marker_building_tower",
           "marker_building_light_house", "marker_building_windmill", "marker_building_road",
           "marker_building_barn", "marker_building_dome", "marker_building_pole", "marker_building_ferris_wheel"]),
    (400, ["marker_nature_forest", "marker_nature_conifer", "marker_nature_deciduous", "marker_nature_flowers",
           "marker_nature_agriculture", "marker_nature_bird_in_fly", "marker_nature_bird_perched",
           "marker_nature_carnivore", "marker_nature_herbivorous", "marker_nature_fish", "marker_nature_insect",
           "marker_nature_man", "marker_nature_woman", "marker_nature_child", "marker_nature_grassland"]),
]

# The colour markers in the colours their names give.
PIN_COLOURS = [0xE8421F, 0xFF9800, 0xFFFF00, 0x009245, 0x00B7EB, 0x0071BC, 0xA020F0, 0xFFC0CB, 0xFFD700,
               0xC0C0C0, 0x964B00, 0xFF00FF, 0x808000]
CAMERA_IDS = {200, 201, 216, 217, 218, 219, 220}


def category_colour(icon_id):
    if icon_id < 100:
        return PIN_COLOURS[icon_id]
    if icon_id in CAMERA_IDS:
        return 0xFF9800
    return {1: 0x0071BC, 2: 0xC2185B, 3: 0x00B7EB, 4: 0x009245}[icon_id // 100]


# Shapes on the 24-unit grid: each is (bounding box, inside test).
def C(cx, cy, r):
    return ((cx - r, cy - r, cx + r, cy + r), lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def E(cx, cy, rx, ry):
    return ((cx - rx, cy - ry, cx + rx, cy + ry), lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1)


def R(x0, y0, x1, y1):
    return ((x0, y0, x1, y1), lambda x, y: x0 <= x <= x1 and y0 <= y <= y1)


def RR(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return ((x0, y0, x1, y1), inside)


def RING(cx, cy, r, w):
    return ((cx - r - w / 2, cy - r - w / 2, cx + r + w / 2, cy + r + w / 2),
            lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2)


def L(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    h = w / 2
    return ((min(x0, x1) - h, min(y0, y1) - h, max(x0, x1) + h, max(y0, y1) + h), inside)


def P(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return ((min(xs), min(ys), max(xs), max(ys)), inside)


def path(points, w, dots=0.0):
    """A polyline of thick lines, with a dot of radius `dots` at each point."""
    shapes = [("+", L(*points[i], *points[i + 1], w)) for i in range(len(points) - 1)]
    if dots:
        shapes += [("+", C(x, y, dots)) for x, y in points]
    return shapes


def add(*shapes):
    return [("+", s) for s in shapes]


def cut(*shapes):
    return [("-", s) for s in shapes]


PIN = add(C(12, 9, 7), P([(5.6, 11.8), (18.4, 11.8), (12, 22.5)])) + cut(C(12, 9, 2.8))

GLYPHS = {
    "marker_terrain_peak": add(P([(2, 20), (9, 6), (12.5, 12), (15.5, 8.5), (22, 20)])),
    "marker_terrain_volcano": add(P([(2, 20), (8.5, 10), (15.5, 10), (22, 20)]), C(10, 6, 1.7), C(13.3, 4.6, 2),
                                  C(16.5, 6.2, 1.5)),
    "marker_terrain_rock": add(P([(3, 19), (5, 12), (10, 7.5), (16, 8.5), (20, 13), (21.5, 19)])),
    "marker_terrain_coastscape": add(P([(2, 21), (2, 6), (8, 9), (10, 21)]), L(12.5, 14, 21, 14, 1.8),
                                     L(12.5, 18.5, 21, 18.5, 1.8)),
    "marker_terrain_water": add(C(12, 15, 6), P([(12, 2.5), (6.5, 13.2), (17.5, 13.2)])),
    "marker_terrain_waterfalls": add(R(3, 3, 8, 21), L(11, 4, 11, 16.5, 2), L(15, 4, 15, 16.5, 2),
                                     L(19, 4, 19, 16.5, 2), E(15, 19.5, 6.5, 2)),
    "marker_terrain_snow": add(L(12, 3, 12, 21, 2), L(4.2, 7.5, 19.8, 16.5, 2), L(4.2, 16.5, 19.8, 7.5, 2),
                               L(9.5, 3.5, 12, 6, 1.5), L(14.5, 3.5, 12, 6, 1.5), L(9.5, 20.5, 12, 18, 1.5),
                               L(14.5, 20.5, 12, 18, 1.5)),
    "marker_terrain_hot_spring": add(RR(3, 16, 21, 20.5, 2)) + path([(8, 13.5), (6.8, 10.5), (8, 7.5), (6.8, 4.5)], 1.8)
    + path([(12, 13.5), (10.8, 10.5), (12, 7.5), (10.8, 4.5)], 1.8)
    + path([(16, 13.5), (14.8, 10.5), (16, 7.5), (14.8, 4.5)], 1.8),
    "marker_terrain_valley": add(P([(2, 5), (10, 18), (14, 18), (22, 5), (22, 21), (2, 21)])),
    "marker_terrain_sand_dune": add(C(8, 27, 13), C(18, 28, 11)) + cut(R(0, 21, 24, 24)),
    "marker_terrain_cave": add(P([(2, 20), (5.5, 9), (12, 4.5), (18.5, 9), (22, 20)]))
    + cut(C(12, 15.5, 4), R(8, 15.5, 16, 21)),
    "marker_travel_overlook": add(C(7, 15, 4.5), C(17, 15, 4.5), R(9, 10, 15, 14), RR(4.5, 5, 9.5, 13, 1.5),
                                  RR(14.5, 5, 19.5, 13, 1.5)) + cut(C(7, 15, 2), C(17, 15, 2)),
    "marker_travel_scene": add(RR(2, 4.5, 22, 19.5, 2)) + cut(RR(4, 6.5, 20, 17.5, 1))
    + add(P([(5, 17), (10, 10.5), (13, 14), (15.5, 11.5), (19.5, 17)]), C(16, 9, 1.6)),
    "marker_travel_parking": add(RR(3, 3, 21, 21, 3.5)) + cut(R(8.5, 6.5, 11, 17.5), RING(12.8, 10.2, 2.9, 2.4),
                                                             R(10, 6.5, 12.8, 8.5), R(10, 11.9, 12.8, 13.9)),
    "marker_travel_trail_head": add(R(11, 4, 13, 21.5), P([(4.5, 5.5), (17.5, 5.5), (20.5, 8.3), (17.5, 11), (4.5, 11)]),
                                    R(7, 20, 17, 21.5)),
    "marker_travel_trail": add(C(5, 19.5, 1.8), C(8.5, 15.5, 1.8), C(12.5, 12.5, 1.8), C(16, 9, 1.8),
                               C(19.5, 5, 1.8)),
    "marker_travel_shop": add(RING(12, 9, 4, 1.8), RR(4.5, 9, 19.5, 21, 2)),
    "marker_travel_restaurant": add(R(5.5, 3, 6.7, 9), R(7.9, 3, 9.1, 9), R(10.3, 3, 11.5, 9), RR(5.5, 8, 11.5, 11.5, 1.5),
                                    R(7.5, 11, 9.5, 21)) + add(P([(15, 3), (18.5, 3), (18.5, 12.5), (17.8, 21), (15.7, 21), (15, 12.5)])),
    "marker_travel_cafe": add(RR(4, 8, 16, 18, 3), RING(17, 12, 3, 1.8), RR(3, 19, 18, 21, 1))
    + path([(7, 6), (8, 4.5), (7, 3)], 1.3) + path([(11, 6), (12, 4.5), (11, 3)], 1.3),
    "marker_travel_gas": add(RR(4, 3.5, 14, 21, 1.5)) + cut(R(6, 6, 12, 10))
    + path([(14, 8.5), (18, 11), (18, 18), (20, 18), (20, 8)], 1.6) + add(R(2.5, 19.5, 15.5, 21.5)),
    "marker_travel_water_supply": add(R(3, 7, 15, 10.5), R(8, 4, 10, 7), RR(5, 2.5, 13, 4.5, 1), R(13, 7, 16.5, 13.5),
                                      C(14.75, 18.5, 2.2), P([(14.75, 14), (12.8, 17.8), (16.7, 17.8)])),
    "marker_travel_hotel": add(R(2, 6, 4.2, 20), R(2, 14, 22, 17), R(19.8, 14, 22, 20), RR(9, 9.5, 21.5, 14, 1.5),
                               C(6.8, 11.5, 2.2)),
    "marker_travel_campsite": add(P([(2, 20.5), (12, 3.5), (22, 20.5)])) + cut(P([(8.8, 20.5), (12, 13), (15.2, 20.5)])),
    "marker_travel_toilets": add(C(6.5, 4.5, 2.1), RR(4.3, 7.5, 8.7, 14.5, 1), R(4.8, 13.5, 6.2, 21), R(6.8, 13.5, 8.2, 21),
                                 C(17.5, 4.5, 2.1), P([(17.5, 7.2), (13.8, 16), (21.2, 16)]), R(15.9, 15, 17.2, 21),
                                 R(17.8, 15, 19.1, 21), R(11.4, 3, 12.6, 21.5)),
    "marker_travel_sign": add(P([(12, 1.5), (20.5, 10), (12, 18.5), (3.5, 10)]), R(11, 17, 13, 22.5))
    + cut(R(11.2, 5.5, 12.8, 11.5), C(12, 13.8, 1.1)),
    "marker_travel_suv": add(RR(2, 10, 22, 17, 2), P([(4.5, 10.5), (7.5, 4.5), (17.5, 4.5), (20.5, 10.5)]))
    + cut(P([(7, 10), (9, 6.5), (11.4, 6.5), (11.4, 10)]), P([(12.6, 10), (12.6, 6.5), (16, 6.5), (18, 10)]))
    + add(C(7, 17.5, 2.6), C(17, 17.5, 2.6)),
    "marker_travel_airplane": add(L(12, 2.5, 12, 19.5, 2.8), P([(2, 13), (12, 7.5), (22, 13), (22, 15), (12, 11.8), (2, 15)]),
                                  P([(8, 21.5), (12, 17.5), (16, 21.5)])),
    "marker_travel_drone": add(RR(9, 9, 15, 15, 2), L(6, 6, 18, 18, 1.6), L(18, 6, 6, 18, 1.6), RING(5, 5, 2.8, 1.4),
                               RING(19, 5, 2.8, 1.4), RING(5, 19, 2.8, 1.4), RING(19, 19, 2.8, 1.4)),
    "marker_travel_tele_photo": add(RR(2, 8, 12, 18, 1.5), R(5, 6, 9, 8), R(12, 9.5, 20.5, 16.5), R(20, 8.5, 22, 17.5)),
    "marker_travel_wide_angle": add(RR(2, 8.5, 11, 18.5, 1.5), R(4, 6.5, 8, 8.5), P([(10.5, 11.5), (22, 4.5), (22, 22), (10.5, 15.5)]))
    + cut(P([(13, 12.8), (20.5, 8), (20.5, 18.7), (13, 14.2)])),
    "marker_travel_standard": add(RR(2, 7, 22, 19, 2), R(8, 4.8, 14, 7.2)) + cut(C(12, 13, 4.2)) + add(C(12, 13, 2.6)),
    "marker_travel_skyscaper_camera_location": add(R(2.5, 6, 9.5, 21.5), R(4.5, 3, 7.5, 6), C(17, 9.5, 5),
                                                   P([(12.7, 12), (21.3, 12), (17, 20.5)]))
    + cut(C(17, 9.5, 2), R(4, 8, 5.5, 9.5), R(6.5, 8, 8, 9.5), R(4, 12, 5.5, 13.5), R(6.5, 12, 8, 13.5),
          R(4, 16, 5.5, 17.5), R(6.5, 16, 8, 17.5)),
    "marker_travel_linestring": path([(3, 18.5), (9, 8), (15, 15), (21, 5)], 1.8, 2.3),
    "marker_travel_polygon": path([(4, 7), (16, 3), (21, 13), (11, 21), (3, 16), (4, 7)], 1.6, 2.2),
    "marker_travel_line": path([(4, 20), (20, 4)], 2.0, 2.7),
    "marker_travel_circle": add(RING(12, 12, 8, 2), C(12, 12, 2.2)),
    "marker_travel_boat": add(P([(2, 14.5), (22, 14.5), (18, 20.5), (6, 20.5)]), P([(10.8, 3), (10.8, 13), (3.5, 13)]),
                              P([(12.2, 5), (12.2, 13), (18.5, 13)]), R(10.8, 3, 12.2, 14.5)),
    "marker_travel_train": add(RR(5, 2.5, 19, 17, 3)) + cut(RR(7, 4.5, 17, 10, 1), C(8.7, 13.6, 1.3), C(15.3, 13.6, 1.3))
    + add(L(7.5, 17, 4.5, 21.5, 1.7), L(16.5, 17, 19.5, 21.5, 1.7)),
    "marker_building_skyscraper": add(R(7.5, 4.5, 16.5, 21.5), R(10, 2, 14, 4.5), R(11.5, 0, 12.5, 2))
    + cut(*[R(x, y, x + 1.6, y + 1.8) for y in (7, 10.5, 14) for x in (9.3, 13.1)], R(10.5, 17.5, 13.5, 21.5)),
    "marker_building_big_building": add(R(3, 8, 21, 21), P([(2, 8.5), (12, 3), (22, 8.5)]))
    + cut(R(5, 10.5, 8, 13.5), R(10.5, 10.5, 13.5, 13.5), R(16, 10.5, 19, 13.5), R(5, 15.5, 8, 18.5),
          R(16, 15.5, 19, 18.5), R(10.5, 15.5, 13.5, 21)),
    "marker_building_historical_building": add(P([(2, 8), (12, 2.5), (22, 8)]), R(3, 8, 21, 10), R(4.5, 10, 6.5, 18),
                                               R(8.5, 10, 10.5, 18), R(13.5, 10, 15.5, 18), R(17.5, 10, 19.5, 18),
                                               R(2, 18, 22, 21)),
    "marker_building_sculpture": add(C(12, 4.8, 2.6), P([(8.8, 8), (15.2, 8), (14, 15.5), (10, 15.5)]),
                                     L(8.8, 9, 6, 4, 1.6), R(7, 15.5, 17, 18), R(5, 18, 19, 21)),
    "marker_building_house": add(P([(2, 11.5), (12, 3), (22, 11.5)]), R(5, 11, 19, 21)) + cut(R(10, 14, 14, 21)),
    "marker_building_village": add(P([(1, 13.5), (6.5, 8.5), (12, 13.5)]), R(2.5, 13, 10.5, 21),
                                   P([(10, 10.5), (16.5, 4), (23, 10.5)]), R(11.5, 10, 21.5, 21))
    + cut(R(15, 15, 18, 21), R(5, 15.5, 8, 18)),
    "marker_building_factory": add(P([(2, 21), (2, 12), (7, 8.5), (7, 12), (12, 8.5), (12, 12), (17, 8.5), (17, 21)]),
                                   R(17.5, 3, 21, 21)) + cut(R(4, 15, 6, 17), R(8.5, 15, 10.5, 17), R(13, 15, 15, 17)),
    "marker_building_bridge": add(R(1, 12.5, 23, 15), RING(12, 22.5, 9, 2), R(3, 15, 5, 21), R(19, 15, 21, 21))
    + cut(R(0, 21, 24, 24)),
    "marker_building_tower": add(P([(8.8, 21.5), (10.5, 7), (13.5, 7), (15.2, 21.5)]), R(8.5, 4.5, 15.5, 7),
                                 P([(10, 4.5), (12, 0.8), (14, 4.5)])) + cut(R(11, 10, 13, 12.5), R(10.8, 16.5, 13.2, 21.5)),
    "marker_building_light_house": add(P([(8.5, 21.5), (10, 8), (14, 8), (15.5, 21.5)]), R(9, 5, 15, 8),
                                       P([(9, 5), (12, 2), (15, 5)]), P([(15.5, 6.5), (22, 3.5), (22, 9.5)]),
                                       P([(8.5, 6.5), (2, 3.5), (2, 9.5)])) + cut(R(8, 13, 16, 15)),
    "marker_building_windmill": add(P([(9, 21.5), (10.5, 10), (13.5, 10), (15, 21.5)]), L(12, 9, 5, 2, 1.9),
                                    L(12, 9, 19, 2, 1.9), L(12, 9, 5, 16, 1.9), L(12, 9, 19, 16, 1.9), C(12, 9, 2))
    + cut(R(11, 17.5, 13, 21.5)),
    "marker_building_road": add(P([(8.5, 2), (15.5, 2), (22, 22), (2, 22)]))
    + cut(R(11.3, 4.5, 12.7, 7.5), R(11.1, 10.5, 12.9, 13.5), R(10.9, 16.5, 13.1, 20)),
    "marker_building_barn": add(P([(3, 9), (7, 3.5), (17, 3.5), (21, 9), (21, 21), (3, 21)]))
    + cut(R(8, 12, 16, 21), R(10.5, 6, 13.5, 9)) + add(L(8, 12, 16, 21, 1.5), L(16, 12, 8, 21, 1.5)),
    "marker_building_dome": add(C(12, 16, 8)) + cut(R(0, 16, 24, 24)) + add(R(3, 16, 21, 20.5), R(11.4, 4, 12.6, 8.5),
                                                                          C(12, 3.5, 1.2)),
    "marker_building_pole": add(R(11, 2.5, 13, 22), R(5.5, 5, 18.5, 6.5), R(7, 9.5, 17, 11), C(6.2, 4, 1.1),
                                C(17.8, 4, 1.1), C(12, 2.5, 1.1)),
    "marker_building_ferris_wheel": add(RING(12, 10, 8, 1.6), L(12, 2, 12, 18, 1.1), L(4, 10, 20, 10, 1.1),
                                        L(6.3, 4.3, 17.7, 15.7, 1.1), L(17.7, 4.3, 6.3, 15.7, 1.1),
                                        L(12, 10, 7, 22, 1.8), L(12, 10, 17, 22, 1.8), R(5, 21, 19, 22.5))
    + add(*[C(12 + 8 * math.cos(a * math.pi / 4), 10 + 8 * math.sin(a * math.pi / 4), 1.6) for a in range(8)]),
    "marker_nature_forest": add(P([(1.5, 17), (6, 5), (10.5, 17)]), R(5.3, 17, 6.7, 21), P([(13.5, 17), (18, 5), (22.5, 17)]),
                                R(17.3, 17, 18.7, 21), P([(7, 15), (12, 2), (17, 15)]), R(11.2, 15, 12.8, 21.5)),
    "marker_nature_conifer": add(P([(5.5, 11.5), (12, 2), (18.5, 11.5)]), P([(4, 17.5), (12, 6.5), (20, 17.5)]),
                                 R(10.8, 17.5, 13.2, 22)),
    "marker_nature_deciduous": add(C(12, 8.5, 6), C(7.5, 12, 4.2), C(16.5, 12, 4.2), R(10.8, 13, 13.2, 22)),
    "marker_nature_flowers": add(C(12, 5, 2.6), C(16, 9, 2.6), C(12, 13, 2.6), C(8, 9, 2.6), R(11.3, 13, 12.7, 22),
                                 P([(12.5, 19.5), (18, 15), (16.5, 18.5)])) + cut(C(12, 9, 1.3)),
    "marker_nature_agriculture": add(L(12, 22, 12, 5, 1.4), C(12, 3.8, 1.6))
    + add(*[E(12 + side * 1.9, y, 1.5, 2.1) for y in (7.5, 11, 14.5) for side in (-1, 1)]),
    "marker_nature_bird_in_fly": path([(2, 11), (7, 7), (12, 12), (17, 7), (22, 11)], 2.0),
    "marker_nature_bird_perched": add(E(11, 12.5, 5.5, 4.2), C(16, 8, 3), P([(18.5, 7), (22, 8.3), (18.5, 9.6)]),
                                      P([(6.5, 13), (2, 17.5), (8.5, 15.5)]), R(2, 18.5, 22, 20), R(10, 16, 11.2, 18.5),
                                      R(13, 16, 14.2, 18.5)) + cut(C(16.5, 7.5, 0.8)),
    "marker_nature_carnivore": add(E(12, 15.5, 5, 4.3), E(5.8, 9.5, 1.9, 2.4), E(9.8, 5.5, 1.9, 2.4),
                                   E(14.2, 5.5, 1.9, 2.4), E(18.2, 9.5, 1.9, 2.4)),
    "marker_nature_herbivorous": add(E(12, 14, 3.8, 4.5), P([(9, 15.5), (15, 15.5), (12, 21.5)]), E(7.2, 11.2, 2.4, 1.2),
                                     E(16.8, 11.2, 2.4, 1.2)) + path([(10.5, 10), (8, 6), (6, 2.5)], 1.4)
    + path([(8, 6), (4.5, 5.5)], 1.2) + path([(13.5, 10), (16, 6), (18, 2.5)], 1.4) + path([(16, 6), (19.5, 5.5)], 1.2)
    + cut(C(10.6, 13, 0.7), C(13.4, 13, 0.7)),
    "marker_nature_fish": add(E(10, 12, 7.5, 4.8), P([(16, 12), (22.5, 6.5), (22.5, 17.5)])) + cut(C(6.2, 11, 1.1)),
    "marker_nature_insect": add(E(7.5, 9, 4.5, 4), E(16.5, 9, 4.5, 4), E(8, 16, 3.5, 3), E(16, 16, 3.5, 3),
                                L(12, 6, 12, 20, 1.8), L(12, 6, 9, 2, 1), L(12, 6, 15, 2, 1)),
    "marker_nature_man": add(C(12, 4, 2.6), RR(8, 7.5, 16, 15, 1.5), R(8.8, 14, 11.5, 22), R(12.5, 14, 15.2, 22)),
    "marker_nature_woman": add(C(12, 4, 2.6), P([(12, 6.8), (6.5, 17), (17.5, 17)]), R(9.5, 16, 11.5, 22),
                               R(12.5, 16, 14.5, 22)),
    "marker_nature_child": add(C(12, 7.5, 2.3), RR(9, 10.5, 15, 16.5, 1.5), R(9.8, 15.5, 11.6, 21.5),
                               R(12.4, 15.5, 14.2, 21.5)),
    "marker_nature_grassland": add(P([(2.5, 21), (5, 10), (7.5, 21)]), P([(6.5, 21), (10, 5.5), (12.5, 21)]),
                                   P([(11, 21), (14.5, 8), (16.5, 21)]), P([(15, 21), (19.5, 11), (21, 21)]),
                                   R(2, 20, 22, 22)),
}


def render(shapes, colour):
    rgb = bytes([(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF])
    n = SAMPLES * SAMPLES
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SCALE
                    y = (py + (sy + 0.5) / SAMPLES) / SCALE
                    inside = False
                    for op, ((x0, y0, x1, y1), test) in shapes:
                        if (op == "+") == inside or not (x0 <= x <= x1 and y0 <= y <= y1):
                            continue
                        if test(x, y):
                            inside = op == "+"
                    covered += inside
            row += rgb + bytes([round(255 * covered / n)])
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    relative = os.path.join("generated", "marker_icons", "assets", "markers")
    out = os.path.join(root, "assets", relative)
    os.makedirs(out, exist_ok=True)
    entries = []
    for first, names in GROUPS:
        for offset, name in enumerate(names):
            icon_id = first + offset
            shapes = PIN if icon_id < 100 else GLYPHS[name]
            with open(os.path.join(out, name + ".png"), "wb") as f:
                f.write(render(shapes, category_colour(icon_id)))
            entries.append(f'    <file alias="{name}.png">{relative}/{name}.png</file>')
    with open(os.path.join(root, "assets", "marker_icons.qrc"), "w") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
                "  <!-- The marker icon pictures, drawn by tools/marker_icons/make_marker_icons.py. -->\n"
                "  <qresource prefix=\"/assets/markers\">\n" + "\n".join(entries) + "\n  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
