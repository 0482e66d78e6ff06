// The landmark plans button of the home menu's alignment entry opens the
// landmark plan list; selected landmark shots are saved through the
// batch-save sheet into the user's plans.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/menu/ui/home_menu.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/save_shot/save_shot_dialog.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "platform/core/async.h"
#include "user_data/landmark_plans/landmark_shot_saving.h"
#include "user_data/plans/plan_folder_listing.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

namespace orvane::home {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Starts each test from an app whose privacy consent is already stored and whose plan store is
// empty, and empties that store again afterwards.
class LandmarkPlansMenuPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // The consent is stored before the base SetUp so that anything started there already finds it.
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    clearPlans();
    settle();
  }
  void TearDown() override {
    // The plans go first, while what the base fixture set up is still there for the sync service
    // to work with.
    clearPlans();
    orvane::testing::AppStartTest::TearDown();
  }
  // The ids are listed once and each deletion is run to its end before the next, so no deletion is
  // still under way when this returns.
  static void clearPlans() {
    user_data::UserDataSyncService& service = user_data::userDataSyncService();
    for (const std::string& sid : runTask(service.listItemIds(user_data::OrvaneUserDataKind::plan))) {
      runTask(service.deletePlanRecord(sid));
    }
  }
  // The home page is nested: a route's page is a HomeSideSplit, its map is the PrivacyGate, and
  // the gate's content is the HomePage. Routes with another page are skipped, and null comes back
  // if the chain is not found, so callers assert first.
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
  // The button is found by its accessible name, which ties this test to the English text.
  for (QAbstractButton* button : menu->findChildren<QAbstractButton*>()) {
    if (button->accessibleName() == "Landmark Plans") plans = button;
  }
  ASSERT_NE(plans, nullptr) << "the alignment entry carries the landmark plans button";
  QTest::mouseClick(plans, Qt::LeftButton, {}, plans->rect().center());
  user_data::ServerPlanListPage* page = nullptr;
  // The page may take several rounds to appear, so each pass settles and looks at the current page
  // again. Requiring visibility keeps the test from going on too early.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // The page has no meta-object of its own: it is told apart by type.
    page = dynamic_cast<user_data::ServerPlanListPage*>(currentPage());
    return page != nullptr && page->isVisible();
  }));
  EXPECT_EQ(root->navigator().currentRoute()->name(), user_data::kServerPlanListRoute);
  // Appearing and loading are separate steps; waiting for the load keeps the snapshot from
  // catching the loading state.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return !page->state().loading();
  }));
  snapshot("landmark_plans_from_home_menu");
}

TEST_F(LandmarkPlansMenuPathTest, SelectedShotsSavedThroughTheSheetBecomeOneNewPlan) {
  HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  user_data::ServerPlan plan;
  plan.objectId = "landmark01";
  plan.name = "Eiger";
  plan.cameraLat = 46.6;
  plan.cameraLng = 8.0;
  plan.subjectLat = 46.58;
  plan.subjectLng = 8.005;
  // Two shots of the same plan, on 2 and 3 January 2030, give the sheet a batch instead of a
  // single shot.
  for (int day = 2; day <= 3; ++day) {
    user_data::ServerPlanShot shot;
    shot.time = base::DateTime::utc(2030, 1, day, 7, 30);
    shot.body = user_data::ServerPlanBody::sun;
    shot.direction = user_data::ServerPlanDirection::rise;
    plan.shots.push_back(shot);
  }
  const std::vector<user_data::ServerPlanShotItem> items{{plan, plan.shots[0], 0}, {plan, plan.shots[1], 0}};
  // The optional stays empty while the save is running, so having a value serves as the signal
  // that it has finished.
  std::optional<std::set<std::string>> saved;
  // The coroutine must not capture anything, because the temporary lambda is gone after this
  // statement while the save is still waiting for the sheet. Context, shots and result pointer are
  // therefore parameters, which the coroutine frame keeps. The pointed-to optional has to outlive
  // the save.
  platform::runDetached([](QWidget* context, std::vector<user_data::ServerPlanShotItem> shots,
                           std::optional<std::set<std::string>>* out) -> QCoro::Task<> {
    *out = co_await user_data::saveServerPlanShots(context, std::move(shots));
  }(home, items, &saved));

  SaveShotDialog* sheet = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // The sheet has no meta-object of its own: it is told apart by type.
    sheet = dynamic_cast<SaveShotDialog*>(currentPage());
    return sheet != nullptr && sheet->isVisible();
  })) << "saving landmark shots opens the batch-save sheet";
  EXPECT_EQ(sheet->nameField()->text(), "Eiger") << "the first shot's plan name is proposed";
  EXPECT_EQ(sheet->actionRow()->primaryButton()->text(), "Save 2 Plans");
  ASSERT_NE(sheet->reminderRow(), nullptr);
  snapshot("landmark_batch_save_sheet");

  // The new-plan target is chosen before its name is typed, and settle lets the sheet adapt in
  // between.
  sheet->choosePlanTarget({common::newPlanTargetMarker(), {}, 0});
  settle();
  sheet->newPlanField()->setText("Bernese Oberland");
  snapshot("landmark_batch_save_sheet_new_plan");
  QTest::mouseClick(sheet->actionRow()->primaryButton(), Qt::LeftButton);
  // The click only starts the saving, so the stored plans are not read until the coroutine has
  // delivered its result.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return saved.has_value();
  }));
  EXPECT_EQ(saved->size(), 2u);
  const std::vector<user_data::PlanFolderEntry> folders = runTask(user_data::listPlanFolders());
  // An exact count of one works because SetUp emptied the store. The two saved shots are the
  // plan's children, which gives a childCount of 2.
  ASSERT_EQ(folders.size(), 1u) << "both shots went into the one plan the sheet made";
  EXPECT_EQ(folders[0].title, "Bernese Oberland");
  EXPECT_EQ(folders[0].childCount, 2);
}

}  // namespace
}  // namespace orvane::home
