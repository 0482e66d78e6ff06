#pragma once

#include <QColor>
#include <QImage>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::common::inline widgets {

// The colour of a pin: camera blue, scene rose.
QColor homeMapPinColor(HomeMapPinKind kind);

// The pin picture `picture` (a pin seen from the front, its round head in
// the upper part) with the pin face drawn on its head: a filled circle (the
// pin colour when selected, else white) and the pin's icon (camera or
// landscape) in the other colour. Same size as the picture.
QImage drawPinFace(const QImage& picture, HomeMapPinKind kind, bool selected);

// A pin drawn from shapes on a 48 x 56 logical canvas at `pixelRatio`
// (round(48 x ratio) by round(56 x ratio) pixels): the body in the pin
// colour, a white head (the pin colour's darker shade with a white rim when
// selected), the pin icon and a point at the tip.
QImage drawVectorPin(HomeMapPinKind kind, bool selected, double pixelRatio);

}  // namespace orvane::common::widgets
