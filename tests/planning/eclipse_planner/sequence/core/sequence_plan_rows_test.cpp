/*
 * Pins down how an exposure plan turns timed subject brightnesses into rows, and the shutter,
 * aperture and ISO bounds each row is held to. The first tests take the limit helpers one at a
 * time with hand-worked numbers, from the focal-length rule up to the constraints of a single row.
 * The later ones run buildSequenceRows over short frame lists, where those limits show up as
 * dark-side shutter times, brackets and longest shutters. The last test guards the cache key,
 * which has to differ whenever one of the listed settings does.
 */
#include "planning/eclipse_planner/sequence/core/sequence_plan_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

using common::ExposureSubject;

// NaN compares false with every number, so a plain "focal <= 0" check would let it through; the
// cases below expect it to be treated like a missing focal length.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SequenceExposureLimitsTest, SubjectMotionLimits) {
  struct Case {
    double focal, expected;
  };
  // The rule is 500 / focal length, held between 1/8000 s and 30 s. 50 mm gives 10 s and 24 mm
  // about 20.8 s; 16 mm would give 31.25 s and is cut to 30 s; 5e6 mm would give 0.0001 s and is
  // raised to 0.000125 s. Zero, negative and NaN focal lengths fall back to 30 s.
  const Case cases[] = {{50, 10}, {10, 30}, {16.0, 30}, {24, 500.0 / 24}, {0, 30}, {-5, 30}, {kNaN, 30},
                        {5e6, 1.0 / 8000}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(milkyWayShutterLimit(c.focal), c.expected) << c.focal;

  // With a tracker there is no limits object at all, rather than one filled with long times, so
  // callers have to test for a value before reading it.
  EXPECT_FALSE(subjectShutterLimits(true, 50, 4.0).has_value());
  const auto withLimit = subjectShutterLimits(false, 50, 4.0);
  ASSERT_TRUE(withLimit);
  EXPECT_EQ(withLimit->milkyWay, 10);
  EXPECT_EQ(withLimit->sunAndMoon, 4);
  // With no separate limit for the Sun and Moon, they take the Milky Way's 500 / 50 = 10 s.
  EXPECT_EQ(subjectShutterLimits(false, 50, std::nullopt)->sunAndMoon, 10);
}

TEST(SequenceExposureLimitsTest, SkyShutterLimitOfTheSelectedSubjects) {
  using enum ExposureSubject;
  struct Case {
    bool tracker;
    common::ExposureSubjectSet selected;
    double focal;
    std::optional<double> noTrackerLimit;
    std::optional<double> expected;
  };
  // The tightest limit among the selected subjects wins: at 200 mm the core's 500 / 200 = 2.5 s
  // beats the Sun's 4 s, while at 24 mm the Moon's 4 s beats 20.8 s. Unlike milkyWayShutterLimit,
  // an unusable focal length adds no limit here instead of 30 s, so the core alone then gives an
  // empty result. The background never limits the shutter, and a tracker removes the limit
  // altogether.
  const Case cases[] = {
      {false, {background}, 50, 4.0, std::nullopt},
      {false, {moon}, 50, 4.0, 4},
      {false, {sun}, 50, std::nullopt, std::nullopt},  // no limit known
      {false, {milkyWay}, 50, 4.0, 10},
      {false, {milkyWay}, 20, std::nullopt, 25},
      {false, {milkyWay}, 14, std::nullopt, 30},  // 35.7 s held at 30 s
      {false, {milkyWay}, 0, 4.0, std::nullopt},  // no focal length: no rule of 500
      {false, {milkyWay, moon}, 0, 4.0, 4},
      {false, {milkyWay, moon}, -24, 4.0, 4},
      {false, {milkyWay, moon}, kNaN, 4.0, 4},
      {false, {milkyWay, moon}, 24, 4.0, 4},
      {false, {milkyWay, sun}, 200, 4.0, 2.5},
      {true, {milkyWay, moon}, 50, 4.0, std::nullopt},
  };
  for (const Case& c : cases) {
    // Both sides are optionals, so an empty expectation matches only an empty result, not a zero.
    EXPECT_EQ(skyShutterLimit(c.tracker, c.selected, c.focal, c.noTrackerLimit), c.expected)
        << c.focal << " mm, tracker " << c.tracker;
  }
}

TEST(SequenceExposureLimitsTest, RowLongestShutterFollowsItsSubjects) {
  const ExposureLimits limits;  // 30 s longest
  // In this order: 10 s for the Milky Way, 4 s for the Sun and Moon.
  const SubjectShutterLimits motion{10, 4};
  struct Case {
    std::vector<SubjectLight> lights;
    std::optional<SubjectShutterLimits> motion;
    double expected;
  };
  // Only which subjects are present matters here, not their EVs. Background and Moon together give
  // min(30, 4) = 4 s, and without motion limits the core may use the full 30 s.
  const Case cases[] = {
      {{{ExposureSubject::background, 0}}, motion, 30},
      {{{ExposureSubject::background, 0}, {ExposureSubject::moon, 9}}, motion, 4},
      {{{ExposureSubject::sun, 15}}, motion, 4},
      {{{ExposureSubject::milkyWay, -6}}, motion, 10},
      {{{ExposureSubject::milkyWay, -6}, {ExposureSubject::moon, 9}}, motion, 4},
      {{{ExposureSubject::milkyWay, -6}}, std::nullopt, 30},
      // Never below the shortest time.
      {{{ExposureSubject::moon, 9}}, SubjectShutterLimits{10, 1e-6}, 0.000125},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(rowLongestShutter(limits, c.lights, c.motion), c.expected);
}

TEST(SequenceExposureLimitsTest, RowConstraintsOrderTheBoundsAndClampTheBase) {
  // Both ranges are given backwards, apertures as 16 to 4 and ISO as 3200 to 200, and the usable
  // ISO of 12800 lies beyond either ISO bound. The result must be ordered ranges with the usable
  // ISO pulled down to 3200. The base values f/2 and ISO 100 lie below the ordered ranges, so they
  // rise to f/4 and ISO 200.
  const ExposureLimits inverted{16, 4, 3200, 12800, 200, 0.001, 15};
  const ExposureConstraints c = scheduleRowConstraints(inverted, 2.0, 100, 8, 3);
  EXPECT_EQ(c.widestAperture, 4);
  EXPECT_EQ(c.narrowestAperture, 16);
  EXPECT_EQ(c.baseAperture, 4);
  EXPECT_EQ(c.lowestIso, 200);
  EXPECT_EQ(c.highestIso, 3200);
  EXPECT_EQ(c.baseIso, 200);
  EXPECT_EQ(c.usableIso, 3200);
  EXPECT_EQ(c.shortestShutter, 0.001);
  // The longest shutter is the row's own 8 s argument, not the 15 s in the limits, because it
  // depends on the subjects in that row.
  EXPECT_EQ(c.longestShutter, 8);
  EXPECT_EQ(c.priority, 3);
  // Base values already inside the default limits must pass through unchanged.
  const ExposureConstraints inside = scheduleRowConstraints(ExposureLimits{}, 11, 400, 30, 1);
  EXPECT_EQ(inside.baseAperture, 11);
  EXPECT_EQ(inside.baseIso, 400);
  EXPECT_EQ(inside.usableIso, 6400);
}

base::DateTime minute(int m) { return base::DateTime::utc(2027, 6, 21, 22, m); }

TEST(SequencePlanRowsTest, OneRowPerFrameFromItsBrightestAndDarkestLight) {
  SequencePlanSettings settings;
  settings.selectedSubjects = {ExposureSubject::background, ExposureSubject::milkyWay, ExposureSubject::moon};
  const std::vector<ScheduleFrameLights> frames = {
      {minute(0), {{ExposureSubject::background, 14.6}}},
      {minute(1), {{ExposureSubject::background, -4.5}, {ExposureSubject::moon, 11.9}}},
      {minute(2), {{ExposureSubject::background, -6}, {ExposureSubject::milkyWay, -8}}},
  };
  const std::vector<EclipseExposureRow> rows = buildSequenceRows(frames, ExposureLimits{}, settings);
  ASSERT_EQ(rows.size(), 3u);

  EXPECT_EQ(rows[0].time, minute(0));
  // 14.6 EV is 43.8 thirds, which rounds to 44 thirds, or about 14.667 EV.
  EXPECT_NEAR(rows[0].ev, 44.0 / 3, 1e-12);  // thirds of a stop
  EXPECT_EQ(rows[0].brightEv, rows[0].ev);
  // A frame with a single light has no darker side to expose for, so both dark fields stay empty
  // instead of repeating the bright ones.
  EXPECT_FALSE(rows[0].darkEv.has_value());
  EXPECT_FALSE(rows[0].darkExposure.has_value());
  EXPECT_EQ(rows[0].subLabel, "background");
  EXPECT_TRUE(rows[0].contact);
  EXPECT_FALSE(rows[0].label.has_value());
  EXPECT_FALSE(rows[0].bracket.has_value());

  // The brighter light, the Moon at 11.9 EV, sets the row's EV: 35.7 thirds round to 36, which is
  // 12 EV. The background becomes the dark side.
  EXPECT_NEAR(rows[1].ev, 12, 1e-12);
  ASSERT_TRUE(rows[1].darkEv);
  EXPECT_NEAR(*rows[1].darkEv, -14.0 / 3, 1e-12);  // −13.5 thirds round away from zero
  ASSERT_TRUE(rows[1].darkExposure);
  EXPECT_EQ(rows[1].subLabel, "background+moon");

  EXPECT_EQ(rows[2].subLabel, "background+milkyWay");
  EXPECT_NEAR(*rows[2].darkEv, -8, 1e-12);
  // The core trails beyond 500 / 50 mm = 10 s: its dark side is held to that.
  EXPECT_LE(rows[2].darkExposure->shutterSeconds, 10 * 1.13);
  // The background alone may use the full 30 s.
  const std::vector<ScheduleFrameLights> night = {{minute(3), {{ExposureSubject::background, -8}}}};
  // The light is the same −8 EV as the core's in the third frame, so only the subject can explain
  // the longer shutter.
  EXPECT_GT(buildSequenceRows(night, ExposureLimits{}, settings)[0].exposure.shutterSeconds, 20);
  // A tracker lifts the core's limit.
  settings.limits.tracker = true;
  // The frames are the same as before; only the tracker setting differs, so the third row's dark
  // side may now run past 20 s.
  EXPECT_GT(buildSequenceRows(frames, ExposureLimits{}, settings)[2].darkExposure->shutterSeconds, 20);
}

TEST(SequencePlanRowsTest, NoSubjectsNoRows) {
  SequencePlanSettings settings;
  settings.selectedSubjects.clear();
  const std::vector<ScheduleFrameLights> frames = {{minute(0), {{ExposureSubject::background, 10}}}};
  // The frame does carry a light, so the empty result comes from the cleared selection and not
  // from missing input.
  EXPECT_TRUE(buildSequenceRows(frames, ExposureLimits{}, settings).empty());
}

TEST(SequencePlanRowsTest, BracketsArePlannedRowByRow) {
  SequencePlanSettings settings;
  settings.bracketsOn = true;
  settings.bracketShots = 5;
  // The first frame has one light; the second has two that lie 10 EV apart, which is what calls
  // for a wider bracket.
  const std::vector<ScheduleFrameLights> frames = {
      {minute(0), {{ExposureSubject::background, 6}}},
      {minute(1), {{ExposureSubject::background, 2}, {ExposureSubject::moon, 12}}},
  };
  const std::vector<EclipseExposureRow> rows = buildSequenceRows(frames, ExposureLimits{}, settings);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(rows[1].bracket);
  EXPECT_GT(rows[1].bracket->frames, 1);
  // The first row may have no bracket at all; it then counts as a span of 0.
  EXPECT_GT(rows[1].bracket->span, rows[0].bracket ? rows[0].bracket->span : 0.0);
  ASSERT_TRUE(rows[1].longestShutter);
  EXPECT_DOUBLE_EQ(*rows[1].longestShutter, 10);  // the Moon's limit without a no-tracker limit
}

TEST(SequencePlanRowsTest, CacheKeyChangesWithEveryInput) {
  const SequencePlanSettings base;
  const std::string key = sequencePlanCacheKey("request-1", "off", base);
  // Equal inputs must give equal keys, otherwise a cached plan would never be found again.
  EXPECT_EQ(key, sequencePlanCacheKey("request-1", "off", base));
  EXPECT_NE(key, sequencePlanCacheKey("request-2", "off", base));
  EXPECT_NE(key, sequencePlanCacheKey("request-1", "on|cam-1", base));
  // Each entry has to set a value that differs from the default, or its key equals the base key
  // and the count below comes up short. Settings that are idle in the base, such as bracketShots
  // while brackets are off, must change the key too. A new plan setting needs an entry here.
  const std::function<void(SequencePlanSettings&)> changes[] = {
      [](SequencePlanSettings& s) { s.selectedSubjects.push_back(ExposureSubject::moon); },
      [](SequencePlanSettings& s) { s.genericInterval = 6; },
      [](SequencePlanSettings& s) { s.aperture = 5.6; },
      [](SequencePlanSettings& s) { s.iso = 200; },
      [](SequencePlanSettings& s) { s.limits.widestAperture = 2; },
      [](SequencePlanSettings& s) { s.limits.narrowestAperture = 16; },
      [](SequencePlanSettings& s) { s.limits.isoFloor = 50; },
      [](SequencePlanSettings& s) { s.limits.isoMaxUsable = 3200; },
      [](SequencePlanSettings& s) { s.limits.isoCeiling = 51200; },
      [](SequencePlanSettings& s) { s.limits.shortestShutter = 0.00025; },
      [](SequencePlanSettings& s) { s.limits.longestShutter = 25; },
      [](SequencePlanSettings& s) { s.limits.tracker = true; },
      [](SequencePlanSettings& s) { s.limits.trackerLongest = 60; },
      [](SequencePlanSettings& s) { s.rampingPriority = 2; },
      [](SequencePlanSettings& s) { s.bracketsOn = true; },
      [](SequencePlanSettings& s) { s.bracketShots = 7; },
      [](SequencePlanSettings& s) { s.focalLength = 24; },
      [](SequencePlanSettings& s) { s.noTrackerLimit = 2.5; },
      [](SequencePlanSettings& s) { s.skyglow = 0.3; },
      [](SequencePlanSettings& s) { s.latitude = 46; },
      [](SequencePlanSettings& s) { s.longitude = 7.5; },
  };
  std::set<std::string> keys{key};
  for (const auto& change : changes) {
    // Starting from a fresh copy keeps the changes from piling up, so each key differs from the
    // base by one setting.
    SequencePlanSettings changed = base;
    change(changed);
    keys.insert(sequencePlanCacheKey("request-1", "off", changed));
  }
  // The set drops duplicates: 21 changes plus the base key must leave 22 distinct keys. A smaller
  // count means that two inputs share a key.
  EXPECT_EQ(keys.size(), std::size(changes) + 1);
}

}  // namespace
}  // namespace orvane::planning
