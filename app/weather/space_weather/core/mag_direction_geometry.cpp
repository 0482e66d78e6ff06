/*
 * Prepares the field direction plot: pairs longitude and latitude samples into a trail, then maps
 * degrees to canvas positions. directionTrail cuts both series to a time window, joins them by
 * nearest time and records the extremes. Those extremes are meant for DirectionPlotGeometry::of,
 * which pads them into axis ranges that xOf, yOf and the grid values all share. Longitudes are
 * reduced before the extremes are taken, so the ranges are in the same terms as the points.
 */
#include "weather/space_weather/core/mag_direction_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "weather/space_weather/core/time_series_chart_geometry.h"

namespace orvane::weather {
namespace {

std::string oneDecimal(double value, const char* suffix) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f%s", value, suffix);
  return text;
}

// A span of 0 or under 0.0001 counts as 1, so that a flat series still has a range.
double usableSpan(double span) { return std::abs(span) < 0.0001 ? 1 : span; }

// Widens the range by 5% of its span at each end, then cuts it at the bound. A flat series at 10
// counts as span 1 and becomes 9.95 to 10.05.
void paddedRange(double lo, double hi, double bound, double& outLo, double& outHi) {
  const double span = usableSpan(hi - lo);
  outLo = std::clamp(lo - 0.05 * span, -bound, bound);
  outHi = std::clamp(hi + 0.05 * span, -bound, bound);
}

}  // namespace

// fmod keeps the sign of x, so negative results are lifted by 360 first: -190 becomes 170, 190
// becomes -170, and -540 goes through -180 to 180.
double reducedLongitude(double x) {
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360;
  if (r >= 360) r -= 360;  // fmod of a tiny negative can round up to 360
  return r > 180 ? r - 360 : r;
}

std::string formatLongitudeDegrees(double x) { return oneDecimal(reducedLongitude(x), "°"); }

std::string formatLatitudeDegrees(double x) { return x >= 0 ? oneDecimal(x, "°N") : oneDecimal(-x, "°S"); }

std::optional<DirectionTrail> directionTrail(const std::vector<TimedValue>& lon, const std::vector<TimedValue>& lat,
                                             const base::DateTime& now, base::Duration window,
                                             const std::optional<base::DateTime>& planningTime) {
  if (lon.size() < 4 || lat.size() < 4) return std::nullopt;
  const base::DateTime start = now - window;
  const base::DateTime end = now > lon.back().time ? now : lon.back().time;
  // Both ends of the window are inclusive.
  const auto inside = [&](const TimedValue& s) { return !(s.time < start) && !(s.time > end); };
  std::vector<TimedValue> keptLon, keptLat;
  std::copy_if(lon.begin(), lon.end(), std::back_inserter(keptLon), inside);
  std::copy_if(lat.begin(), lat.end(), std::back_inserter(keptLat), inside);
  // The nearest-sample lookup below is dereferenced unchecked, so at least one latitude has to
  // remain.
  if (keptLon.size() <= 1 || keptLat.empty()) return std::nullopt;

  DirectionTrail trail;
  trail.points.reserve(keptLon.size());
  for (const TimedValue& sample : keptLon) {
    // Only latitudes inside the window compete, and several longitudes may share the same one.
    const std::size_t j = *nearestSampleIndex(keptLat, sample.time);
    trail.points.push_back({sample.time, reducedLongitude(sample.value), keptLat[j].value});
  }
  if (trail.points.size() <= 1) return std::nullopt;

  // nearestSampleIndex works on TimedValue, so the points' times are wrapped with a dummy value of
  // 0.
  std::vector<TimedValue> times;
  times.reserve(trail.points.size());
  for (const DirectionPoint& p : trail.points) times.push_back({p.time, 0});
  trail.cursor = trail.points[*nearestSampleIndex(times, planningTime.value_or(now))];
  const auto [lonLo, lonHi] = std::minmax_element(trail.points.begin(), trail.points.end(),
                                                  [](const auto& a, const auto& b) { return a.lon < b.lon; });
  const auto [latLo, latHi] = std::minmax_element(trail.points.begin(), trail.points.end(),
                                                  [](const auto& a, const auto& b) { return a.lat < b.lat; });
  trail.minLon = lonLo->lon;
  trail.maxLon = lonHi->lon;
  trail.minLat = latLo->lat;
  trail.maxLat = latHi->lat;
  return trail;
}

std::optional<DirectionPlotGeometry> DirectionPlotGeometry::of(double canvasWidth, double canvasHeight, double minLon,
                                                               double maxLon, double minLat, double maxLat) {
  DirectionPlotGeometry g;
  g.width = canvasWidth - 46;
  g.height = canvasHeight - 26;
  // Written as negated comparisons so that a NaN size is refused as well.
  if (!(g.width > 0) || !(g.height > 0)) return std::nullopt;
  paddedRange(minLon, maxLon, 180, g.lonLo, g.lonHi);
  paddedRange(minLat, maxLat, 90, g.latLo, g.latHi);
  return g;
}

double DirectionPlotGeometry::xOf(double lon) const {
  // Values outside the range land on the plot's edge. For a range of -110 to 110 on a 300 px wide
  // plot, longitude 0 gives 34 + 150 = 184.
  return left + width * (std::clamp(lon, lonLo, lonHi) - lonLo) / usableSpan(lonHi - lonLo);
}

double DirectionPlotGeometry::yOf(double lat) const {
  // Measured down from latHi because canvas y grows downwards.
  return top + height * (latHi - std::clamp(lat, latLo, latHi)) / usableSpan(latHi - latLo);
}

double DirectionPlotGeometry::lonAt(int j) const { return lonLo + (lonHi - lonLo) * j / 4; }

double DirectionPlotGeometry::latAt(int j) const { return latHi - (latHi - latLo) * j / 4; }

}  // namespace orvane::weather
