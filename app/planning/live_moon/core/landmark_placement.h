#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "planning/live_moon/core/lunar_disc_orientation.h"
#include "planning/live_moon/core/lunar_landmark.h"

namespace orvane::planning {

// A selenographic point on the drawn unit disc (x right, y down, limb at
// radius 1), the cosine of its angle from the disc centre seen from the
// observer, and the cosine of the Sun's incidence there clamped to [0, 1].
struct LunarDiscProjection {
  double x = 0;
  double y = 0;
  double visibility = 0;
  double illumination = 0;
};

// None when the point lies on the far side or exactly on the limb.
std::optional<LunarDiscProjection> projectLandmark(const LunarDiscOrientation& orientation, double latitude,
                                                   double longitude, double phaseAngle, double brightLimbAngle);

// A landmark that passed the visibility and light limits, with its marker in view pixels.
struct PlacedLandmark {
  const LunarLandmark* landmark = nullptr;
  double markerX = 0;
  double markerY = 0;
  std::string displayName;
  double score = 0;
};

struct LandmarkLabelPlacement {
  PlacedLandmark placed;
  double labelLeft = 0;
  double labelTop = 0;
  double labelWidth = 0;
  double leaderEndX = 0;
  double leaderEndY = 0;
};

inline constexpr double kMinLandmarkVisibility = 0.16;
inline constexpr double kMinLandmarkIllumination = 0.06;
inline constexpr std::size_t kMaxLandmarkLabels = 5;

// What the disc shows for the landmarks: the orientation, phase angle and
// bright-limb angle of the Moon at the instant.
struct LandmarkSky {
  LunarDiscOrientation orientation;
  double phaseAngle = 0;
  double brightLimbAngle = 0;
};

// At most five labelled landmarks of the enabled kinds for a view of the
// given size, the selected one (a row of lunarLandmarks(), or null) first
// when it is visible and lit, the rest by visibility × illumination.
std::vector<LandmarkLabelPlacement> placeLandmarks(const LandmarkSky& sky,
                                                   const std::set<LunarLandmarkKind>& enabledKinds,
                                                   const LunarLandmark* selectedLandmark, double viewWidth,
                                                   double viewHeight, const LandmarkLocale& locale);

// (characters × 13 in Chinese, else × 7) + 10, at least 42 logical pixels.
double landmarkLabelWidth(const std::string& displayName, bool chinese);

}  // namespace orvane::planning
