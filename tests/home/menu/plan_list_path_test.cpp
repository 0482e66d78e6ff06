// The home menu's Plans tile opens the folder list of the user's plans, and a
// folder's plan count opens its plans.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_library_row.h"
#include "home/menu/ui/home_menu_tiles.h"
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
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "common/widgets/messages/toast_card.h"
#include "home/plans/plan_pill_actions.h"
#include "platform/core/async.h"
#include "user_data/lists/ui/plan_list_page.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Runs each test in a started app with the privacy terms accepted and no stored plans. The helpers
// reach the pages through the navigator and the widget tree, as the tests hold no pointers to
// them.
class PlanListPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Stored before the base class starts the app, so that the privacy gate already holds the home
    // page as its content; homePage() depends on that.
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    clearPlans();
    settle();
  }
  void TearDown() override {
    // Runs before the base class tears the app down, since the deletes still go through the user
    // data service.
    clearPlans();
    orvane::testing::AppStartTest::TearDown();
  }
  static void clearPlans() {
    user_data::UserDataSyncService& service = user_data::userDataSyncService();
    // The ids are fetched in full before the first delete, so removing records does not disturb
    // the loop.
    for (const std::string& sid : runTask(service.listItemIds(user_data::OrvaneUserDataKind::plan))) {
      runTask(service.deletePlanRecord(sid));
    }
  }
  static void storePlan(const std::string& sid, json document) {
    runTask(user_data::userDataSyncService().savePlanRecord(document.dump(), sid));
  }
  // The text of the snack bar or toast showing now.
  QString snackText() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      auto* card = dynamic_cast<common::ToastCard*>(child);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
  // Follows the nesting from the outside in: a route's page is the side split, its map is the
  // privacy gate, and the gate's content is the home page. The result is null when a link of that
  // chain is missing.
  HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) return dynamic_cast<HomePage*>(gate->content());
    }
    return nullptr;
  }
  // The home menu's Plans tile, tapped; the list page once it has loaded.
  user_data::PlanListPage* openPlans() {
    HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    // The row has no meta-object of its own: it is told apart by type.
    HomeMenuLibraryRow* library = nullptr;
    for (QWidget* widget : menu->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<HomeMenuLibraryRow*>(widget)) library = found;
    }
    if (library == nullptr) return nullptr;
    QAbstractButton* tap = library->tiles()[0]->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    user_data::PlanListPage* page = nullptr;
    runLoopUntil([&] {
      settle();
      // Cleared on every turn, so a page found earlier but gone since is not dereferenced. The
      // folder list and a folder's plans share one page class; isPlanList() is false for the
      // folder list.
      page = nullptr;
      for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<user_data::PlanListPage*>(widget); found != nullptr && !found->isPlanList()) {
          page = found;
        }
      }
      // A page that is visible but still loading has no final rows yet, so the wait goes on until
      // loading is over.
      return page != nullptr && page->isVisible() && !page->loading();
    });
    settle();
    return page;
  }
};

TEST_F(PlanListPathTest, ThePlansTileShowsTheEmptyFolderList) {
  user_data::PlanListPage* page = openPlans();
  ASSERT_NE(page, nullptr) << "the Plans tile opens the folder list";
  EXPECT_EQ(root->navigator().currentRoute()->name(), "UserPlanListPage");
  EXPECT_TRUE(page->visibleRows().empty());
  // The label is looked up by its object name, which has to stay the same in the page.
  auto* empty = page->findChild<QLabel*>("planListEmpty");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  snapshot("plan_list_empty");
}

TEST_F(PlanListPathTest, AFoldersCountOpensItsPlans) {
  // A record without parentSid is a folder, and one that names a parent is a plan inside it. Two
  // records are stored, yet the folder list shows one card.
  storePlan("pathfolder01", {{"title", "Dolomites"}});
  storePlan("pathplan0001", {{"title", "Seceda sunrise"}, {"parentSid", "pathfolder01"}});
  user_data::PlanListPage* page = openPlans();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->cards().size(), 1u);
  EXPECT_EQ(page->cards()[0]->inputs().title, "Dolomites");
  snapshot("plan_list_folders");
  // Calls the card's callback directly instead of clicking on the count. The folder list may still
  // be in the widget tree, so the search below accepts only a page whose isPlanList() is true.
  page->cards()[0]->inputs().onOpenPlans();
  user_data::PlanListPage* plans = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<user_data::PlanListPage*>(widget); found != nullptr && found->isPlanList()) {
        plans = found;
      }
    }
    return plans != nullptr && plans->isVisible() && !plans->loading();
  }));
  EXPECT_EQ(plans->titleLabel()->text(), "Dolomites");
  ASSERT_EQ(plans->cards().size(), 1u);
  EXPECT_EQ(plans->cards()[0]->inputs().title, "Seceda sunrise");
  snapshot("plan_list_folder_plans");
  // Tapping a plan closes the lists, opens it on the map and says so.
  plans->cards()[0]->inputs().onOpen();
  // The message comes only after the plan has been opened, so it is polled for. By the time it
  // shows, openedShotSid() can be read.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return snackText().contains(QStringLiteral("Opened \"Seceda sunrise\""));
  })) << snackText().toStdString();
  EXPECT_EQ(user_data::openedShotSid().value(), "pathplan0001");
  // clearPlans() deletes records only; the active plan is a state of its own and is cleared here.
  runTask(user_data::clearActivePlan(user_data::currentPlanGeneration()));
}

TEST_F(PlanListPathTest, ThePlanPillOpensTheActivePlansPlans) {
  storePlan("pillfolder01", {{"title", "Lofoten"}});
  storePlan("pillplan0001", {{"title", "Reine dusk"}, {"parentSid", "pillfolder01"}});
  // Makes the folder active without going through the lists, which leaves the pill's action as the
  // only thing that can open the page.
  runTask(user_data::setActivePlan("pillfolder01", "Lofoten", user_data::currentPlanGeneration()));
  HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  // Started detached so the test can go on polling while the action runs.
  platform::runDetached(openPlanShots(home));
  user_data::PlanListPage* plans = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<user_data::PlanListPage*>(widget); found != nullptr && found->isPlanList()) {
        plans = found;
      }
    }
    return plans != nullptr && plans->isVisible() && !plans->loading();
  }));
  // The route name tells the two uses of the page class apart: UserPlanListPage for the folders,
  // UserShotListPage for the plans in one of them.
  EXPECT_EQ(root->navigator().currentRoute()->name(), "UserShotListPage");
  EXPECT_EQ(plans->titleLabel()->text(), "Lofoten");
  ASSERT_EQ(plans->cards().size(), 1u);
  EXPECT_EQ(plans->cards()[0]->inputs().title, "Reine dusk");
  runTask(user_data::clearActivePlan(user_data::currentPlanGeneration()));
}

}  // namespace
}  // namespace orvane::home
