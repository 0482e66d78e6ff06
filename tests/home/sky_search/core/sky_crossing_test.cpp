#include "home/sky_search/core/sky_crossing.h"

#include <gtest/gtest.h>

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

SkyFraming box(double azimuth, double altitude, double halfWidth, double halfHeight) {
  return SkyFraming{azimuth, altitude, true, halfWidth, halfHeight, false};
}

SkyFraming circle(double azimuth, double altitude, double radius) {
  return SkyFraming{azimuth, altitude, false, radius, radius, false};
}

struct CrossingCase {
  std::string what;
  SkyFraming framing;
  SkySample from;
  SkySample to;
  std::optional<SkyCrossing> expected;
};

TEST(SkyCrossing, StepsAgainstCirclesAndBoxes) {
  const std::vector<CrossingCase> cases{
      {"circle crossed through its centre", circle(180, 20, 1), at(178, 20), at(182, 20), SkyCrossing{0.25, 0.75}},
      {"circle met only before the step starts", circle(180, 20, 1), at(182, 20), at(186, 20), std::nullopt},
      {"circle met only after the step ends", circle(180, 20, 1), at(170, 20), at(175, 20), std::nullopt},
      {"circle missed to one side", circle(180, 20, 1), at(178, 22), at(182, 22), std::nullopt},
      {"still inside a circle", circle(180, 20, 1), at(180.5, 20), at(180.5, 20), SkyCrossing{0, 1}},
      {"still outside a circle", circle(180, 20, 1), at(183, 20), at(183, 20), std::nullopt},
      {"circle entered and not left", circle(180, 20, 1), at(178, 20), at(180, 20), SkyCrossing{0.5, 1}},
      {"box crossed in azimuth", box(90, 10, 2, 1), at(86, 10), at(94, 10), SkyCrossing{0.25, 0.75}},
      {"box crossed in altitude", box(90, 10, 2, 1), at(90, 8), at(90, 12), SkyCrossing{0.25, 0.75}},
      {"box missed above", box(90, 10, 2, 1), at(86, 12), at(94, 12), std::nullopt},
      {"box touched on its edge", box(90, 10, 2, 1), at(86, 11), at(94, 11), SkyCrossing{0.25, 0.75}},
      {"box across north", box(359, 0, 2, 1), at(356, 0), at(2, 0), SkyCrossing{1.0 / 6, 5.0 / 6}},
      {"box left at the step's end", box(90, 10, 2, 1), at(90, 10), at(96, 10), SkyCrossing{0, 1.0 / 3}},
  };
  for (const CrossingCase& c : cases) {
    const std::optional<SkyCrossing> got = stepCrossing(c.framing, c.from, c.to);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->enterFraction, c.expected->enterFraction, 1e-9) << c.what;
    EXPECT_NEAR(got->exitFraction, c.expected->exitFraction, 1e-9) << c.what;
    EXPECT_LE(got->enterFraction, got->exitFraction) << c.what;
  }
}

TEST(SkyCrossing, ExtentGrowsTheFramingAndBoundsAreInside) {
  const SkyFraming frame = box(359, 30, 2, 2);
  EXPECT_TRUE(framingContainsWithExtent(frame, at(0.5, 30))) << "azimuth offsets wrap into (-180, 180]";
  EXPECT_TRUE(framingContainsWithExtent(frame, at(1, 32))) << "a point on the corner is inside";
  EXPECT_FALSE(framingContainsWithExtent(frame, at(359, 36)));
  EXPECT_TRUE(framingContainsWithExtent(frame, at(359, 36, 5))) << "the Milky-Way core counts within 5 degrees";
  EXPECT_FALSE(framingContainsWithExtent(frame, at(359, 37.5, 5)));

  const SkyFraming round = circle(100, 40, 3);
  EXPECT_TRUE(framingContainsWithExtent(round, at(100, 42.9999))) << "up to the radius is inside";
  EXPECT_FALSE(framingContainsWithExtent(round, at(100, 43.01)));
  EXPECT_TRUE(framingContainsWithExtent(round, at(100, 47.9, 5)));
}

}  // namespace
}  // namespace orvane::home
