#include "map/painters/core/sounding_chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

using common::PlanePoint;

double skewedTemperatureX(const SoundingChartLayout& layout, double temperature, double y) {
  const double skew = layout.skewT ? 40 * (layout.bottom - y) / (layout.bottom - layout.top) : 0;
  return layout.left + (temperature + skew - layout.minTemperature) / (layout.maxTemperature - layout.minTemperature) *
                           (layout.right - layout.left);
}

double soundingYForLevel(const SoundingChartLayout& layout, const SoundingLevel& level) {
  const auto& levels = layout.levels;
  const double span = layout.bottom - layout.top;
  if (levels.empty()) return layout.bottom;
  if (layout.skewT) {
    const double p0 = levels.front().pressure;
    const double pN = levels.back().pressure;
    const double denominator = std::log(p0 / pN);
    if (!(std::abs(denominator) > 0)) return layout.bottom;
    return layout.bottom - std::log(p0 / level.pressure) / denominator * span;
  }
  const double h0 = levels.front().height;
  const double hN = levels.back().height;
  if (!(std::abs(hN - h0) > 0)) return layout.bottom;
  return layout.bottom - (level.height - h0) / (hN - h0) * span;
}

namespace {

std::optional<double> lerpBoth(const std::optional<double>& a, const std::optional<double>& b, double f) {
  if (!a || !b) return std::nullopt;
  return *a + (*b - *a) * f;
}

}  // namespace

std::optional<SoundingLevel> soundingLevelAtHeight(const std::vector<SoundingLevel>& levels, double h) {
  if (levels.empty() || !std::isfinite(h)) return std::nullopt;
  if (h < levels.front().height || h > levels.back().height) return std::nullopt;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (std::abs(levels[i].height - h) < 1e-6) return levels[i];
    if (i + 1 < levels.size() && levels[i].height < h && h < levels[i + 1].height) {
      const SoundingLevel& a = levels[i];
      const SoundingLevel& b = levels[i + 1];
      const double f = (h - a.height) / (b.height - a.height);
      SoundingLevel level;
      level.height = h;
      level.pressure = std::exp(std::log(a.pressure) + (std::log(b.pressure) - std::log(a.pressure)) * f);
      level.temperature = a.temperature + (b.temperature - a.temperature) * f;
      level.dewPoint = lerpBoth(a.dewPoint, b.dewPoint, f);
      level.cloudCover = lerpBoth(a.cloudCover, b.cloudCover, f);
      level.relativeHumidity = lerpBoth(a.relativeHumidity, b.relativeHumidity, f);
      level.interpolated = true;
      return level;
    }
  }
  return std::nullopt;
}

std::optional<SoundingLevel> soundingLevelAtPressure(const std::vector<SoundingLevel>& levels, double p) {
  if (!(p > 0)) return std::nullopt;
  for (const SoundingLevel& level : levels) {
    if (std::abs(level.pressure - p) < 1e-6) return level;
  }
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    const SoundingLevel& a = levels[i];
    const SoundingLevel& b = levels[i + 1];
    if (a.pressure > b.pressure && b.pressure <= p && p <= a.pressure) {
      const double h = a.height + std::log(p / a.pressure) / std::log(b.pressure / a.pressure) * (b.height - a.height);
      return soundingLevelAtHeight(levels, h);
    }
  }
  return std::nullopt;
}

std::vector<std::vector<PlanePoint>> soundingCurvePieces(const SoundingChartLayout& layout,
                                                         const std::vector<SoundingPoint>& points) {
  std::vector<std::vector<PlanePoint>> pieces;
  std::vector<PlanePoint> current;
  for (const SoundingPoint& point : points) {
    const auto level = soundingLevelAtPressure(layout.levels, point.pressure);
    if (!level || !std::isfinite(point.temperature)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
      continue;
    }
    const double y = soundingYForLevel(layout, *level);
    current.push_back({skewedTemperatureX(layout, point.temperature, y), y});
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::vector<double> soundingPressureSteps(const SoundingChartLayout& layout) {
  std::vector<double> steps;
  if (layout.levels.empty()) return steps;
  const double first = layout.levels.front().pressure;
  const double last = layout.levels.back().pressure;
  if (!(first >= last) || !(last > 0)) return steps;
  for (double p = first; p > last; p -= 5) steps.push_back(p);
  steps.push_back(last);
  return steps;
}

std::vector<std::vector<SoundingPoint>> dryAdiabatCurves(const SoundingChartLayout& layout) {
  const std::vector<double> steps = soundingPressureSteps(layout);
  std::vector<std::vector<SoundingPoint>> curves;
  for (int theta = -30; theta <= 170; theta += 20) {
    std::vector<SoundingPoint> curve;
    for (const double p : steps) {
      // Poisson's equation with κ = 2/7; exactly 1 at the reference pressure.
      const double factor = p == 1000 ? 1.0 : std::pow(p / 1000, 2.0 / 7.0);
      curve.push_back({p, (theta + 273.15) * factor - 273.15});
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

std::vector<std::vector<SoundingPoint>> mixingRatioCurves(const SoundingChartLayout& layout) {
  const std::vector<double> steps = soundingPressureSteps(layout);
  std::vector<std::vector<SoundingPoint>> curves;
  for (const double w : {0.032, 0.016, 0.008, 0.004, 0.002, 0.001, 0.0004, 0.0001}) {
    std::vector<SoundingPoint> curve;
    for (const double p : steps) {
      // The vapour pressure of the mixing ratio, inverted through Bolton's (1980) saturation formula.
      const double e = std::log(w * p / (w + 0.62195691) / 6.112);
      curve.push_back({p, 243.5 * e / (17.67 - e)});
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

std::vector<std::vector<PlanePoint>> soundingProfilePieces(const SoundingChartLayout& layout, bool dewPoint) {
  std::vector<std::vector<PlanePoint>> pieces;
  std::vector<PlanePoint> current;
  for (const SoundingLevel& level : layout.levels) {
    const std::optional<double> value = dewPoint ? level.dewPoint : std::optional<double>(level.temperature);
    if (!value || !std::isfinite(*value)) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
      continue;
    }
    const double y = soundingYForLevel(layout, level);
    current.push_back({skewedTemperatureX(layout, *value, y), y});
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

std::vector<PlanePoint> soundingParcelPoints(const SoundingChartLayout& layout, const std::vector<SoundingPoint>& path) {
  std::vector<PlanePoint> points;
  for (const SoundingPoint& point : path) {
    const auto level = soundingLevelAtPressure(layout.levels, point.pressure);
    if (!level || !std::isfinite(point.temperature)) continue;
    const double y = soundingYForLevel(layout, *level);
    points.push_back({skewedTemperatureX(layout, point.temperature, y), y});
  }
  return points;
}

std::vector<SoundingCloudBar> soundingCloudBars(const SoundingChartLayout& layout) {
  std::vector<SoundingCloudBar> bars;
  const auto& levels = layout.levels;
  for (std::size_t j = 0; j < levels.size(); ++j) {
    if (!levels[j].cloudCover || std::isnan(*levels[j].cloudCover)) continue;
    const double fraction = std::clamp(*levels[j].cloudCover, 0.0, 100.0) / 100;
    const double y = soundingYForLevel(layout, levels[j]);
    const double above = j + 1 < levels.size() ? (y + soundingYForLevel(layout, levels[j + 1])) / 2 : layout.top;
    const double below = j > 0 ? (y + soundingYForLevel(layout, levels[j - 1])) / 2 : layout.bottom;
    bars.push_back({layout.left, layout.left + 14 * fraction, above, below});
  }
  return bars;
}

std::optional<std::vector<PlanePoint>> energyBandQuad(const SoundingChartLayout& layout, const SoundingEnergyBand& band) {
  const auto upper = soundingLevelAtPressure(layout.levels, band.upper.pressure);
  const auto lower = soundingLevelAtPressure(layout.levels, band.lower.pressure);
  if (!upper || !lower) return std::nullopt;
  const double yU = soundingYForLevel(layout, *upper);
  const double yL = soundingYForLevel(layout, *lower);
  return std::vector<PlanePoint>{{skewedTemperatureX(layout, band.upper.environmentTemperature, yU), yU},
                                 {skewedTemperatureX(layout, band.lower.environmentTemperature, yL), yL},
                                 {skewedTemperatureX(layout, band.lower.parcelTemperature, yL), yL},
                                 {skewedTemperatureX(layout, band.upper.parcelTemperature, yU), yU}};
}

bool energyBandHatched(const SoundingEnergyBand& band) {
  return band.inhibition ? band.energy > 0 : band.energy < 0;
}

std::vector<std::pair<PlanePoint, PlanePoint>> hatchLines(double left, double top, double right, double bottom) {
  std::vector<std::pair<PlanePoint, PlanePoint>> lines;
  const double h = bottom - top;
  if (!(h >= 0) || !(right >= left)) return lines;
  for (double x = left - h; x < right; x += 7) lines.push_back({{x, bottom}, {x + h, top}});
  return lines;
}

std::optional<SoundingSelection> soundingSelection(const SoundingChartLayout& layout, double height) {
  const auto& levels = layout.levels;
  if (levels.empty() || std::isnan(height)) return std::nullopt;
  const double low = std::min(levels.front().height, levels.back().height);
  const double high = std::max(levels.front().height, levels.back().height);
  const auto level = soundingLevelAtHeight(levels, std::clamp(height, low, high));
  if (!level) return std::nullopt;
  SoundingSelection selection;
  selection.y = soundingYForLevel(layout, *level);
  selection.temperatureX = skewedTemperatureX(layout, level->temperature, selection.y);
  if (level->dewPoint) selection.dewPointX = skewedTemperatureX(layout, *level->dewPoint, selection.y);
  return selection;
}

std::vector<std::pair<double, double>> soundingLegendDashes(double width) {
  std::vector<std::pair<double, double>> dashes;
  for (double x = 0; x < width; x += 6) dashes.push_back({x, std::min(x + 3, width)});
  return dashes;
}

}  // namespace orvane::map
