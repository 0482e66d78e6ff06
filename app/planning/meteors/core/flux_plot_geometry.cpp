#include "planning/meteors/core/flux_plot_geometry.h"

#include <algorithm>

namespace orvane::planning {

PlotArea fluxPlotArea(const FluxPlotFrame& frame) {
  if (frame.calibration) {
    const FluxPlotCalibration& c = *frame.calibration;
    return {c.left, c.top, c.right, c.bottom};
  }
  return frame.showFull ? PlotArea{0.051, 0.035, 0.947, 0.445} : PlotArea{0.048, 0.07, 0.949, 0.884};
}

double fluxPlotLongitudeAt(const FluxPlotFrame& frame, double fraction) {
  const PlotArea area = fluxPlotArea(frame);
  const double width = area.right - area.left;
  const double t = width == 0 ? 0.0 : std::clamp((fraction - area.left) / width, 0.0, 1.0);
  return frame.window.start + (frame.window.end - frame.window.start) * t;
}

PlotFraction initialCrosshair(const FluxPlotFrame& frame, double solarLongitude) {
  const PlotArea area = fluxPlotArea(frame);
  const double span = frame.window.end - frame.window.start;
  const double t = span == 0 ? 0.0 : std::clamp((solarLongitude - frame.window.start) / span, 0.0, 1.0);
  return {area.left + (area.right - area.left) * t, (area.top + area.bottom) / 2};
}

}  // namespace orvane::planning
