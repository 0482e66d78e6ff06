#pragma once

#include <optional>
#include <string>

namespace orvane::map {

// The Earth's equatorial circumference in metres, as the Web Mercator tile
// scheme uses it.
inline constexpr double kEquatorMetres = 40075016.68557849;

// Ground metres per screen pixel at a latitude (degrees) and zoom of 256-px
// tiles, times `correction`; none when it is not finite and positive.
std::optional<double> groundMetresPerPixel(double latitude, double zoom, double correction = 1.0);

// The round value for `value`: 1, 2 or 5 times a power of ten, not above it,
// and never below `minimum`.
double niceStep(double value, double minimum);
// The axis step for `x`: 1, 2, 5 or 10 times a power of ten, not below it;
// 1 when x is not finite and positive.
double niceStep(double x);

// The round ground length a scale bar of about 100 px shows.
struct ScaleLength {
  double number = 0;  // in `unit`
  std::string unit;   // "km", "m", "mi" or "ft"
  double metres = 0;
};

// The length for `metresPerPixel` in miles or feet (`usUnits`), else
// kilometres or metres; none unless the resolution is finite and positive.
std::optional<ScaleLength> chooseScaleLength(double metresPerPixel, bool usUnits);

// Where the calibration measures: the point 100 px east of (latitude,
// longitude) at the uncorrected resolution; none near the poles or when the
// resolution is unusable.
struct CalibrationSample {
  double metresPerPixel = 0;
  double sampleLongitude = 0;
};
std::optional<CalibrationSample> calibrationSample(double latitude, double longitude, double zoom);

// The new correction from the measured screen distance of the 100-px step;
// none when the distance is unusable, the factor leaves [0.5, 2] or differs
// from `current` by less than 0.005.
std::optional<double> correctionFromMeasurement(double measuredPixels, double current);

}  // namespace orvane::map
