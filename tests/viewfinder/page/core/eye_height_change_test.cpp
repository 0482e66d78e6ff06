/*
 * Checks when a new eye altitude is applied to the existing scene and when it calls for a reload,
 * a choice that depends on the scene's altitude, the altitude of the last reload and three flags
 * that rule a reload out.
 */
#include "viewfinder/page/core/eye_height_change.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(EyeHeightChangeTest, OnlyAChangeOfMoreThanThreeMetresReloadsAndOnlyOnceNearThatAltitude) {
  const auto change = [](double target, std::optional<double> lastReload) {
    return eyeHeightChange({.targetEyeM = target, .sceneEyeM = 100, .lastReloadEyeM = lastReload});
  };
  // Exactly 3 m, up or down, still counts as in place; 3.1 m reloads and records the new altitude.
  EXPECT_EQ(change(103, std::nullopt), (EyeHeightChange{EyeHeightAction::updateInPlace, std::nullopt}));
  EXPECT_EQ(change(97, std::nullopt).action, EyeHeightAction::updateInPlace);
  EXPECT_EQ(change(103.1, std::nullopt), (EyeHeightChange{EyeHeightAction::reload, 103.1}));
  EXPECT_EQ(change(96.9, std::nullopt).action, EyeHeightAction::reload);
  // The reload's scene is not there yet: a further change near its altitude waits for it.
  EXPECT_EQ(change(105, 103.1), (EyeHeightChange{EyeHeightAction::updateInPlace, 103.1}));
  // 106.2 is 3.1 m from the last reload, while 105 was only 1.9 m from it.
  EXPECT_EQ(change(106.2, 103.1), (EyeHeightChange{EyeHeightAction::reload, 106.2}));
}

TEST(EyeHeightChangeTest, TheDroneAFlightAndTheOpenHeightSheetNeverReload) {
  // Each row sets a single flag against a 400 m change, so any one of them is enough.
  for (const EyeHeightInputs& inputs :
       {EyeHeightInputs{.targetEyeM = 500, .sceneEyeM = 100, .aerialSimulationOn = true},
        EyeHeightInputs{.targetEyeM = 500, .sceneEyeM = 100, .sticksActive = true},
        EyeHeightInputs{.targetEyeM = 500, .sceneEyeM = 100, .cameraHeightSheetOpen = true}}) {
    EXPECT_EQ(eyeHeightChange(inputs), (EyeHeightChange{EyeHeightAction::updateInPlace, std::nullopt}));
  }
}

}  // namespace
}  // namespace orvane::viewfinder
