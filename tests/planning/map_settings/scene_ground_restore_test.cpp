/*
 * Covers restoring the scene's ground elevation into the shared pin settings and the stored
 * preferences, and the starting values of a new alignment search.
 */
#include "planning/map_settings/scene_ground_restore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map/pins/home_map_pin_settings.h"
#include "planning/alignment/alignment_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::planning {
namespace {

// Both calls act on process-wide objects, so the second half relies on 812.5 still being set: only
// then does NaN show that it removes the value, the explicit flag and the stored preference. It
// also leaves nothing behind for later tests.
TEST(SceneGroundRestoreTest, AValueIsExplicitAndStoredAndNanClearsIt) {
  map::HomeMapPinSettings& pins = map::homeMapPinSettings();
  restoreSceneGroundElevation(812.5);
  EXPECT_TRUE(pins.sceneGroundElevationExplicit());
  EXPECT_EQ(pins.sceneGroundElevationM().value(), 812.5);
  EXPECT_EQ(platform::Preferences::instance().getDouble(user_data::kPrefSceneGroundElevationM), 812.5);

  restoreSceneGroundElevation(std::nan(""));
  EXPECT_FALSE(pins.sceneGroundElevationExplicit());
  EXPECT_FALSE(pins.sceneGroundElevationM().value());
  EXPECT_FALSE(platform::Preferences::instance().getDouble(user_data::kPrefSceneGroundElevationM));
}

// No date, event or dates target is preset; those fields start empty, not at a zero value.
TEST(AlignmentSearchDefaultsTest, AFreshSearchStateHoldsTheInitialValues) {
  const AlignmentState state = createAlignmentState();
  EXPECT_EQ(state.mode, AlignMode::byDate);
  EXPECT_FALSE(state.event);
  EXPECT_FALSE(state.datesTarget);
  EXPECT_EQ(state.position, 0);
  EXPECT_EQ(state.maxElevation, 6);
  EXPECT_EQ(state.trackMaxElevation, 90);
  EXPECT_EQ(state.searchSurfaceHeight, 0);
  EXPECT_EQ(state.generation, 0);
  EXPECT_EQ(state.azWindowDeg, 0.5);
  EXPECT_EQ(state.elWindowDeg, 1.0);
  EXPECT_FALSE(state.searchDate);
}

}  // namespace
}  // namespace orvane::planning
