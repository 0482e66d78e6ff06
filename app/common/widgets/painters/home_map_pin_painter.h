#pragma once

#include <QColor>
#include <QImage>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::common::inline widgets {

// The colour of a pin, opaque sRGB: camera (63, 109, 181), scene (236, 54, 96).
QColor homeMapPinColor(HomeMapPinKind kind);

// The pin marker of the map on a transparent 48 x 56 logical canvas at
// `scale` (round(48 x scale) by round(56 x scale) pixels), with c the pin
// colour: a stem from (24, 32) to (24, 44), a head disc of radius 14 at
// (24, 20) with an inner disc of radius 12 (c when selected, else white)
// holding the pin glyph in the other colour, and a foot disc at (24, 44)
// ringed in white.
QImage drawPinMarkerImage(HomeMapPinKind kind, bool selected, double scale);

// The pin picture `base` with the pin's face on it: with u = width / 192, a
// disc of radius 38.5 u at (96 u, 136 u) (c when selected, else white) and
// the pin glyph at 56 u in the other colour. Same size as the picture.
QImage drawPinBadgeImage(const QImage& base, HomeMapPinKind kind, bool selected);

}  // namespace orvane::common::widgets
