#pragma once

#include <optional>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// One level of a sounding.
struct SoundingLevel {
  double pressure = 0;     // hPa
  double height = 0;       // m above sea level, geopotential
  double temperature = 0;  // °C
  std::optional<double> dewPoint{};    // °C
  std::optional<double> cloudCover{};  // %
  std::optional<double> windSpeed{};   // km/h
  std::optional<double> windDirection{};     // degrees, where the wind comes from
  std::optional<double> relativeHumidity{};  // %
  bool interpolated = false;                 // made by levelAtHeight, not supplied
};

// A (pressure, temperature) point of a curve on the chart or of the lifted
// parcel's path: hPa, °C.
struct SoundingPoint {
  double pressure = 0;
  double temperature = 0;
};

// One end of a slice of the parcel's energy: hPa and the virtual
// temperatures (°C) of the environment and of the parcel.
struct EnergyNode {
  double pressure = 0;
  double environmentVirtualTemperature = 0;
  double parcelVirtualTemperature = 0;
};

// One slice of the CAPE (positive area) or CIN (inhibition) integral.
struct EnergySegment {
  EnergyNode upper;
  EnergyNode lower;
  bool inhibition = false;  // a slice of the inhibition layer below the level of free convection
  double energy = 0;        // J/kg, signed
};

// A rectangle of logical pixels.
struct PlotRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The level at a height (m): a supplied level within 1e-6 m as it stands,
// else interpolated between the bracketing levels (pressure log-linear,
// wind by its components); none outside the first..last height.
std::optional<SoundingLevel> levelAtHeight(const std::vector<SoundingLevel>& levels, double height);

// The level at a pressure (hPa): a supplied level within 1e-6 hPa as it
// stands, else levelAtHeight at its log-pressure height; none for a pressure
// that is not above 0 or lies outside the column.
std::optional<SoundingLevel> levelAtPressure(const std::vector<SoundingLevel>& levels, double pressure);

// Places a sounding column (levels bottom-up, at least two) on the chart:
// logarithmic pressure with isotherms leaning 40 °C over the plot height in
// Skew-T mode, linear height with upright isotherms otherwise. The
// temperature axis is fixed at construction to 5 °C beyond the tens around
// the levels, the parcel path and the energy slices.
class SoundingPlotScale {
 public:
  SoundingPlotScale() = default;
  SoundingPlotScale(PlotRect plotRect, std::vector<SoundingLevel> levels, bool skew,
                    std::vector<SoundingPoint> parcelPath = {}, std::vector<EnergySegment> energySegments = {});

  const PlotRect& plotRect() const { return plotRect_; }
  const std::vector<SoundingLevel>& levels() const { return levels_; }
  bool skew() const { return skew_; }
  const std::vector<SoundingPoint>& parcelPath() const { return parcelPath_; }
  const std::vector<EnergySegment>& energySegments() const { return energySegments_; }
  double temperatureMin() const { return temperatureMin_; }
  double temperatureMax() const { return temperatureMax_; }

  // The vertical pixel of a level: the lowest level on the bottom edge, the
  // top level on the top edge.
  double levelY(const SoundingLevel& level) const;
  // The lean (°C) at a vertical pixel: 0 at the bottom, 40 at the top; 0 in
  // height mode.
  double skewOffset(double y) const;
  // The horizontal pixel of a temperature drawn at a vertical pixel.
  double temperatureX(double temperature, double y) const;
  // The level under a vertical pixel, the edges for pixels beyond them.
  std::optional<SoundingLevel> levelAtY(double y) const;

 private:
  PlotRect plotRect_{};
  std::vector<SoundingLevel> levels_{};
  bool skew_ = true;
  std::vector<SoundingPoint> parcelPath_{};
  std::vector<EnergySegment> energySegments_{};
  double temperatureMin_ = -40;
  double temperatureMax_ = 40;
};

// The pieces of a curve of (pressure, temperature) points as plot points: a
// point without a level or with a temperature that is not finite lifts the
// pen, so the curve follows the column's own pressure-height relation and is
// cut off above and below it.
std::vector<std::vector<common::PlanePoint>> soundingCurvePieces(const SoundingPlotScale& scale,
                                                                 const std::vector<SoundingPoint>& points);

// The pressures every 5 hPa from the first level's down to the last's, both included.
std::vector<double> soundingPressureSteps(const SoundingPlotScale& scale);

// The 11 dry adiabats θ = −30, −10 … 170 °C over the pressure steps.
std::vector<std::vector<SoundingPoint>> dryAdiabatCurves(const SoundingPlotScale& scale);

// The mixing-ratio lines for 32, 16, 8, 4, 2, 1, 0.4 and 0.1 g/kg.
std::vector<std::vector<SoundingPoint>> mixingRatioCurves(const SoundingPlotScale& scale);

// The pieces of the temperature (dewPoint false) or dew-point profile; a
// level without a value ends a piece.
std::vector<std::vector<common::PlanePoint>> soundingProfilePieces(const SoundingPlotScale& scale, bool dewPoint);

// The parcel path's plot points; a point without a level is skipped.
std::vector<common::PlanePoint> soundingParcelPoints(const SoundingPlotScale& scale);

// A cloud-cover bar beside the left edge.
struct SoundingCloudBar {
  double left = 0, right = 0, top = 0, bottom = 0;
};
std::vector<SoundingCloudBar> soundingCloudBars(const SoundingPlotScale& scale);

// The quadrilateral (A, B, C, D) of an energy slice; none when one of its
// pressures has no level.
std::optional<std::vector<common::PlanePoint>> energySegmentQuad(const SoundingPlotScale& scale,
                                                                 const EnergySegment& segment);

// Whether a slice works against its layer and is hatched: a positive-energy
// slice of negative energy or an inhibition slice of positive energy.
bool energySegmentHatched(const EnergySegment& segment);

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
std::optional<SoundingSelection> soundingSelection(const SoundingPlotScale& scale, double height);

// The dashes of the 16 px legend sample: 3 px every 6 px, the last cut at the width.
std::vector<std::pair<double, double>> soundingLegendDashes(double width);

}  // namespace orvane::map
