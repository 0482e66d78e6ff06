#include "astronomy/engine/orbital_elements.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "astronomy/engine/comet_magnitude.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using Vec = std::array<double, 3>;

constexpr double kGauss = 0.01720209895;

Vec add(const Vec& a, const Vec& b, double scale) { return {a[0] + scale * b[0], a[1] + scale * b[1], a[2] + scale * b[2]}; }
double norm(const Vec& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// x then z then x rotations: the orbit plane's axes in the reference frame,
// built apart from the formula under test.
Vec orbitAxis(const OrbitalElements& el, double inPlaneAngle) {
  const double w = base::toRadians(el.argumentOfPerihelion) + inPlaneAngle;
  const double node = base::toRadians(el.ascendingNode);
  const double i = base::toRadians(el.inclination);
  const Vec inPlane{std::cos(w), std::sin(w), 0.0};
  const Vec tilted{inPlane[0], inPlane[1] * std::cos(i), inPlane[1] * std::sin(i)};
  return {tilted[0] * std::cos(node) - tilted[1] * std::sin(node), tilted[0] * std::sin(node) + tilted[1] * std::cos(node),
          tilted[2]};
}

// The two-body problem integrated numerically (RK4) from perihelion: an
// independent check of the anomalies, the time scale and the orientation.
Vec integratedPosition(const OrbitalElements& el, double days) {
  const double mu = kGauss * kGauss;
  Vec r = add({0, 0, 0}, orbitAxis(el, 0.0), el.perihelionDistance);
  Vec v = add({0, 0, 0}, orbitAxis(el, base::kPi / 2), std::sqrt(mu * (1.0 + el.eccentricity) / el.perihelionDistance));
  const auto accel = [mu](const Vec& p) {
    const double d = norm(p);
    return add({0, 0, 0}, p, -mu / (d * d * d));
  };
  const int steps = static_cast<int>(std::ceil(std::abs(days) / 0.01));
  const double h = days / steps;
  for (int n = 0; n < steps; ++n) {
    const Vec a1 = accel(r);
    const Vec r2 = add(r, v, h / 2), v2 = add(v, a1, h / 2);
    const Vec a2 = accel(r2);
    const Vec r3 = add(r, v2, h / 2), v3 = add(v, a2, h / 2);
    const Vec a3 = accel(r3);
    const Vec r4 = add(r, v3, h), v4 = add(v, a3, h);
    const Vec a4 = accel(r4);
    for (int k = 0; k < 3; ++k) {
      r[k] += h / 6 * (v[k] + 2 * v2[k] + 2 * v3[k] + v4[k]);
      v[k] += h / 6 * (a1[k] + 2 * a2[k] + 2 * a3[k] + a4[k]);
    }
  }
  return r;
}

TEST(HeliocentricFromElements, FollowsTheTwoBodyMotionOfEveryConic) {
  struct Case {
    const char* what;
    OrbitalElements elements;
    double days;
  };
  const double t0 = 2460000.5;
  const Case cases[] = {
      {"low eccentricity, ahead", {t0, 2.55, 0.08, 73.6, 80.3, 10.6}, 200.0},
      {"low eccentricity, behind", {t0, 2.55, 0.08, 73.6, 80.3, 10.6}, -350.0},
      {"Encke-like (Newton from π)", {t0, 0.336, 0.847, 186.5, 334.6, 11.8}, 40.0},
      {"Halley-like, retrograde", {t0, 0.586, 0.967, 111.3, 58.4, 162.3}, -60.0},
      {"just below the parabolic band", {t0, 1.1, 0.99998, 30.0, 250.0, 75.0}, 25.0},
      {"parabolic", {t0, 0.9, 1.0, 12.0, 200.0, 45.0}, 50.0},
      {"parabolic, before perihelion", {t0, 0.9, 1.0, 12.0, 200.0, 45.0}, -80.0},
      {"hyperbolic", {t0, 1.2, 1.06, 300.0, 15.0, 120.0}, 90.0},
      {"strongly hyperbolic, before perihelion", {t0, 0.25, 3.5, 241.8, 24.6, 122.7}, -30.0},
  };
  for (const Case& c : cases) {
    const HeliocentricPosition p = heliocentricFromElements(c.elements, t0 + c.days);
    const Vec expected = integratedPosition(c.elements, c.days);
    EXPECT_NEAR(p.x, expected[0], 1e-7) << c.what;
    EXPECT_NEAR(p.y, expected[1], 1e-7) << c.what;
    EXPECT_NEAR(p.z, expected[2], 1e-7) << c.what;
    EXPECT_NEAR(p.r, norm({p.x, p.y, p.z}), 1e-12) << c.what;
  }
}

TEST(HeliocentricFromElements, EveryBranchIsAtPerihelionDistanceAtPerihelionTime) {
  for (const double e : {0.0, 0.5, 0.8, 0.99998, 0.999995, 1.0, 1.000005, 1.00002, 4.0}) {
    const OrbitalElements el{2451545.0, 0.7, e, 40.0, 100.0, 30.0};
    const HeliocentricPosition p = heliocentricFromElements(el, el.perihelionTime);
    EXPECT_NEAR(p.r, 0.7, 1e-12) << e;
    const Vec direction = orbitAxis(el, 0.0);
    EXPECT_NEAR(p.x, 0.7 * direction[0], 1e-12) << e;
    EXPECT_NEAR(p.y, 0.7 * direction[1], 1e-12) << e;
    EXPECT_NEAR(p.z, 0.7 * direction[2], 1e-12) << e;
  }
}

TEST(HeliocentricFromElements, TreatsEccentricitiesNearOneAsParabolic) {
  // Inside the band the position does not depend on e: the parabola is used.
  const OrbitalElements parabola{2451545.0, 1.3, 1.0, 10.0, 20.0, 30.0};
  const HeliocentricPosition reference = heliocentricFromElements(parabola, 2451600.0);
  for (const double e : {0.999991, 1.000009}) {
    OrbitalElements el = parabola;
    el.eccentricity = e;
    const HeliocentricPosition p = heliocentricFromElements(el, 2451600.0);
    EXPECT_EQ(p.x, reference.x) << e;
    EXPECT_EQ(p.y, reference.y) << e;
    EXPECT_EQ(p.z, reference.z) << e;
  }
}

TEST(HeliocentricFromElements, ReturnsToTheSamePlaceAfterOneEllipticPeriod) {
  const OrbitalElements el{2451545.0, 0.9, 0.6, 200.0, 10.0, 5.0};
  const double a = el.perihelionDistance / (1 - el.eccentricity);
  const double period = 2 * base::kPi * std::pow(a, 1.5) / kGauss;
  const HeliocentricPosition first = heliocentricFromElements(el, 2451600.0);
  const HeliocentricPosition later = heliocentricFromElements(el, 2451600.0 + period);
  EXPECT_NEAR(first.x, later.x, 1e-9);
  EXPECT_NEAR(first.y, later.y, 1e-9);
  EXPECT_NEAR(first.z, later.z, 1e-9);
}

TEST(CometMagnitude, AddsDistanceAndActivityTerms) {
  const OrbitalElements el{2451545.0, 1.0, 0.9, 0, 0, 0};
  const CometPhotometry comet{el, 6.5, 10.0};
  const auto distances = [](MinorBodyDistances d) {
    return [d](const OrbitalElements&, double) { return d; };
  };
  // Δ = 0.5 AU, r = 2 AU: 6.5 + 5 log10 0.5 + 10 log10 2.
  const auto m = cometMagnitude(comet, std::nullopt, std::nullopt, 2451600.0, distances({2.0, 0.5}));
  ASSERT_TRUE(m.has_value());
  EXPECT_NEAR(*m, 6.5 + 5 * std::log10(0.5) + 10 * std::log10(2.0), 1e-12);
  // The overrides replace K and H.
  EXPECT_NEAR(*cometMagnitude(comet, 5.0, 9.0, 2451600.0, distances({2.0, 0.5})),
              9.0 + 5 * std::log10(0.5) + 5 * std::log10(2.0), 1e-12);
}

TEST(CometMagnitude, IsNoneWithoutElementsOrWithADistanceNotAboveZero) {
  const auto never = [](const OrbitalElements&, double) -> MinorBodyDistances {
    ADD_FAILURE() << "no ephemeris without elements";
    return {1, 1};
  };
  EXPECT_FALSE(cometMagnitude({std::nullopt, 6.5, 10.0}, std::nullopt, std::nullopt, 2451545.0, never));

  const CometPhotometry comet{OrbitalElements{2451545.0, 1.0, 0.9, 0, 0, 0}, 6.5, 10.0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    MinorBodyDistances d;
    bool hasValue;
  };
  const Case cases[] = {{{0.0, 1.0}, false}, {{1.0, 0.0}, false}, {{-1.0, 1.0}, false}, {{nan, 1.0}, true}};
  for (const Case& c : cases) {
    const auto m = cometMagnitude(comet, std::nullopt, std::nullopt, 2451545.0,
                                  [&](const OrbitalElements&, double) { return c.d; });
    EXPECT_EQ(m.has_value(), c.hasValue) << c.d.heliocentric << " " << c.d.geocentric;
  }
}

}  // namespace
}  // namespace orvane::astro
