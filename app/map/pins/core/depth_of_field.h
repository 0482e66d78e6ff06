#pragma once

#include <optional>

namespace orvane::map {

// Near and far limits of acceptable sharpness and the hyperfocal distance,
// metres; the far limit is +infinity when everything beyond the near limit
// is sharp.
struct DepthOfField {
  double nearM = 0;
  double farM = 0;
  double hyperfocalM = 0;
};

// The thin-lens depth of field for a focal length f (mm), f-number N, circle
// of confusion c (mm) and focus distance (metres; +infinity for focus at
// infinity): H = f^2 / (N c) + f; near = S (H - f) / (H + S - 2 f) and
// far = S (H - f) / (H - S) with S the focus distance in mm, far infinite once
// S reaches H; focused at infinity, near = H.
DepthOfField computeDepthOfField(double focalMm, double fNumber, double circleOfConfusionMm, double focusM);

// The focus slider runs from -1 to 1 and scales its base distance
// exponentially: base e^(3.9 position), held to 0.1 .. 100,000 m.
inline constexpr double kFocusSliderExponent = 3.9;
inline constexpr double kMinFocusDistanceM = 0.1;
inline constexpr double kMaxFocusDistanceM = 100000.0;
double focusSliderDistance(double baseM, double position);

// The distance a focus slider drag scales: the focus distance, or the
// hyperfocal distance while focused at infinity; 10 m when that is not above 0.
double focusSliderBase(double focusM, double hyperfocalM);

// The map zoom at which the shorter side of a view `shortSidePx` logical
// pixels long spans three times `metres` at latitude `latitude` (degrees):
// log2(|cos lat| 156543.03392 / (3 metres / side)), held to 1..21. None for a
// distance that is not finite and above 0, or an empty view.
std::optional<double> zoomToShowDistance(double latitude, double metres, double shortSidePx);

}  // namespace orvane::map
