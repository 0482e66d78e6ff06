/*
 * Checks the arithmetic that turns weather values into small gauges: blocks, segments, bar lengths
 * and coloured verdicts' fill fractions. Each gauge is a function of its arguments alone, tested
 * mostly through tables that hold ordinary values, exact limits and values off the scale.
 */
#include "weather/forecast/core/weather_cell_gauges.h"

#include <gtest/gtest.h>

namespace orvane::weather {
namespace {

TEST(WeatherCellGauges, TemperatureBlocksPerFiveDegreesBeyondTheBand) {
  struct Case {
    double celsius, high, low;
    TemperatureExcess excess;
    int full;
    double partial;
  };
  // The distance is measured from the nearer end of the band and divided by 5. At 12 against a low
  // of 15 it is 3, or 0.6 of a block; at 52 it is 27, or 5.4 blocks, which stops at 5 with no
  // partial one.
  const Case cases[] = {
      {20, 25, 15, TemperatureExcess::none, 0, 0},
      {25, 25, 15, TemperatureExcess::none, 0, 0},   // the band's ends count as inside
      {38, 25, 15, TemperatureExcess::warm, 2, 0.6}, // 13 beyond: two blocks and 0.6 of one
      {35, 25, 15, TemperatureExcess::warm, 2, 0},   // exactly two blocks, no partial
      {12, 20, 15, TemperatureExcess::cold, 0, 0.6},
      {-15, 15, 10, TemperatureExcess::cold, 5, 0},  // 25 below: the column is full
      {-40, 15, 10, TemperatureExcess::cold, 5, 0},  // beyond it, nothing more is drawn
      {52, 25, 15, TemperatureExcess::warm, 5, 0},
  };
  for (const Case& c : cases) {
    const TemperatureBlocks blocks = temperatureBlocks(c.celsius, c.high, c.low);
    EXPECT_EQ(blocks.excess, c.excess) << c.celsius;
    EXPECT_EQ(blocks.fullBlocks, c.full) << c.celsius;
    EXPECT_NEAR(blocks.partialBlock, c.partial, 1e-9) << c.celsius;
  }
}

TEST(WeatherCellGauges, CloudSegmentsFillByTensAndUnits) {
  struct Case {
    double percent;
    int segment;
    double fill;
  };
  // Segment n covers the ten per cent above 10n. At 37 % segment 2 is full, segment 3 holds 0.7
  // and segment 4 nothing. Values outside 0 to 100 act like the nearer limit.
  const Case cases[] = {
      {0, 0, 0},    {37, 0, 1},  {37, 2, 1},    {37, 3, 0.7}, {37, 4, 0},  {100, 9, 1},
      {140, 9, 1},  {-5, 0, 0},  {99.5, 9, 0.95}, {10, 1, 0},  {10, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(cloudSegmentFill(c.percent, c.segment), c.fill, 1e-9) << c.percent << " #" << c.segment;
  }
}

TEST(WeatherCellGauges, BarFractionShowsATraceAndStopsFull) {
  // A missing value stays missing, so it can be told apart from a real zero, which is given the
  // minimum length of 0.02.
  EXPECT_EQ(barFraction(std::nullopt, 8), std::nullopt);
  EXPECT_DOUBLE_EQ(*barFraction(0.0, 8), 0.02);
  EXPECT_DOUBLE_EQ(*barFraction(2.0, 8), 0.25);
  EXPECT_DOUBLE_EQ(*barFraction(20.0, 8), 1);
  EXPECT_DOUBLE_EQ(*barFraction(-1.0, 3), 0.02);
}

TEST(WeatherCellGauges, ConvectiveVerdictsAndFills) {
  struct Case {
    const char* what;
    ConvectiveGauge gauge;
    ConvectiveMark mark;
    double fraction;
  };
  // Inhibition fills by its size over 600, and a missing one acts like none. The lifted index
  // fills by 1 - (value + 12) / 22, held between 0 and 1, and a missing one fills as 5 would. The
  // deficit is fullest at 1.75 and falls off on both sides; when missing it is full yet
  // unfavourable, so the mark must be read along with the fill.
  const Case cases[] = {
      {"inhibition missing", inhibitionGauge(std::nullopt), ConvectiveMark::favourable, 0},
      {"inhibition -20", inhibitionGauge(-20), ConvectiveMark::favourable, 20.0 / 600},
      {"inhibition -50", inhibitionGauge(-50), ConvectiveMark::marginal, 50.0 / 600},
      {"inhibition -120", inhibitionGauge(-120), ConvectiveMark::marginal, 0.2},
      {"inhibition -250", inhibitionGauge(-250), ConvectiveMark::unfavourable, 250.0 / 600},
      {"inhibition -900", inhibitionGauge(-900), ConvectiveMark::unfavourable, 1},
      {"lifted missing", liftedIndexGauge(std::nullopt), ConvectiveMark::unfavourable, 1 - 17.0 / 22},
      {"lifted 0", liftedIndexGauge(0), ConvectiveMark::marginal, 1 - 12.0 / 22},
      {"lifted 2", liftedIndexGauge(2), ConvectiveMark::unfavourable, 1 - 14.0 / 22},
      {"lifted -2", liftedIndexGauge(-2), ConvectiveMark::favourable, 1 - 10.0 / 22},
      {"lifted -3", liftedIndexGauge(-3), ConvectiveMark::favourable, 1 - 9.0 / 22},
      {"lifted -20", liftedIndexGauge(-20), ConvectiveMark::favourable, 1},
      {"lifted 30", liftedIndexGauge(30), ConvectiveMark::unfavourable, 0},
      {"deficit missing", vapourPressureDeficitGauge(std::nullopt), ConvectiveMark::unfavourable, 1},
      {"deficit 0.1", vapourPressureDeficitGauge(0.1), ConvectiveMark::unfavourable, 0.34},
      {"deficit 0.5", vapourPressureDeficitGauge(0.5), ConvectiveMark::marginal, 0.5},
      {"deficit 1.75", vapourPressureDeficitGauge(1.75), ConvectiveMark::favourable, 1},
      {"deficit 3", vapourPressureDeficitGauge(3), ConvectiveMark::marginal, 0.5},
      {"deficit 5.5", vapourPressureDeficitGauge(5.5), ConvectiveMark::unfavourable, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.gauge.mark, c.mark) << c.what;
    EXPECT_NEAR(c.gauge.fraction, c.fraction, 1e-9) << c.what;
  }
}

}  // namespace
}  // namespace orvane::weather
