/*
 * Exercises the timelapse planner's free functions by passing them a state, which holds the user's
 * choices, and inputs, which hold the planning time, the place and a borrowed pointer to a
 * computed Sun timeline. The fixture's at() builds that timeline and must run before a default
 * window that depends on the Sun is asked for. From there the tests follow a choice through
 * default windows, custom edges and shoot options, then through the eclipse search with its cache,
 * and finally through storage in the preferences. Settings and preferences are process-wide, so
 * the fixture resets them around the tests.
 */
#include "planning/ephemeris/timelapse/timelapse_planner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/sun_shortcuts.h"
#include "common/context/engine_date_time.h"
#include "common/settings/ephemeris_settings.h"
#include "common/sky/sky_gradient.h"
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"
#include "platform/core/preferences.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// The Sun's geometric altitude, as the twilight searches take it.
double sunAltitudeAtWallClock(const DateTime& t, double latitude, double longitude) {
  // Window edges are wall-clock values, so they are converted to the engine's time before the
  // lookup. The result is a pair whose first member is the altitude in degrees.
  return astro::sunAltAzAt(common::displayWallClockToEngine(t), latitude, longitude).first;
}

// A computed timeline of the day of `planning` at a place, with the planner's
// inputs over it.
class TimelapsePlannerTest : public ::testing::Test {
 protected:
  // Both objects are singletons that outlive a test. Without the reset, the nightSunAltitude of
  // -12 set in one test could shift the window ends expected in another.
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    platform::Preferences::instance().clear();
  }
  void TearDown() override { common::EphemerisSettings::instance().resetForTesting(); }

  // Replaces the fixture's timeline and runs its recompute task before returning, so the event
  // times are ready to read. The returned inputs only point to the timeline: a second call in the
  // same test would leave the earlier inputs dangling.
  TimelapsePlanningInputs at(const DateTime& planning, double latitude, double longitude) {
    timeline = std::make_unique<common::SunEventTimeline>(planning, latitude, longitude);
    orvane::testing::runTask(common::recomputeSunEventTimeline(*timeline, false));
    return {planning, latitude, longitude, timeline.get()};
  }

  // Makes DateTime::local mean Zurich time in the tests. It is declared before the timeline, so
  // the zone is in force before the timeline is built and until after it is destroyed.
  orvane::testing::ScopedTimeZone zone{"Europe/Zurich"};
  std::unique_ptr<common::SunEventTimeline> timeline;
};

// The start must equal the timeline's sunset exactly, while the end is checked through the Sun's
// altitude. Near -18 degrees at this latitude the Sun sinks roughly ten degrees an hour, so the
// 0.2 degree margin allows about a minute.
TEST_F(TimelapsePlannerTest, DayToNightRunsFromSunsetToTheNightSunAltitude) {
  const TimelapsePlanningInputs inputs = at(DateTime::local(2026, 3, 20, 12), 47.37, 8.54);
  TimelapsePlannerState state;
  const std::optional<common::TimeWindow> window = defaultTimelapseWindow(state, inputs, TimelapsePreset::dayToNight);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->start, timeline->sunset().time);
  EXPECT_NEAR(sunAltitudeAtWallClock(window->end, 47.37, 8.54), -18, 0.2);
  EXPECT_TRUE(window->end.isAfter(window->start));
  // A shallower night altitude moves the end earlier.
  common::setEphemerisSetting("nightSunAltitude", -12);
  // State and inputs are the same as in the first call, so the earlier end shows that the night
  // altitude is taken from the settings at the time of the call.
  const std::optional<common::TimeWindow> shorter = defaultTimelapseWindow(state, inputs, TimelapsePreset::dayToNight);
  ASSERT_TRUE(shorter);
  EXPECT_TRUE(shorter->end.isBefore(window->end));
}

// At 78.2 degrees north the Sun stays up all day on 21 June, so there is neither a sunset nor a
// night altitude to use. A window is still returned: 13:05 to 15:05.
TEST_F(TimelapsePlannerTest, PolarSummerFallsBackToThePlanningTimeAndTwoHoursLater) {
  const DateTime planning = DateTime::local(2026, 6, 21, 13, 5);
  const TimelapsePlanningInputs inputs = at(planning, 78.2, 15.6);
  TimelapsePlannerState state;
  const std::optional<common::TimeWindow> window = defaultTimelapseWindow(state, inputs, TimelapsePreset::dayToNight);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->start, planning);
  EXPECT_EQ(window->end, planning + Duration::hours(2));
}

TEST_F(TimelapsePlannerTest, BandOverridesMoveTheSunriseEdges) {
  const TimelapsePlanningInputs inputs = at(DateTime::local(2026, 3, 20, 12), 47.37, 8.54);
  TimelapsePlannerState state;
  state.preset = TimelapsePreset::sunrise;
  // The angles are given in time order, start then end. The rising Sun passes -3 degrees before it
  // reaches 10, so the window runs forward.
  setBandOverride(state, TimelapsePreset::sunrise, -3, 10);
  const std::optional<common::TimeWindow> window = defaultTimelapseWindow(state, inputs, TimelapsePreset::sunrise);
  ASSERT_TRUE(window);
  EXPECT_NEAR(sunAltitudeAtWallClock(window->start, 47.37, 8.54), -3, 0.2);
  EXPECT_NEAR(sunAltitudeAtWallClock(window->end, 47.37, 8.54), 10, 0.2);
  // The key frame stays at the timeline's sunrise: the override moves the edges of the window and
  // not the moment it is built around.
  EXPECT_EQ(timelapseKeyFrame(state, inputs), timeline->sunrise().time);
}

// An end that lies before the start is replaced when the window is read. With a start of 20:00 and
// an end of 19:00, the end becomes 21:00.
TEST_F(TimelapsePlannerTest, CustomEdgesOverrideAndAnEarlierEndIsOneHourAfterTheStart) {
  const TimelapsePlanningInputs inputs = at(DateTime::local(2026, 6, 10, 12), 47.37, 8.54);
  TimelapsePlannerState state;
  state.customStart = DateTime::local(2026, 6, 10, 20);
  state.customEnd = DateTime::local(2026, 6, 10, 19);
  EXPECT_EQ(timelapseWindowStart(state, inputs), DateTime::local(2026, 6, 10, 20));
  EXPECT_EQ(timelapseWindowEnd(state, inputs), DateTime::local(2026, 6, 10, 21));
  // For the multi-day preset the same rule steps by a day instead of an hour: a start of 10 March
  // with an end of 5 March gives 11 March.
  state.preset = TimelapsePreset::multiDay;
  state.customStart = DateTime::local(2026, 3, 10);
  state.customEnd = DateTime::local(2026, 3, 5);
  EXPECT_EQ(timelapseWindowEnd(state, inputs), DateTime::local(2026, 3, 11));
}

// The options differ by kind of preset. A sunset shoot carries a key time and its preset but no
// day count, and a multi-day shoot carries a day count but neither of the other two.
TEST_F(TimelapsePlannerTest, ShootOptionsCarryTheWindowKeyFrameAndDayCount) {
  const TimelapsePlanningInputs inputs = at(DateTime::local(2026, 3, 1, 12), 47.37, 8.54);
  TimelapsePlannerState state;
  state.preset = TimelapsePreset::sunset;
  const TimelapseShootOptions sunset = timelapseShootOptions(state, inputs, ShootTool::timelapse);
  ASSERT_TRUE(sunset.start && sunset.end && sunset.shootKeyTime);
  EXPECT_EQ(sunset.firstPreset, TimelapsePreset::sunset);
  EXPECT_EQ(sunset.shootValue, 3);
  EXPECT_FALSE(sunset.dayCount);

  state.preset = TimelapsePreset::multiDay;
  const TimelapseShootOptions days = timelapseShootOptions(state, inputs, ShootTool::multiDay);
  EXPECT_EQ(days.start, DateTime::local(2026, 3, 1));
  // The default span counts both its first and its last day, so 1 March to 30 March is 30 days and
  // not 29.
  EXPECT_EQ(days.end, DateTime::local(2026, 3, 30));
  EXPECT_EQ(days.dayCount, 30);
  EXPECT_FALSE(days.shootKeyTime);
  EXPECT_FALSE(days.firstPreset);
  // The last argument selects the edge, and false means the end. The end is derived from the start
  // and the wanted count, and the options then count the days back to 90.
  setMultiDayEdge(state, multiDayEndForCount(*days.start, 90), false);
  EXPECT_EQ(timelapseShootOptions(state, inputs, ShootTool::multiDay).dayCount, 90);
}

TEST_F(TimelapsePlannerTest, LunarEclipseOfThePlanningDayIsFoundCachedAndClippedToMoonUp) {
  // The total lunar eclipse of 3 March 2026 (maximum 11:33 UTC) is seen from
  // Honolulu with the Moon up, while in Zurich the Moon is below the horizon.
  orvane::testing::ScopedTimeZone utc{"UTC"};
  // With the zone set to UTC, the local planning date is 3 March, the date that appears in the
  // cache key below.
  const DateTime planning = DateTime::local(2026, 3, 3, 6);
  const std::optional<EclipseWindow> umbra =
      searchEclipseWindow(true, LunarEclipseShadow::umbra, planning, 21.3, -157.9);
  ASSERT_TRUE(umbra);
  EXPECT_NEAR(static_cast<double>(umbra->maximum.millisecondsSinceEpoch()),
              static_cast<double>(DateTime::utc(2026, 3, 3, 11, 33).millisecondsSinceEpoch()), 5 * 60'000.0);
  // The Moon enters the penumbra before the umbra, so the penumbral window of the same eclipse has
  // to start earlier.
  const std::optional<EclipseWindow> penumbra =
      searchEclipseWindow(true, LunarEclipseShadow::penumbra, planning, 21.3, -157.9);
  ASSERT_TRUE(penumbra);
  EXPECT_TRUE(penumbra->start.isBefore(umbra->start));

  TimelapsePlannerState state;
  state.preset = TimelapsePreset::lunarEclipse;
  // The eclipse lookup works from the planning time and the place alone, so the timeline may be
  // null here.
  TimelapsePlanningInputs inputs{planning, 4, -9.1, nullptr};
  const std::optional<EclipseWindow> cached = findEclipseWindow(state, inputs, true);
  // The key joins the kind, the shadow, the planning date and the place in twentieths of a degree:
  // 4 × 20 = 80 and -9.1 × 20 = -182. A change to this format breaks the lookups by literal key
  // here.
  ASSERT_TRUE(state.eclipseWindows.contains("lunar|umbra|2026-3-3|80|-182"));
  // The whole optional is compared, so the check holds for a search that found nothing as well as
  // for one that found a window.
  EXPECT_EQ(state.eclipseWindows.at("lunar|umbra|2026-3-3|80|-182"), cached);
  // A second lookup answers from the cache, even an answer put there by hand.
  state.eclipseWindows["lunar|umbra|2026-3-3|80|-182"] = std::nullopt;
  EXPECT_FALSE(findEclipseWindow(state, inputs, true));
}

TEST_F(TimelapsePlannerTest, EclipseWindowsMatchKnownEclipses) {
  // Compares instants in milliseconds since the epoch, so a wall-clock time in the test's zone and
  // an expected UTC time can be compared directly. The margin is in minutes and applies in both
  // directions.
  const auto near = [](const DateTime& t, const DateTime& expected, double minutes) {
    return std::abs(static_cast<double>(t.millisecondsSinceEpoch() - expected.millisecondsSinceEpoch())) <=
           minutes * 60'000.0;
  };
  {
    // The total solar eclipse of 8 April 2024 from Dallas: first contact
    // 17:23:20, maximum 18:40:44, last contact 20:02:48 UTC.
    orvane::testing::ScopedTimeZone chicago{"America/Chicago"};
    // The first argument is false for a solar eclipse. Planning at 09:00 in Chicago is 14:00 UTC,
    // before the first contact, so this eclipse still lies ahead.
    const std::optional<EclipseWindow> solar =
        searchEclipseWindow(false, LunarEclipseShadow::umbra, DateTime::local(2024, 4, 8, 9), 32.78, -96.80);
    ASSERT_TRUE(solar);
    EXPECT_TRUE(near(solar->start, DateTime::utc(2024, 4, 8, 17, 23, 20), 2)) << solar->start.toIso8601String();
    // The maximum is the least distance from the shadow's axis, which changes
    // slowly around it: a wider margin than for the contacts.
    EXPECT_TRUE(near(solar->maximum, DateTime::utc(2024, 4, 8, 18, 40, 44), 3)) << solar->maximum.toIso8601String();
    EXPECT_TRUE(near(solar->end, DateTime::utc(2024, 4, 8, 20, 2, 48), 2)) << solar->end.toIso8601String();
  }
  {
    // The total lunar eclipse of 7 September 2025 peaks at 18:11 UTC, 01:11 of
    // 8 September in Bangkok: found from the day before, it belongs to that day
    // (from the planning time alone the next eclipse would be March 2026's).
    orvane::testing::ScopedTimeZone bangkok{"Asia/Bangkok"};
    // Planning at 10:00 in Bangkok is 03:00 UTC on 8 September, about seven hours after the
    // partial phase has ended. The search therefore has to begin before the planning time to find
    // it.
    const std::optional<EclipseWindow> lunar =
        searchEclipseWindow(true, LunarEclipseShadow::umbra, DateTime::local(2025, 9, 8, 10), 13.75, 100.5);
    ASSERT_TRUE(lunar);
    EXPECT_TRUE(near(lunar->maximum, DateTime::utc(2025, 9, 7, 18, 11, 47), 3)) << lunar->maximum.toIso8601String();
    // Umbra: the partial phase, 16:27:05 to 19:56:32 UTC, all of it with the Moon up there.
    EXPECT_TRUE(near(lunar->start, DateTime::utc(2025, 9, 7, 16, 27, 5), 3)) << lunar->start.toIso8601String();
    EXPECT_TRUE(near(lunar->end, DateTime::utc(2025, 9, 7, 19, 56, 43), 3)) << lunar->end.toIso8601String();
  }
}

TEST_F(TimelapsePlannerTest, MoonSettingDuringAnEclipseEndsItsWindowAtMoonset) {
  orvane::testing::ScopedTimeZone utc{"UTC"};
  // Over Lisbon the Moon sets at about 06:50 UTC, before the 3 March maximum:
  // the window starts while the Moon is up and ends at moonset.
  const EclipseWindow window{DateTime::local(2026, 3, 3, 5), DateTime::local(2026, 3, 3, 8),
                             DateTime::local(2026, 3, 3, 11)};
  // Only the end is cut, from 11:00 to about 06:50. That lies before the window's own maximum at
  // 08:00, so a clipped window need not contain its maximum.
  const EclipseWindow clipped = clipEclipseToMoonUp(window, 38.7, -9.1);
  EXPECT_EQ(clipped.start, window.start);
  EXPECT_TRUE(clipped.end.isBefore(window.end));
  // The Moon sinks about 11 to 12 degrees an hour here, so one degree allows roughly five minutes
  // around moonset.
  EXPECT_NEAR(astro::moonAltitudeAt(clipped.end.millisecondsSinceEpoch(), 38.7, -9.1), 0, 1.0);
  // Moon rising during it: the start moves.
  const EclipseWindow evening{DateTime::local(2026, 3, 3, 16), DateTime::local(2026, 3, 3, 18),
                              DateTime::local(2026, 3, 3, 23)};
  // The Moon is below the horizon at 16:00 and still up at 23:00, so the start moves to moonrise
  // and the end stays as it was.
  const EclipseWindow risen = clipEclipseToMoonUp(evening, 38.7, -9.1);
  EXPECT_TRUE(risen.start.isAfter(evening.start));
  EXPECT_EQ(risen.end, evening.end);
}

TEST_F(TimelapsePlannerTest, StoredChoicesRoundTripAndALaterLoadDoesNotUndoAnEdit) {
  TimelapsePlannerState state;
  state.preset = TimelapsePreset::moonset;
  state.lunarShadow = LunarEclipseShadow::penumbra;
  setBandOverride(state, TimelapsePreset::sunrise, -5, 6);
  setBandOverride(state, TimelapsePreset::moonset, 7, 0);
  state.customStart = DateTime::local(2026, 3, 3, 21, 15);
  saveTimelapsePrefs(state, platform::Preferences::instance());
  EXPECT_TRUE(state.choicesChanged);
  // Each override is stored as preset, start angle and end angle with one decimal, and commas
  // separate the entries. Readers of the preference depend on this exact form.
  EXPECT_EQ(platform::Preferences::instance().getString("ephem_timelapse_angles"),
            "sunrise:-5.0:6.0,moonset:7.0:0.0");
  // An edge that is not set leaves no key behind, which is why the loaded state below has no
  // custom end.
  EXPECT_FALSE(platform::Preferences::instance().containsKey("ephem_timelapse_custom_end"));

  TimelapsePlannerState loaded;
  // The target is a fresh state, so the values checked next can only have come from the
  // preferences.
  applyLoadedTimelapsePrefs(loaded, readTimelapsePrefs(platform::Preferences::instance()));
  EXPECT_EQ(loaded.preset, TimelapsePreset::moonset);
  EXPECT_EQ(loaded.lunarShadow, LunarEclipseShadow::penumbra);
  EXPECT_EQ(loaded.customWindows, state.customWindows);
  EXPECT_EQ(loaded.customStart, state.customStart);
  EXPECT_FALSE(loaded.customEnd);

  // Moving the sunrise start back to its default removes the entry.
  setBandOverride(state, TimelapsePreset::sunrise, -6, 6);
  saveTimelapsePrefs(state, platform::Preferences::instance());
  // Only bands that differ from their defaults are written. Sunrise is back at -6 and 6, so its
  // entry is gone and the moonset one remains.
  EXPECT_EQ(platform::Preferences::instance().getString("ephem_timelapse_angles"), "moonset:7.0:0.0");
}

TEST_F(TimelapsePlannerTest, AngleEditsClearCustomEdgesOnlyOfTheCurrentPreset) {
  TimelapsePlannerState state;
  state.preset = TimelapsePreset::sunrise;
  state.customStart = DateTime::local(2026, 3, 3, 6);
  state.customEnd = DateTime::local(2026, 3, 3, 7);
  // Sunrise is the current preset, so changing the band of sunset, or the start angle of another
  // preset below, must leave the custom edges alone. Changing sunrise's own band clears both,
  // since its window is then computed anew from the angles.
  setBandOverride(state, TimelapsePreset::sunset, 5, -6);
  EXPECT_TRUE(state.customStart && state.customEnd);
  setMwcStartAngle(state, TimelapsePreset::mwcRise, 2);
  EXPECT_TRUE(state.customStart);
  setBandOverride(state, TimelapsePreset::sunrise, -7, 6);
  EXPECT_FALSE(state.customStart || state.customEnd);

  state.customStart = DateTime::local(2026, 3, 3, 6);
  // Choosing the preset that is already current is not a change and keeps the custom start.
  // Choosing a different one drops it, because the edge belonged to the old window.
  chooseTimelapsePreset(state, TimelapsePreset::sunrise);
  EXPECT_TRUE(state.customStart);
  chooseTimelapsePreset(state, TimelapsePreset::sunset);
  EXPECT_FALSE(state.customStart);

  // The last argument is the default altitude. A choice of 20 against a default of 20 stores no
  // entry, while 22 against 20 is kept.
  setMwcEndAltitude(state, TimelapsePreset::mwcSet, 20, 20);
  EXPECT_FALSE(state.mwcEndAltitudes.contains(TimelapsePreset::mwcSet));
  setMwcEndAltitude(state, TimelapsePreset::mwcSet, 22, 20);
  EXPECT_EQ(state.mwcEndAltitudes.at(TimelapsePreset::mwcSet), 22);
}

}  // namespace
}  // namespace orvane::planning
