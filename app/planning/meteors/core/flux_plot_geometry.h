#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/date_time.h"

#include "planning/meteors/core/flux_plot_calibration.h"
#include "planning/meteors/core/meteor_network_files.h"

namespace orvane::planning {

// A rectangle as fractions of the picture's width and height.
struct PlotArea {
  double left = 0;
  double top = 0;
  double right = 1;
  double bottom = 1;
  bool operator==(const PlotArea&) const = default;
};

// A point as fractions of the picture.
struct PlotFraction {
  double x = 0;
  double y = 0;
};

// What a flux plot view places its crosshair by.
struct FluxPlotFrame {
  MeteorNetworkWindow window;
  bool showFull = false;
  std::optional<FluxPlotCalibration> calibration;
};

// The calibration's area, else the network's usual one: left 0.048, top
// 0.07, right 0.949, bottom 0.884 for the flux plot; left 0.051, top 0.035,
// right 0.947, bottom 0.445 for the full plot.
PlotArea fluxPlotArea(const FluxPlotFrame& frame);

// The solar longitude (degrees) at a horizontal fraction of the picture: the
// area's width mapped onto the window, clamped to its ends.
double fluxPlotLongitudeAt(const FluxPlotFrame& frame, double fraction);

// Where the crosshair starts: at `solarLongitude` within the window (clamped
// to it), halfway down the plot area.
PlotFraction initialCrosshair(const FluxPlotFrame& frame, double solarLongitude);

// The flux (left axis) and ZHR (right axis) at a height of the picture
// (fraction), read off the calibration's axis values when the height lies
// within the area (0.002 of slack); none without a calibration.
struct FluxReading {
  std::optional<double> flux;
  std::optional<double> zhr;
};
FluxReading readFluxAt(const FluxPlotFrame& frame, double fractionY);

// A flux as text: negative as 0; 10 or more with 1 decimal, 1 or more with 2,
// less with 3 ("12.3", "3.46", "0.046").
std::string formatFlux(double value);

// The device-local dates at which the Sun reaches whole degrees of solar
// longitude in one year, computed once per degree.
class SolarLongitudeDates {
 public:
  explicit SolarLongitudeDates(int year) : year_(year) {}
  int year() const { return year_; }
  // The date at λ (degrees), between those of its whole degrees, in whole
  // milliseconds.
  base::DateTime dateAt(double solarLongitude);

 private:
  const base::DateTime& degree(int k);
  int year_;
  std::map<int, base::DateTime> dates_;
};

}  // namespace orvane::planning
