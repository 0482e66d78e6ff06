#pragma once

namespace orvane::home {

// The pixels of handle drag per scale step over the viewfinder, outside a
// tools page with its own step profile.
inline constexpr double kViewfinderLevelUnit = 74;

// The level the viewfinder's panel moves to: the stored scale step plus a
// handle drag under way (`dragOffset` px, positive downwards) in steps of
// `levelUnit` px, within 0..5.
double viewfinderTargetLevel(double scaleStep, bool dragging, double dragOffset, double levelUnit);

}  // namespace orvane::home
