/*
 * Checks the calendar arithmetic behind the shooting window, the multi-day span and the eclipse
 * lookup, plus the name tables of the presets. The fixture sets the process zone to Berlin, where
 * clocks go forward on 29 March 2026, so rules that count dates can be told apart from rules that
 * count elapsed hours. The preset test depends on no zone and stands outside the fixture.
 */
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "planning/ephemeris/timelapse/core/timelapse_preset.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// Calendar rules must hold across a clock change of the device zone.
class TimelapseWindowRules : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // Copied into a string at once, since setenv may invalidate what getenv returned. An unset TZ
    // is kept apart from an empty one, so TearDown can unset it again.
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(TimelapseWindowRules, AnEndBeforeTheStartMovesByAnHourOrADay) {
  const DateTime start = DateTime::local(2026, 3, 28, 20, 15);
  // The flag picks the step: without it the end lands one hour after the start, with it on the
  // next date at the same clock time. From 28 March 20:15 to 29 March 20:15 is 23 hours, so adding
  // 24 would give 21:15.
  EXPECT_EQ(normaliseWindowEnd(start, DateTime::local(2026, 3, 28, 19), false), DateTime::local(2026, 3, 28, 21, 15));
  // Across the spring clock change the next date keeps the clock time.
  EXPECT_EQ(normaliseWindowEnd(start, DateTime::local(2026, 3, 27), true), DateTime::local(2026, 3, 29, 20, 15));
  // An end equal to the start is not before it and stays.
  EXPECT_EQ(normaliseWindowEnd(start, start, false), start);
  EXPECT_EQ(normaliseWindowEnd(start, DateTime::local(2026, 3, 28, 23), false), DateTime::local(2026, 3, 28, 23));
}

TEST_F(TimelapseWindowRules, MultiDayCountsCalendarDates) {
  struct Case {
    std::optional<DateTime> start, end;
    int days;
  };
  // Both end dates count: 20 to 31 March is 12 dates and two in April make 14, although fewer than
  // 12 full days pass. A missing edge gives 30, an end before the start gives 1.
  const Case cases[] = {
      {DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 30), 30},
      {std::nullopt, DateTime::local(2026, 3, 30), 30},
      {DateTime::local(2026, 3, 1), std::nullopt, 30},
      {DateTime::local(2026, 3, 20, 23, 59), DateTime::local(2026, 4, 2, 0, 1), 14},  // contains the change
      {DateTime::local(2026, 3, 5), DateTime::local(2026, 3, 1), 1},
      {DateTime::local(2026, 3, 5), DateTime::local(2026, 3, 5, 12), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(multiDayCount(c.start, c.end), c.days);
}

TEST_F(TimelapseWindowRules, WindowLengthCutsToWholeMinutes) {
  EXPECT_EQ(windowLengthMinutes(Duration::milliseconds(59 * 60'000 + 59'900)), 59);
  EXPECT_EQ(windowLengthMinutes(Duration::minutes(-5)), 0);
  EXPECT_EQ(windowLengthMinutes(Duration::hours(2)), 120);
}

TEST_F(TimelapseWindowRules, MultiDaySpansAndEdges) {
  const MultiDaySpan span = defaultMultiDaySpan(DateTime::local(2026, 3, 10, 14, 30));
  EXPECT_EQ(span.start, DateTime::local(2026, 3, 10));
  EXPECT_EQ(span.end, DateTime::local(2026, 4, 8));
  EXPECT_EQ(multiDayCount(span.start, span.end), 30);

  // With the start on 1 March, 90 days end on 29 May.
  EXPECT_EQ(multiDayEndForCount(DateTime::local(2026, 3, 1, 9), 90), DateTime::local(2026, 5, 29));

  struct Case {
    CustomEdges before;
    DateTime date;
    bool isStart;
    CustomEdges after;
  };
  // A new start keeps a later end, but replaces one on or before it with the thirtieth date; a
  // missing end stays missing. A new end leaves the start alone, even when it falls earlier. The
  // clock time of the picked date is dropped.
  const Case cases[] = {
      // A start of 10 March with the custom end on 5 March moves the end to 8 April.
      {{std::nullopt, DateTime::local(2026, 3, 5)}, DateTime::local(2026, 3, 10, 17), true,
       {DateTime::local(2026, 3, 10), DateTime::local(2026, 4, 8)}},
      {{std::nullopt, DateTime::local(2026, 3, 10)}, DateTime::local(2026, 3, 10, 8), true,
       {DateTime::local(2026, 3, 10), DateTime::local(2026, 4, 8)}},
      {{std::nullopt, DateTime::local(2026, 3, 20)}, DateTime::local(2026, 3, 10), true,
       {DateTime::local(2026, 3, 10), DateTime::local(2026, 3, 20)}},
      {{std::nullopt, std::nullopt}, DateTime::local(2026, 3, 10), true, {DateTime::local(2026, 3, 10), std::nullopt}},
      {{DateTime::local(2026, 3, 10), std::nullopt}, DateTime::local(2026, 3, 2, 6), false,
       {DateTime::local(2026, 3, 10), DateTime::local(2026, 3, 2)}},
  };
  for (const Case& c : cases) EXPECT_EQ(withMultiDayEdge(c.before, c.date, c.isStart), c.after);
}

TEST_F(TimelapseWindowRules, EclipseCacheKeyNamesKindShadowDateAndRoundedPlace) {
  const DateTime planning = DateTime::local(2026, 3, 3, 21);
  // Places are rounded in steps of a twentieth of a degree: 4 × 20 = 80, and 47.376 × 20 = 947.52
  // gives 948. A solar key leaves the shadow part empty.
  EXPECT_EQ(eclipseCacheKey(true, LunarEclipseShadow::umbra, planning, 4, -9.1), "lunar|umbra|2026-3-3|80|-182");
  EXPECT_EQ(eclipseCacheKey(true, LunarEclipseShadow::penumbra, planning, 4, -9.1),
            "lunar|penumbra|2026-3-3|80|-182");
  EXPECT_EQ(eclipseCacheKey(false, LunarEclipseShadow::umbra, planning, 47.376, 8.541), "solar||2026-3-3|948|171");
}

TEST_F(TimelapseWindowRules, EclipseCoversPlanningDayByMaximumOrOverlap) {
  const DateTime planning = DateTime::local(2026, 3, 3, 12);
  struct Case {
    DateTime start, maximum, end;
    bool covers;
  };
  // For 3 March a maximum on 2 March still counts, while one on 1 March does not, even if the
  // eclipse ends on 2 March. An eclipse that starts exactly at the midnight closing the day is
  // out.
  const Case cases[] = {
      {DateTime::local(2026, 3, 3, 10), DateTime::local(2026, 3, 3, 11), DateTime::local(2026, 3, 3, 12), true},
      {DateTime::local(2026, 3, 2, 10), DateTime::local(2026, 3, 2, 11), DateTime::local(2026, 3, 2, 12), true},
      {DateTime::local(2026, 3, 1, 22), DateTime::local(2026, 3, 1, 23), DateTime::local(2026, 3, 2, 1), false},
      // A maximum the day after, but the eclipse starts before midnight.
      {DateTime::local(2026, 3, 3, 23), DateTime::local(2026, 3, 4, 0, 30), DateTime::local(2026, 3, 4, 2), true},
      {DateTime::local(2026, 3, 4, 0), DateTime::local(2026, 3, 4, 1), DateTime::local(2026, 3, 4, 2), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eclipseCoversPlanningDay(planning, c.end, c.maximum, c.start), c.covers) << c.maximum.toString();
  }
}

TEST(TimelapsePresets, NamesScalesToolsAndTexts) {
  for (TimelapsePreset preset : kTimelapsePresets) {
    EXPECT_EQ(timelapsePresetFromName(timelapsePresetName(preset)), preset);
  }
  // Names match with their exact case, as those of the eclipse shadows do below.
  EXPECT_EQ(timelapsePresetFromName("DayToNight"), std::nullopt);
  EXPECT_EQ(timelapseShootToolsFor(TimelapsePreset::multiDay), std::vector{ShootTool::multiDay});
  EXPECT_EQ(timelapseShootToolsFor(TimelapsePreset::sunset),
            (std::vector{ShootTool::sequence, ShootTool::timelapse}));
  EXPECT_EQ(suggestedIntervalSeconds(TimelapsePreset::lunarEclipse), 20);
  EXPECT_EQ(timelapseUnavailableTextKey(TimelapsePreset::solarEclipse), "tl_unavail_solar_eclipse");
  EXPECT_EQ(timelapseUnavailableTextKey(TimelapsePreset::moonrise), "tl_unavail_generic");
  EXPECT_EQ(lunarEclipseShadowFromName("umbra"), LunarEclipseShadow::umbra);
  EXPECT_EQ(lunarEclipseShadowFromName("Umbra"), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
