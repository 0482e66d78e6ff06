#pragma once

#include <optional>

namespace orvane::viewfinder {

// How the loaded scene follows a new eye altitude: the near terrain is
// updated in place, or the scene is loaded again around the new eye.

// Moves of up to 3 m never reload.
inline constexpr double kEyeReloadThresholdM = 3;

struct EyeHeightInputs {
  double targetEyeM = 0;                    // the altitude the eye should have
  double sceneEyeM = 0;                     // the loaded scene's eye altitude
  std::optional<double> lastReloadEyeM{};   // the altitude of the last reload made for a height change
  bool aerialSimulationOn = false;
  bool sticksActive = false;                // a flight or an altitude drag is under way
  bool cameraHeightSheetOpen = false;
};

enum class EyeHeightAction { updateInPlace, reload };
struct EyeHeightChange {
  EyeHeightAction action = EyeHeightAction::updateInPlace;
  std::optional<double> lastReloadEyeM{};  // what to keep as the last reload's altitude
  bool operator==(const EyeHeightChange&) const = default;
};

// On the ground with no flight under way and the camera height sheet closed,
// a change of more than 3 m from the scene's eye reloads once, unless the new
// altitude is within 3 m of the last reload's; everything else (the drone,
// a flight, the open height sheet) updates in place.
EyeHeightChange eyeHeightChange(const EyeHeightInputs& inputs);

}  // namespace orvane::viewfinder
