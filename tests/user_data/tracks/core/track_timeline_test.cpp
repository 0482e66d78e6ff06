/*
 * Exercises the timeline that turns a track's samples into a position at any moment. The first
 * tests decide when a timeline exists and which span it covers, the next spread untimed samples
 * over a duration by distance, and the rest read positions, angles and blended values from it. A
 * shifted timeline keeps its samples' own times and converts each query, so span and sample times
 * may differ. Most expected values come from paths along the equator, where longitude is
 * proportional to distance.
 */
#include "user_data/tracks/core/track_timeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::user_data {
namespace {

KmlPoint at(double lat, double lon, std::optional<std::int64_t> time = std::nullopt) {
  KmlPoint point;
  point.latitude = lat;
  point.longitude = lon;
  point.time = time;
  return point;
}

// Three samples one minute apart along the equator.
std::vector<KmlPoint> timedPath() { return {at(0, 0, 60'000), at(0, 1, 120'000), at(0, 2, 180'000)}; }

TEST(TrackTimelineBuild, ByTimeModeAndPlacement) {
  const auto path = timedPath();
  struct Case {
    const char* name;
    TrackTimeMode mode;
    std::optional<std::int64_t> overrideStart;
    std::optional<std::int64_t> duration;
    std::optional<std::pair<std::int64_t, std::int64_t>> span;
  };
  // Shifting keeps the recorded length: 1,000,000 + (180,000 - 60,000) = 1,120,000. Durations are
  // in microseconds, so 60,000,000 adds 60,000 ms to the start at 5,000, and 1,000 adds a single
  // millisecond.
  const Case cases[] = {
      {"absolute keeps its span", TrackTimeMode::absolute, std::nullopt, std::nullopt, std::pair(60'000, 180'000)},
      {"absolute shifts to the override", TrackTimeMode::absolute, 1'000'000, std::nullopt,
       std::pair(1'000'000, 1'120'000)},
      {"relative needs an override", TrackTimeMode::relative, std::nullopt, std::nullopt, std::nullopt},
      {"relative shifts to the override", TrackTimeMode::relative, 5'000, std::nullopt, std::pair(5'000, 125'000)},
      {"none needs an override", TrackTimeMode::none, std::nullopt, 60'000'000, std::nullopt},
      {"none needs a duration", TrackTimeMode::none, 5'000, std::nullopt, std::nullopt},
      {"none with a zero duration", TrackTimeMode::none, 5'000, 0, std::nullopt},
      {"none with the shortest duration", TrackTimeMode::none, 5'000, 1'000, std::pair(5'000, 5'001)},
      {"none over its chosen span", TrackTimeMode::none, 5'000, 60'000'000, std::pair(5'000, 65'000)},
  };
  for (const Case& c : cases) {
    // The recorded end comes before the recorded start in this call. Both are 64-bit integers, so
    // the compiler would not notice a swap.
    const auto timeline = buildTrackTimeline(c.duration, 180'000, 60'000, path, c.overrideStart, c.mode);
    // A mismatch here leaves the whole test, so later rows do not run. It must be an assertion
    // because the lines below read c.span, which may be empty.
    ASSERT_EQ(timeline.has_value(), c.span.has_value()) << c.name;
    if (!timeline) continue;
    EXPECT_EQ(timeline->start, c.span->first) << c.name;
    EXPECT_EQ(timeline->end, c.span->second) << c.name;
  }
  EXPECT_FALSE(buildTrackTimeline(std::nullopt, 180'000, 60'000, {at(0, 0, 60'000)}, std::nullopt,
                                  TrackTimeMode::absolute))
      << "one sample has no timeline";
}

TEST(TrackTimelineBuild, TheSamplesKeepTheirOwnTimesOrAreTimedByDistance) {
  const auto shifted = buildTrackTimeline(std::nullopt, 180'000, 60'000, timedPath(), 1'000'000, TrackTimeMode::absolute);
  ASSERT_TRUE(shifted);
  EXPECT_EQ(shifted->samples, timedPath()) << "a shift moves the span only";

  // The points lie at 0, 1 and 3 degrees, so the middle one is a third of the way along. Of the 30
  // seconds it gets 10, which gives 5,000 + 10,000 = 15,000.
  std::vector<KmlPoint> untimed = {at(0, 0), at(0, 1), at(0, 3)};
  untimed[1].seg = true;
  const auto none = buildTrackTimeline(30'000'000, 0, 0, untimed, 5'000, TrackTimeMode::none);
  ASSERT_TRUE(none);
  // A third of the way lies after the first degree.
  EXPECT_EQ(none->samples[0].time, 5'000);
  EXPECT_EQ(none->samples[1].time, 15'000);
  EXPECT_EQ(none->samples[2].time, 35'000);
  // Each retimed sample carries the mean speed in km/h: the length in kilometres over 30 seconds
  // expressed in hours.
  const double meanKmh = pathLengthMetres(untimed) / 1000 / (30.0 / 3600);
  EXPECT_NEAR(none->samples[1].spd.value(), meanKmh, 1e-9);
  EXPECT_FALSE(none->samples[1].seg);
}

TEST(TrackTimelineBuild, ListedTrackNeedsPlacementAndAPath) {
  Track track;
  track.timeMode = TrackTimeMode::relative;
  track.recordedStart = 60'000;
  track.recordedEnd = 180'000;
  EXPECT_FALSE(trackTimelineOf(track, timedPath())) << "lacks time placement";
  // An override of 0 is a real start time; only an unset one leaves the track without placement.
  track.overrideStart = 0;
  EXPECT_TRUE(trackTimelineOf(track, timedPath()));
  track.isRegion = true;
  EXPECT_FALSE(trackTimelineOf(track, timedPath())) << "a region";
}

TEST(RetimeByDistance, SpreadsUntimedSamplesByDistance) {
  std::vector<KmlPoint> path = {at(0, 0), at(0, 1), at(0, 3)};
  path[1].gimbalHdg = 10;
  path[1].seg = true;
  path[1].hdg = 90;
  // The values are the start in milliseconds, the duration in microseconds and the speed to store.
  // Three seconds spread over 3 degrees put the middle sample at 1,000 + 1,000 = 2,000.
  const DistanceRetiming retiming{1'000, 3'000'000, 7.5};
  const auto retimed = retimeByDistance(path, retiming);
  ASSERT_EQ(retimed.size(), 3u);
  EXPECT_EQ(retimed[0].time, 1'000);
  EXPECT_EQ(retimed[1].time, 2'000);
  EXPECT_EQ(retimed[2].time, 4'000);
  EXPECT_EQ(retimed[1].spd, 7.5);
  // The heading survives retiming, while the gimbal heading and the segment flag are cleared.
  EXPECT_EQ(retimed[1].hdg, 90);
  EXPECT_FALSE(retimed[1].gimbalHdg);
  EXPECT_FALSE(retimed[1].seg);
  // A path with a time, or without length, stays as it is.
  EXPECT_EQ(retimeByDistance(timedPath(), retiming), timedPath());
  // Two equal points have no length to share the duration out by.
  const std::vector<KmlPoint> still = {at(1, 1), at(1, 1)};
  EXPECT_EQ(retimeByDistance(still, retiming), still);
}

TEST(TrackTimelinePosition, SpanEndsAreIncludedAndOutsideIsClamped) {
  const TrackTimeline timeline{timedPath(), 60'000, 180'000};
  // interpolatePosition gives nothing outside the span, even by a millisecond, while positionAt
  // below clamps to the nearer end.
  EXPECT_FALSE(timeline.interpolatePosition(59'999));
  EXPECT_FALSE(timeline.interpolatePosition(180'001));
  ASSERT_TRUE(timeline.interpolatePosition(60'000));
  EXPECT_EQ(timeline.interpolatePosition(60'000)->longitude, 0);
  EXPECT_EQ(timeline.interpolatePosition(180'000)->longitude, 2);
  EXPECT_DOUBLE_EQ(timeline.interpolatePosition(90'000)->longitude, 0.5);
  // The fraction refers to the whole span, 30,000 / 120,000 = 0.25, whereas the longitude is half
  // way between the first two samples.
  EXPECT_DOUBLE_EQ(timeline.interpolatePosition(90'000)->fraction, 0.25);
  EXPECT_EQ(timeline.positionAt(0)->longitude, 0);
  EXPECT_EQ(timeline.positionAt(0)->fraction, 0);
  EXPECT_EQ(timeline.positionAt(10'000'000)->longitude, 2);
  EXPECT_EQ(timeline.positionAt(10'000'000)->fraction, 1);
  // An empty timeline has no sample to clamp to, so even positionAt gives nothing.
  EXPECT_FALSE(TrackTimeline{}.positionAt(0));
}

TEST(TrackTimelinePosition, AShiftedTimelineIsReadInTheSamplesOwnTimes) {
  const TrackTimeline shifted{timedPath(), 1'000'000, 1'120'000};
  // The query is 90,000 ms into the shifted span, which is 150,000 in the samples' own times, half
  // way between the second and third.
  EXPECT_DOUBLE_EQ(shifted.interpolatePosition(1'090'000)->longitude, 1.5);
}

TEST(TrackTimelinePosition, BlendsValuesBetweenTwoSamples) {
  // The longitudes are 2 degrees apart across the antimeridian and the headings 20 degrees apart
  // across north. Plain averaging would give 0 and 180, the opposite side in both cases.
  KmlPoint a = at(10, 179, 0);
  KmlPoint b = at(20, -179, 1'000);
  a.altitude = 100;
  a.hdg = 350;
  b.hdg = 10;
  b.altitudeMode = KmlAltitudeMode::absolute;
  a.gimbalPitch = 10;
  b.gimbalPitch = 30;
  b.spd = 50;
  const TrackTimeline timeline{{a, b}, 0, 1'000};
  const auto middle = timeline.positionAt(500);
  ASSERT_TRUE(middle);
  EXPECT_DOUBLE_EQ(middle->latitude, 15);
  EXPECT_DOUBLE_EQ(middle->longitude, -180) << "across the antimeridian the short way";
  EXPECT_EQ(middle->altitude, 100) << "only one altitude is set";
  EXPECT_NEAR(middle->heading, 0, 1e-9);
  EXPECT_DOUBLE_EQ(*middle->gimbalPitch, 20);
  EXPECT_EQ(middle->speed, 50) << "only one speed is set";
  // The altitude mode changes to the next sample's from half way on.
  EXPECT_EQ(middle->altitudeMode, KmlAltitudeMode::absolute);
  EXPECT_EQ(timeline.positionAt(499)->altitudeMode, KmlAltitudeMode::clampToGround);
}

TEST(TrackTimelinePosition, GimbalHeadingTurnsTheShortWayOrKeepsTheOnlyOne) {
  KmlPoint a = at(0, 0, 0);
  KmlPoint b = at(0, 1, 1'000);
  a.gimbalHdg = 350;
  const TrackTimeline onlyFirst{{a, b}, 0, 1'000};
  EXPECT_DOUBLE_EQ(*onlyFirst.positionAt(500)->gimbalHeading, 350);
  b.gimbalHdg = 30;
  const TrackTimeline both{{a, b}, 0, 1'000};
  // The short way from 350 to 30 is 40 degrees, and half of it leads to 350 + 20 - 360 = 10.
  EXPECT_NEAR(*both.positionAt(500)->gimbalHeading, 10, 1e-9);
  // The parentheses around the braces are needed inside the macro: the preprocessor splits
  // arguments at commas in bare braces but not at those in parentheses.
  EXPECT_FALSE(TrackTimeline({{at(0, 0, 0), at(0, 1, 1'000)}, 0, 1'000}).positionAt(500)->gimbalHeading);
}

TEST(TrackTimelinePosition, SamplesWithoutTimesCountAsBeforeTheTarget) {
  const TrackTimeline untimed{{at(0, 0), at(0, 1), at(0, 2)}, 0, 10};
  // No sample has a time at or after the target, so the position is that of the last one.
  EXPECT_DOUBLE_EQ(untimed.positionAt(0)->longitude, 2);
  // positionAt accepts a single sample and returns its place, while interpolatePosition needs two.
  const TrackTimeline single{{at(3, 4)}, 0, 0};
  EXPECT_DOUBLE_EQ(single.positionAt(0)->latitude, 3);
  EXPECT_FALSE(single.interpolatePosition(0)) << "one sample is no path";
}

TEST(TrackTimelinePosition, ClimbAndBankAngles) {
  KmlPoint a = at(0, 0, 0);
  KmlPoint b = at(0, 0.01, 10'000);  // about 1112 m in 10 s
  a.altitudeMode = b.altitudeMode = KmlAltitudeMode::absolute;
  a.altitude = 0;
  b.altitude = 1112;
  a.hdg = 0;
  b.hdg = 10;
  const auto climbing = TrackTimeline{{a, b}, 0, 10'000}.positionAt(5'000);
  // Rising 1112 m over about 1112 m of ground gives a slope of one, or 45 degrees.
  EXPECT_NEAR(climbing->climbAngle, 45, 0.1);
  const double turnRate = 10 * M_PI / 180 / 10;
  // The bank is that of a level turn, the arctangent of turn rate times speed over gravity. The
  // speed comes from the distance, 1112 m / 10 s = 111.2 m/s.
  EXPECT_NEAR(climbing->bankAngle, std::atan2(turnRate * 111.2, 9.80665) * 180 / M_PI, 0.05);
  // A speed given on the sample (km/h) is used instead of the distance.
  a.spd = 36;
  // 36 km/h is 10 m/s, which replaces the 111.2 used above.
  EXPECT_NEAR(TrackTimeline({{a, b}, 0, 10'000}).positionAt(5'000)->bankAngle,
              std::atan2(turnRate * 10, 9.80665) * 180 / M_PI, 1e-9);
  // Below 1 m/s, with samples too close in time, or with a clamped altitude, no angle.
  a.spd = 3.5;
  // 3.5 km/h is about 0.97 m/s, just under the limit.
  EXPECT_EQ(TrackTimeline({{a, b}, 0, 10'000}).positionAt(5'000)->bankAngle, 0);
  KmlPoint quick = b;
  quick.time = 50;
  // Clearing the speed makes it come from the distance again, far above 1 m/s, so only the 50 ms
  // gap can be what suppresses the bank.
  a.spd.reset();
  EXPECT_EQ(TrackTimeline({{a, quick}, 0, 50}).positionAt(25)->bankAngle, 0);
  b.altitudeMode = KmlAltitudeMode::relativeToGround;
  // One sample with a mode other than absolute is enough to drop the climb, since the two
  // altitudes then have different bases.
  EXPECT_EQ(TrackTimeline({{a, b}, 0, 10'000}).positionAt(5'000)->climbAngle, 0);
}

TEST(TrackTimelinePosition, BankIsLimitedTo35Degrees) {
  KmlPoint a = at(0, 0, 0);
  // About 11 km in one second with a quarter turn would bank close to 90 degrees, so the limit
  // sets the result. Its sign follows the direction of the turn.
  KmlPoint b = at(0, 0.1, 1'000);
  a.hdg = 0;
  b.hdg = 90;
  EXPECT_EQ(TrackTimeline({{a, b}, 0, 1'000}).positionAt(500)->bankAngle, 35);
  b.hdg = -90;
  EXPECT_EQ(TrackTimeline({{a, b}, 0, 1'000}).positionAt(500)->bankAngle, -35);
}

TEST(TrackAngles, WrapAndLerp) {
  // Results lie from -180 up to but not including 180, so both 180 and 540 come out as -180.
  const std::pair<double, double> wraps[] = {{0, 0},      {180, -180}, {-180, -180}, {179.5, 179.5},
                                             {190, -170}, {359, -1},   {540, -180},  {-190, 170}};
  for (const auto& [in, out] : wraps) EXPECT_DOUBLE_EQ(wrapDeg180(in), out) << in;
  EXPECT_DOUBLE_EQ(lerpAngleDeg(350, 10, 0.25), 355);
  // Going from 10 to 350 the short way is -20 degrees; three quarters of it gives 10 - 15 = -5,
  // returned as 355 because results stay within 0 to 360.
  EXPECT_DOUBLE_EQ(lerpAngleDeg(10, 350, 0.75), 355);
  EXPECT_DOUBLE_EQ(lerpAngleDeg(350, 10, 0.5), 0);
  EXPECT_DOUBLE_EQ(lerpAngleDeg(10, 350, 0.25), 5);
  // Half the constant is the radius of the sphere in metres, and the radius times one degree in
  // radians is about 111 km. The next check crosses the antimeridian and must also measure one
  // degree, not 359.
  EXPECT_NEAR(pathLengthMetres({at(0, 0), at(0, 1)}), 12742017.6 / 2 * M_PI / 180, 1e-6);
  EXPECT_NEAR(pathLengthMetres({at(0, 179.5), at(0, -179.5)}), 12742017.6 / 2 * M_PI / 180, 1e-6);
  EXPECT_NEAR(pathLengthMetres(timedPath()), 12742017.6 * M_PI / 180, 1e-6);
}

}  // namespace
}  // namespace orvane::user_data
