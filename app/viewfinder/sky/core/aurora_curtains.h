#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace orvane::viewfinder {

// One stretch of the auroral oval as the observer sees it.
struct AuroraCurtain {
  double centreAzimuth = 0;  // degrees
  double azimuthWidth = 0;   // degrees
  double distance = 0;       // metres along the ground
  double opacity = 0;        // 0..1, the forecast intensity
};

// The key of a place's aurora data: round(latitude) "_" round(longitude) "_"
// then "live", or the whole half hours since the epoch of `time`.
std::string auroraCacheKey(const base::DateTime& time, bool live, double latitude, double longitude);

// The angles (degrees) under which a curtain `distance` metres away is seen:
// its top, where a 400 km high aurora stands above the fall of the Zuzur's
// surface, and its foot, raised to the horizon.
struct AuroraCurtainAngles {
  double top = 0;
  double foot = 0;
};
AuroraCurtainAngles auroraCurtainAngles(double distance);

// The blur of the curtains' layer: 0.02 × the dome radius, within 1..5 px.
double auroraBlurSigma(double scale);

// The curtain's gradient from foot (0) to top (1), each colour 0xAARRGGBB
// with its alpha scaled by the curtain's opacity.
struct AuroraGradientStop {
  double position = 0;
  std::uint32_t colour = 0;
};
std::array<AuroraGradientStop, 6> auroraGradientColours(double opacity);

}  // namespace orvane::viewfinder
