#pragma once

#include <QByteArray>

namespace orvane::map {

// The PNG bytes of the pin drawn for a marker without its own picture: a red
// drop of 24 by 32 logical pixels whose tip is at the bottom centre. Drawn
// once per process.
const QByteArray& renderMarkerIconPng();

inline constexpr double kMarkerIconWidth = 24;
inline constexpr double kMarkerIconHeight = 32;

}  // namespace orvane::map
