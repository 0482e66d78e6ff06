/*
 * Works out what the distance tracks show: tick labels and positions, posts, and focus stack
 * bands. Every distance goes through distanceToTrackX, and so through the sliders' own scale,
 * which keeps the drawing aligned with what a touch at the same x reports. The results are plain
 * values in card pixels, computed afresh on each call.
 */
#include "planning/photo_calculators/controls/core/distance_track_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane::planning {

const std::array<double, 16> kFocusTrackTicks = {0.3, 0.5, 1,   2,   3,   5,    10,   20,
                                                 30,  50,  100, 200, 500, 1000, 2000, 5000};
const std::array<double, 17> kNearFarTrackTicks = {0.05, 0.1, 0.2, 0.3, 0.5, 1,   2,   3,  5,
                                                   10,   20,  30,  50,  100, 200, 500, 1000};

namespace {

std::string fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

std::string formatDistanceTick(double v) {
  if (v >= 1000) {
    const double k = v / 1000;
    // Whole thousands drop the decimal: 2000 gives "2k", 1500 gives "1.5k".
    return fixed(k, std::fmod(v, 1000) == 0 ? 0 : 1) + "k";
  }
  if (v >= 10) return fixed(v, 0);
  if (v >= 1) return fixed(v, v == std::trunc(v) ? 0 : 1);
  // Below 0.1 m one decimal would repeat the next tick's "0.1".
  if (v < 0.1 && v > 0) return fixed(v, 2);
  return fixed(v, 1);
}

double distanceToTrackX(const DistanceBounds& bounds, double width, double v) {
  return sliderXOf(bounds, width, v);
}

template <std::size_t N>
std::vector<TrackTick> visibleTicks(const std::array<double, N>& ticks, const DistanceBounds& bounds, double width) {
  std::vector<TrackTick> drawn;
  for (const double v : ticks) {
    // Needed because the scale clamps: a tick outside the bounds would otherwise be drawn at an
    // end of the track.
    if (v < bounds.lo || v > bounds.hi) continue;
    const double x = distanceToTrackX(bounds, width, v);
    // Measured from the last tick kept, not the last one tried, so a skipped tick does not push
    // out the next. This relies on the ticks being in ascending order.
    if (!drawn.empty() && x - drawn.back().x < 30) continue;
    drawn.push_back({v, x});
  }
  return drawn;
}

// The template's body lives in this source file, so each array size in use needs its instantiation
// here; a tick table of another length would not link without one.
template std::vector<TrackTick> visibleTicks(const std::array<double, 16>&, const DistanceBounds&, double);
template std::vector<TrackTick> visibleTicks(const std::array<double, 17>&, const DistanceBounds&, double);

double clampedLabelLeft(double centreX, double labelWidth, double min, double max) {
  const double left = centreX - labelWidth / 2;
  return std::max(min, std::min(left, max - labelWidth));
}

std::vector<TrackPost> focusTrackPosts(double width, double axisY, double xn, double xf, double xr) {
  std::vector<TrackPost> posts;
  for (int j = 0; j <= 15; ++j) {
    const double x = 32 + (j / 15.0) * (width - 44);
    if (std::abs(x - xf) < 7) continue;  // the focus marker stands there
    // The same 26 and 38 px as the slider scale's left edge and total inset; they have to change
    // together. Posts shrink from about 22 px at the left to 10 px at the right.
    const double q = std::clamp((x - 26) / (width - 38), 0.0, 1.0);
    const bool sharp = xn <= x && x <= xr;
    const double outside = sharp ? 0.0 : (x < xn ? xn - x : x - xr);
    // Blur grows by 1 for every 13 px outside the zone, so 26 px gives 2, and levels off at 4.5
    // from 58.5 px on.
    posts.push_back({x, axisY - (22 - 12 * q), axisY, sharp, std::clamp(outside / 13, 0.0, 4.5)});
  }
  return posts;
}

std::vector<StackSlice> stackSlices(const DistanceBounds& bounds, double width, double near,
                                    const std::vector<double>& stops) {
  std::vector<StackSlice> slices;
  double start = distanceToTrackX(bounds, width, near);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const bool open = !std::isfinite(stops[i]);
    const double end = open ? width - 12 : distanceToTrackX(bounds, width, stops[i]);
    slices.push_back({start, end, i % 2 == 0});
    if (open) break;
    // Each band starts where the previous one ended, so the bands join without gaps.
    start = end;
  }
  return slices;
}

}  // namespace orvane::planning
