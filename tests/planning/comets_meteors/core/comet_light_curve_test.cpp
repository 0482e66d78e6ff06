/*
 * Runs the light curve fit on magnitudes computed from a law whose H and K are chosen beforehand,
 * so the right answer is known before the fit starts. samples() takes the distances along the
 * track from minorBodyEphemeris, and observationsOf() turns them into magnitudes with optional
 * errors. The fit tests then vary the errors, the number of points and the slope to reach the
 * outlier pass, the slope limits and the refusals. The last test covers the step after a fit,
 * which moves H to a comet's current magnitude.
 */
#include "planning/comets_meteors/core/comet_light_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {
namespace {

// 12P/Pons-Brooks, perihelion 2024-04-21 at 0.78 AU.
const CometOrbitalElements kPonsBrooks{{2460421.62, 0.7808, 0.95460, 198.99, 255.86, 74.19}, 5.0, 10.0, "12P/Pons-Brooks"};

// One moment on the track, with the comet's distance from the Sun (r) and from the Earth (delta).
struct Sample {
  base::DateTime time;
  double r;
  double delta;
};

// One sample every five days from 2023-10-01: r runs from about 2.4 to 0.8 AU.
std::vector<Sample> samples(int count) {
  std::vector<Sample> out;
  for (int n = 0; n < count; ++n) {
    const base::DateTime time = base::DateTime::utc(2023, 10, 1, 3) + base::Duration::days(5 * n);
    const auto point = minorBodyEphemeris(kPonsBrooks, astro::julianDay(base::ZonedDateTime(time)));
    out.push_back({time, point.r, point.delta});
  }
  return out;
}

// Observations of the model m = H + 5 log10 Δ + 2.5 n log10 r, each moved by
// the next of `noise` in turn.
std::vector<CometObservation> observationsOf(double h, double k, int count, const std::vector<double>& noise = {0.0}) {
  std::vector<CometObservation> out;
  int n = 0;
  for (const Sample& s : samples(count)) {
    // The errors repeat in a cycle, so `noise` must hold at least one value or the remainder would
    // divide by zero. The default single 0.0 gives points exactly on the law.
    out.push_back({s.time, h + 5 * std::log10(s.delta) + k * std::log10(s.r) + noise[n++ % noise.size()]});
  }
  return out;
}

TEST(FitCometLightCurve, RecoversAKnownHAndActivityParameter) {
  struct Case {
    double h;
    double n;  // activity parameter: K = 2.5 n
  };
  for (const Case c : {Case{5.0, 4.0}, Case{9.5, 2.0}, Case{3.2, 6.4}}) {
    const auto fit = fitCometLightCurve(kPonsBrooks, observationsOf(c.h, 2.5 * c.n, 40, {0.1, -0.1, 0.05, -0.05}));
    ASSERT_TRUE(fit) << c.h;
    EXPECT_NEAR(fit->absoluteMagnitude, c.h, 0.05);
    EXPECT_NEAR(fit->slope / 2.5, c.n, 0.05);
    EXPECT_EQ(fit->pointCount, 40);
    // The four errors average to zero and 40 points hold ten full cycles, so H and K stay put. The
    // residual is sqrt((0.01 + 0.01 + 0.0025 + 0.0025) / 4) = 0.079.
    EXPECT_NEAR(fit->rmsResidual, 0.079, 0.01);
  }
}

TEST(FitCometLightCurve, DropsAnOutlierAndFitsAgain) {
  std::vector<CometObservation> observations = observationsOf(6.0, 10.0, 10);
  observations[4].magnitude += 5.0;
  const auto fit = fitCometLightCurve(kPonsBrooks, observations);
  ASSERT_TRUE(fit);
  // The nine points left lie exactly on the law, so the second fit must return it almost without
  // error.
  EXPECT_EQ(fit->pointCount, 9);
  EXPECT_NEAR(fit->absoluteMagnitude, 6.0, 1e-6);
  EXPECT_NEAR(fit->slope, 10.0, 1e-6);
  EXPECT_NEAR(fit->rmsResidual, 0.0, 1e-6);
}

TEST(FitCometLightCurve, KeepsTheFirstFitWhenTooFewPointsWouldRemain) {
  // Six points with large, opposite errors: the second fit would have fewer than five.
  const auto observations = observationsOf(6.0, 10.0, 6, {3.0, -3.0, 0.0, 0.0, -3.0, 3.0});
  const auto fit = fitCometLightCurve(kPonsBrooks, observations);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->pointCount, 6);
  // The errors alone have a root mean square of sqrt(36 / 6) = 2.45. They mirror about the middle
  // of the series, so a slope can hardly absorb them.
  EXPECT_GT(fit->rmsResidual, 1.0);
}

TEST(FitCometLightCurve, ClampsTheSlopeOnBothSides) {
  const std::vector<Sample> points = samples(20);
  for (const double k : {1.3, 75.0}) {
    const auto fit = fitCometLightCurve(kPonsBrooks, observationsOf(7.0, k, 20));
    ASSERT_TRUE(fit) << k;
    const double clamped = k < 2 ? 2.0 : 60.0;
    EXPECT_DOUBLE_EQ(fit->slope, clamped);
    double mean = 0;
    // With K held at its limit, H is the mean of what remains of the magnitudes after the distance
    // terms. The Δ term cancels, so it is left out here.
    for (const Sample& s : points) mean += 7.0 + k * std::log10(s.r) - clamped * std::log10(s.r);
    EXPECT_NEAR(fit->absoluteMagnitude, mean / points.size(), 1e-9) << k;
  }
}

TEST(FitCometLightCurve, GivesNothingWithoutEnoughUsableObservations) {
  EXPECT_FALSE(fitCometLightCurve(kPonsBrooks, observationsOf(6.0, 10.0, 4)));
  // Five observations within two hours: log10 r hardly moves.
  std::vector<CometObservation> sameNight;
  for (int n = 0; n < 5; ++n) sameNight.push_back({base::DateTime::utc(2024, 4, 1, 19, 20 * n), 5.0 + 0.1 * n});
  EXPECT_FALSE(fitCometLightCurve(kPonsBrooks, sameNight));
  // At perihelion of a comet with q = 0 every distance from the Sun is 0.
  const CometOrbitalElements degenerate{{2460000.5, 0.0, 0.5, 0, 0, 0}, 8, 10, "degenerate"};
  // Six points are enough by count, so it is not their number that rejects them.
  std::vector<CometObservation> atPerihelion(6, {base::DateTime::utc(2023, 2, 24, 0), 5.0});
  EXPECT_FALSE(fitCometLightCurve(degenerate, atPerihelion));
}

TEST(AnchorLightCurveFit, PassesTheModelThroughTheCurrentMagnitude) {
  const CometLightCurveModel fit{6.0, 10.0, 12, 0.3};
  CometEntry comet;
  comet.elements = kPonsBrooks;
  const double jd = 2460400.5;
  EXPECT_DOUBLE_EQ(anchorLightCurveFit(fit, comet, jd).absoluteMagnitude, 6.0);  // no current magnitude
  comet.currentMagnitude = 4.5;
  const auto point = minorBodyEphemeris(kPonsBrooks, jd);
  const CometLightCurveModel anchored = anchorLightCurveFit(fit, comet, jd);
  // The law solved for H at this date, with the fitted slope kept. Slope, point count and residual
  // must come through unchanged.
  EXPECT_NEAR(anchored.absoluteMagnitude, 4.5 - 5 * std::log10(point.delta) - 10 * std::log10(point.r), 1e-12);
  EXPECT_EQ(anchored.slope, 10.0);
  EXPECT_EQ(anchored.pointCount, 12);
  EXPECT_EQ(anchored.rmsResidual, 0.3);
}

}  // namespace
}  // namespace orvane::planning
