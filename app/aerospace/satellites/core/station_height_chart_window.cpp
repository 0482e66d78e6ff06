/*
 * Keeps the visible time range and the selected state vector of a height chart and changes both as
 * fingers move. The constructor derives times and height limits from the shared vectors, and
 * resetChartWindow then places the window, which is zero wide until that call. Gestures turn a
 * pixel into a fraction of the plot, then into a time, then into the nearest vector index.
 */
#include "aerospace/satellites/core/station_height_chart_window.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane::aerospace {

double orbitAltitudeKm(double xKm, double yKm, double zKm) {
  return std::sqrt(xKm * xKm + yKm * yKm + zKm * zKm) - kMeanZuzurRadiusKm;
}

double vectorSpeedKmPerSecond(const OemStateVector& v) { return std::sqrt(v.vx * v.vx + v.vy * v.vy + v.vz * v.vz); }

double vectorTimeMs(const OemStateVector& v) { return static_cast<double>(v.epoch.millisecondsSinceEpoch()); }

StationHeightChartWindow::StationHeightChartWindow(std::shared_ptr<const std::vector<OemStateVector>> vectors)
    : vectors_(std::move(vectors)) {
  if (!vectors_ || vectors_->size() < 2) throw std::invalid_argument("a height chart needs two state vectors");
  // Starting from infinities lets the first vector set both limits.
  minHeight_ = std::numeric_limits<double>::infinity();
  maxHeight_ = -minHeight_;
  for (const OemStateVector& v : *vectors_) {
    times_.push_back(vectorTimeMs(v));
    minHeight_ = std::min(minHeight_, orbitAltitudeKm(v.x, v.y, v.z));
    maxHeight_ = std::max(maxHeight_, orbitAltitudeKm(v.x, v.y, v.z));
  }
}

// At least 1 ms, so equal epochs cannot give a window of zero width.
double StationHeightChartWindow::span() const { return std::max(last() - first(), 1.0); }

void StationHeightChartWindow::resetChartWindow(double nowMs) {
  const double width = std::min(span(), kInitialWindowMs);
  const double now = std::clamp(nowMs, first(), last());
  // With 24 h of data and now at hour 1, the start of hour -5 is clamped to 0 and the window
  // covers hours 0 to 12. The inner max keeps the clamp's bounds in order when the width exceeds
  // the data.
  windowStart_ = std::clamp(now - width / 2, first(), std::max(first(), last() - width));
  windowEnd_ = windowStart_ + width;
  selectedIndex_ = nearestVectorIndex(now);
}

std::size_t StationHeightChartWindow::nearestVectorIndex(double t) const {
  // The first index whose time is at least t, within 0..count − 1.
  std::size_t lo = 0, hi = times_.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (times_[mid] < t) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == 0) return 0;
  // With times 0 and 60000, t = 40000 gives index 1, while t = 30000 is a tie and gives 0.
  return std::abs(times_[lo] - t) < std::abs(t - times_[lo - 1]) ? lo : lo - 1;
}

double StationHeightChartWindow::chartFraction(double x, double width) {
  // For a width of 370 the plot is 300 px wide, so x = 208 gives 0.5.
  return std::clamp((x - kLeftMargin) / std::max(width - kLeftMargin - kRightMargin, 1.0), 0.0, 1.0);
}

bool StationHeightChartWindow::inspect(double x, double width) {
  const double t = windowStart_ + chartFraction(x, width) * (windowEnd_ - windowStart_);
  const std::size_t i = nearestVectorIndex(t);
  if (i == selectedIndex_) return false;
  selectedIndex_ = i;
  return true;
}

bool StationHeightChartWindow::gestureStart(int pointerCount, double focalX, double width) {
  zooming_ = false;
  return pointerCount == 1 && inspect(focalX, width);
}

bool StationHeightChartWindow::gestureUpdate(int pointerCount, double focalX, double horizontalScale, double width) {
  // After a pinch, a finger left on the chart selects nothing until zooming_ is cleared.
  if (pointerCount <= 1) return !zooming_ && inspect(focalX, width);
  // Later updates work from this saved start, not from the previous frame, so rounding and
  // clamping do not build up.
  if (!zooming_) {
    zooming_ = true;
    zoomStartWindowStart_ = windowStart_;
    zoomStartWindowEnd_ = windowEnd_;
    zoomStartScale_ = std::max(horizontalScale, 0.01);
    zoomAnchor_ = windowStart_ + chartFraction(focalX, width) * (windowEnd_ - windowStart_);
  }
  const double minWidth = std::min(kSmallestWindowMs, span());
  const double relative = std::max(horizontalScale / zoomStartScale_, 0.01);
  const double newWidth = std::clamp((zoomStartWindowEnd_ - zoomStartWindowStart_) / relative, minWidth, span());
  const double u = chartFraction(focalX, width);
  // Keeps the anchored time under the fingers: a window of hours 0 to 12 held at u = 0.25 anchors
  // hour 3, and doubling the scale gives hours 1.5 to 7.5.
  windowStart_ = std::clamp(zoomAnchor_ - u * newWidth, first(), std::max(first(), last() - newWidth));
  windowEnd_ = windowStart_ + newWidth;
  selectedIndex_ = nearestVectorIndex(windowStart_ + u * newWidth);
  return true;
}

}  // namespace orvane::aerospace
