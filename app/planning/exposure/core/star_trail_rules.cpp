/*
 * Computes the longest exposure that keeps stars as points, by several rules side by side.
 * starTrailLimits feeds one set of inputs to each rule; declination affects the strict NPF and
 * circle-of-confusion limits only.
 */
#include "planning/exposure/core/star_trail_rules.h"

#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

constexpr double kMinDeclinationFactor = 0.05;
// The sky turns 360° in about 86 400 s: 1/240 degree per second.
constexpr double kSecondsPerSkyDegree = 240;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double declinationFactor(double declinationDeg) {
  const double c = std::abs(std::cos(radians(declinationDeg)));
  // At the pole the cosine is about 0; the floor caps the gain over the equator at 20 times.
  return c < kMinDeclinationFactor ? kMinDeclinationFactor : c;
}

double cocRuleMaxExposure(double focalLengthMm, double sensorWidthMm, double cocMm, double declinationDeg) {
  const double angleDeg = 2 * std::atan2(sensorWidthMm, 2 * focalLengthMm) * 180.0 / std::numbers::pi;
  // For 36 mm, 50 mm and 0.03 mm at declination 0: 39.6° × 0.03 / 36 = 0.033°, times 240 is about
  // 7.9 s.
  return angleDeg * cocMm / sensorWidthMm * kSecondsPerSkyDegree / declinationFactor(declinationDeg);
}

double focalRuleMaxExposure(double ruleNumber, double sensorWidthMm, double focalLengthMm) {
  // A 24 mm wide sensor at 50 mm counts as 75 mm, so rule 500 gives about 6.7 s.
  return ruleNumber * (sensorWidthMm / 36.0) / focalLengthMm;
}

StarTrailLimits starTrailLimits(const StarTrailInputs& in) {
  StarTrailLimits out;
  const double f = in.focalLengthMm;
  const double n = in.fNumber;
  if (in.pixelPitchUm) {
    const double p = *in.pixelPitchUm;
    // The NPF rule of Frédéric Michaud (Société Astronomique de France), simple and detailed forms.
    out.npf = (35 * n + 30 * p) / f;
    out.npfStrict = (16.856 * n + 0.0997 * f + 13.713 * p) / (declinationFactor(in.declinationDeg) * f);
  }
  out.circleOfConfusion = cocRuleMaxExposure(f, in.sensorWidthMm, in.circleOfConfusionMm, in.declinationDeg);
  out.rule300 = focalRuleMaxExposure(300, in.sensorWidthMm, f);
  out.rule500 = focalRuleMaxExposure(500, in.sensorWidthMm, f);
  out.rule600 = focalRuleMaxExposure(600, in.sensorWidthMm, f);
  return out;
}

}  // namespace orvane::planning
