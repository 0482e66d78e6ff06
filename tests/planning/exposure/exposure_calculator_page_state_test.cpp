/*
 * These tests cover the state behind the exposure calculator page, which joins two sources: the
 * process-wide exposure settings, used as the reference exposure, and its own values kept in the
 * preferences under exp. keys. A new state applies its stored values later, through the event
 * loop, so each test waits for that before it reads or changes anything. Setters on the state
 * write the preferences, and those for the reference also drop the chosen preset. Changes made
 * directly to the shared settings reach the state through listeners and leave the preset alone.
 */
#include "planning/exposure/exposure_calculator_page_state.h"

#include <gtest/gtest.h>

#include "common/settings/exposure_settings.h"
#include "planning/exposure/ui/exposure_calculator_page.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::exposureSettings;
using orvane::testing::runLoopUntil;

class ExposureCalculatorPageStateTest : public ::testing::Test {
 protected:
  // The shared settings outlive a single test, so they are reset on both sides of it.
  void SetUp() override { exposureSettings().resetForTesting(); }
  void TearDown() override { exposureSettings().resetForTesting(); }

  platform::Preferences& store() { return platform::Preferences::instance(); }
  // A state whose stored values have been applied.
  std::unique_ptr<ExposureCalculatorPageState> restoredState() {
    auto state = std::make_unique<ExposureCalculatorPageState>();
    // This is an EXPECT because the ASSERT macros return without a value, which a function that
    // returns a pointer cannot do. On a timeout the state is still handed back.
    EXPECT_TRUE(runLoopUntil([&] { return state->restored(); }));
    return state;
  }
};

TEST_F(ExposureCalculatorPageStateTest, Ev100AndTheSolvedEquivalentOfTheReference) {
  auto state = restoredState();
  common::setExposureApertureSnapped(8);
  common::setExposureShutter(1.0 / 125);
  common::setIsoSetting(100);
  // log2(8² × 125) = log2(8000) = 12.966 at ISO 100.
  EXPECT_NEAR(state->referenceEv100(), 12.966, 1e-3);
  EXPECT_EQ(QString::number(state->referenceEv100(), 'f', 1), QStringLiteral("13.0"));

  const struct {
    ExposureSolveTarget solveFor;
    double aperture, shutter;
    std::int64_t iso;
    const char* value;
    const char* exact;
  } cases[] = {
      {ExposureSolveTarget::shutter, 4, 0.008, 100, "1/500", "1/500"},
      {ExposureSolveTarget::iso, 8, 1.0 / 500, 100, "ISO 400", "ISO 400"},
      {ExposureSolveTarget::aperture, 4, 1.0 / 30, 100, "f/16", "f/16.3"},
      // Between ladder rungs: the shown value is the nearest rung, the exact one is kept.
      {ExposureSolveTarget::iso, 8, 1.0 / 300, 100, "ISO 250", "ISO 240"},
  };
  for (const auto& c : cases) {
    state->solveFor = c.solveFor;
    state->equivalentAperture = c.aperture;
    state->equivalentShutter = c.shutter;
    state->equivalentIso = c.iso;
    const SolvedExposureText solved = solvedExposureText(*state);
    EXPECT_EQ(solved.value, QString::fromUtf8(c.value)) << c.exact;
    EXPECT_EQ(solved.exact, QString::fromUtf8(c.exact)) << c.value;
  }
}

TEST_F(ExposureCalculatorPageStateTest, StartsWithTheDefaultsWhenNothingIsStored) {
  auto state = restoredState();
  EXPECT_EQ(state->evFilter, ScenePresetFilter::all);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(state->solveFor, ExposureSolveTarget::shutter);
  EXPECT_EQ(state->equivalentAperture, 4.0);
  EXPECT_EQ(state->equivalentShutter, 0.008);
  EXPECT_EQ(state->equivalentIso, 100);
  EXPECT_FALSE(state->equivalentExpanded);
  EXPECT_FALSE(state->photoBusy);
}

TEST_F(ExposureCalculatorPageStateTest, RestoresStoredKeysAndIgnoresOutOfRangeOnes) {
  // The keys are written before the state exists, because it reads them while restoring.
  store().setDouble("exp.ta", 2.8);
  store().setDouble("exp.ts", 0.5);
  store().setInt("exp.tiso", 1600);
  store().setString("exp.presetkey", "no_such_preset");
  store().setInt("exp.solve", 2);
  store().setInt("exp.evfilter", 1);
  store().setInt("exp.equiv", 1);
  auto state = restoredState();
  EXPECT_EQ(state->equivalentAperture, 2.8);
  EXPECT_EQ(state->equivalentShutter, 0.5);
  EXPECT_EQ(state->equivalentIso, 1600);
  // An unknown key is kept but shows as no preset.
  EXPECT_EQ(state->presetKey, "no_such_preset");
  EXPECT_EQ(state->chosenPreset(), std::nullopt);
  EXPECT_EQ(state->solveFor, ExposureSolveTarget::iso);
  EXPECT_EQ(state->evFilter, ScenePresetFilter::lunar);
  EXPECT_TRUE(state->equivalentExpanded);
  // The next state is built from scratch, so the fallbacks checked below come from restoring the
  // bad values and not from what this one held.
  state.reset();

  store().setInt("exp.solve", 7);
  store().setInt("exp.evfilter", -1);
  store().setInt("exp.equiv", 2);
  store().setDouble("exp.ta", -4);
  state = restoredState();
  // 7 matches no solve target and -1 no filter, so both fall back to the defaults, as does the
  // negative aperture.
  EXPECT_EQ(state->solveFor, ExposureSolveTarget::shutter);
  EXPECT_EQ(state->evFilter, ScenePresetFilter::all);
  EXPECT_FALSE(state->equivalentExpanded);  // 2 counts as closed
  EXPECT_EQ(state->equivalentAperture, 4.0);
}

TEST_F(ExposureCalculatorPageStateTest, HandlersStoreTheirKeys) {
  auto state = restoredState();
  state->onSolveTargetSelected(ExposureSolveTarget::aperture);
  state->toggleEquivalentExpanded();
  state->setEvFilter(ScenePresetFilter::solar);
  state->setEquivalentShutter(2.0);
  state->setEquivalentAperture(11);
  state->setEquivalentIso(400);
  // The stored numbers are a saved format: aperture is 1 here and ISO 2 in the restore test, and
  // solar is 2 next to lunar's 1. Renumbering them would change what existing preferences mean.
  EXPECT_EQ(store().getInt("exp.solve"), 1);
  EXPECT_EQ(store().getInt("exp.equiv"), 1);
  EXPECT_EQ(store().getInt("exp.evfilter"), 2);
  EXPECT_EQ(store().getDouble("exp.ts"), 2.0);
  EXPECT_EQ(store().getDouble("exp.ta"), 11.0);
  EXPECT_EQ(store().getInt("exp.tiso"), 400);
  state->toggleEquivalentExpanded();
  // Closing stores a 0 and does not remove the key.
  EXPECT_EQ(store().getInt("exp.equiv"), 0);
}

TEST_F(ExposureCalculatorPageStateTest, APresetSetsTheSharedExposureAndStaysChosen) {
  auto state = restoredState();
  // The aperture goes first, because the preset works out ISO and shutter for the aperture in
  // force. At f/2.8 that gives ISO 8000 and 25 s.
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
  // Each setter below clears the preset, so it is chosen again before the next one is tried.
  const auto choose = [&] { state->applyScenePreset(*findScenePreset("bright_sun")); };
  choose();
  state->setReferenceShutter(1.0 / 60);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(store().getString("exp.presetkey"), std::nullopt);
  EXPECT_NEAR(exposureSettings().shutter.value(), 1.0 / 60, 1e-15);
  choose();
  state->setReferenceAperture(5.3);
  EXPECT_EQ(state->presetKey, std::nullopt);
  // 5.3 is not on the aperture ladder and is snapped to 5.0; in the same way ISO 300 below becomes
  // 320.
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
  // One call for each shared change, with no grouping of the three.
  EXPECT_EQ(rebuilds, 3);
  state.reset();
  // The listeners went with the state.
  common::setIsoSetting(100);
}

}  // namespace
}  // namespace orvane::planning
