#pragma once

#include <optional>

#include "common/settings/prefixed_prefs.h"

namespace orvane::planning {

// Feet per metre, for focus distances typed in the user's imperial units.
inline constexpr double kFeetPerMetre = 3.28084;

// The depth-of-field page's focus distance and where it is kept: "dof.distance"
// in metres, -1 standing for infinity.
class DepthOfFieldPageState {
 public:
  // Metres; +infinity is focus at infinity.
  double focusDistance = 5.0;
  common::PrefixedPrefs prefs{"dof."};

  // Opens the page's preferences and takes the stored distance: absent or
  // not a number keeps the current one, a negative value is infinity.
  void restoreFocusDistance();
  // Sets the distance and stores it (infinity or not a number as -1).
  void setFocusDistance(double metres);
};

// The focus distance in metres for a number typed in the field's unit (feet
// when `imperial`); none unless it is a finite number above 0.
std::optional<double> typedFocusDistanceMetres(double typed, bool imperial);

}  // namespace orvane::planning
