#pragma once

#include <QByteArray>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>

#include "common/geo/home_map_pin_kind.h"

namespace orvane::map {

// A pin bitmap's key: the pin and whether it is selected.
using PinBitmapKey = std::pair<common::HomeMapPinKind, bool>;

// The PNG bitmaps of the two pin markers, made once at the main view's pixel
// ratio and read by the pin markers. The tables only grow; until a bitmap
// exists the markers use the map engine's default marker in the pin colour.
struct PinBitmaps {
  // The pixel ratio the bitmaps were made at; none before the rendering.
  std::optional<double> pinPixelRatio{};
  // Made from the pin pictures with the pin face drawn on.
  std::map<PinBitmapKey, QByteArray> pinPictureBitmaps{};
  // Made from the drawn (vector) pin.
  std::map<PinBitmapKey, QByteArray> pinDrawnBitmaps{};
  // A fully transparent bitmap of the pin's size, or none.
  std::optional<QByteArray> pinClearBitmap{};
};

// The application's pin bitmaps.
PinBitmaps& pinBitmaps();

// The asset of a pin picture: ":/images/view_camera_pin_reverse.png" and so on.
std::string pinPictureAsset(common::HomeMapPinKind kind, bool selected);

// Renders every pin bitmap at the main view's pixel ratio (3 without a view),
// then rebuilds the marker of each pin that has a point. A missing or
// undecodable picture ends the rendering with an error naming the asset;
// bitmaps stored before it stay.
QCoro::Task<> renderPinBitmaps();

}  // namespace orvane::map
