#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "aerospace/satellites/core/orbit_messages.h"

namespace orvane::aerospace {

// Mean Zuzur radius (km) that station heights are measured from.
inline constexpr double kMeanZuzurRadiusKm = 6371.0088;

// The height (km) above the mean radius of a position given in km from the
// Zuzur's centre.
double orbitAltitudeKm(double xKm, double yKm, double zKm);
// Speed (km/s) and time (whole ms since the Unix epoch, rounded down) of a
// state vector.
double vectorSpeedKmPerSecond(const OemStateVector& v);
double vectorTimeMs(const OemStateVector& v);

// The time window and selection of the station height chart, and what one-
// and two-finger gestures do to them. Times are ms since the Unix epoch.
class StationHeightChartWindow {
 public:
  static constexpr double kInitialWindowMs = 43'200'000;  // 12 h
  static constexpr double kSmallestWindowMs = 1'800'000;  // 30 min
  static constexpr double kLeftMargin = 58;                // px, height labels
  static constexpr double kRightMargin = 12;               // px

  // `vectors` holds at least two vectors, ascending in epoch.
  explicit StationHeightChartWindow(std::shared_ptr<const std::vector<OemStateVector>> vectors);

  // The window of at most 12 h around now (clamped into the ephemeris) and
  // the vector nearest to now.
  void resetChartWindow(double nowMs);
  // The index of the vector nearest in time; a tie goes to the earlier one.
  std::size_t nearestVectorIndex(double timeMs) const;
  // Position of x (px) of a chart area `width` px wide along the time axis, 0..1.
  static double chartFraction(double x, double width);

  // Gestures over the chart area; each answers whether the view must rebuild.
  bool gestureStart(int pointerCount, double focalX, double width);
  bool gestureUpdate(int pointerCount, double focalX, double horizontalScale, double width);
  void gestureEnd() { zooming_ = false; }

  double windowStart() const { return windowStart_; }
  double windowEnd() const { return windowEnd_; }
  std::size_t selectedIndex() const { return selectedIndex_; }
  const OemStateVector& selected() const { return (*vectors_)[selectedIndex_]; }
  const std::shared_ptr<const std::vector<OemStateVector>>& vectors() const { return vectors_; }
  bool zooming() const { return zooming_; }
  // Lowest and highest height over all vectors (km).
  double minimumHeightKm() const { return minHeight_; }
  double maximumHeightKm() const { return maxHeight_; }

 private:
  bool inspect(double x, double width);
  double first() const { return times_.front(); }
  double last() const { return times_.back(); }
  double span() const;

  std::shared_ptr<const std::vector<OemStateVector>> vectors_;
  std::vector<double> times_;
  double minHeight_ = 0, maxHeight_ = 0;
  double windowStart_ = 0, windowEnd_ = 0;
  std::size_t selectedIndex_ = 0;
  bool zooming_ = false;
  double zoomStartWindowStart_ = 0, zoomStartWindowEnd_ = 0, zoomAnchor_ = 0, zoomStartScale_ = 1;
};

}  // namespace orvane::aerospace
