#pragma once

namespace orvane::planning {

// The brightening of a comet's dust seen against the Sun, in magnitudes (0 or
// below): −2.5 log10 of a two-term Henyey–Greenstein phase function (g = 0.9
// weighted 0.95, g = −0.6 weighted 0.05) at the phase angle (Sun–comet–Earth,
// degrees), normalised at phase angle 0. A value of 0 or more, or none, is 0.
double forwardScatteringCorrection(double phaseAngleDegrees);

// The step of the light curve's magnitude grid for a range (faintest −
// brightest): 5 above 14, 2 above 7, else 1.
double lightCurveGridStep(double magnitudeRange);

// The sky band's steps behind a window of `spanSeconds`: one about every
// 15 minutes, rounded, within 240..2000.
int lightCurveSkyBandSteps(double spanSeconds);

}  // namespace orvane::planning
