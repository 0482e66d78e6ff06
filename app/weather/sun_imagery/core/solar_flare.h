#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// One solar flare of the GOES flare list or of the SWPC edited events.
struct SolarFlare {
  base::DateTime peakTime{};               // UTC, the flare's maximum
  std::string flareClass{};                // as the service writes it ("M1.5", "X2"), never empty
  double peakFlux = 0;                     // W/m², from the class (flareClassPeakFlux)
  std::optional<base::DateTime> beginTime{};  // UTC
  std::optional<base::DateTime> endTime{};    // UTC
  std::optional<int> region{};             // active region number

  friend bool operator==(const SolarFlare&, const SolarFlare&) = default;
};

// The peak flux of a class, W/m²: the first letter (any case) gives the base,
// A 1e-8, B 1e-7, C 1e-6, M 1e-5, X 1e-4, anything else 1e-9; the rest read
// as a decimal number is the factor, 1 when it does not read ("M1.5" gives
// 1.5e-5, "C" 1e-6).
double flareClassPeakFlux(std::string_view flareClass);

// Whether a flare of the class is one the time-lapse's timeline shows: its
// first character, upper-cased, is C, M or X; an empty class is not.
bool isFlareClassShown(std::string_view flareClass);

// The colour of a flare class as opaque ARGB, by its first character
// upper-cased: X red FF4D4D, M orange FF9F40, C yellow FFD23F, anything else
// (an empty class too) blue 8FB7FF.
std::uint32_t flareClassColour(std::string_view flareClass);

}  // namespace orvane::weather
