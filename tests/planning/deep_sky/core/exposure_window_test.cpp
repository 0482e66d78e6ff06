/*
 * Checks how the usable stretches of a night become one recommended exposure window, and how many
 * frames fit into it. Most tests feed recommendExposureWindow hand-made segments and a sampler
 * function, so the expected window can be worked out on paper. The last test runs the whole night
 * job for a real target and compares the outcome with Sun and target positions computed
 * separately.
 */
#include "planning/deep_sky/core/exposure_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/date_time.h"
#include "planning/deep_sky/core/night_exposure_job.h"
#include "planning/deep_sky/core/night_sky_geometry.h"

namespace orvane::planning {
namespace {

// In milliseconds, like the times in the segments. It is also the length of one rated piece.
constexpr std::int64_t kMinute = 60000;

// With the Moon down the tests rate a piece by the sine of its altitude, so a degree counts for
// less near the zenith than near the horizon.
double sinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

// A target culminating at 60° at minute 100, the Moon down.
NightVisibilitySample arc(std::int64_t t) {
  NightVisibilitySample sample;
  sample.observable = true;
  // The altitude falls by 0.25° a minute on both sides, down to 35° at minutes 0 and 200.
  sample.altitude = 60 - std::abs(static_cast<double>(t) / kMinute - 100) * 0.25;
  return sample;
}

// The best pieces have their middles at minutes 99.5 and 100.5, at 59.875° with a sine of about
// 0.865. The margin lets the rating fall to about 0.785, which is 51.7° or some 33.1 minutes from
// the peak. The piece with its middle at 67.5 still passes and the one at 66.5 does not, so the
// window runs from minute 67 to minute 133.
TEST(ExposureWindow, GrowsFromTheBestPieceWhileWithinTheMargin) {
  const std::vector<VisibilitySegment> segments = {{.startMs = 0, .endMs = 200 * kMinute}};
  const auto window = recommendExposureWindow(true, segments, arc);
  ASSERT_TRUE(window.has_value());
  EXPECT_TRUE(window->moonless);
  // Pieces are rated at their middles; the ones at the window's edges are
  // within 0.08 of the best and the ones just outside are not.
  const double best = sinDegrees(arc(99 * kMinute + 30000).altitude);
  const auto rating = [](std::int64_t pieceStart) { return sinDegrees(arc(pieceStart + 30000).altitude); };
  EXPECT_GE(rating(window->startMs), best - 0.08);
  EXPECT_LT(rating(window->startMs - kMinute), best - 0.08);
  EXPECT_GE(rating(window->endMs - kMinute), best - 0.08);
  // The end is exclusive, so the piece that starts there is the first one left out.
  EXPECT_LT(rating(window->endMs), best - 0.08);
  // The peak is the altitude at the middle of the best piece, 59.875°, and not the 60° reached on
  // the border between two pieces.
  EXPECT_NEAR(window->peakAltitude, arc(99 * kMinute + 30000).altitude, 1e-9);
}

TEST(ExposureWindow, MoonTimeAndGapsBoundTheWindow) {
  // The altitude is constant, so the Moon is the one thing that can change a rating.
  const auto flat = [](std::int64_t t) {
    NightVisibilitySample sample;
    sample.observable = true;
    sample.altitude = 50;
    sample.moonUp = t >= 10 * kMinute;
    sample.illumination = 0.2;
    sample.moonAltitude = 5;
    sample.separation = 150;
    return sample;
  };
  // The first two segments touch at minute 10 and differ only in moonUp, so a window may run
  // across that border. Between minutes 20 and 25 nothing is usable.
  const std::vector<VisibilitySegment> segments = {
      {.startMs = 0, .endMs = 10 * kMinute, .moonUp = false},
      {.startMs = 10 * kMinute, .endMs = 20 * kMinute, .moonUp = true},
      {.startMs = 25 * kMinute, .endMs = 40 * kMinute, .moonUp = true},
  };
  // Moon time counting: the moonlit pieces rate a little lower but within
  // the margin, and the window stops at the gap before minute 25.
  const auto withMoon = recommendExposureWindow(true, segments, flat);
  ASSERT_TRUE(withMoon.has_value());
  EXPECT_EQ(withMoon->startMs, 0);
  EXPECT_EQ(withMoon->endMs, 20 * kMinute);
  EXPECT_FALSE(withMoon->moonless);
  // Moonless time only.
  const auto moonless = recommendExposureWindow(false, segments, flat);
  ASSERT_TRUE(moonless.has_value());
  EXPECT_EQ(moonless->startMs, 0);
  EXPECT_EQ(moonless->endMs, 10 * kMinute);
  EXPECT_TRUE(moonless->moonless);
}

TEST(ExposureWindow, NeedsTwoPieces) {
  const auto always = [](std::int64_t) { return NightVisibilitySample{.observable = true, .altitude = 40}; };
  EXPECT_FALSE(recommendExposureWindow(true, {{.startMs = 0, .endMs = kMinute}}, always).has_value());
  // A segment of 61 seconds makes two pieces, one of 60 seconds and one of a single second, and
  // that is enough for a window.
  const auto two = recommendExposureWindow(true, {{.startMs = 0, .endMs = kMinute + 1000}}, always);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->endMs, kMinute + 1000);  // the last piece is cut at the segment's end
  EXPECT_FALSE(recommendExposureWindow(true, {}, always).has_value());
  // Pieces the sampler finds unobservable are left out.
  const auto never = [](std::int64_t) { return NightVisibilitySample{}; };
  EXPECT_FALSE(recommendExposureWindow(true, {{.startMs = 0, .endMs = 10 * kMinute}}, never).has_value());
}

// The total leaves out the gap between segments: 1000 + 2500 = 3500. The text cuts off part
// seconds, so 3725999 ms reads 1:02:05, and the hours run on past 24 instead of turning into days.
TEST(ExposureWindow, DurationsAndTheirText) {
  EXPECT_EQ(totalWindowDuration({}), 0);
  EXPECT_EQ(totalWindowDuration({{.startMs = 0, .endMs = 1000}, {.startMs = 5000, .endMs = 7500}}), 3500);
  EXPECT_EQ(formatWindowDuration(0), "0:00:00");
  EXPECT_EQ(formatWindowDuration(3725999), "1:02:05");
  EXPECT_EQ(formatWindowDuration(36 * 3600000), "36:00:00");
}

// Only whole frames count: 7200 s at 60 s exposure and 50 s gap is 65.45 cycles, so 65 frames.
// Exposures may hold part seconds, and 2.5 s gives 2880.
TEST(ExposureWindow, FramesInWindow) {
  const VisibilitySegment twoHours{.startMs = 0, .endMs = 120 * kMinute};
  EXPECT_EQ(framesInWindow(twoHours, base::Duration::seconds(60), base::Duration::seconds(0)), 120);
  EXPECT_EQ(framesInWindow(twoHours, base::Duration::seconds(60), base::Duration::seconds(50)), 65);
  EXPECT_EQ(framesInWindow({.startMs = 0, .endMs = 59999}, base::Duration::seconds(60), base::Duration{}), 0);
  EXPECT_EQ(framesInWindow({.startMs = 0, .endMs = 60000}, base::Duration::seconds(60), base::Duration{}), 1);
  EXPECT_EQ(framesInWindow(twoHours, base::Duration::microseconds(2500000), base::Duration{}), 2880);
  // Zero is refused for the exposure but allowed for the gap, as the calls above show.
  for (const auto& [exposure, gap] : {std::pair{base::Duration{}, base::Duration{}},
                                      std::pair{base::Duration::seconds(-1), base::Duration{}},
                                      std::pair{base::Duration::seconds(1), base::Duration::microseconds(-1)}}) {
    // The exception is caught by hand because its message is checked too.
    try {
      framesInWindow(twoHours, exposure, gap);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Exposure must be positive and gap nonnegative");
    }
  }
}

TEST(ExposureWindow, OneObjectsNightToTheMinute) {
  // The Orion Nebula from Paris on the new-Moon night of 2026-01-18, noon to noon (UTC+1).
  NightExposureJob job;
  job.object.id = "NEB";
  job.object.type = "HII";
  job.object.raDeg = 83.82;
  job.object.decDeg = -5.39;
  // 11:00 UTC is noon at UTC+1, so one day length from here holds the whole night.
  job.dayStartMs = base::DateTime::utc(2026, 1, 18, 11).millisecondsSinceEpoch();
  job.dayEndMs = job.dayStartMs + 24 * 60 * kMinute;
  job.latitude = 48.85;
  job.longitude = 2.35;
  const NightExposureResult result = runNightExposureJob(job);
  ASSERT_FALSE(result.segments.empty());
  ASSERT_TRUE(result.recommendation.has_value());
  EXPECT_TRUE(result.recommendation->moonless);
  EXPECT_NEAR(result.recommendation->peakAltitude, 90 - 48.85 - 5.39, 0.6);  // culmination, precessed
  // Both ends count as inside, because a window may start or end exactly where its segment does.
  const auto inside = [&](std::int64_t ms) {
    for (const VisibilitySegment& s : result.segments) {
      if (ms >= s.startMs && ms <= s.endMs) return true;
    }
    return false;
  };
  EXPECT_TRUE(inside(result.recommendation->startMs));
  EXPECT_TRUE(inside(result.recommendation->endMs));
  // Every segment is dark and above 20°.
  for (const VisibilitySegment& s : result.segments) {
    // The middle is tested because the ends may lie right on the limits, where rounding could tip
    // a strict comparison.
    const std::int64_t middle = s.startMs + (s.endMs - s.startMs) / 2;
    EXPECT_LT(sunAltitudeAt(middle, 48.85, 2.35), -18);
    EXPECT_GT(targetHorizontalAt(middle, 83.82, -5.39, 48.85, 2.35).altitude, 20);
  }
  // Above 40° the nebula never gets: nothing to shoot.
  job.minAltitude = 40;
  const NightExposureResult none = runNightExposureJob(job);
  EXPECT_TRUE(none.segments.empty());
  EXPECT_FALSE(none.recommendation.has_value());
}

}  // namespace
}  // namespace orvane::planning
