/*
 * Shows the simulation chip above a real streak layer whose meteors come from a stub, and follows
 * its texts and controls as the settings change. A changed setting reaches the layer and the chip,
 * a step of the manual clock makes the layer take a new frame, and the layer's callback then
 * refreshes the chip. Settings and simulation port are shared by the whole program, so the fixture
 * resets the settings before anything listens to them and empties the port at the end.
 */
#include "viewfinder/sky/ui/meteor_simulation_chip.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <cmath>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_panels.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/manual_animation_clock.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/sky/meteor_streak_layer.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// A simulation that answers with fixed counters: a fast live frame, or 300
// trails capped while the request says the switch is on.
class MeteorSimulationChipTest : public ::testing::Test {
 protected:
  MeteorSimulationChipTest() {
    resetViewfinderSettingValuesForTesting();
    // The port must be filled before the layer is made and used. The stub reads the switch at each
    // frame, so a click changes the next answer.
    skyMeteorStreaksPort.fill({
        .meteorFrame =
            [](const MeteorStreakFrameRequest&) {
              MeteorStreakFrame frame;
              if (viewfinderSettingValues().meteorAccumulate.value()) {
                frame.accumulatedShown = 300;
                frame.accumulationCapped = true;
              } else {
                frame.timeScale = 612.4;
              }
              return frame;
            },
        .openSkyFraction = [](const SkyViewCone&, const std::function<bool(double, double)>&) { return 1.0; },
    });
    window.resize(600, 400);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    ViewCameraPose pose;
    // A pitch of 30° and a field of view of 60°, in radians.
    pose.pitch = std::numbers::pi / 6;
    pose.fieldOfView = std::numbers::pi / 3;
    // Made after the settings' reset, so that it listens to the values in use.
    layer = std::make_unique<MeteorStreakLayer>([] {}, [this] {
      // The layer is made before the chip and outlives it, so the callback can come while there is
      // no chip.
      if (chip != nullptr) chip->refresh();
    });
    layer->setView(buildViewProjection(pose, {600, 400}));
    chip = new MeteorSimulationChip(*layer, &window);
    window.show();
  }
  ~MeteorSimulationChipTest() override {
    // The chip refers to the layer and has to go first. Left to its parent window it would be
    // deleted only after the layer was gone.
    delete chip;
    chip = nullptr;
    layer.reset();
    skyMeteorStreaksPort.fill({});
  }

  // Declared first, so that it exists before the window and the layer and is destroyed after them.
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  std::unique_ptr<MeteorStreakLayer> layer;
  MeteorSimulationChip* chip = nullptr;
};

TEST_F(MeteorSimulationChipTest, ShowsWhileMeteorsFallWithTheirSpeedOrTheirTrailCount) {
  EXPECT_FALSE(chip->isVisible()) << "no shower chosen";
  QComboBox* hours = chip->hoursChooser();
  ASSERT_EQ(hours->count(), 5);
  EXPECT_EQ(hours->itemText(0), "1 hrs");
  EXPECT_EQ(hours->itemText(3), "8 hrs");
  EXPECT_EQ(hours->itemText(4), "Night");
  EXPECT_EQ(hours->currentIndex(), 1) << "2 hours at the start";

  viewfinderSettingValues().selectedMeteorShower.setValue("GEM");
  // The speed text needs a frame. The stub's factor of 612.4 appears rounded, as 610.
  clock.advance(16ms);
  ASSERT_TRUE(chip->isVisible());
  EXPECT_EQ(chip->accumulateText(), "Accumulate");
  EXPECT_EQ(chip->speedText(), QString::fromUtf8("Accelerated (610\u00D7)"));

  hours->setCurrentIndex(4);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself.
  emit hours->activated(4);
  EXPECT_EQ(viewfinderSettingValues().meteorAccumulationHours.value(), std::nullopt) << "the whole night";
  QTest::mouseClick(chip->accumulateSwitch(), Qt::LeftButton);
  EXPECT_TRUE(viewfinderSettingValues().meteorAccumulate.value());
  clock.advance(16ms);
  // The plus sign marks a capped count: more trails fell than the 300 shown.
  EXPECT_EQ(chip->accumulateText(), QString::fromUtf8("Accumulate  \u00B7  300+"));
  EXPECT_TRUE(chip->speedText().isEmpty()) << "no speed while accumulating";

  // The values changed elsewhere show in the chip.
  viewfinderSettingValues().meteorAccumulate.setValue(false);
  viewfinderSettingValues().meteorAccumulationHours.setValue(8.0);
  // No clock step comes before these checks, because the controls follow the settings directly and
  // not through a frame.
  EXPECT_FALSE(chip->accumulateSwitch()->isOn());
  EXPECT_EQ(hours->currentIndex(), 3);

  // At the real rate there is no speed to tell.
  viewfinderSettingValues().meteorSimMode.setValue(MeteorSimMode::off);
  // The stub would still report 612.4, so the missing speed is due to the mode.
  clock.advance(16ms);
  EXPECT_TRUE(chip->speedText().isEmpty());

  viewfinderSettingValues().selectedMeteorShower.setValue(std::nullopt);
  // Clearing the shower hides the chip at once, without another frame.
  EXPECT_FALSE(chip->isVisible());
}

}  // namespace
}  // namespace orvane::viewfinder
