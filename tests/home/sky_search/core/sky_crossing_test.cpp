/*
 * Checks the fractions of a step between two sky samples at which a point enters and leaves a
 * framing, where 0 is the first sample and 1 the second. A table of steps drives stepCrossing. A
 * track that bends between its samples drives bentTrackCrossing, after an assertion that
 * stepCrossing finds nothing between the same two samples. The last test probes single points with
 * framingContainsWithExtent.
 */
#include "home/sky_search/core/sky_crossing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::home {
namespace {

using common::SkyFraming;

SkySample at(double azimuth, double altitude, double extent = 0) {
  SkySample s;
  s.azimuth = azimuth;
  s.altitude = altitude;
  s.extentRadius = extent;
  return s;
}

// The half sizes count from the centre, so box(90, 10, 2, 1) spans azimuth 88 to 92 and altitude 9
// to 11. A step from azimuth 86 to 94 enters it after 2 of its 8 degrees, at 0.25, and leaves
// after 6, at 0.75.
SkyFraming box(double azimuth, double altitude, double halfWidth, double halfHeight) {
  return SkyFraming{azimuth, altitude, true, halfWidth, halfHeight, false};
}

// The radius is a distance on the sky, so it covers more degrees of azimuth higher up: at altitude
// 20 a radius of 1 reaches about 1 / cos(20°) = 1.064 to either side, and a step from 178 to 182
// enters at about (2 - 1.064) / 4 = 0.234.
SkyFraming circle(double azimuth, double altitude, double radius) {
  return SkyFraming{azimuth, altitude, false, radius, radius, false};
}

struct CrossingCase {
  std::string what;
  SkyFraming framing;
  SkySample from;
  SkySample to;
  std::optional<SkyCrossing> expected;
  // A circle's fractions are where the step, followed in azimuth and
  // altitude, reaches the radius in great-circle distance; drawn straight
  // about the centre the step bends from that path by a little.
  double tolerance = 1e-9;
};

TEST(SkyCrossing, StepsAgainstCirclesAndBoxes) {
  // A step that does not move has no length to divide by, so it must give the whole step, 0 to 1,
  // when inside and nothing when outside. The box across north spans 357 to 1, and the step from
  // 356 to 2 must run 6 degrees through north, not 354 back.
  const std::vector<CrossingCase> cases{
      {"circle crossed through its centre", circle(180, 20, 1), at(178, 20), at(182, 20),
       SkyCrossing{0.2339551, 0.7660449}, 1e-4},
      {"circle met only before the step starts", circle(180, 20, 1), at(182, 20), at(186, 20), std::nullopt},
      {"circle met only after the step ends", circle(180, 20, 1), at(170, 20), at(175, 20), std::nullopt},
      {"circle missed to one side", circle(180, 20, 1), at(178, 22), at(182, 22), std::nullopt},
      {"still inside a circle", circle(180, 20, 1), at(180.5, 20), at(180.5, 20), SkyCrossing{0, 1}},
      {"still outside a circle", circle(180, 20, 1), at(183, 20), at(183, 20), std::nullopt},
      {"circle entered and not left", circle(180, 20, 1), at(178, 20), at(180, 20), SkyCrossing{0.4679102, 1}, 1e-4},
      {"circle high in the sky crossed along its altitude, twice its radius across in azimuth", circle(180, 60, 2),
       at(174, 60), at(186, 60), SkyCrossing{0.1666159, 0.8333841}, 1e-3},
      {"circle high in the sky crossed upwards beside its centre, farther off in azimuth than its radius",
       circle(180, 60, 2), at(183, 57), at(183, 63), SkyCrossing{0.2850672, 0.7262704}, 1e-3},
      {"box crossed in azimuth", box(90, 10, 2, 1), at(86, 10), at(94, 10), SkyCrossing{0.25, 0.75}},
      {"box crossed in altitude", box(90, 10, 2, 1), at(90, 8), at(90, 12), SkyCrossing{0.25, 0.75}},
      {"box missed above", box(90, 10, 2, 1), at(86, 12), at(94, 12), std::nullopt},
      {"box touched on its edge", box(90, 10, 2, 1), at(86, 11), at(94, 11), SkyCrossing{0.25, 0.75}},
      {"box across north", box(359, 0, 2, 1), at(356, 0), at(2, 0), SkyCrossing{1.0 / 6, 5.0 / 6}},
      {"box left at the step's end", box(90, 10, 2, 1), at(90, 10), at(96, 10), SkyCrossing{0, 1.0 / 3}},
  };
  for (const CrossingCase& c : cases) {
    const std::optional<SkyCrossing> got = stepCrossing(c.framing, c.from, c.to);
    // Must stop the test on a mismatch, because the checks below dereference the expected crossing
    // whenever one was found.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->enterFraction, c.expected->enterFraction, c.tolerance) << c.what;
    EXPECT_NEAR(got->exitFraction, c.expected->exitFraction, c.tolerance) << c.what;
    EXPECT_LE(got->enterFraction, got->exitFraction) << c.what;
  }
}

// A body that culminates in the middle of a 30-minute step, moving 20° in
// azimuth and falling back from its highest altitude by 0.2° at either end.
TimedSkySample culminating(double highest, std::int64_t second) {
  const base::ZonedDateTime t(second * 1'000'000, 0);
  const double fromMiddle = static_cast<double>(second - 900);
  // 810'000 is 900 squared, so the drop is exactly 0.2 at seconds 0 and 1800. With a highest
  // altitude of 55.1, second 263 is still just below 55 and second 264 just above it.
  return {t, at(170 + 20 * static_cast<double>(second) / 1800, highest - 0.2 * fromMiddle * fromMiddle / 810'000)};
}

TEST(SkyCrossing, ABentTrackDippingInBetweenTheSamplesIsFound) {
  const SkyFraming frame = box(180, 60, 30, 5);
  struct Dip {
    std::string what;
    double highest;
    std::optional<double> firstSecondInside;
  };
  const std::vector<Dip> dips{
      // Above 55° while within √(0.1 / 0.2) × 900 s of the middle.
      {"culminating 0.1° inside the lower edge", 55.1, 264},
      {"culminating 0.05° short of the lower edge", 54.95, std::nullopt},
  };
  for (const Dip& d : dips) {
    const SkySampleAtTime sampleAt = [&](const base::ZonedDateTime& t) {
      return culminating(d.highest, t.microsecondsSinceEpoch() / 1'000'000);
    };
    const TimedSkySample first = culminating(d.highest, 0);
    const TimedSkySample last = culminating(d.highest, 1800);
    // Both samples lie 0.2 below the highest altitude, at 54.9 or 54.75, under the box's lower
    // edge of 55.
    ASSERT_FALSE(stepCrossing(frame, first.sample, last.sample)) << d.what << ": the straight track misses";
    const std::optional<SkyCrossing> got = bentTrackCrossing(sampleAt, frame, first, last);
    ASSERT_EQ(got.has_value(), d.firstSecondInside.has_value()) << d.what;
    if (!got) continue;
    EXPECT_DOUBLE_EQ(got->enterFraction, *d.firstSecondInside / 1800) << d.what;
    // The crossing is a single instant, the first second inside, although this track stays above
    // 55 until second 1536; the exit fraction does not tell where the track leaves.
    EXPECT_DOUBLE_EQ(got->exitFraction, got->enterFraction) << d.what;
  }
}

TEST(SkyCrossing, ExtentGrowsTheFramingAndBoundsAreInside) {
  const SkyFraming frame = box(359, 30, 2, 2);
  EXPECT_TRUE(framingContainsWithExtent(frame, at(0.5, 30))) << "azimuth offsets wrap into (-180, 180]";
  EXPECT_TRUE(framingContainsWithExtent(frame, at(1, 32))) << "a point on the corner is inside";
  EXPECT_FALSE(framingContainsWithExtent(frame, at(359, 36)));
  // The box's top is at 32, and an extent of 5 raises it to 37: 36 is then inside, 37.5 is not.
  EXPECT_TRUE(framingContainsWithExtent(frame, at(359, 36, 5))) << "the Milky-Way core counts within 5 degrees";
  EXPECT_FALSE(framingContainsWithExtent(frame, at(359, 37.5, 5)));

  const SkyFraming round = circle(100, 40, 3);
  EXPECT_TRUE(framingContainsWithExtent(round, at(100, 42.9999))) << "up to the radius is inside";
  EXPECT_FALSE(framingContainsWithExtent(round, at(100, 43.01)));
  EXPECT_TRUE(framingContainsWithExtent(round, at(100, 47.9, 5)));
}

}  // namespace
}  // namespace orvane::home
