/*
 * Checks the rooftop camera dialog at two levels: its texts on dialogs built directly, and its
 * answers on a dialog opened through the navigator. For the latter, show() starts a detached
 * coroutine that waits for the dialog, press() clicks a button, and the coroutine then fills the
 * fixture's answer.
 */
#include "map/surface/ui/rooftop_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "common/settings/display_settings.h"
#include "common/widgets/device/device_panels.h"
#include "layers_fixture.h"
#include "platform/core/async.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"

namespace orvane::map {
namespace {

class RooftopDialogTest : public testing::LayersWindowTest {
 protected:
  void SetUp() override {
    LayersWindowTest::SetUp();
    navigator = new platform::ui::Navigator(host);
    navigator->resize(host->size());
    navigator->show();
    settleAll();
  }
  void TearDown() override {
    // The display settings are shared by the whole process, so the US units set by one test would
    // otherwise reach the next.
    common::DisplaySettings::instance().resetForTesting();
    LayersWindowTest::TearDown();
  }
  void settleAll() {
    clock.settle();
    settle();
  }
  // Opens the dialog for `choice` and returns it with the pending answer.
  RooftopDialog* show(RooftopChoice choice) {
    // Only the answer is cleared. A test that opens a second dialog has to lower `answered` itself
    // first.
    answer.reset();
    // Test and choice travel as parameters, not captures: parameters are copied into the
    // coroutine's frame, while the closure is a temporary that is gone before the user answers.
    platform::runDetached([](RooftopDialogTest* test, RooftopChoice c) -> QCoro::Task<> {
      test->answer = co_await showRooftopDialog(test->navigator, std::move(c));
      test->answered = true;
    }(this, std::move(choice)));
    settleAll();
    return window->findChild<RooftopDialog*>();
  }
  void press(RooftopDialog* dialog, const char* name) {
    auto* button = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settleAll();
  }

  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator* navigator = nullptr;
  std::optional<RooftopAnswer> answer;
  bool answered = false;
};

TEST_F(RooftopDialogTest, NamesTheBuildingOrSaysABuildingWhenItHasNoTitle) {
  RooftopDialog named({.title = "  Prime Tower ", .baseElevationM = 400, .roofHeightM = 126}, navigator);
  EXPECT_EQ(named.titleText(), "Camera on Prime Tower");
  RooftopDialog blank({.title = "   "}, navigator);
  EXPECT_EQ(blank.titleText(), "Camera on a building");
}

TEST_F(RooftopDialogTest, TheRoofHeightIsTheWholeHeightOfBaseAndRoof) {
  // 12.4 + 20.3 gives 32.7 m, shown as 33. In feet that is 107.3, shown as 107; converting the
  // already rounded 33 m would give 108.
  const RooftopChoice choice{.title = "Hall", .baseElevationM = 12.4, .roofHeightM = 20.3};
  EXPECT_EQ(RooftopDialog(choice, navigator).standOnRoofText(), "Stand on the roof (33 m)");
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  EXPECT_EQ(RooftopDialog(choice, navigator).standOnRoofText(), "Stand on the roof (107 ft)");
}

TEST_F(RooftopDialogTest, ApplyAnswersTheSwitchesAndCancelAnswersNothing) {
  RooftopDialog* dialog = show({.markerId = "b1", .title = "Hall", .baseElevationM = 5, .roofHeightM = 10, .flag = true});
  ASSERT_NE(dialog, nullptr);
  snapshot(window.get(), "rooftop_dialog");
  press(dialog, "rooftop_apply");
  ASSERT_TRUE(answered);
  EXPECT_EQ(answer, (RooftopAnswer{.standOnRoof = true, .hideBuilding = true})) << "both start from the flag";

  answered = false;
  // Without the flag the hide switch starts off, so one click turns it on. Cancelling must then
  // discard that choice.
  dialog = show({.title = "Hall"});
  ASSERT_NE(dialog, nullptr);
  auto* hide = dialog->findChild<common::CompactSwitch*>("rooftop_hide_switch");
  ASSERT_NE(hide, nullptr);
  QTest::mouseClick(hide, Qt::LeftButton, {}, hide->rect().center());
  EXPECT_TRUE(dialog->answer().hideBuilding);
  press(dialog, "rooftop_cancel");
  ASSERT_TRUE(answered);
  EXPECT_FALSE(answer.has_value());
}

}  // namespace
}  // namespace orvane::map
