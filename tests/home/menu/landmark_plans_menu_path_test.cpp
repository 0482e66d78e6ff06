// The landmark plans button of the home menu's alignment entry opens the
// landmark plan list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/menu/ui/home_menu.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

namespace orvane::home {
namespace {

using orvane::testing::runLoopUntil;

class LandmarkPlansMenuPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) return dynamic_cast<HomePage*>(gate->content());
    }
    return nullptr;
  }
};

TEST_F(LandmarkPlansMenuPathTest, TheAlignmentEntrysButtonOpensTheLandmarkPlans) {
  HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
  settle();
  auto* menu = dynamic_cast<HomeMenu*>(currentPage());
  ASSERT_NE(menu, nullptr);
  QAbstractButton* plans = nullptr;
  for (QAbstractButton* button : menu->findChildren<QAbstractButton*>()) {
    if (button->accessibleName() == "Landmark Plans") plans = button;
  }
  ASSERT_NE(plans, nullptr) << "the alignment entry carries the landmark plans button";
  QTest::mouseClick(plans, Qt::LeftButton, {}, plans->rect().center());
  user_data::ServerPlanListPage* page = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // The page has no meta-object of its own: it is told apart by type.
    page = dynamic_cast<user_data::ServerPlanListPage*>(currentPage());
    return page != nullptr && page->isVisible();
  }));
  EXPECT_EQ(root->navigator().currentRoute()->name(), user_data::kServerPlanListRoute);
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !page->state().loading();
  }));
  snapshot("landmark_plans_from_home_menu");
}

}  // namespace
}  // namespace orvane::home
