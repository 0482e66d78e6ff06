#pragma once

#include <optional>
#include <vector>

namespace orvane::viewfinder {

// The rules of the viewfinder's focal-length picker (millimetres throughout).

// The listed focal length nearest to `initialMm`, the earlier one on a tie
// (22 mm anchors at 21, not 23); none for an empty list or an unknown value.
std::optional<double> anchorFocalLength(const std::vector<double>& listed, double initialMm);

// Whether the row of `valueMm` shows as the current value: both round to
// the same whole millimetre.
bool focalRowSelected(double valueMm, double currentMm);

// Whether the row of `valueMm` can be tapped: the picker is enabled and the
// value lies in [minimumMm, maximumMm].
bool focalRowTappable(double valueMm, bool enabled, double minimumMm, double maximumMm);

// What a typed value does: nothing (none) while the picker is disabled, when
// the unit's parser read nothing, for a value that is not a finite number above
// 0 or lies outside [minimumMm, maximumMm], or that equals the current
// value; otherwise it becomes the current value.
std::optional<double> acceptedTypedFocalLength(std::optional<double> parsedMm, bool enabled,
                                               double minimumMm, double maximumMm, double currentMm);

}  // namespace orvane::viewfinder
