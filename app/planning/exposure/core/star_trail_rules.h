#pragma once

#include <optional>

namespace orvane::planning {

// What the longest star-point exposure depends on.
struct StarTrailInputs {
  double sensorWidthMm = 36;
  double focalLengthMm = 50;
  double fNumber = 8;
  double declinationDeg = 0;
  // None when the body's resolution is unknown.
  std::optional<double> pixelPitchUm{};
  double circleOfConfusionMm = 0.03;
};

// The longest exposure (seconds) by each rule; the NPF rules only with a pixel pitch.
struct StarTrailLimits {
  std::optional<double> npf{};
  std::optional<double> npfStrict{};
  double circleOfConfusion = 0;
  double rule300 = 0;
  double rule500 = 0;
  double rule600 = 0;
};

// |cos(declination)|, raised to 0.05 near the poles so the limits stay finite.
double declinationFactor(double declinationDeg);

// The seconds the sky takes to move one circle of confusion across the
// frame's horizontal angle of view, divided by the declination factor.
double cocRuleMaxExposure(double focalLengthMm, double sensorWidthMm, double cocMm, double declinationDeg);

// "N rule" (300, 500, 600) over the 35 mm-equivalent focal length, seconds.
double focalRuleMaxExposure(double ruleNumber, double sensorWidthMm, double focalLengthMm);

StarTrailLimits starTrailLimits(const StarTrailInputs& in);

}  // namespace orvane::planning
