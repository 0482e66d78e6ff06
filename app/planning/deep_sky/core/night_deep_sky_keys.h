#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planning/deep_sky/core/deep_sky_night_window.h"

namespace orvane::planning {

// The keys and option lists of the night deep-sky page: a layout that finds
// an unchanged key reuses its dark window or ranking at the cost of one text
// comparison.

// The faintest magnitudes the page offers, and the range a restored one is
// clamped to.
inline constexpr double kFaintestMagnitudeMin = 5;
inline constexpr double kFaintestMagnitudeMax = 12;
inline constexpr double kDefaultFaintestMagnitude = 8;
std::vector<double> faintestMagnitudeOptions();

// The dark window's key: the noon-to-noon bounds (epoch milliseconds), the
// place and the night Sun altitude, joined by "|".
std::string darkWindowKey(const NoonToNoonBounds& bounds, double latitude, double longitude,
                          double nightSunAltitude);

// Everything a ranking request depends on.
struct NightTargetRequestInputs {
  double latitude = 0;
  double longitude = 0;
  DeepSkyNightWindow window;
  double faintestMagnitude = kDefaultFaintestMagnitude;
  double minTargetAltitude = 0;
  bool moonTimeCounts = true;
  std::int64_t settingsRevision = 0;  // of the ephemeris settings
  std::optional<std::string> horizonKey;
  int horizonRevision = 0;
};

// The request key: the place with 2 decimals, the window's four instants,
// the faintest magnitude with 1 decimal, the minimum altitude, the moon-time
// flag, the settings revision, the horizon key ("null" when none) and its
// revision, joined by "|".
std::string nightTargetRequestKey(const NightTargetRequestInputs& inputs);

// The horizon key of a place: latitude "|" longitude.
std::string horizonPlaceKey(double latitude, double longitude);

// The minimum-altitude sheet's options (degrees): 0, 5, 10, 15, 20, 25, 30,
// 40, 50, 60, 75, 90 and the current value when it is none of them, ascending.
std::vector<double> minAltitudeOptions(double current);

}  // namespace orvane::planning
