/*
 * Checks how an eclipse replay is laid out: 120 instants over the eclipse's span, one frame
 * computed for each, and altitude and azimuth windows that leave a margin around them. The first
 * tests feed plain numbers to the instant and window functions. The later ones take real eclipses
 * through the search and the local circumstances, hand the result to computePlayerFrames as either
 * its lunar or its solar argument, and compare the frames with the contact times and the geometry
 * of discs and shadow. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "astronomy/engine/eclipse_search.h"
#include "base/angle_math.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseKind;
using base::ZonedDateTime;

// The cases cover an even step, a long span, an empty span and one shorter than the number of
// steps. For 10 to 11 the offset at index 60 is 60 / 119 = 0.504 ms, which rounds to 1, so that
// instant is 11.
TEST(PlayerFrameInstants, CoverTheSpanEndToEndIn120Steps) {
  struct Case {
    std::int64_t start;
    std::int64_t end;
  };
  for (const Case c : {Case{0, 119}, Case{1000, 1000 + 7 * 3600000 + 13}, Case{-5000, -5000}, Case{10, 11}}) {
    const std::vector<std::int64_t> instants = playerFrameInstants(c.start, c.end);
    ASSERT_EQ(instants.size(), 120u);
    EXPECT_EQ(instants.front(), c.start);
    EXPECT_EQ(instants.back(), c.end);
    // Neighbours may be equal: an empty span repeats one instant 120 times, and a span below 119
    // ms has fewer milliseconds than steps.
    for (std::size_t j = 1; j < instants.size(); ++j) EXPECT_LE(instants[j - 1], instants[j]);
    const double span = static_cast<double>(c.end - c.start);
    // 120 instants make 119 steps, so index 60 lies slightly past the middle of the span.
    EXPECT_EQ(instants[60], c.start + std::llround(span * 60 / 119));
  }
}

TEST(AltitudeWindow, TenDegreesBeyondTheExtremesAndAtLeastTwentyWide) {
  struct Case {
    std::vector<double> altitudes;
    AngleWindow expected;
  };
  // Both margins are taken from the extremes whatever the order of the input: 10, 40, 25 gives 10
  // − 10 = 0 and 40 + 10 = 50. Without altitudes the window is centred on the horizon.
  const std::vector<Case> cases = {
      {{}, {-10, 10}},
      {{30}, {20, 40}},
      {{10, 40, 25}, {0, 50}},
      {{-5, -3}, {-15, 7}},
      {{0, 0.0001}, {-10, 10.0001}},
  };
  for (const Case& c : cases) {
    const AngleWindow w = altitudeWindow(c.altitudes);
    EXPECT_NEAR(w.low, c.expected.low, 1e-9);
    EXPECT_NEAR(w.high, c.expected.high, 1e-9);
    EXPECT_GE(w.high - w.low, 20.0 - 1e-9);
  }
}

TEST(AzimuthWindow, MeasuresTheShorterWayRoundFromTheFirstAzimuth) {
  struct Case {
    std::vector<double> azimuths;
    AngleWindow expected;
  };
  // Each azimuth counts as an offset from the first, and the window reaches 2 degrees beyond the
  // extreme offsets. From 358 the offsets are 0, 1, 3 and 4, giving 356 to 364; from 2 they are 0,
  // −1, −3 and −4, giving −4 to 4. Bounds may therefore fall below 0 or above 360.
  const std::vector<Case> cases = {
      {{}, {-2, 2}},
      {{358, 359, 1, 2}, {356, 364}},  // across north, not the whole circle
      {{2, 1, 359, 358}, {-4, 4}},     // the same, seen from the first
      {{100}, {98, 102}},
      {{100, 101}, {98, 103}},
      {{100, 100.5}, {98, 102.5}},
      {{90, 270.5}, {-91.5, 92}},  // 180.5 round counts as −179.5
      {{90, 270}, {88, 272}},      // exactly 180 stays +180
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const AngleWindow w = azimuthWindow(cases[i].azimuths);
    SCOPED_TRACE(i);
    EXPECT_GE(w.high - w.low, 4.0 - 1e-9);
    EXPECT_NEAR(w.low, cases[i].expected.low, 1e-9);
    EXPECT_NEAR(w.high, cases[i].expected.high, 1e-9);
  }
}

// The eclipse is found by searching from the given date, so the date has to lie shortly before the
// one wanted.
planning::EclipseEntry lunarEntryNear(const ZonedDateTime& from) {
  const astro::LunarEclipseInfo e = astro::searchLunarEclipse(astro::toAstroTime(from));
  return {EclipseFamily::lunar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

LunarLocalCircumstances lunarCircumstances(const planning::EclipseEntry& entry, double latitude, double longitude) {
  // The contacts are derived from the entry's own peak, so entry and circumstances describe the
  // same eclipse.
  const ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  return lunarLocalCircumstances(peak, entry.kind, eclipseObserverAt(latitude, longitude), entry.obscuration,
                                 lunarSemiDurations(peak));
}

// The total lunar eclipse of 2025-03-14 from New York, and the penumbral one
// of 2024-03-25: both are sampled from P1 to P4.
TEST(ComputePlayerFrames, LunarEclipsesAreSampledFromFirstToLastPenumbralContact) {
  for (const ZonedDateTime from : {ZonedDateTime::utc(2025, 3, 1), ZonedDateTime::utc(2024, 3, 1)}) {
    const planning::EclipseEntry entry = lunarEntryNear(from);
    const LunarLocalCircumstances c = lunarCircumstances(entry, 40.7128, -74.0060);
    const EclipsePlayerGeometry g = computePlayerFrames(c, std::nullopt, 40.7128, -74.0060);
    ASSERT_TRUE(g.lunarFrames);
    EXPECT_FALSE(g.solarFrames);
    ASSERT_EQ(g.lunarFrames->size(), 120u);
    EXPECT_EQ(g.lunarFrames->front().time, c.penumbralBegin.time);
    EXPECT_EQ(g.lunarFrames->back().time, c.penumbralEnd.time);
    EXPECT_EQ(g.startTime, c.penumbralBegin.time);
    EXPECT_EQ(g.endTime, c.penumbralEnd.time);
    ASSERT_TRUE(g.middleLunarFrame);
    // The middle frame is the one at index 60, not a frame computed for the exact peak.
    EXPECT_EQ(g.middleLunarFrame->time, (*g.lunarFrames)[60].time);
    // At the penumbral contacts the Moon's limb touches the penumbra.
    for (const LunarEclipseFrame& f : {g.lunarFrames->front(), g.lunarFrames->back()}) {
      // At an outer contact the axis distance equals the sum of the two radii. The Moon moves
      // roughly 1 km per second, so 30 km is about half a minute of motion.
      EXPECT_NEAR(f.axisDistanceKm, f.penumbraRadiusKm + kMoonRadiusKm, 30.0);
    }
    // Near greatest eclipse the Moon lies deepest in the shadow.
    double deepest = 1e9;
    for (const LunarEclipseFrame& f : *g.lunarFrames) deepest = std::min(deepest, f.axisDistanceKm);
    // Index 60 need not be the deepest frame, but the distance changes slowly around its minimum,
    // so a neighbouring frame differs little.
    EXPECT_NEAR(g.middleLunarFrame->axisDistanceKm, deepest, 200.0);
    // The bounds enclose the Moon's distance from the Earth's centre between perigee and apogee.
    EXPECT_GT(g.middleLunarFrame->moonDistanceKm, 356000.0);
    EXPECT_LT(g.middleLunarFrame->moonDistanceKm, 407000.0);
    ASSERT_TRUE(g.lunarAltitudeWindow && g.lunarAzimuthWindow);
    EXPECT_GE(g.lunarAltitudeWindow->high - g.lunarAltitudeWindow->low, 20.0);
    for (const LunarEclipseFrame& f : *g.lunarFrames) {
      // Taking the 10 degree margin off again must leave every frame's altitude inside the window.
      EXPECT_LE(g.lunarAltitudeWindow->low + 10 - 1e-9, f.moonAltitude);
      EXPECT_GE(g.lunarAltitudeWindow->high - 10 + 1e-9, f.moonAltitude);
    }
  }
}

TEST(ComputePlayerFrames, TheShadowDirectionTurnsThroughTheEclipse) {
  const planning::EclipseEntry entry = lunarEntryNear(ZonedDateTime::utc(2025, 3, 1));
  const EclipsePlayerGeometry g =
      computePlayerFrames(lunarCircumstances(entry, 40.7128, -74.0060), std::nullopt, 40.7128, -74.0060);
  ASSERT_TRUE(g.lunarFrames);
  // The Moon enters the shadow with its east limb, so the axis lies east of
  // it at P1 (left of up as the observer sees it: 180 to 360) and west of it
  // at P4 (0 to 180).
  EXPECT_GT(g.lunarFrames->front().shadowAngle, 180.0);
  EXPECT_LT(g.lunarFrames->back().shadowAngle, 180.0);
  for (const LunarEclipseFrame& f : *g.lunarFrames) {
    // Straight up is 0 and never 360; the comparisons with 180 above rely on this range.
    EXPECT_GE(f.shadowAngle, 0.0);
    EXPECT_LT(f.shadowAngle, 360.0);
  }
}

TEST(ComputePlayerFrames, SolarSummariesAreSampledFromFirstToFourthContact) {
  const astro::Observer dallas = eclipseObserverAt(32.7767, -96.7970);
  const ZonedDateTime peak = ZonedDateTime::utc(2024, 4, 8, 18, 18);
  // The expected end times are read from this summary, so no contact times are written out here.
  const LocalSolarEclipseSummary s = localSolarEclipseSummary(peak, dallas);
  const EclipsePlayerGeometry g = computePlayerFrames(std::nullopt, s, 32.7767, -96.7970);
  ASSERT_TRUE(g.solarFrames);
  EXPECT_FALSE(g.lunarFrames);
  ASSERT_EQ(g.solarFrames->size(), 120u);
  EXPECT_EQ(g.solarFrames->front().dateTime, s.firstContact.time);
  EXPECT_EQ(g.solarFrames->back().dateTime, s.fourthContact.time);
  // At the outer contacts the discs touch; in the middle they overlap most.
  for (const SolarEclipseFrame& f : {g.solarFrames->front(), g.solarFrames->back()}) {
    EXPECT_NEAR(f.separation, f.sunRadius + f.moonRadius, 0.01);
  }
  ASSERT_TRUE(g.middleSolarFrame);
  // Dallas lies in the path of totality, so the centres nearly coincide: 0.05 degrees is less than
  // a fifth of the Sun's radius.
  EXPECT_LT(g.middleSolarFrame->separation, 0.05);
  ASSERT_TRUE(g.solarAltitudeWindow && g.solarAzimuthWindow);
  EXPECT_LE(g.solarAltitudeWindow->low, g.middleSolarFrame->sunAltitude - 10);
}

// An eclipse not seen from the place comes with samples 1.5 h either side of
// the peak: the player covers those three hours.
TEST(ComputePlayerFrames, AnEclipseNotSeenHereCoversThreeHours) {
  // In April the Sun stays below the horizon this close to the South Pole.
  const astro::Observer southPole = eclipseObserverAt(-89.9, 0.0);
  const LocalSolarEclipseSummary s = localSolarEclipseSummary(ZonedDateTime::utc(2024, 4, 8, 18, 18), southPole);
  ASSERT_FALSE(s.visibleHere);
  const EclipsePlayerGeometry g = computePlayerFrames(std::nullopt, s, -89.9, 0.0);
  ASSERT_TRUE(g.solarFrames);
  EXPECT_EQ(g.endTime->millisecondsSinceEpoch() - g.startTime->millisecondsSinceEpoch(), 3 * 3600000);
}

// Without circumstances there is no span, and the results stay unset instead of becoming empty
// lists.
TEST(ComputePlayerFrames, NothingWithoutCircumstances) {
  const EclipsePlayerGeometry g = computePlayerFrames(std::nullopt, std::nullopt, 10, 20);
  EXPECT_FALSE(g.lunarFrames || g.solarFrames || g.startTime || g.endTime || g.lunarAltitudeWindow ||
               g.solarAzimuthWindow || g.middleLunarFrame || g.middleSolarFrame);
}

}  // namespace
}  // namespace orvane::planning
