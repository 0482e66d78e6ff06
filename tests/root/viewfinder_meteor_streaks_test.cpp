#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QTest>

#include <chrono>

#include "common/context/planning_context.h"
#include "home/menu/ports.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/meteors/core/meteor_animator.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "common/widgets/device/device_panels.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/sky/ui/meteor_simulation_chip.h"

namespace orvane::root {
namespace {

using namespace std::chrono_literals;

// The viewfinder opened from the home menu draws the meteors of the shower
// chosen for the sky, as the meteor panel's selection leaves it: the planning
// time on the Geminids' night, the shower selected.
class ViewfinderMeteorStreaksTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 760}; }

  void TearDown() override {
    viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue(std::nullopt);
    viewfinder::viewfinderSettingValues().meteorAccumulate.setValue(false);
    viewfinder::viewfinderSettingValues().meteorAccumulationHours.setValue(2.0);
    common::context::PlanningContext::instance().clearPlanningTime();
    geodata::clearHgtMemoryCaches();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }

  viewfinder::ViewfinderPage* openViewfinder() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate != nullptr && gate->consentScreen() != nullptr) {
      QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    }
    settle();
    home::homeMenuPort.get().openViewfinderMode(currentPage(), viewfinder::ViewfinderBackground::synthetic);
    viewfinder::ViewfinderPage* page = nullptr;
    const bool opened = orvane::testing::runLoopUntil(
        [&] {
          settle();
          page = orvane::testing::shownViewfinderPage(view.get());
          return page != nullptr && page->state().scene != nullptr && !page->sceneLoading() &&
                 !page->sceneCanvas()->renderPending();
        },
        std::chrono::seconds(60));
    return opened ? page : nullptr;
  }

  // Moves the frames on without settling: the meteors' ticker runs for as
  // long as the shower stays chosen.
  void runFrames(std::chrono::milliseconds span) {
    clock.advance(span);
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
};

TEST_F(ViewfinderMeteorStreaksTest, TheChosenShowersMeteorsStreakAcrossTheViewfindersSky) {
  common::context::PlanningContext& context = common::context::PlanningContext::instance();
  context.setPlanningLocation({47.37, 8.54});
  // 02:00 at the place on the Geminids' peak night: the radiant stands high.
  context.applyPlanningTime(base::DateTime::utc(2026, 12, 14, 1));
  // The ridge north of the place: its terrain hides the lower sky.
  orvane::testing::rememberMountainTile(47, 8, 47.37, 8.54, 6, 0);
  viewfinder::ViewfinderPage* page = openViewfinder();
  ASSERT_NE(page, nullptr);
  const viewfinder::MeteorStreakLayer& meteors = page->sceneCanvas()->meteorStreaks();
  EXPECT_FALSE(meteors.running()) << "no shower chosen yet";

  viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue("GEM");
  ASSERT_TRUE(meteors.running());
  // Accelerated: about one meteor every six seconds in the open part of the view.
  bool streaked = false;
  for (int i = 0; i < 240 && !streaked; ++i) {
    runFrames(500ms);
    streaked = !meteors.frame().streaks.empty();
  }
  ASSERT_TRUE(streaked);
  // On until a trail has drawn most of its length, for the picture.
  const auto drawn = [&] {
    for (const viewfinder::DrawnMeteorStreak& streak : meteors.frame().streaks) {
      if (streak.age >= 0.8 * streak.duration && streak.age <= streak.duration) return true;
    }
    return false;
  };
  for (int i = 0; i < 40 && !drawn(); ++i) runFrames(50ms);
  page->sceneCanvas()->repaint();
  EXPECT_GT(meteors.frame().timeScale, 1) << "the simulation runs fast";
  EXPECT_GT(meteors.visibleShare(), 0.01);
  EXPECT_LT(meteors.visibleShare(), 1) << "the cone reaches past the picture's corners";
  snapshot("viewfinder_meteor_streaks_live");

  viewfinder::MeteorSimulationChip* chip = page->sceneCanvas()->meteorChip();
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->isVisible());
  EXPECT_TRUE(chip->speedText().startsWith("Accelerated (")) << chip->speedText().toStdString();

  // The accumulate switch with the whole night chosen beside it: the night's
  // trails at once, as a stacked exposure.
  QComboBox* hours = chip->hoursChooser();
  ASSERT_EQ(hours->count(), 5);
  hours->setCurrentIndex(4);
  emit hours->activated(4);
  EXPECT_EQ(viewfinder::viewfinderSettingValues().meteorAccumulationHours.value(), std::nullopt);
  QTest::mouseClick(chip->accumulateSwitch(), Qt::LeftButton);
  ASSERT_TRUE(viewfinder::viewfinderSettingValues().meteorAccumulate.value());
  runFrames(32ms);
  const std::size_t trails = meteors.frame().streaks.size();
  EXPECT_GT(trails, 5u);
  EXPECT_EQ(planning::meteorAnimator().capacity, planning::MeteorAnimator::kAccumulationCapacity);
  for (const viewfinder::DrawnMeteorStreak& streak : meteors.frame().streaks) {
    EXPECT_EQ(streak.age, streak.duration) << "finished trails";
  }
  EXPECT_GT(meteors.frame().accumulatedShown, 0);
  EXPECT_TRUE(chip->accumulateText().startsWith(QString::fromUtf8("Accumulate  \u00B7  ")))
      << chip->accumulateText().toStdString();
  EXPECT_TRUE(chip->speedText().isEmpty());
  page->sceneCanvas()->repaint();
  snapshot("viewfinder_meteor_streaks_accumulated");
  runFrames(1s);
  EXPECT_EQ(meteors.frame().streaks.size(), trails) << "the trails stay while the view and the hour do";

  viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue(std::nullopt);
  EXPECT_FALSE(meteors.running());
  EXPECT_FALSE(chip->isVisible());
  EXPECT_TRUE(meteors.frame().streaks.empty());
  EXPECT_TRUE(planning::meteorAnimator().streaks.empty()) << "the simulation went back to its start";
}

}  // namespace
}  // namespace orvane::root
