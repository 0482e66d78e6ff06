/*
 * Reaches the plan shot sheet through the selection: setting the selected sid makes the
 * SelectionSheetHost show a sheet, which loads the stored record and offers actions on it. The
 * fixture saves a record through the sync service and registers the sheet before a test selects
 * anything, and takes both back in tear-down. Selecting, loading and saving finish on the
 * microtask queue or in Qt events, so the tests drain and poll before they look. A change of the
 * record can rebuild the sheet, so fetch it anew with sheet() and do not keep the pointer.
 */
#include "map/selection/ui/plans/plan_shot_sheet.h"

#include <nlohmann/json.hpp>

#include <QToolButton>
#include <utility>
#include <vector>

#include "common/widgets/controls/plan_priority_pickers.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/task_runner.h"
#include "user_data/plans/plan_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

class PlanShotSheetTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    // The blank title and the priority 2 are what the tests look for later: "Untitled" in the head
    // and two as the stars' first value.
    runTask(user_data::userDataSyncService().savePlanRecord(
        json{{"title", "   "}, {"map", {{"lat", 46.5}, {"lng", 7.9}}}, {"priority", 2}}.dump(), sid));
    registerPlanShotSheets(SelectionSheetRegistry::instance());
    host = new SelectionSheetHost(&window);
    window.show();
    host->place(window.rect());
  }
  void TearDown() override {
    // The host goes before the registry and the record that its sheet works with. Deleting it here
    // also takes it out of the window's children, so the window does not delete it again.
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    runTask(user_data::userDataSyncService().deletePlanRecord(sid));
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  PlanShotSheet* sheet() { return dynamic_cast<PlanShotSheet*>(host->sheet()); }
  // Gives up after 200 rounds or as soon as the sheet is gone, so callers still have to check
  // row(). Each round drains both queues, since the next step of the load may wait in either.
  void waitForRow() {
    for (int i = 0; i < 200 && sheet() && !sheet()->row(); ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }

  std::string sid = "planshotsheet1";
  SelectionSheetHost* host = nullptr;
};

TEST_F(PlanShotSheetTest, LoadsTheShotAndOffersItsActions) {
  selectedPlanShotSid().setValue(sid);
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(host->sheetKey(), "planShot:" + sid);
  waitForRow();
  ASSERT_TRUE(sheet()->row());
  ASSERT_NE(sheet()->head(), nullptr);
  EXPECT_EQ(sheet()->head()->content().title, "Untitled");
  EXPECT_DOUBLE_EQ(sheet()->head()->content().point.latitude, 46.5);
  std::vector<std::string> ids;
  for (const auto& action : sheet()->planShotActions()) ids.push_back(*action.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"open", "reminder", "overwrite", "priority", "rename", "share", "delete"}));
  // Index 6 is "delete", the last of the seven ids above.
  EXPECT_TRUE(sheet()->planShotActions()[6].destructive);
  QCoreApplication::processEvents();
  grabTo(host, "plan_shot_sheet");
}

TEST_F(PlanShotSheetTest, TheStarRowSetsAndClearsThePriority) {
  selectedPlanShotSid().setValue(sid);
  platform::drainMicrotasks();
  waitForRow();
  ASSERT_TRUE(sheet() && sheet()->row());
  // Looks the widget up at each call, because saving a priority rebuilds the sheet and a kept
  // pointer would dangle.
  const auto stars = [this] { return host->findChild<common::PlanPriorityStars*>("planPriorityStars"); };
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return stars() != nullptr && stars()->isVisible(); }));
  EXPECT_EQ(stars()->priority(), 2);
  // The lit top star clears the priority; the third sets 3.
  for (const auto& [press, expected] : std::vector<std::pair<int, int>>{{2, 0}, {3, 3}}) {
    stars()->star(press)->click();
    // The stored row and the star widget do not have to change at the same moment, so the wait
    // ends only when both show the expected priority.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the rebuilt sheet's old row
      return sheet() && sheet()->row() && sheet()->row()->priority == expected && stars() &&
             stars()->priority() == expected;
    })) << press;
  }
}

TEST_F(PlanShotSheetTest, AShotGoneDismissesTheSelection) {
  // No record has this sid, so the load finds nothing and the shared selection is emptied, which
  // the loop below waits for.
  selectedPlanShotSid().setValue("noplanshot01");
  platform::drainMicrotasks();
  for (int i = 0; i < 200 && selectedPlanShotSid().value(); ++i) {
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
  EXPECT_FALSE(selectedPlanShotSid().value());
}

TEST(PlanShotDisplayTitle, BlankTitlesAreUntitled) {
  QWidget window;
  // The "Untitled" text comes from the messages provided on the widget, so a bare window needs the
  // English ones first.
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  EXPECT_EQ(planShotDisplayTitle(&window, " \t"), "Untitled");
  EXPECT_EQ(planShotDisplayTitle(&window, " Dawn "), "Dawn");
}

}  // namespace
}  // namespace orvane::map
