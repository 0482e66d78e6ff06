#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>

namespace orvane::map {

// The PNG (bytes) of a round letter badge for the map, 38 x 38 logical
// pixels drawn at `pixelRatio` (round(38 x ratio) pixels square): a shadow
// blurred with a sigma of 3, a disc of radius 15 in `colour`, a white ring
// at 86 % and the letter in white, 14 pixels, extra bold. None when the
// image cannot be made or encoded.
std::optional<std::string> renderLetterBadge(const QColor& colour, const QString& letter, double pixelRatio);

}  // namespace orvane::map
