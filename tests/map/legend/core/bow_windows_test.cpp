
/*
 * Checks how a day of Sun and Moon altitudes becomes the minute ranges in which a rainbow or
 * moonbow can appear. The day helper builds the flat sample list that bowWindows reads,
 * bowSampleInside judges one sample, and keepBrightMoonWindows then filters the result by the
 * Moon's lit percentage. selectedBowWindow picks the window to show for a planning minute.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "map/legend/core/bow_windows.h"

namespace orvane::map {
namespace {

// 145 samples, one every 10 minutes, from altitude functions of the minute.
std::vector<double> day(const std::function<double(double)>& sun, const std::function<double(double)>& moon) {
  // Four values per sample, with the Sun's altitude first and the Moon's third. The other two are
  // constants, as no expectation here depends on them.
  std::vector<double> samples;
  // The end is inclusive: sample 144 stands at minute 1440, so the last ten minutes also have a
  // sample on both sides.
  for (int i = 0; i <= 144; ++i) {
    const double minute = i * 10.0;
    samples.insert(samples.end(), {sun(minute), 180, moon(minute), 90});
  }
  return samples;
}

double below(double) { return -20; }

TEST(BowWindowsTest, MarginsAskForTheRightSkies) {
  struct Case {
    const char* name;
    std::array<double, 4> sample;
    bool moonbow;
    bool inside;
  };
  // A NaN altitude fails every comparison, so a check that merely rejects values beyond a limit
  // would let it through. It has to count as outside.
  const Case cases[] = {
      {"sun at 0 counts", {0, 0, 0, 0}, false, true},
      {"sun at 42 counts", {42, 0, 0, 0}, false, true},
      {"sun above 42", {42.01, 0, 0, 0}, false, false},
      {"sun below the horizon", {-0.01, 0, 0, 0}, false, false},
      {"moonbow with the sun at -6", {-6, 0, 20, 0}, true, true},
      {"moonbow in twilight", {-5.9, 0, 20, 0}, true, false},
      {"moonbow with a high moon", {-20, 0, 42.5, 0}, true, false},
      {"unknown sun altitude", {std::nan(""), 0, 20, 0}, false, false},
      {"unknown sun altitude for a moonbow", {std::nan(""), 0, 20, 0}, true, false},
      {"unknown moon altitude", {-20, 0, std::nan(""), 0}, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(bowSampleInside(c.sample, c.moonbow), c.inside) << c.name;
}

TEST(BowWindowsTest, PolarNightHasNoRainbow) {
  EXPECT_TRUE(bowWindows(day(below, below), false).empty());
}

TEST(BowWindowsTest, ADayThatStartsInsideStartsAtZeroAndEndsAt1439) {
  const auto windows = bowWindows(day([](double) { return 20.0; }, below), false);
  ASSERT_EQ(windows.size(), 1u);
  // The last sample is at minute 1440, but the window ends at 1439, the last minute of the same
  // day.
  EXPECT_EQ(windows[0], (BowWindow{0, 1439}));
}

TEST(BowWindowsTest, CrossingsAreFoundBetweenSamples) {
  // The Sun climbs from -10 to 50 degrees over the day: above 0 from 04:00,
  // above 42 from 20:48.
  const auto windows = bowWindows(day([](double m) { return -10 + 60 * m / 1440; }, below), false);
  // The end at 52 / 60 * 1440 = 1248 falls between the samples at 1240 and 1250, so it has to be
  // interpolated.
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].startMinute, 240);
  EXPECT_NEAR(windows[0].endMinute, 1248, 1);
}

TEST(BowWindowsTest, AWindowShorterThanAMinuteIsDropped) {
  // Only the sample at 01:40 stands a hair above the horizon.
  const auto windows = bowWindows(day([](double m) { return m == 100 ? 0.01 : -1.0; }, below), false);
  EXPECT_TRUE(windows.empty());
}

TEST(BowWindowsTest, TooFewSamplesGiveNoWindows) {
  EXPECT_TRUE(bowWindows({}, false).empty());
  EXPECT_TRUE(bowWindows({20, 0, 0, 0}, false).empty());
}

TEST(BowWindowsTest, MoonbowNeedsADarkSkyAndAHalfLitMoon) {
  // Night until 06:00, the Moon up all day.
  const auto samples = day([](double m) { return m < 360 ? -20.0 : 10.0; }, [](double) { return 20.0; });
  const auto windows = bowWindows(samples, true);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].startMinute, 0);
  std::vector<int> asked;
  // The percentage is asked for once per window, at its middle minute, and exactly 50 is still
  // bright enough.
  const auto bright = keepBrightMoonWindows(windows, [&asked](int minute) {
    asked.push_back(minute);
    return 50.0;
  });
  EXPECT_EQ(bright.size(), 1u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (windows[0].startMinute + windows[0].endMinute) / 2);
  EXPECT_TRUE(keepBrightMoonWindows(windows, [](int) { return 49.9; }).empty()) << "around new moon";
}

TEST(BowWindowsTest, TheSelectedWindowFollowsThePlanningMinute) {
  const std::vector<BowWindow> windows{{100, 200}, {300, 400}, {500, 600}};
  struct Case {
    std::optional<int> minute;
    std::size_t index;
  };
  // The first window that has not ended yet is chosen, and its end minute still belongs to it: 200
  // gives index 0, 201 gives 1. After the last end the last window stays selected.
  const Case cases[] = {{std::nullopt, 0}, {50, 0}, {200, 0}, {201, 1}, {450, 2}, {700, 2}};
  for (const Case& c : cases) EXPECT_EQ(selectedBowWindow(windows, c.minute), c.index) << c.minute.value_or(-1);
  // An empty list also gives 0, so a caller must check for windows before using the index.
  EXPECT_EQ(selectedBowWindow({}, 300), 0u);
}

TEST(BowWindowsTest, MoonbowColoursArePaledTowardsWhite) {
  const auto pale = moonbowColours();
  EXPECT_EQ(pale[0], 0xFFFFA1A1u);  // #FF2D2D: 45 + 210 * 0.55 = 160.5
  EXPECT_EQ(pale[3], 0xFFA5EAA6u);  // #36D03A
}

}  // namespace
}  // namespace orvane::map
