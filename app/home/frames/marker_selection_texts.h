#pragma once

#include <optional>
#include <string>

class QObject;

namespace orvane::home {

// The title of a selected marker's panel: its title without surrounding
// blanks, or "hmsel_marker" ("Marker") when nothing is left.
std::string markerSelectionTitle(const QObject* context, const std::string& title);

// The height a camera-like marker's panel shows: nothing without a bottom
// height or for exactly 0; otherwise the height with two decimals (feet in
// US units), with a "+" ahead unless the marker's heights count from sea
// level (a height above the ground carries the sign).
std::optional<std::string> markerHeightText(std::optional<double> bottomHeight, bool fromSeaLevel);

}  // namespace orvane::home
