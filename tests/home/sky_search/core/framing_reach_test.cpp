#include "home/sky_search/core/framing_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace orvane::home {
namespace {

using common::SkyDirection;
using common::SkyFraming;

SkyFraming box(double azimuth, double altitude, double halfWidth, double halfHeight) {
  return SkyFraming{azimuth, altitude, true, halfWidth, halfHeight, false};
}

SkyFraming circle(double azimuth, double altitude, double radius) {
  return SkyFraming{azimuth, altitude, false, radius, radius, false};
}

// The arc to the nearest inside direction, from a dense grid over the framing
// (its edges included): an upper bound of the true arc, close to it.
double nearestArcOnGrid(const SkyFraming& f, const SkyDirection& d) {
  const double halfHeight = f.rectangular ? f.halfHeight : f.halfWidth;
  const double halfWidth = f.rectangular ? f.halfWidth : 180.0;
  double nearest = std::numeric_limits<double>::infinity();
  constexpr int kSteps = 120;
  for (int i = 0; i <= kSteps; ++i) {
    const double azimuth = f.centreAzimuth - halfWidth + 2 * halfWidth * i / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
      const double altitude = std::clamp(f.centreAltitude - halfHeight + 2 * halfHeight * j / kSteps, -90.0, 90.0);
      const SkyDirection q{azimuth, altitude};
      if (!common::isInsideFraming(f, q)) continue;
      nearest = std::min(nearest, common::angularDistance(d, q));
    }
  }
  return nearest;
}

TEST(FramingReach, NeverExceedsTheArcToTheFraming) {
  // Boxes low, high, wrapping north and reaching the zenith; circles; the
  // directions all round the sky, the zenith's neighbourhood included.
  const std::vector<SkyFraming> framings{box(180, 20, 10, 5),  box(0, 10, 3, 8),    box(90, 80, 40, 8),
                                         box(270, 60, 120, 20), box(200, -10, 5, 5), circle(120, 30, 6),
                                         circle(0, 85, 10)};
  std::mt19937 random(20250101);
  std::uniform_real_distribution<double> azimuth(0, 360);
  std::uniform_real_distribution<double> sine(-1, 1);
  for (const SkyFraming& f : framings) {
    for (int n = 0; n < 60; ++n) {
      const SkyDirection d{azimuth(random), std::asin(sine(random)) * 180 / 3.141592653589793};
      const double bound = arcToFraming(f, d);
      if (common::isInsideFraming(f, d)) {
        EXPECT_EQ(bound, 0.0);
        continue;
      }
      // The grid's arc exceeds the true one by at most half a grid cell.
      EXPECT_LE(bound, nearestArcOnGrid(f, d) + 1e-9)
          << "framing " << f.centreAzimuth << "/" << f.centreAltitude << " at " << d.azimuth << "/" << d.altitude;
      EXPECT_GE(bound, 0.0);
    }
  }
}

// The arc from a direction at `altitude` to a vertical circle `gap` degrees of azimuth away.
double arcBesideEdge(double altitude, double gap) {
  constexpr double kDegrees = 180 / 3.141592653589793;
  return std::asin(std::cos(altitude / kDegrees) * std::sin(gap / kDegrees)) * kDegrees;
}

// The arc to the nearest outside direction, from a dense grid around the
// framing: an upper bound of the true arc to its edge.
double nearestOutsideArcOnGrid(const SkyFraming& f, const SkyDirection& d) {
  double nearest = std::numeric_limits<double>::infinity();
  constexpr int kSteps = 240;
  for (int i = 0; i <= kSteps; ++i) {
    for (int j = 0; j <= kSteps; ++j) {
      const SkyDirection q{d.azimuth - 60 + 120.0 * i / kSteps, std::clamp(d.altitude - 30 + 60.0 * j / kSteps, -90.0, 90.0)};
      if (common::isInsideFraming(f, q)) continue;
      nearest = std::min(nearest, common::angularDistance(d, q));
    }
  }
  return nearest;
}

TEST(FramingReach, NeverExceedsTheArcToTheEdgeFromInside) {
  const std::vector<SkyFraming> framings{box(180, 20, 10, 5), box(0, 10, 3, 8), box(90, 70, 40, 8),
                                         box(0, 0, 180, 5), circle(120, 30, 6), circle(0, 80, 10)};
  std::mt19937 random(20250102);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (const SkyFraming& f : framings) {
    const double halfHeight = f.rectangular ? f.halfHeight : f.halfWidth;
    for (int n = 0; n < 40; ++n) {
      const SkyDirection d{f.centreAzimuth + f.halfWidth * unit(random),
                           std::clamp(f.centreAltitude + halfHeight * unit(random), -90.0, 90.0)};
      const double bound = arcToFramingEdge(f, d);
      if (!common::isInsideFraming(f, d)) {
        EXPECT_EQ(bound, 0.0);
        EXPECT_EQ(secondsSurelyInside(f, d), 0);
        continue;
      }
      EXPECT_LE(bound, nearestOutsideArcOnGrid(f, d) + 1e-9)
          << "framing " << f.centreAzimuth << "/" << f.centreAltitude << " at " << d.azimuth << "/" << d.altitude;
      EXPECT_GE(bound, 0.0);
    }
  }
  // Known depths: below the top edge, beside an azimuth edge up high, and a
  // direction that is not a number.
  EXPECT_NEAR(arcToFramingEdge(box(180, 20, 10, 5), {180, 23}), 2, 1e-6);
  EXPECT_EQ(secondsSurelyInside(box(180, 20, 10, 5), {180, 23}), 199);
  EXPECT_NEAR(arcToFramingEdge(box(180, 60, 10, 5), {187, 60}), arcBesideEdge(60, 3), 1e-6);
  EXPECT_EQ(arcToFramingEdge(box(180, 20, 10, 5), {std::nan(""), std::nan("")}), 0.0);
}

TEST(FramingReach, KnownArcsAndTheSecondsTheyAllow) {
  struct Case {
    std::string what;
    SkyFraming framing;
    SkyDirection direction;
    double arc;  // the bound, to 1e-6
    std::int64_t seconds;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases{
      {"inside", box(180, 20, 10, 5), {185, 22}, 0, 0},
      {"on the edge", box(180, 20, 10, 5), {190, 25}, 0, 0},
      {"above the top", box(180, 20, 10, 5), {180, 27}, 2, 199},
      {"beside the box on the horizon", box(180, 0, 10, 5), {195, 0}, 5, 499},
      // At 60° of altitude a 5° gap in azimuth is asin(cos 60° sin 5°) of arc.
      {"beside the box up high", box(180, 60, 10, 5), {195, 60}, arcBesideEdge(60, 5), 249},
      {"behind the box: the zenith is the way round", box(0, 30, 10, 5), {180, 30}, 60, 5999},
      {"across north", box(359, 10, 2, 2), {5, 10}, arcBesideEdge(10, 4), 393},
      {"a box as wide as the sky", box(0, 0, 180, 5), {90, 10}, 5, 499},
      {"outside a circle", circle(120, 30, 6), {120, 40}, 4, 399},
      {"not a number", box(180, 20, 10, 5), {nan, nan}, 0, 0},
      {"less than a second away", box(180, 20, 10, 5), {180, 25.005}, 0.005, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(arcToFraming(c.framing, c.direction), c.arc, 1e-6);
    EXPECT_EQ(secondsSurelyOutside(c.framing, c.direction), c.seconds);
  }
}

}  // namespace
}  // namespace orvane::home
