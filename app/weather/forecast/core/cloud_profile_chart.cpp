/*
 * Computes the geometry of a side view of the clouds along one bearing: cells, sun rays, horizon
 * and sight curves, ground and axis ticks. A layout made by cloudProfileLayout comes first, since
 * the shapes are placed through its distance and altitude mappings. Altitude is height above the
 * sphere, so sea level is a flat line and straight light rays appear as curves bending upwards.
 * Distances are kilometres, negative behind the observer, while heights and arcs are metres.
 * Sunlight rests on one curve, the ray that grazes the ground, and on copies of it shifted
 * upwards.
 */
#include "weather/forecast/core/cloud_profile_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/geo/geodesy.h"
#include "weather/forecast/core/cloud_cross_section.h"

namespace orvane::weather {

namespace {

constexpr double kR = common::geo::kSphereRadiusMetres;
// The inverse of the factor in distanceTicks, so a tick worked out in miles returns to its place
// in kilometres.
constexpr double kKmPerMile = 1 / 0.621371;
// The curves are sampled by height, not by distance.
constexpr int kCurveSteps = 1000;  // 0 .. 20000 m in 20 m steps

// The Sun altitude's arc along the ground, metres.
double sunArc(double sunAltitudeDeg) { return sunAltitudeDeg * std::numbers::pi / 180.0 * kR; }

std::string numberText(double value) {
  const double a = std::fabs(value);
  // Whole values lose their decimals and the sign is dropped: -50 gives "50" and 12.5 gives
  // "12.5".
  if (std::fabs(a - std::round(a)) < 1e-9) return std::to_string(std::llround(a));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", a);
  return buffer;
}

}  // namespace

bool isTimeSubject(CloudProfileSubject subject) {
  return subject == CloudProfileSubject::sun || subject == CloudProfileSubject::moon ||
         subject == CloudProfileSubject::milkyWayCenter;
}

double horizonDistance(double h) {
  // The negated test catches not-a-number as well. Comparisons with the result are then false.
  if (!(h >= 0)) return std::nan("");
  // The arc along the ground to the point where a line from height h touches the sphere: 100 m
  // gives about 35.7 km.
  return kR * std::acos(kR / (kR + h));
}

double grazingRayHeight(double distanceKm, double sunAltitudeDeg) {
  // The ray touches the ground where the distance cancels the Sun's arc, and rises on both sides
  // of that point. With the Sun at -1 degree it touches 111 km away and passes about 970 m over
  // the observer.
  return kR / std::cos((distanceKm * 1000 + sunArc(sunAltitudeDeg)) / kR) - kR;
}

double CloudProfileLayout::distanceToX(double km) const {
  const double span = maxDistanceKm - minDistanceKm;
  // On a chart from -100 to 300 km the observer lies at s = 0.25, or at 0.75 of the width when
  // distances run left. An empty range maps to 0 instead of dividing by zero.
  const double s = span > 0 ? (km - minDistanceKm) / span : 0;
  return pad + (distanceRunsLeft ? 1 - s : s) * plotWidth();
}

double CloudProfileLayout::xToDistance(double x) const {
  const double pw = plotWidth();
  double s = pw > 0 ? (x - pad) / pw : 0;
  // Undoes the mirroring of distanceToX, so the two stay inverse to each other.
  if (distanceRunsLeft) s = 1 - s;
  return minDistanceKm + s * (maxDistanceKm - minDistanceKm);
}

double CloudProfileLayout::altitudeToY(double metres) const {
  return groundY() - metres / kMaxHeight * plotHeight();
}

double CloudProfileLayout::altitudeAtY(double y) const {
  const double ph = plotHeight();
  return ph > 0 ? (groundY() - y) / ph * kMaxHeight : 0;
}

CloudProfileLayout cloudProfileLayout(double width, double height, double fontSize, bool compact,
                                          double minDistanceKm, double maxDistanceKm, double directionDeg) {
  double direction = std::fmod(directionDeg, 360.0);
  // fmod keeps the sign of its input, so -90 has to be lifted to 270 before the comparison with
  // 180 below.
  if (direction < 0) direction += 360;
  return CloudProfileLayout{.width = width,
                              .height = height,
                              .pad = (compact ? 1.9 : 2.4) * fontSize,
                              .bottomBand = (compact ? 3.3 : 3.8) * fontSize,
                              .minDistanceKm = minDistanceKm,
                              .maxDistanceKm = maxDistanceKm,
                              .distanceRunsLeft = direction > 180};
}

bool isCellSunlit(const CloudProfileChartData& data, double sunAltitudeDeg, double distanceKm,
                     double heightMetres, double bandTop) {
  // The ray through the cell is taken as the grazing ray raised by this much. Below it the Earth's
  // shadow covers the cell; more than bandTop above it counts as outside the lit band.
  const double above = heightMetres - grazingRayHeight(distanceKm, sunAltitudeDeg);
  if (above < 0 || above > bandTop) return false;
  // Where the grazing ray touches the ground. Columns beyond it are not tested.
  const double grazingKm = -sunArc(sunAltitudeDeg) / 1000;
  for (std::size_t i = 0; i < data.distancesKm.size(); ++i) {
    const double l = data.distancesKm[i];
    // Only columns on the Sun's side can block the light. The break below relies on the distances
    // being ascending.
    if (l <= distanceKm) continue;
    if (l > grazingKm) break;
    if (i >= data.columnProfiles.size() || !data.columnProfiles[i]) continue;
    // With the Sun at -1 degree, a cell at 1200 m over the observer lies 230 m above the grazing
    // ray, so the column at 50 km is tested at 294 + 230 = 524 m. A missing column lets the light
    // through.
    const double rayHeight = grazingRayHeight(l, sunAltitudeDeg) + above;
    if (rayHeight <= CloudProfileLayout::kMaxHeight && columnValueAt(*data.columnProfiles[i], rayHeight) >= 40) {
      return false;
    }
  }
  return true;
}

std::vector<ProfileCloudCell> profileCloudCells(const CloudProfileChartData& data, const CloudProfileLayout& g,
                                                double sunAltitudeDeg, std::optional<double> bandTop) {
  std::vector<ProfileCloudCell> cells;
  const std::size_t n = std::min(data.distancesKm.size(), data.columnProfiles.size());
  for (std::size_t j = 0; j < n; ++j) {
    if (!data.columnProfiles[j]) continue;
    const CloudProfile& column = *data.columnProfiles[j];
    const double d = data.distancesKm[j];
    // A column reaches halfway to its neighbours, and the outer two reach the chart's ends: with
    // distances of 0, 20 and 50 km the middle one covers 10 to 35 km.
    const double fromKm = j == 0 ? g.minDistanceKm : (data.distancesKm[j - 1] + d) / 2;
    const double toKm = j + 1 == n ? g.maxDistanceKm : (d + data.distancesKm[j + 1]) / 2;
    const double x0 = g.distanceToX(fromKm);
    const double x1 = g.distanceToX(toKm);
    const std::size_t levels = std::min(column.heightsMetres.size(), column.cover.size());
    for (std::size_t k = 0; k < levels; ++k) {
      const double c = column.cover[k];
      if (!(c > 0)) continue;
      const double a = column.heightsMetres[k];
      // The highest level has none above to end at and is drawn 400 m thick.
      const double top = k + 1 < levels ? column.heightsMetres[k + 1] : a + 400;
      ProfileCloudCell cell;
      // Distances may run left and pixels count downwards, so the edges are sorted to keep left
      // below right and top below bottom.
      cell.left = std::min(x0, x1);
      cell.right = std::max(x0, x1);
      cell.top = std::min(g.altitudeToY(a), g.altitudeToY(top));
      cell.bottom = std::max(g.altitudeToY(a), g.altitudeToY(top));
      cell.cover = c;
      cell.lit = bandTop && isCellSunlit(data, sunAltitudeDeg, d, a, *bandTop);
      // A lit cell the observer cannot see over the horizon from its height.
      cell.hidden = cell.lit && !(std::fabs(d) * 1000 <= horizonDistance(std::max(a - data.observerElevation, 0.0)));
      // The square root lifts thin cloud: 25 % cover gives 128 of 255, where a linear scale would
      // give 64.
      cell.alpha = static_cast<int>(std::clamp<long>(std::lround(std::sqrt(c / 100) * 255), 0, 255));
      cells.push_back(cell);
    }
  }
  return cells;
}

std::vector<std::vector<SectionPoint>> sunRayLines(const CloudProfileLayout& g, double sunAltitudeDeg,
                                                 double bandTop) {
  std::vector<std::vector<SectionPoint>> rays;
  const double f = sunArc(sunAltitudeDeg);
  const auto first = static_cast<long>(std::trunc(g.minDistanceKm));
  const auto last = static_cast<long>(std::trunc(g.maxDistanceKm));
  for (int k = 0; k <= 10; ++k) {
    // Eleven rays, from the grazing ray itself up to bandTop above it.
    const double offset = k * bandTop / 10;
    std::vector<SectionPoint> ray;
    for (long s = first; s <= last; s += 5) {
      const double w = static_cast<double>(s) * 1000 + f;
      const double height = kR / std::cos(w / kR) - kR + offset;
      if (w < 0 && height > bandTop) continue;  // the near side above the band
      // Past the touching point the height only grows, so no later sample could come back into the
      // chart.
      if (height > 21000) break;
      ray.emplace_back(g.distanceToX(static_cast<double>(s)), g.altitudeToY(height));
    }
    // A single point makes no line.
    if (ray.size() >= 2) rays.push_back(std::move(ray));
  }
  return rays;
}

std::vector<SectionPoint> horizonCurve(const CloudProfileLayout& g, double observerElevation) {
  std::vector<SectionPoint> points;
  points.reserve(2 * (kCurveSteps + 1));
  // The first half runs from the top down behind the observer and the second back up ahead, so the
  // points form one unbroken line through the observer.
  for (int i = kCurveSteps; i >= 0; --i) {
    const double h = i * 20.0;
    points.emplace_back(g.distanceToX(-horizonDistance(h) / 1000), g.altitudeToY(h + observerElevation));
  }
  for (int i = 0; i <= kCurveSteps; ++i) {
    const double h = i * 20.0;
    points.emplace_back(g.distanceToX(horizonDistance(h) / 1000), g.altitudeToY(h + observerElevation));
  }
  return points;
}

std::vector<SectionPoint> furthestClearCurve(const CloudProfileLayout& g, double observerElevation) {
  std::vector<SectionPoint> points;
  points.reserve(kCurveSteps + 1);
  for (int i = 0; i <= kCurveSteps; ++i) {
    const double h = i * 20.0;
    // Three times the horizon distance at each height, on the forward side only.
    points.emplace_back(g.distanceToX(3 * horizonDistance(h) / 1000), g.altitudeToY(h + observerElevation));
  }
  return points;
}

std::vector<SectionPoint> sightLinePoints(const CloudProfileLayout& g, double altitudeDeg, double observerElevation) {
  std::vector<SectionPoint> points;
  if (!(altitudeDeg >= 0)) return points;
  const double tanA = std::tan(altitudeDeg * std::numbers::pi / 180.0);
  const double step = g.maxDistanceKm / 200;
  for (int i = 0; i <= 200; ++i) {
    const double s = i * step;
    double height = observerElevation;
    if (i > 0) {
      // The line of sight leaves the observer's sphere (R + g) at the
      // elevation angle; its height over the sphere R at central angle D.
      const double central = s * 1000 / kR;
      const double c = std::cos(central) - std::sin(central) * tanA;
      // With c at or below 0 the line never comes down to a finite height at that distance, as for
      // a steep angle. The value 21000 then stands for a point above the chart.
      height = c > 0 ? (observerElevation + kR) / c - kR : 21000;
    }
    points.emplace_back(g.distanceToX(s), g.altitudeToY(height));
    // Ends after the first point above the chart, so the line leaves through its top edge. A range
    // of 0 has no step and leaves the single starting point.
    if (height >= CloudProfileLayout::kMaxHeight || !(step > 0)) break;
  }
  return points;
}

std::optional<std::vector<SectionPoint>> terrainPoints(const CloudProfileChartData& data,
                                                     const CloudProfileLayout& g) {
  // Heights and distances are paired by index, so lists of different length cannot be drawn.
  if (data.terrainHeights.size() != data.distancesKm.size()) return std::nullopt;
  const auto present = std::count_if(data.terrainHeights.begin(), data.terrainHeights.end(),
                                     [](const std::optional<double>& h) { return h.has_value(); });
  if (present < 2) return std::nullopt;
  // The count above guarantees that a height is found, which makes the double dereference valid.
  const double r = **std::find_if(data.terrainHeights.begin(), data.terrainHeights.end(),
                                  [](const std::optional<double>& h) { return h.has_value(); });
  std::vector<SectionPoint> points;
  for (std::size_t j = 0; j < data.distancesKm.size(); ++j) {
    // A gap takes the reference height and so lies at the observer's elevation. With a reference
    // of 120 m and the observer at 150 m, a height of 300 m is drawn at 330 m.
    const double h = data.terrainHeights[j].value_or(r);
    points.emplace_back(g.distanceToX(data.distancesKm[j]), g.altitudeToY(data.observerElevation - r + h));
  }
  return points;
}

std::vector<double> altitudeTickValues(bool usUnits) {
  const double step = usUnits ? 3048 : 2000;
  std::vector<double> values;
  // 3048 m are 10000 ft, which gives six ticks up to 18288 m; the metric step gives ten. The limit
  // lies just over 20000 so that the last metric tick is kept.
  for (int i = 1; i * step <= 20001; ++i) values.push_back(i * step);
  return values;
}

std::string altitudeTickLabel(double metres, bool usUnits) {
  return usUnits ? std::to_string(std::llround(metres * 3.28084)) + " ft" : std::to_string(std::llround(metres)) + " m";
}

double niceStep(double s) {
  if (!std::isfinite(s) || s <= 0) return 0;
  const double p = std::pow(10.0, std::floor(std::log10(s)));
  for (const double m : {1.0, 2.0, 2.5, 5.0}) {
    // The smallest of 1, 2, 2.5 and 5 times the power of ten that is not below s: 40 gives 50. For
    // 70 none is large enough, and the next power, 100, is returned.
    if (m * p >= s) return m * p;
  }
  return 10 * p;
}

std::vector<DistanceTick> distanceTicks(const std::function<std::string(double azimuth)>& compassName,
                                        double azimuthDeg, double farEndKm, double nearEndKm, bool usUnits) {
  const double unit = usUnits ? 0.621371 : 1.0;
  const double f = farEndKm * unit;
  const double n = nearEndKm * unit;
  // Aims at about five intervals. An empty or reversed range gives 0, and the return below then
  // avoids dividing by it.
  const double step = niceStep((f - n) / 5);
  std::vector<DistanceTick> ticks;
  if (step == 0) return ticks;
  // Rounding inwards keeps the ticks within the range: from -30 to 270 km the step is 100 and the
  // ticks are 0, 100 and 200.
  const auto first = static_cast<long>(std::ceil(n / step));
  const auto last = static_cast<long>(std::floor(f / step));
  for (long i = first; i <= last; ++i) {
    const double l = static_cast<double>(i) * step;
    DistanceTick tick;
    tick.valueKm = usUnits ? l * kKmPerMile : l;
    // The sign tests keep the tick at 0 from counting as an end, even when it is the first or last
    // one.
    tick.isFarEnd = i == last && i > 0;
    tick.isNearEnd = i == first && i < 0;
    if (i == 0) {
      tick.label = usUnits ? "0 mi" : "0 km";
    } else if (tick.isFarEnd) {
      tick.label = numberText(l) + " " + compassName(azimuthDeg);
    } else if (tick.isNearEnd) {
      // Negative distances lie behind the observer, so this end is named after the opposite
      // bearing.
      tick.label = numberText(l) + " " + compassName(azimuthDeg + 180);
    } else {
      tick.label = numberText(l);
    }
    ticks.push_back(std::move(tick));
  }
  return ticks;
}

}  // namespace orvane::weather
