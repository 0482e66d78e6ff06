// The landmark plan list opens from the button of the ephemeris page's
// alignment tab.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/preferences.h"
#include "platform/ui/route.h"
#include <QLabel>
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

namespace orvane::root {
namespace {

class LandmarkPlanListPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }
  // The slider step, the consent and the chosen tab are kept in process-wide singletons, so they
  // would otherwise carry over into the next test. They are put back before the base class ends
  // the application.
  void TearDown() override {
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }
  // Looks the page up by object name on each call and gives null while there is no view or no such
  // page, so callers assert on the result.
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
};

TEST_F(LandmarkPlanListPathTest, TheEphemerisPagesButtonOpensTheLandmarkPlans) {
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  // The consent screen is there only while the terms are still to be accepted; with a null screen
  // the click is skipped and the test goes on.
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  // Tabs count from zero, so this is the third one, and its button must be on show before it can
  // be clicked.
  QTest::mouseClick(shown->tabBar()->button(2), Qt::LeftButton);
  settle();
  QAbstractButton* plans = shown->serverPlansButton();
  ASSERT_TRUE(plans->isVisible());
  ASSERT_TRUE(plans->isEnabled()) << "the landmark plans are installed";
  QTest::mouseClick(plans, Qt::LeftButton);
  // The route may come several loop turns after the click, so the navigator is asked again each
  // time, and for null before its name is read.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return root->navigator().currentRoute() != nullptr &&
           root->navigator().currentRoute()->name() == user_data::kServerPlanListRoute;
  }));
  auto* list = dynamic_cast<user_data::ServerPlanListPage*>(currentPage());
  ASSERT_NE(list, nullptr);
  // No backend in the test: the list is empty once its load has ended.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return !list->state().loading();
  }));
  EXPECT_TRUE(list->rows().empty());
  EXPECT_EQ(list->title()->text(), "Landmark Plans (0)");
  snapshot("landmark_plan_list_from_ephemeris");
}

}  // namespace
}  // namespace orvane::root
