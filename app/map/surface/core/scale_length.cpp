/*
 * Computes ground resolution, picks a round length for the scale bar and derives a correction from
 * a measured distance. Lengths are chosen for a target of 100 pixels, and the calibration uses the
 * same 100, so both must change together.
 */
#include "map/surface/core/scale_length.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::map {
namespace {

constexpr double kMetresPerMile = 1609.344;
constexpr double kMetresPerFoot = 0.3048;

double cosineOf(double latitude) { return std::cos(latitude * std::numbers::pi / 180.0); }

}  // namespace

std::optional<double> groundMetresPerPixel(double latitude, double zoom, double correction) {
  // Resolution shrinks with the cosine of latitude and halves with each zoom level.
  const double r = cosineOf(latitude) * kEquatorMetres / (std::exp2(zoom) * 256.0) * correction;
  if (!std::isfinite(r) || r <= 0) return std::nullopt;
  return r;
}

namespace {

// The power of ten at or below a positive value and the value's mantissa
// against it; the small bias keeps exact powers of ten from falling one decade low.
std::pair<double, double> decadeOf(double value) {
  const double power = std::pow(10.0, std::floor(std::log10(value) + 1e-9));
  return {power, value / power};
}

}  // namespace

// Rounds down to 1, 2 or 5 times a power of ten: 370 has mantissa 3.7 and gives 200. The negated
// test also sends NaN to the minimum.
double niceStep(double value, double minimum) {
  if (!(value > minimum)) return minimum;
  const auto [power, mantissa] = decadeOf(value);
  const double step = mantissa >= 5 ? 5 * power : mantissa >= 2 ? 2 * power : power;
  return std::max(step, minimum);
}

// Rounds up instead, so 370 gives 500 and 7 gives 10.
double niceStep(double x) {
  if (!std::isfinite(x) || x <= 0) return 1;
  const auto [power, m] = decadeOf(x);
  return power * (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10);
}

std::optional<ScaleLength> chooseScaleLength(double metresPerPixel, bool usUnits) {
  if (!std::isfinite(metresPerPixel) || metresPerPixel <= 0) return std::nullopt;
  const double length = 100 * metresPerPixel;
  if (usUnits) {
    const double miles = length / kMetresPerMile;
    if (miles >= 0.5) {
      const double n = niceStep(miles, 0.5);
      return ScaleLength{n, "mi", kMetresPerMile * n};
    }
    // Just under half a mile is about 2640 feet, which would round to 2000; the cap holds the bar
    // at 1000 feet.
    const double n = niceStep(std::min(length / kMetresPerFoot, 1000.0), 1);
    return ScaleLength{n, "ft", kMetresPerFoot * n};
  }
  if (length >= 1000) {
    const double n = niceStep(length / 1000, 1);
    return ScaleLength{n, "km", 1000 * n};
  }
  // At 1.5 metres per pixel the target is 150 metres, so the bar reads 100.
  const double n = niceStep(length, 1);
  return ScaleLength{n, "m", n};
}

std::optional<CalibrationSample> calibrationSample(double latitude, double longitude, double zoom) {
  const double cosine = cosineOf(latitude);
  const double r = cosine * kEquatorMetres / (std::exp2(zoom) * 256.0);
  // The cosine is a divisor below, so latitudes almost at a pole are refused.
  if (!std::isfinite(r) || r <= 0 || cosine < 1e-6) return std::nullopt;
  // The second value is the longitude 100 uncorrected pixels further east; it is not wrapped and
  // can pass 180.
  return CalibrationSample{r, longitude + 100 * r / (kEquatorMetres * cosine) * 360.0};
}

std::optional<double> correctionFromMeasurement(double measuredPixels, double current) {
  if (!std::isfinite(measuredPixels) || measuredPixels < 1) return std::nullopt;
  const double factor = 100 / measuredPixels;
  // A measurement of 80 pixels gives 1.25. Factors outside 0.5 to 2 are rejected, as are changes
  // under 0.005 from the current one.
  if (factor < 0.5 || factor > 2 || std::abs(factor - current) < 0.005) return std::nullopt;
  return factor;
}

}  // namespace orvane::map
