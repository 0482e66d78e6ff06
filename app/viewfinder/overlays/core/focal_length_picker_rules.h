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

// The range the entry field offers in one entry mode.
struct FocalEntryBounds {
  double lower = 0;
  double upper = 0;

  friend bool operator==(const FocalEntryBounds&, const FocalEntryBounds&) = default;
};

// The step of every entry mode (mm or degrees).
inline constexpr double kFocalEntryStep = 0.1;

// The entry field's range: in millimetres (no `angleDimensionMm`) the lens
// range itself; as an angle of view over `angleDimensionMm`, the angles of
// the longest and the shortest focal length rounded inwards to the step
// (0 without a finite maximum, 180 without a minimum above 0), kept within
// 0.1° to 179.8°.
FocalEntryBounds focalEntryBounds(std::optional<double> angleDimensionMm, double minimumMm, double maximumMm);

}  // namespace orvane::viewfinder
