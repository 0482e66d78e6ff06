// The Milky Way seeker on the user's path: the feature "cards.star.milky_way"
// (home menu → Cards → Star) opens the star tools at the seeker's card, whose
// panel searches this year's nights in the background; its results header
// opens every night in the results sheet, and picking one moves the planning
// time there.
#include <gtest/gtest.h>

#include <QTest>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "home/locator/feature_target.h"
#include "map/overlays/controller/pin_following_place.h"
#include "planning/milky_way/ui/milky_way_seeker_panel.h"
#include "planning/milky_way/ui/milky_way_seeker_results_sheet.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class MilkyWaySeekerPanelPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1500}; }
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  template <typename T>
  T* shown() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  // Runs the loop with animation time moving until `done` (the spinner never settles).
  bool settleUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    return orvane::testing::runLoopUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          return done();
        },
        limit);
  }
  // Moves animation time on by 0.8 s: sheet transitions end, a searching spinner never does.
  void pump() {
    for (int i = 0; i < 50; ++i) {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(MilkyWaySeekerPanelPathTest, TheStarToolsSeekerFindsNightsAndAPickedNightBecomesThePlanningTime) {
  settle();
  // Start-up's locate (at least 900 ms of real time) and its move of the place
  // to the camera pin end before the place chosen here, which they would undo.
  ASSERT_TRUE(settleUntil([] { return !common::LocationService::instance().locating; }));
  map::cancelPinFollowForTesting();
  common::PlanningContext::instance().setPlanningLocation({-31.27, 149.06});
  common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2026, 5, 10, 14));
  settle();
  ASSERT_TRUE(home::openFeatureTarget(currentPage(), "cards.star.milky_way"));
  ASSERT_TRUE(settleUntil([this] { return shown<planning::MilkyWaySeekerPanel>() != nullptr; }));
  planning::MilkyWaySeekerPanel* panel = shown<planning::MilkyWaySeekerPanel>();
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("card.milky_way_seeker")), nullptr);
  EXPECT_EQ(panel->state().latitude(), -31.27);
  // The year's search runs off the UI loop; the card shows it searching meanwhile.
  ASSERT_TRUE(settleUntil([panel] { return !panel->state().searching(); }, std::chrono::seconds(120)));
  ASSERT_FALSE(panel->state().searchError()) << *panel->state().searchError();
  ASSERT_FALSE(panel->state().rows().empty()) << "a dark-sky site has nights for the core";
  EXPECT_FALSE(panel->resultRows().empty());
  pump();
  snapshot("milky_way_seeker_panel_from_star_tools");

  QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("seekerResultsHeader")), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([this] { return shown<planning::MilkyWaySeekerResultsSheet>() != nullptr; }));
  auto* sheet = shown<planning::MilkyWaySeekerResultsSheet>();
  pump();
  snapshot("milky_way_seeker_results_from_star_tools");
  const auto rows = sheet->findChildren<QWidget*>(QStringLiteral("seekerResultRow"));
  ASSERT_GE(rows.size(), 2);
  const std::int64_t picked = sheet->shownRows().at(1).timeMs;
  QTest::mouseClick(rows.at(1), Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(settleUntil([this] { return shown<planning::MilkyWaySeekerResultsSheet>() == nullptr; }));
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), picked);
}

}  // namespace
}  // namespace orvane::root
