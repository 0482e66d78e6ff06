#pragma once

#include <optional>

namespace orvane::weather {

// What the graphic cells of the weather table show of an hour's values,
// apart from where and in which colours they draw it.

// A temperature column: a base block always, then blocks for each 5 °C beyond
// the column's comfortable band, blue below it and red above.
enum class TemperatureExcess { none, cold, warm };

struct TemperatureBlocks {
  TemperatureExcess excess = TemperatureExcess::none;
  int fullBlocks = 0;       // 0..5
  double partialBlock = 0;  // the share of one block drawn above them, 0 when none

  friend bool operator==(const TemperatureBlocks&, const TemperatureBlocks&) = default;
};

// The blocks of `celsius` for the band `low`..`high`. The excess counts up to
// ten blocks, but the column holds five above its base: a larger excess fills
// the column and draws no partial block.
TemperatureBlocks temperatureBlocks(double celsius, double high, double low);

// The filled share (0..1) of segment `segment` (0..9) of a ten-segment cloud
// bar at `percent` (clamped 0..100): full below the tens of the percent, the
// units as a share in the segment at them, empty after.
double cloudSegmentFill(double percent, int segment);

// The filled share of a vertical bar: `value` over `full`, at least 0.02 so
// that a trace shows and at most 1; none for a missing value.
std::optional<double> barFraction(std::optional<double> value, double full);

// The convective column's verdict: ✓, ○ or ×.
enum class ConvectiveMark { favourable, marginal, unfavourable };

struct ConvectiveGauge {
  ConvectiveMark mark = ConvectiveMark::favourable;
  double fraction = 0;  // the bar's filled share, 0..1

  friend bool operator==(const ConvectiveGauge&, const ConvectiveGauge&) = default;
};

// Convective inhibition (J/kg): ✓ when missing or above −50, ○ above −250,
// else ×; the bar fills with |v| up to 600.
ConvectiveGauge inhibitionGauge(std::optional<double> joulesPerKilogram);

// Lifted index: × when missing or above 0, ○ above −2, else ✓; the bar fills
// as the index falls from 10 to −12 (a missing index draws as 5).
ConvectiveGauge liftedIndexGauge(std::optional<double> index);

// Vapour pressure deficit (kPa): × when missing, below 0.2 or above 5, ○ up to
// 0.5 or from 3, else ✓; the bar is full at 1.75 and empty 2.5 away (a
// missing deficit draws as 1.75).
ConvectiveGauge vapourPressureDeficitGauge(std::optional<double> kilopascals);

}  // namespace orvane::weather
