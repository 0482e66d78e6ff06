/*
 * Maps heights to fractions of a row and back through one table of fixed points, and builds the
 * texts and shapes drawn on that scale. Both directions search the same table for the enclosing
 * segment and interpolate in it, so they stay inverse to each other within its range. The freezing
 * line takes its vertical positions from heightFraction, while the precipitation bar scales with
 * the row height alone.
 */
#include "weather/forecast/core/range_hour_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace orvane::weather {

namespace {

// Pairs of metres and fraction. Both columns must rise strictly, since each direction searches one
// column and divides by the difference of its neighbours; the limits 12000 and 1 in the functions
// below repeat the last pair.
constexpr std::array<std::pair<double, double>, 7> kScale = {
    {{0, 0}, {300, 0.14}, {2000, 0.34}, {3500, 0.53}, {5000, 0.71}, {9000, 0.91}, {12000, 1.0}}};
constexpr double kMetresPerFoot = 0.3048;

std::string wholeOrOneDecimal(double value) {
  if (std::fabs(value - std::round(value)) < 1e-9) return std::to_string(std::llround(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

}  // namespace

double heightFraction(double metres) {
  // NaN is replaced first because clamp would let it through; it counts as height 0.
  const double h = std::clamp(std::isnan(metres) ? 0.0 : metres, 0.0, 12000.0);
  for (std::size_t i = 1; i < kScale.size(); ++i) {
    if (kScale[i].first >= h) {
      const auto [h0, f0] = kScale[i - 1];
      const auto [h1, f1] = kScale[i];
      // For 1150 m the segment is 300 to 2000 m: half of it is covered, so the result is 0.14 +
      // 0.5 × 0.20 = 0.24.
      return f0 + (h - h0) / (h1 - h0) * (f1 - f0);
    }
  }
  return 1.0;
}

double heightForCurtainFraction(double fraction) {
  const double f = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
  for (std::size_t i = 1; i < kScale.size(); ++i) {
    if (kScale[i].second >= f) {
      const auto [h0, f0] = kScale[i - 1];
      const auto [h1, f1] = kScale[i];
      return h0 + (f - f0) / (f1 - f0) * (h1 - h0);
    }
  }
  return 12000.0;
}

std::vector<double> axisHeights(bool usUnits) {
  if (!usUnits) return {0, 300, 2000, 3500, 5000, 9000};
  std::vector<double> metres;
  for (const double feet : {0.0, 1000.0, 6500.0, 11500.0, 16500.0, 30000.0}) metres.push_back(feet * kMetresPerFoot);
  return metres;
}

std::string formatHeightTick(double metres, bool usUnits) {
  if (usUnits) {
    // Rounding to whole hundreds removes the error of the conversion to metres and back: 3505.2 m
    // becomes 11500 and reads "11.5k ft".
    const double feet = std::round(metres / kMetresPerFoot / 100) * 100;
    if (feet < 10000) return std::to_string(std::llround(feet)) + " ft";
    return wholeOrOneDecimal(feet / 1000) + "k ft";
  }
  if (metres < 1000) return std::to_string(std::llround(metres)) + " m";
  return wholeOrOneDecimal(metres / 1000) + " km";
}

std::string estimatedCloudBaseText(const std::optional<ForecastHour>& hour, bool usUnits) {
  if (!hour || !hour->temperature || !hour->dewPoint) return "–";
  if (hour->cloudLow < 20) return "–";
  // A dew point above the temperature gives 0, not a negative height. A spread of 4 degrees gives
  // 500 m, or 1640.42 ft, which is rounded to 1600.
  double base = std::max((*hour->temperature - *hour->dewPoint) * 125, 0.0);
  if (usUnits) base *= 3.28084;
  const double rounded = base >= 1000 ? std::round(base / 100) * 100 : std::round(base / 10) * 10;
  return std::to_string(std::llround(rounded));
}

std::vector<PrecipitationPart> precipitationBar(const ForecastHour& hour, double rowHeight) {
  std::array<std::pair<PrecipitationKind, double>, 3> parts = {{{PrecipitationKind::rain, hour.rain.value_or(0)},
                                                                {PrecipitationKind::showers, hour.showers.value_or(0)},
                                                                {PrecipitationKind::snowfall, hour.snowfall.value_or(0)}}};
  double sum = parts[0].second + parts[1].second + parts[2].second;
  // Written as a negation so that a NaN sum also falls back to the total.
  if (!(sum >= 0.05)) {
    const double total = hour.precipitation.value_or(0);
    if (!(total >= 0.05)) return {};
    parts = {{{PrecipitationKind::rain, total}, {PrecipitationKind::showers, 0}, {PrecipitationKind::snowfall, 0}}};
    sum = total;
  }
  // The 2 px minimum holds for the whole bar, not for each part. In a row of 100 px, 2 mm of rain
  // and 0.5 mm of showers make a bar of 9 px, split into 7.2 and 1.8.
  const double barHeight = std::max(rowHeight * 0.18 * std::min(sum / 5, 1.0), 2.0);
  std::vector<PrecipitationPart> out;
  for (const auto& [kind, value] : parts) {
    if (value > 0) out.push_back({kind, value * barHeight / sum});
  }
  return out;
}

std::vector<std::vector<RowPoint>> freezingLevelPieces(const std::vector<std::optional<ForecastHour>>& hours,
                                                       double groundElevation, double width, double height) {
  std::vector<std::vector<RowPoint>> pieces;
  if (hours.empty()) return pieces;
  const double cw = width / static_cast<double>(hours.size());
  std::vector<RowPoint> current;
  for (std::size_t j = 0; j < hours.size(); ++j) {
    const std::optional<double> level = hours[j] ? hours[j]->freezingLevelHeight : std::nullopt;
    if (!level) {
      if (!current.empty()) pieces.push_back(std::move(current));
      // A moved-from vector has no specified content, so it is cleared before the next piece
      // begins.
      current.clear();
      continue;
    }
    // y counts from the top, so a level at or below the ground lands on the bottom edge. With 24
    // hours across 240 px the first point is at x = 5.
    current.emplace_back((static_cast<double>(j) + 0.5) * cw, (1 - heightFraction(*level - groundElevation)) * height);
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace orvane::weather
