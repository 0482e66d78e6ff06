#pragma once

#include <optional>

namespace orvane::map {

// The scene height and ground elevation a saved plan records, metres.
struct ScenePlanValues {
  std::optional<double> heightM;
  std::optional<double> groundElevationM;
  friend bool operator==(const ScenePlanValues&, const ScenePlanValues&) = default;
};

// From the scene pin's settings and the ground looked up at the scene point:
// with a looked-up ground the height is rebased onto it (never below 0) and
// no elevation is recorded; without a height only an explicit elevation is kept.
ScenePlanValues scenePlanValues(std::optional<double> sceneHeightM, std::optional<double> groundElevationM,
                                bool groundElevationExplicit, std::optional<double> lookedUpGroundM);

// The reminder list dialog's box on a screen of the given size: 32 from
// every edge, at most 760 x 720.
struct DialogSize {
  double width = 0;
  double height = 0;
};
DialogSize reminderDialogSize(double screenWidth, double screenHeight);

}  // namespace orvane::map
