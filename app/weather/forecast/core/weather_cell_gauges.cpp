/*
 * Maps single weather values to block counts, fill shares and marks by fixed thresholds. The
 * functions are independent of each other and keep no state, and a gauge's mark and bar are worked
 * out separately, so a missing value can be unfavourable and still draw a bar.
 */
#include "weather/forecast/core/weather_cell_gauges.h"

#include <algorithm>
#include <cmath>

namespace orvane::weather {

namespace {

// The blocks a temperature column holds above its base.
constexpr int kColumnBlocks = 5;

}  // namespace

TemperatureBlocks temperatureBlocks(double celsius, double high, double low) {
  TemperatureBlocks blocks;
  double excess = 0;
  if (celsius < low) {
    blocks.excess = TemperatureExcess::cold;
    excess = low - celsius;
  } else if (celsius > high) {
    blocks.excess = TemperatureExcess::warm;
    excess = celsius - high;
  } else {
    // Inside the band, limits included, the defaults stand: no excess and no blocks.
    return blocks;
  }
  // With a high of 25, 37 °C is 12 above: q is 2.4, giving two full blocks and a partial one of
  // 0.4.
  const double q = std::min(excess / 5, 10.0);
  const int whole = static_cast<int>(std::floor(q));
  const double rest = q - whole;
  blocks.fullBlocks = std::min(whole, kColumnBlocks);
  if (rest > 0 && whole < kColumnBlocks) blocks.partialBlock = rest;
  return blocks;
}

double cloudSegmentFill(double percent, int segment) {
  // NaN would pass through clamp, and converting it to int is undefined, so it counts as 0.
  const double p = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0);
  // At 47 %, segments 0 to 3 are full and segment 4 holds 0.7. At 100 % this is 10, so all ten are
  // full.
  const int fullSegments = static_cast<int>(std::floor(p / 10));
  if (segment < fullSegments) return 1;
  if (segment == fullSegments) return std::fmod(p, 10.0) / 10;
  return 0;
}

std::optional<double> barFraction(std::optional<double> value, double full) {
  if (!value) return std::nullopt;
  return std::clamp(*value / full, 0.02, 1.0);
}

ConvectiveGauge inhibitionGauge(std::optional<double> v) {
  if (!v) return {ConvectiveMark::favourable, 0};
  const ConvectiveMark mark = *v > -50    ? ConvectiveMark::favourable
                              : *v > -250 ? ConvectiveMark::marginal
                                          : ConvectiveMark::unfavourable;
  return {mark, std::min(std::abs(*v), 600.0) / 600};
}

ConvectiveGauge liftedIndexGauge(std::optional<double> v) {
  const ConvectiveMark mark = !v || *v > 0 ? ConvectiveMark::unfavourable
                              : *v > -2    ? ConvectiveMark::marginal
                                           : ConvectiveMark::favourable;
  const double shown = std::clamp(v.value_or(5), -12.0, 10.0);
  // The shown range is 22 wide: an index of −1 gives 1 − 11/22 = 0.5.
  return {mark, 1 - (shown + 12) / 22};
}

ConvectiveGauge vapourPressureDeficitGauge(std::optional<double> v) {
  ConvectiveMark mark = ConvectiveMark::favourable;
  if (!v || *v < 0.2 || *v > 5) {
    mark = ConvectiveMark::unfavourable;
  } else if (*v <= 0.5 || *v >= 3) {
    mark = ConvectiveMark::marginal;
  }
  const double shown = v.value_or(1.75);
  return {mark, std::clamp(1 - std::abs(shown - 1.75) / 2.5, 0.0, 1.0)};
}

}  // namespace orvane::weather
