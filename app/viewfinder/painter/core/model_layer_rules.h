#pragma once

#include <optional>

namespace orvane::viewfinder {

// The sharp band of the depth-of-field model; higher bands lie behind the
// focus, lower ones in front.
inline constexpr int kSharpBlurBand = 15;
inline constexpr double kMaxBlurSigma = 32;

// The Gaussian sigma (px) of a blur band: 0.35 × √2^k for a band k steps from
// the focus, at most 32; 0 for the sharp band.
double blurSigmaForBand(int band);

// Half the angle around the view direction inside which models are kept:
// π/2 plus 0.35 rad.
inline constexpr double kModelBearingSlack = 1.9207963267948966;

// Whether a model's bounding sphere lies outside the bearing sector around
// the camera's yaw (radians): a sphere at horizontal distance d > r from the
// camera whose bearing differs from the yaw by more than the slack plus its
// angular radius asin(r / d). A sphere around the eye is never culled.
bool isCulledByBearing(double cameraEast, double cameraNorth, double yaw, double centreEast, double centreNorth,
                       double radius);

// Whether culling by bearing applies to a view: not the full sphere, pitch
// within ±0.55 rad and a vertical field of view below 1.3 rad.
bool bearingCullApplies(bool sphere360, double pitch, double verticalFieldOfView);

// The alpha of the shadow paint for a shadow strength: 0.22 × strength held
// to 0..0.22.
double shadowAlpha(double strength);

// Whether shadows are drawn: a strength above 0.01 and the sun's up
// component above 0.025.
bool shadowsVisible(double strength, double sunUp);

}  // namespace orvane::viewfinder
