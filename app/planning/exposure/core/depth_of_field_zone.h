#pragma once

namespace orvane::planning {

// The sharp zone of the depth-of-field calculator, metres; far, total and
// behind are +infinity when everything beyond the near limit is sharp.
struct DepthOfFieldZone {
  double nearM = 0;
  double farM = 0;
  double totalM = 0;
  double frontM = 0;   // from the near limit to the focus distance
  double behindM = 0;  // from the focus distance to the far limit
  double hyperfocalM = 0;
};

// The zone for a focal length (mm), f-number, circle of confusion (mm) and
// focus distance (metres; +infinity for focus at infinity), on the thin-lens
// limits of the camera sheet.
DepthOfFieldZone depthOfFieldZone(double focalMm, double fNumber, double circleOfConfusionMm, double focusM);

// Whether the focus distance is within 0.5 % of `distanceM`; false when
// either is not finite or the distance is not above 0.
bool isFocusedAt(double focusM, double distanceM);

}  // namespace orvane::planning
