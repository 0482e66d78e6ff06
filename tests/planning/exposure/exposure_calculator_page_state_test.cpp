#include "planning/exposure/exposure_calculator_page_state.h"

#include <gtest/gtest.h>

#include "common/settings/exposure_settings.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::exposureSettings;
using orvane::testing::runLoopUntil;

class ExposureCalculatorPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override { exposureSettings().resetForTesting(); }
  void TearDown() override { exposureSettings().resetForTesting(); }

  platform::Preferences& store() { return platform::Preferences::instance(); }
  // A state whose stored values have been applied.
  std::unique_ptr<ExposureCalculatorPageState> restoredState() {
    auto state = std::make_unique<ExposureCalculatorPageState>();
    EXPECT_TRUE(runLoopUntil([&] { return state->restored(); }));
    return state;
  }
};

TEST_F(ExposureCalculatorPageStateTest, StartsWithTheDefaultsWhenNothingIsStored) {
  auto state = restoredState();
  EXPECT_EQ(state->presetFilter, ScenePresetFilter::all);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(state->solveFor, ExposureSolveTarget::shutter);
  EXPECT_EQ(state->targetAperture, 4.0);
  EXPECT_EQ(state->targetShutter, 0.008);
  EXPECT_EQ(state->targetIso, 100);
  EXPECT_FALSE(state->equivalentExpanded);
  EXPECT_FALSE(state->readingPhoto);
}

TEST_F(ExposureCalculatorPageStateTest, RestoresStoredKeysAndIgnoresOutOfRangeOnes) {
  store().setDouble("exp.ta", 2.8);
  store().setDouble("exp.ts", 0.5);
  store().setInt("exp.tiso", 1600);
  store().setString("exp.presetkey", "no_such_preset");
  store().setInt("exp.solve", 2);
  store().setInt("exp.evfilter", 1);
  store().setInt("exp.equiv", 1);
  auto state = restoredState();
  EXPECT_EQ(state->targetAperture, 2.8);
  EXPECT_EQ(state->targetShutter, 0.5);
  EXPECT_EQ(state->targetIso, 1600);
  // An unknown key is kept but shows as no preset.
  EXPECT_EQ(state->presetKey, "no_such_preset");
  EXPECT_EQ(state->chosenPreset(), std::nullopt);
  EXPECT_EQ(state->solveFor, ExposureSolveTarget::iso);
  EXPECT_EQ(state->presetFilter, ScenePresetFilter::lunar);
  EXPECT_TRUE(state->equivalentExpanded);
  state.reset();

  store().setInt("exp.solve", 7);
  store().setInt("exp.evfilter", -1);
  store().setInt("exp.equiv", 2);
  store().setDouble("exp.ta", -4);
  state = restoredState();
  EXPECT_EQ(state->solveFor, ExposureSolveTarget::shutter);
  EXPECT_EQ(state->presetFilter, ScenePresetFilter::all);
  EXPECT_FALSE(state->equivalentExpanded);  // 2 counts as closed
  EXPECT_EQ(state->targetAperture, 4.0);
}

TEST_F(ExposureCalculatorPageStateTest, HandlersStoreTheirKeys) {
  auto state = restoredState();
  state->onSolveTargetSelected(ExposureSolveTarget::aperture);
  state->toggleEquivalentExpanded();
  state->setPresetFilter(ScenePresetFilter::solar);
  state->setTargetShutter(2.0);
  state->setTargetAperture(11);
  state->setTargetIso(400);
  EXPECT_EQ(store().getInt("exp.solve"), 1);
  EXPECT_EQ(store().getInt("exp.equiv"), 1);
  EXPECT_EQ(store().getInt("exp.evfilter"), 2);
  EXPECT_EQ(store().getDouble("exp.ts"), 2.0);
  EXPECT_EQ(store().getDouble("exp.ta"), 11.0);
  EXPECT_EQ(store().getInt("exp.tiso"), 400);
  state->toggleEquivalentExpanded();
  EXPECT_EQ(store().getInt("exp.equiv"), 0);
}

TEST_F(ExposureCalculatorPageStateTest, APresetSetsTheSharedExposureAndStaysChosen) {
  auto state = restoredState();
  common::setExposureApertureSnapped(2.8);
  state->applyScenePreset(*findScenePreset("milky_way_center"));
  EXPECT_EQ(exposureSettings().iso.value(), 8000);
  EXPECT_EQ(exposureSettings().shutter.value(), 25.0);
  EXPECT_EQ(exposureSettings().aperture.value(), 2.8);  // never changed
  EXPECT_EQ(state->presetKey, "milky_way_center");
  EXPECT_EQ(store().getString("exp.presetkey"), "milky_way_center");

  // A change of the shared values from elsewhere keeps the preset.
  common::setIsoSetting(200);
  EXPECT_EQ(state->presetKey, "milky_way_center");
}

TEST_F(ExposureCalculatorPageStateTest, AHandChangeOfTheReferenceClearsThePreset) {
  auto state = restoredState();
  const auto choose = [&] { state->applyScenePreset(*findScenePreset("bright_sun")); };
  choose();
  state->setReferenceShutter(1.0 / 60);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(store().getString("exp.presetkey"), std::nullopt);
  EXPECT_NEAR(exposureSettings().shutter.value(), 1.0 / 60, 1e-15);
  choose();
  state->setReferenceAperture(5.3);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(exposureSettings().aperture.value(), 5.0);
  choose();
  state->setReferenceIso(300);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(exposureSettings().iso.value(), 320);
}

TEST_F(ExposureCalculatorPageStateTest, FollowsSharedChangesMadeElsewhere) {
  auto state = restoredState();
  int rebuilds = 0;
  state->onChanged = [&] { ++rebuilds; };
  common::setExposureShutter(1.0 / 250);
  common::setIsoSetting(800);
  common::setExposureApertureSnapped(4);
  EXPECT_EQ(rebuilds, 3);
  state.reset();
  // The listeners went with the state.
  common::setIsoSetting(100);
}

}  // namespace
}  // namespace orvane::planning
