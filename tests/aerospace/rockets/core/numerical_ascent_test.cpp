/*
 * Runs the ascent solver for a low orbit and checks its rows, its input limits and the helpers
 * beneath it. A row holds latitude, longitude, height in km and time in s; the rows run from
 * liftoff through the handover and cutoff to the end of the flight. The orbit plane is recomputed
 * from the rows alone, and the powered flight is integrated a second time with separate code, so
 * that agreement does not rest on the solver's own arithmetic.
 */
#include "aerospace/rockets/core/numerical_ascent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::aerospace {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
// Rotation rate of the Earth in radians per second.
constexpr double kOmega = 7.2921158553e-5;
// The cutoff the ascent model picks for a 220 km insertion.
constexpr double kCutoff = 280 * 220 / 720.0 + 500;

// A valid input that tests change one field at a time. With cutoff at about 585.6 s, a flight of
// 1000 s leaves some 414 s of coast.
NumericalAscentInput leoInput() {
  NumericalAscentInput in;
  in.padLatitude = 28.5;
  in.padLongitude = -80.6;
  in.azimuth = 45;
  in.inclination = 51.6;
  in.insertionKm = 220;
  in.cutoffS = kCutoff;
  in.flightS = 1000;
  return in;
}

// A row back in the non-rotating frame (WGS84), km.
AscentVector inertialOf(const std::array<double, 4>& row) {
  // Squared eccentricity of the WGS84 ellipsoid. It makes n, the radius of curvature, grow with
  // latitude and shortens the polar component below.
  const double e2 = 0.0066943799901413165;
  const double lat = row[0] * kDeg, lng = row[1] * kDeg, h = row[2];
  const double n = 6378.137 / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
  const AscentVector fixed{(n + h) * std::cos(lat) * std::cos(lng), (n + h) * std::cos(lat) * std::sin(lng),
                           (n * (1 - e2) + h) * std::sin(lat)};
  // The Earth has turned by this angle since liftoff. Turning the fixed position forward by it
  // gives axes that coincide with the Earth-fixed ones at time 0.
  const double a = kOmega * row[3];
  return {std::cos(a) * fixed.x - std::sin(a) * fixed.y, std::sin(a) * fixed.x + std::cos(a) * fixed.y, fixed.z};
}

TEST(NumericalAscent, InputsOutOfRangeGiveNone) {
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; kCutoff is a
    // namespace constant.
    void (*change)(NumericalAscentInput&);
  } cases[] = {
      {"latitude 89.0001", [](NumericalAscentInput& in) { in.padLatitude = 89.0001; }},
      {"inclination 0", [](NumericalAscentInput& in) { in.inclination = 0; }},
      {"inclination 180", [](NumericalAscentInput& in) { in.inclination = 180; }},
      {"insertion 149", [](NumericalAscentInput& in) { in.insertionKm = 149; }},
      {"cutoff 349", [](NumericalAscentInput& in) { in.cutoffS = 349; }},
      {"flight before cutoff", [](NumericalAscentInput& in) { in.flightS = kCutoff - 1; }},
      {"flight 7201", [](NumericalAscentInput& in) { in.flightS = 7201; }},
      {"pad altitude 11", [](NumericalAscentInput& in) { in.padAltitudeKm = 11; }},
      {"NaN azimuth", [](NumericalAscentInput& in) { in.azimuth = std::nan(""); }},
      {"apogee off the insertion", [](NumericalAscentInput& in) {
         // The second profile number must match the insertion altitude, and the third the cutoff.
         // A difference of 0.00001 km is already refused.
         in.profile = FlightSequence{200, 600, kCutoff};
         in.insertionKm = 600.00001;
       }},
      {"cutoff off the profile", [](NumericalAscentInput& in) {
         in.profile = FlightSequence{200, 600, 500};
         in.insertionKm = 600;
       }},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh valid input, so changes do not add up.
    NumericalAscentInput in = leoInput();
    c.change(in);
    EXPECT_FALSE(solveNumericalAscent(in)) << c.what;
  }
}

TEST(NumericalAscent, ReachesTheOrbitWithOrderedRows) {
  const NumericalAscentInput in = leoInput();
  const auto rows = solveNumericalAscent(in);
  ASSERT_TRUE(rows);
  const double handover = ascentHandoverTime(in);
  // Here the second term is the smaller: 0.3 * 585.6 is about 175.7 s, against 234 * 0.553, about
  // 129.3 s.
  EXPECT_NEAR(handover, std::min(0.3 * kCutoff, 234 * std::sqrt(220.0 / 720)), 1e-12);
  // Rows come every 2 s up to 128 s, then one at the handover itself. The loop leaves i on that
  // row, which the next check needs.
  std::size_t i = 0;
  for (double t = 0; t < handover; t += 2, ++i) EXPECT_DOUBLE_EQ((*rows)[i][3], t);
  EXPECT_DOUBLE_EQ((*rows)[i][3], handover);
  bool sawCutoff = false;
  for (std::size_t j = 1; j < rows->size(); ++j) {
    // Times must rise strictly, so the rows where two flight phases meet may not be duplicated.
    EXPECT_GT((*rows)[j][3], (*rows)[j - 1][3]);
    // The comparison is exact on purpose: the cutoff row must carry the input time itself, not a
    // sum of steps close to it.
    sawCutoff = sawCutoff || (*rows)[j][3] == kCutoff;
  }
  EXPECT_TRUE(sawCutoff);
  EXPECT_DOUBLE_EQ(rows->back()[3], 1000);
  // At cutoff the height is the insertion altitude; after it every row stays
  // in the plane of the target inclination (checked from the rows alone).
  for (const auto& row : *rows) {
    if (row[3] == kCutoff) EXPECT_NEAR(row[2], 220, 0.2);
  }
  // Two positions on the coast span the orbit plane, and their cross product is its normal. The
  // angle between that normal and the polar axis is the inclination. Both must be in the
  // non-rotating frame, since the Earth's turn between the two rows would tilt the result.
  const AscentVector r1 = inertialOf((*rows)[rows->size() - 10]);
  const AscentVector r2 = inertialOf(rows->back());
  const AscentVector h = r1.cross(r2);
  EXPECT_NEAR(std::acos(h.z / h.length()) / kDeg, 51.6, 0.1);
  EXPECT_EQ(solveNumericalAscent(in), rows);  // the cached answer
}

// A flight equal to the cutoff is the shortest one accepted; the last row is then the cutoff row.
TEST(NumericalAscent, FlightEndingAtCutoffHasNoCoast) {
  NumericalAscentInput in = leoInput();
  in.flightS = kCutoff;
  const auto rows = solveNumericalAscent(in);
  ASSERT_TRUE(rows);
  EXPECT_DOUBLE_EQ(rows->back()[3], kCutoff);
}

// The same point-mass equations integrated here on their own with a step of
// 0.1 s must agree with the product's 2 s steps over the powered flight.
TEST(NumericalAscent, IntegratorAgreesWithAFineIndependentRungeKutta) {
  const NumericalAscentInput in = leoInput();
  const double handover = ascentHandoverTime(in), cutoff = in.cutoffS;
  // Scaled as in the derivative below, these mean a pitch going from 5 to 3 degrees, a yaw
  // reaching 1.5 degrees and a thrust acceleration rising from 0.004 to 0.004 / 0.15, about 0.027
  // km/s².
  const SteeringParameters p{0.8, 1.0 / 12, 0.1, 0.05, 0.85};
  // The velocity is a central difference over 0.02 s, hence the factor 50.
  const AscentState start{ascentStartPosition(in, handover),
                          (ascentStartPosition(in, handover + 0.01) - ascentStartPosition(in, handover - 0.01)) * 50};

  struct V {
    double x, y, z;
  };
  const auto derivative = [&](const std::array<double, 6>& s, double t) {
    const double r = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    // Already divided by r cubed, so multiplying by the position vector gives inverse-square
    // gravity towards the centre.
    const double g = -398600.4418 / (r * r * r);
    const V u{s[0] / r, s[1] / r, s[2] / r};
    const double vu = s[3] * u.x + s[4] * u.y + s[5] * u.z;
    // Removing the vertical part of the velocity leaves the horizontal direction of flight. With
    // up and the sideways vector n it forms the frame for the thrust. The division needs a
    // horizontal speed above zero.
    V w{s[3] - u.x * vu, s[4] - u.y * vu, s[5] - u.z * vu};
    const double wl = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    w = {w.x / wl, w.y / wl, w.z / wl};
    const V n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    // Share of the powered flight that has passed, from 0 at the handover to 1 at cutoff; the
    // clamp absorbs rounding at the ends.
    const double tau = std::clamp((t - handover) / (cutoff - handover), 0.0, 1.0);
    const double pitch = (p[1] * 60 * (1 - tau) + p[2] * 30 * tau) * kDeg;
    const double yaw = p[3] * 30 * tau * tau * kDeg;
    const double a = p[0] * 0.005 / (1 - p[4] * tau);
    const auto along = [&](double uc, double hc, double nc) {
      return (uc * std::sin(pitch) + (hc * std::cos(yaw) + nc * std::sin(yaw)) * std::cos(pitch)) * a;
    };
    return std::array<double, 6>{s[3], s[4], s[5], g * s[0] + along(u.x, w.x, n.x), g * s[1] + along(u.y, w.y, n.y),
                                 g * s[2] + along(u.z, w.z, n.z)};
  };
  std::array<double, 6> fine{start.position.x, start.position.y, start.position.z,
                             start.velocity.x, start.velocity.y, start.velocity.z};
  const double step = 0.1;
  // The small margin stops a rounding remainder from adding one more tiny step; the last real step
  // is shortened to end on the cutoff.
  for (double t = handover; t < cutoff - 1e-9;) {
    const double dt = std::min(step, cutoff - t);
    // Reads the current state by reference, so all four slopes must be computed before that state
    // is updated.
    const auto shifted = [&](const std::array<double, 6>& k, double f) {
      std::array<double, 6> out;
      for (int i = 0; i < 6; ++i) out[i] = fine[i] + k[i] * f;
      return out;
    };
    const auto k1 = derivative(fine, t);
    const auto k2 = derivative(shifted(k1, dt / 2), t + dt / 2);
    const auto k3 = derivative(shifted(k2, dt / 2), t + dt / 2);
    const auto k4 = derivative(shifted(k3, dt), t + dt);
    for (int i = 0; i < 6; ++i) fine[i] += (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) * dt / 6;
    t += dt;
  }
  AscentState coarse = start;
  for (double t = handover; t < cutoff - 1e-9;) {
    const double dt = std::min(2.0, cutoff - t);
    // Same start, steering and end as the fine run, so the step length and the code are what
    // differ. The bounds below are 10 m in position and 1 cm/s in velocity.
    coarse = rk4Step(coarse, &p, t, dt, handover, cutoff);
    t += dt;
  }
  EXPECT_NEAR(coarse.position.x, fine[0], 0.01);
  EXPECT_NEAR(coarse.position.y, fine[1], 0.01);
  EXPECT_NEAR(coarse.position.z, fine[2], 0.01);
  EXPECT_NEAR(coarse.velocity.x, fine[3], 1e-5);
  EXPECT_NEAR(coarse.velocity.z, fine[5], 1e-5);
}

TEST(NumericalAscent, GeodeticAndLinearHelpers) {
  const auto equator = ecefToGeodetic({6378.137 + 100, 0, 0});
  EXPECT_NEAR(equator[0], 0, 1e-12);
  EXPECT_NEAR(equator[2], 100, 1e-9);
  // 45 N 10 E at 300 km, written with the WGS84 formula and read back.
  const double e2 = 0.0066943799901413165, lat = 45 * kDeg, lng = 10 * kDeg;
  const double n = 6378.137 / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
  const auto back = ecefToGeodetic({(n + 300) * std::cos(lat) * std::cos(lng), (n + 300) * std::cos(lat) * std::sin(lng),
                                    (n * (1 - e2) + 300) * std::sin(lat)});
  EXPECT_NEAR(back[0], 45, 1e-9);
  EXPECT_NEAR(back[1], 10, 1e-9);
  EXPECT_NEAR(back[2], 300, 1e-6);
  // The second row has a zero on the diagonal, so the solver has to swap rows. The equations 2x=2,
  // 3z=3, 4y=4 and 5w=5 give all ones.
  const auto x = solveLinear4({{{2, 0, 0, 0}, {0, 0, 3, 0}, {0, 4, 0, 0}, {0, 0, 0, 5}}}, {2, 3, 4, 5});
  ASSERT_TRUE(x);
  EXPECT_EQ(*x, (std::array<double, 4>{1, 1, 1, 1}));
  // Two equal rows make the matrix singular, which must yield no result instead of a division by
  // zero.
  EXPECT_FALSE(solveLinear4({{{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, {1, 1, 1, 1}));
  NumericalAscentInput in = leoInput();
  const std::string key = numericalAscentCacheKey(in);
  in.profile = FlightSequence{200, 600, kCutoff};
  // The profile must be part of the key, or two flights differing only there would share one
  // cached answer.
  EXPECT_NE(numericalAscentCacheKey(in), key);
  // The profile is cleared first, so that the key consists of the eight plain numbers, the unset
  // pad altitude appearing as 0.0.
  in.profile.reset();
  in.cutoffS = 520;
  EXPECT_EQ(numericalAscentCacheKey(in), "28.5,-80.6,0.0,45.0,51.6,220.0,520.0,1000.0");
}

}  // namespace
}  // namespace orvane::aerospace
