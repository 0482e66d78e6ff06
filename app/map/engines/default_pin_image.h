#pragma once

#include <QByteArray>
#include <optional>

namespace orvane::map {

// The PNG (48 × 64 pixels, shown at 24 × 32 with its tip at the bottom
// centre) of the teardrop pin drawn for a marker without a picture of its
// own: red without a hue, else the HSV colour (hue mod 360, 0.85, 0.9). Drawn
// once per hue rounded to a whole degree and kept for the process.
QByteArray defaultPinImage(std::optional<double> hue);

}  // namespace orvane::map
