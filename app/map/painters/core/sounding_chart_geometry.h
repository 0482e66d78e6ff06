#pragma once

#include <optional>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// One level of a sounding.
struct SoundingLevel {
  double pressure = 0;     // hPa
  double height = 0;       // m, geopotential
  double temperature = 0;  // °C
  std::optional<double> dewPoint{};    // °C
  std::optional<double> cloudCover{};  // %
  std::optional<double> windSpeed{};   // in the unit of the source
  std::optional<double> windDirection{};     // degrees
  std::optional<double> relativeHumidity{};  // %
  bool interpolated = false;
};

// A (pressure, temperature) point of a curve on the chart: hPa, °C.
struct SoundingPoint {
  double pressure = 0;
  double temperature = 0;
};

// The plot of one sounding: its rectangle (px), the levels from the lowest
// (highest pressure) up, the axis mode and the temperature range (°C).
struct SoundingChartLayout {
  double left = 0, top = 0, right = 0, bottom = 0;
  std::vector<SoundingLevel> levels;
  bool skewT = true;
  double minTemperature = -40;
  double maxTemperature = 40;
};

// One slice of the parcel's positive-energy or inhibition layer.
struct SoundingEnergyBand {
  struct Edge {
    double pressure = 0;                 // hPa
    double environmentTemperature = 0;   // °C
    double parcelTemperature = 0;        // °C
  };
  Edge upper;
  Edge lower;
  bool inhibition = false;  // a slice of the inhibition layer below the level of free convection
  double energy = 0;        // J/kg, signed
};

// The x of a temperature at the canvas height y: isotherms lean 40 °C to
// the right over the plot height in Skew-T mode and stand upright otherwise.
double skewedTemperatureX(const SoundingChartLayout& layout, double temperature, double y);

// The y of a level: log-pressure in Skew-T mode, linear height otherwise.
double soundingYForLevel(const SoundingChartLayout& layout, const SoundingLevel& level);

// The level at a height (m), interpolated between the bracketing levels;
// none outside the first..last height or for no levels.
std::optional<SoundingLevel> soundingLevelAtHeight(const std::vector<SoundingLevel>& levels, double height);

// The level at a pressure (hPa), through its log-pressure height; none for
// a pressure that is not above 0 or lies outside the levels.
std::optional<SoundingLevel> soundingLevelAtPressure(const std::vector<SoundingLevel>& levels, double pressure);

// The pieces of a curve of (pressure, temperature) points as canvas points;
// a point without a level or with a temperature that is not finite ends a piece.
std::vector<std::vector<common::PlanePoint>> soundingCurvePieces(const SoundingChartLayout& layout,
                                                                 const std::vector<SoundingPoint>& points);

// The pressures every 5 hPa from the first level's down to the last's, both included.
std::vector<double> soundingPressureSteps(const SoundingChartLayout& layout);

// The 11 dry adiabats θ = −30, −10 … 170 °C over the pressure steps.
std::vector<std::vector<SoundingPoint>> dryAdiabatCurves(const SoundingChartLayout& layout);

// The mixing-ratio lines for 32, 16, 8, 4, 2, 1, 0.4 and 0.1 g/kg.
std::vector<std::vector<SoundingPoint>> mixingRatioCurves(const SoundingChartLayout& layout);

// The pieces of the temperature (dewPoint false) or dew-point profile; a
// level without a value ends a piece.
std::vector<std::vector<common::PlanePoint>> soundingProfilePieces(const SoundingChartLayout& layout, bool dewPoint);

// The parcel path's canvas points; a point without a level is skipped.
std::vector<common::PlanePoint> soundingParcelPoints(const SoundingChartLayout& layout,
                                                     const std::vector<SoundingPoint>& path);

// A cloud-cover bar beside the left edge.
struct SoundingCloudBar {
  double left = 0, right = 0, top = 0, bottom = 0;
};
std::vector<SoundingCloudBar> soundingCloudBars(const SoundingChartLayout& layout);

// The quadrilateral (A, B, C, D) of an energy band; none when one of its
// pressures has no level.
std::optional<std::vector<common::PlanePoint>> energyBandQuad(const SoundingChartLayout& layout,
                                                              const SoundingEnergyBand& band);

// Whether a band works against its layer and is hatched: a positive-energy
// slice of negative energy or an inhibition slice of positive energy.
bool energyBandHatched(const SoundingEnergyBand& band);

// The hatch lines over a box (left, top, right, bottom): from (x, bottom)
// to (x + h, top) from x = left − h every 7 px while x < right.
std::vector<std::pair<common::PlanePoint, common::PlanePoint>> hatchLines(double left, double top, double right,
                                                                          double bottom);

// The marker of the selected height: the line's y and the dots' x (the
// dew point's only when the level has one); none without levels.
struct SoundingSelection {
  double y = 0;
  double temperatureX = 0;
  std::optional<double> dewPointX{};
};
std::optional<SoundingSelection> soundingSelection(const SoundingChartLayout& layout, double height);

// The dashes of the 16 px legend sample: 3 px every 6 px, the last cut at the width.
std::vector<std::pair<double, double>> soundingLegendDashes(double width);

}  // namespace orvane::map
