/*
 * Turns a sounding column into plot coordinates and the shapes drawn from them. The two level
 * lookups interpolate the column; SoundingPlotScale uses them in its constructor to fix the
 * temperature axis, then maps levels and temperatures to pixels. The adiabat and mixing-ratio
 * functions make (pressure, temperature) points, which soundingCurvePieces can pass back through
 * the lookup and the scale. Levels must run bottom-up, with height rising and pressure falling, or
 * the searches find no bracket.
 */
#include "map/painters/core/sounding_chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::map {

using common::PlanePoint;

namespace {

// A value missing at either end stays missing, so nothing is made up from one neighbour.
std::optional<double> lerpBoth(const std::optional<double>& a, const std::optional<double>& b, double f) {
  if (!a || !b) return std::nullopt;
  return *a + (*b - *a) * f;
}

constexpr double kDegrees = 3.14159265358979323846 / 180;

}  // namespace

std::optional<SoundingLevel> levelAtHeight(const std::vector<SoundingLevel>& levels, double h) {
  if (levels.empty() || !std::isfinite(h)) return std::nullopt;
  // Nothing is extrapolated: callers that want the edge level clamp first, as soundingSelection
  // and levelAtY do.
  if (h < levels.front().height || h > levels.back().height) return std::nullopt;
  for (const SoundingLevel& level : levels) {
    if (std::abs(level.height - h) < 1e-6) return level;
  }
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    const SoundingLevel& a = levels[i];
    const SoundingLevel& b = levels[i + 1];
    // The strict height test skips pairs of equal height, which would make the divisor below zero.
    if (!(a.height <= h && h <= b.height && a.height < b.height)) continue;
    const double f = (h - a.height) / (b.height - a.height);
    SoundingLevel level;
    level.height = h;
    // Linear in ln p, because pressure falls nearly exponentially with height: halfway between
    // 1000 and 900 hPa gives 948.7, not 950.
    level.pressure = std::exp(std::log(a.pressure) + std::log(b.pressure / a.pressure) * f);
    level.temperature = a.temperature + (b.temperature - a.temperature) * f;
    level.dewPoint = lerpBoth(a.dewPoint, b.dewPoint, f);
    level.cloudCover = lerpBoth(a.cloudCover, b.cloudCover, f);
    level.relativeHumidity = lerpBoth(a.relativeHumidity, b.relativeHumidity, f);
    if (a.windSpeed && a.windDirection && b.windSpeed && b.windDirection) {
      // Through the components, so that winds either side of north meet at north, not south.
      const double ua = -*a.windSpeed * std::sin(*a.windDirection * kDegrees);
      const double va = -*a.windSpeed * std::cos(*a.windDirection * kDegrees);
      const double ub = -*b.windSpeed * std::sin(*b.windDirection * kDegrees);
      const double vb = -*b.windSpeed * std::cos(*b.windDirection * kDegrees);
      const double u = ua + (ub - ua) * f;
      const double v = va + (vb - va) * f;
      const double speed = std::hypot(u, v);
      level.windSpeed = speed;
      // Opposing winds of equal speed cancel at the middle; the direction then stays unset, since
      // atan2 of rounding noise would give a meaningless bearing. Adding 360 before fmod brings
      // negative angles into 0 to 360.
      if (speed >= 1e-6) level.windDirection = std::fmod(std::atan2(-u, -v) / kDegrees + 360, 360);
    }
    level.interpolated = true;
    return level;
  }
  return std::nullopt;
}

std::optional<SoundingLevel> levelAtPressure(const std::vector<SoundingLevel>& levels, double p) {
  if (!(p > 0)) return std::nullopt;
  for (const SoundingLevel& level : levels) {
    if (std::abs(level.pressure - p) < 1e-6) return level;
  }
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    const SoundingLevel& a = levels[i];
    const SoundingLevel& b = levels[i + 1];
    if (a.pressure > b.pressure && b.pressure <= p && p <= a.pressure) {
      // The inverse of the log-linear pressure in levelAtHeight, so going through the height leads
      // back to p and interpolates the other values at the same place.
      const double h = a.height + std::log(p / a.pressure) / std::log(b.pressure / a.pressure) * (b.height - a.height);
      return levelAtHeight(levels, h);
    }
  }
  return std::nullopt;
}

SoundingPlotScale::SoundingPlotScale(PlotRect plotRect, std::vector<SoundingLevel> levels, bool skew,
                                     std::vector<SoundingPoint> parcelPath, std::vector<EnergySegment> energySegments)
    : plotRect_(plotRect), levels_(std::move(levels)), skew_(skew), parcelPath_(std::move(parcelPath)),
      energySegments_(std::move(energySegments)) {
  // The bounds are of leaned positions, temperature plus skew offset, not of bare temperatures.
  // levelY and skewOffset read only the rectangle, levels and mode, which the initialiser list has
  // already set; temperatureX also needs the limits fixed at the end.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  const auto take = [&](double temperature, const SoundingLevel& level) {
    if (!std::isfinite(temperature)) return;
    const double position = temperature + skewOffset(levelY(level));
    low = std::min(low, position);
    high = std::max(high, position);
  };
  for (const SoundingLevel& level : levels_) {
    take(level.temperature, level);
    if (level.dewPoint) take(*level.dewPoint, level);
  }
  for (const SoundingPoint& point : parcelPath_) {
    if (const auto level = levelAtPressure(levels_, point.pressure)) take(point.temperature, *level);
  }
  for (const EnergySegment& segment : energySegments_) {
    for (const EnergyNode* node : {&segment.upper, &segment.lower}) {
      const auto level = levelAtPressure(levels_, node->pressure);
      if (!level) continue;
      take(node->environmentVirtualTemperature, *level);
      take(node->parcelVirtualTemperature, *level);
    }
  }
  // Positions from −12 to 23 give an axis of −25 to 35. When no finite temperature was taken, low
  // stays above high and the default −40 to 40 remains.
  if (low <= high) {
    temperatureMin_ = std::floor(low / 10) * 10 - 5;
    temperatureMax_ = std::ceil(high / 10) * 10 + 5;
  }
}

double SoundingPlotScale::levelY(const SoundingLevel& level) const {
  const PlotRect& r = plotRect_;
  if (levels_.empty()) return r.bottom;
  const SoundingLevel& first = levels_.front();
  const SoundingLevel& last = levels_.back();
  // The fraction is of the column's log-pressure span: from 1000 to 100 hPa, 316.2 hPa stands
  // halfway up. The first and last level must differ, as their span is the divisor here and in
  // height mode.
  if (skew_) return r.bottom - std::log(first.pressure / level.pressure) / std::log(first.pressure / last.pressure) *
                                   (r.bottom - r.top);
  return r.bottom - (level.height - first.height) / (last.height - first.height) * (r.bottom - r.top);
}

double SoundingPlotScale::skewOffset(double y) const {
  return skew_ ? 40 * (plotRect_.bottom - y) / (plotRect_.bottom - plotRect_.top) : 0;
}

double SoundingPlotScale::temperatureX(double temperature, double y) const {
  // The lean is added before scaling, so y has to be the pixel at which the point is drawn. On an
  // axis of −25 to 35 over 600 px, 5 °C stands 300 px from the left at the bottom but 700 px at
  // the top in Skew-T mode, past the right edge.
  return plotRect_.left + (temperature + skewOffset(y) - temperatureMin_) / (temperatureMax_ - temperatureMin_) *
                              (plotRect_.right - plotRect_.left);
}

std::optional<SoundingLevel> SoundingPlotScale::levelAtY(double y) const {
  if (levels_.empty()) return std::nullopt;
  const double f = std::clamp((plotRect_.bottom - y) / (plotRect_.bottom - plotRect_.top), 0.0, 1.0);
  const SoundingLevel& first = levels_.front();
  const SoundingLevel& last = levels_.back();
  // Inverts levelY: f = 0.5 between 1000 and 100 hPa gives 316.2. Rounding in pow may slightly
  // miss the top pressure, which the 1e-6 hPa match in levelAtPressure absorbs.
  if (skew_) return levelAtPressure(levels_, first.pressure * std::pow(last.pressure / first.pressure, f));
  return levelAtHeight(levels_, first.height + f * (last.height - first.height));
}

std::vector<std::vector<PlanePoint>> soundingCurvePieces(const SoundingPlotScale& scale,
                                                         const std::vector<SoundingPoint>& points) {
  std::vector<std::vector<PlanePoint>> pieces;
  std::vector<PlanePoint> current;
  for (const SoundingPoint& point : points) {
    const auto level = levelAtPressure(scale.levels(), point.pressure);
    if (!level || !std::isfinite(point.temperature)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      // A moved-from vector has unspecified content, so it is cleared before the next piece
      // starts.
      current.clear();
      continue;
    }
    const double y = scale.levelY(*level);
    current.push_back({scale.temperatureX(point.temperature, y), y});
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::vector<double> soundingPressureSteps(const SoundingPlotScale& scale) {
  std::vector<double> steps;
  if (scale.levels().empty()) return steps;
  const double first = scale.levels().front().pressure;
  const double last = scale.levels().back().pressure;
  // The negated comparisons refuse NaN too, and a top pressure above 0 keeps the logarithms of the
  // curve functions defined.
  if (!(first >= last) || !(last > 0)) return steps;
  for (double p = first; p > last; p -= 5) steps.push_back(p);
  // The loop stops short of the last pressure, which is added exactly: 1013 down to 1000 gives
  // 1013, 1008, 1003, 1000.
  steps.push_back(last);
  return steps;
}

std::vector<std::vector<SoundingPoint>> dryAdiabatCurves(const SoundingPlotScale& scale) {
  const std::vector<double> steps = soundingPressureSteps(scale);
  std::vector<std::vector<SoundingPoint>> curves;
  for (int theta = -30; theta <= 170; theta += 20) {
    std::vector<SoundingPoint> curve;
    for (const double p : steps) {
      // Poisson's equation with κ = 2/7; exactly 1 at the reference pressure.
      const double factor = p == 1000 ? 1.0 : std::pow(p / 1000, 2.0 / 7.0);
      // Scaled in kelvin, then converted back: θ = 30 °C at 500 hPa is 303.15 × 0.8203 = 248.7 K,
      // or −24.5 °C.
      curve.push_back({p, (theta + 273.15) * factor - 273.15});
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

std::vector<std::vector<SoundingPoint>> mixingRatioCurves(const SoundingPlotScale& scale) {
  const std::vector<double> steps = soundingPressureSteps(scale);
  std::vector<std::vector<SoundingPoint>> curves;
  for (const double w : {0.032, 0.016, 0.008, 0.004, 0.002, 0.001, 0.0004, 0.0001}) {
    std::vector<SoundingPoint> curve;
    for (const double p : steps) {
      // The vapour pressure of the mixing ratio, inverted through Bolton's (1980) saturation formula.
      const double e = std::log(w * p / (w + 0.62195691) / 6.112);
      // Here e is the logarithm of a pressure ratio, not a pressure: w = 0.008 at 1000 hPa means
      // 12.7 hPa of vapour, so e = 0.731 and the temperature is 10.5 °C.
      curve.push_back({p, 243.5 * e / (17.67 - e)});
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

std::vector<std::vector<PlanePoint>> soundingProfilePieces(const SoundingPlotScale& scale, bool dewPoint) {
  std::vector<std::vector<PlanePoint>> pieces;
  std::vector<PlanePoint> current;
  for (const SoundingLevel& level : scale.levels()) {
    const std::optional<double> value = dewPoint ? level.dewPoint : std::optional<double>(level.temperature);
    if (!value || !std::isfinite(*value)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
      continue;
    }
    const double y = scale.levelY(level);
    current.push_back({scale.temperatureX(*value, y), y});
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::vector<PlanePoint> soundingParcelPoints(const SoundingPlotScale& scale) {
  const std::vector<SoundingPoint>& path = scale.parcelPath();
  std::vector<PlanePoint> points;
  for (const SoundingPoint& point : path) {
    const auto level = levelAtPressure(scale.levels(), point.pressure);
    // Unlike in soundingCurvePieces, a skipped point leaves no gap: its neighbours become adjacent
    // in the one list.
    if (!level || !std::isfinite(point.temperature)) continue;
    const double y = scale.levelY(*level);
    points.push_back({scale.temperatureX(point.temperature, y), y});
  }
  return points;
}

std::vector<SoundingCloudBar> soundingCloudBars(const SoundingPlotScale& scale) {
  std::vector<SoundingCloudBar> bars;
  const auto& levels = scale.levels();
  for (std::size_t j = 0; j < levels.size(); ++j) {
    if (!levels[j].cloudCover || std::isnan(*levels[j].cloudCover)) continue;
    const double fraction = std::clamp(*levels[j].cloudCover, 0.0, 100.0) / 100;
    const double y = scale.levelY(levels[j]);
    // Neighbouring bars meet halfway, whether or not the neighbour has a cover value: levels at y
    // 100 and 60 share an edge at 80. The bars of the lowest and highest levels run to the plot's
    // edges.
    const double above = j + 1 < levels.size() ? (y + scale.levelY(levels[j + 1])) / 2 : scale.plotRect().top;
    const double below = j > 0 ? (y + scale.levelY(levels[j - 1])) / 2 : scale.plotRect().bottom;
    bars.push_back({scale.plotRect().left, scale.plotRect().left + 14 * fraction, above, below});
  }
  return bars;
}

std::optional<std::vector<PlanePoint>> energySegmentQuad(const SoundingPlotScale& scale,
                                                         const EnergySegment& segment) {
  const auto upper = levelAtPressure(scale.levels(), segment.upper.pressure);
  const auto lower = levelAtPressure(scale.levels(), segment.lower.pressure);
  if (!upper || !lower) return std::nullopt;
  const double yU = scale.levelY(*upper);
  const double yL = scale.levelY(*lower);
  // The corners go down the environment side and back up the parcel side; that order makes the
  // outline enclose the area between the two curves.
  return std::vector<PlanePoint>{{scale.temperatureX(segment.upper.environmentVirtualTemperature, yU), yU},
                                 {scale.temperatureX(segment.lower.environmentVirtualTemperature, yL), yL},
                                 {scale.temperatureX(segment.lower.parcelVirtualTemperature, yL), yL},
                                 {scale.temperatureX(segment.upper.parcelVirtualTemperature, yU), yU}};
}

bool energySegmentHatched(const EnergySegment& segment) {
  return segment.inhibition ? segment.energy > 0 : segment.energy < 0;
}

std::vector<std::pair<PlanePoint, PlanePoint>> hatchLines(double left, double top, double right, double bottom) {
  std::vector<std::pair<PlanePoint, PlanePoint>> lines;
  const double h = bottom - top;
  if (!(h >= 0) || !(right >= left)) return lines;
  // Starting h to the left lets the lines reach the top-left corner. A box 20 wide and 10 high at
  // x = 0 gives starts −10, −3, 4, 11 and 18; ends can lie outside the box, so the drawing has to
  // clip them.
  for (double x = left - h; x < right; x += 7) lines.push_back({{x, bottom}, {x + h, top}});
  return lines;
}

std::optional<SoundingSelection> soundingSelection(const SoundingPlotScale& scale, double height) {
  const auto& levels = scale.levels();
  if (levels.empty() || std::isnan(height)) return std::nullopt;
  const double low = std::min(levels.front().height, levels.back().height);
  const double high = std::max(levels.front().height, levels.back().height);
  // A height beyond the column selects its edge level; NaN is refused above because clamp would
  // let it through.
  const auto level = levelAtHeight(levels, std::clamp(height, low, high));
  if (!level) return std::nullopt;
  SoundingSelection selection;
  selection.y = scale.levelY(*level);
  selection.temperatureX = scale.temperatureX(level->temperature, selection.y);
  if (level->dewPoint) selection.dewPointX = scale.temperatureX(*level->dewPoint, selection.y);
  return selection;
}

std::vector<std::pair<double, double>> soundingLegendDashes(double width) {
  std::vector<std::pair<double, double>> dashes;
  // Width 16 gives 0–3, 6–9 and 12–15; width 14 cuts the last dash to 12–14.
  for (double x = 0; x < width; x += 6) dashes.push_back({x, std::min(x + 3, width)});
  return dashes;
}

}  // namespace orvane::map
