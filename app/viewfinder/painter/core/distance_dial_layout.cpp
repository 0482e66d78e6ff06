/*
 * Computes the ticks and text of a logarithmic distance dial, and the distance that a drag leads
 * to. Ticks, text and drag pass distances through one clamp, so they agree on the range. Ticks and
 * drag also share one pixels-per-log-unit scale, so drag pixels can be measured against the
 * ladder.
 */
#include "viewfinder/painter/core/distance_dial_layout.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

namespace {

constexpr double kTickLogStep = 8.0 / 43;
// Must equal kTickLogStep × kDistanceDialPixelsPerLogUnit (8 / 43 × 86 = 16), because the tick
// count is worked out from it.
constexpr double kTickSpacing = 16;
constexpr double kCentreGap = 20;
constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerFoot = 0.3048;

double clampedMetres(double metres) {
  // A NaN distance shows the nearest end rather than nothing.
  if (std::isnan(metres)) return kDistanceDialMinMetres;
  return std::clamp(metres, kDistanceDialMinMetres, kDistanceDialMaxMetres);
}

}  // namespace

std::vector<DistanceDialTick> distanceDialTicks(double metres, double width, double height) {
  std::vector<DistanceDialTick> ticks;
  const double span = height / 2 - width / 2;
  // Written as a negation so that a NaN size gives no ticks either.
  if (!(span > kCentreGap)) return ticks;
  const double logDistance = std::log(clampedMetres(metres));
  const long nearest = std::lround(logDistance / kTickLogStep);
  const long reach = static_cast<long>(std::ceil(span / kTickSpacing));
  // The two spare steps at each end make up for rounding to the nearest tick; the offset test
  // below drops the surplus.
  for (long j = -reach - 2; j <= reach + 2; ++j) {
    const double y =
        (logDistance - static_cast<double>(nearest + j) * kTickLogStep) * kDistanceDialPixelsPerLogUnit + height / 2;
    const double offset = std::fabs(y - height / 2);
    if (offset < kCentreGap || offset > span) continue;
    // From gap to end w runs 0 to 1, so half-length falls from 12 to 3 and opacity from 1 to 0.3.
    const double w = std::clamp((offset - kCentreGap) / (span - kCentreGap), 0.0, 1.0);
    const double c = (1 - w) * (1 - w);
    ticks.push_back({.y = y, .halfLength = (18 * c + 6) / 2, .lineWidth = c * 0.9 + 1.3,
                     .opacity = std::clamp(0.7 * c + 0.3, 0.3, 1.0)});
  }
  return ticks;
}

std::string distanceDialValueText(double metres, bool usUnits) {
  const double shown = clampedMetres(metres) * (usUnits ? kFeetPerMetre : 1);
  return std::to_string(std::lround(shown));
}

const char* distanceDialUnitText(bool usUnits) { return usUnits ? "ft" : "m"; }

double distanceDialDragValue(double startMetres, double dragPixels, bool usUnits) {
  const double metres = clampedMetres(startMetres * std::exp(-dragPixels / kDistanceDialPixelsPerLogUnit));
  double snapped = metres;
  double nearest = kDistanceDialSnapPixels;
  const double(&presets)[8] = usUnits ? kDistanceDialPresetsUsFeet : kDistanceDialPresetsMetric;
  for (const double shown : presets) {
    const double preset = usUnits ? shown * kMetresPerFoot : shown;
    const double pixels = std::fabs(std::log(preset) - std::log(metres)) * kDistanceDialPixelsPerLogUnit;
    // Strict, so a preset exactly 6 px away does not snap. 1050 m lies about 4.2 px from 1000 m
    // and becomes 1000.
    if (pixels < nearest) {
      nearest = pixels;
      snapped = preset;
    }
  }
  return snapped;
}

}  // namespace orvane::viewfinder
