/*
 * Runs the plan list page against the real sync service and its store, inside a navigator with a
 * shown window. Tests save plan records as JSON, open the page, wait until it has loaded, and then
 * act through its methods and widgets; the results are read from the page, the store and the
 * preferences. Much of the page's work finishes on later turns of the event loop, so checks often
 * wait for a condition first. The service and preferences are shared by the whole process, so each
 * test has to start clean and remove its plans. The last tests call the delete and rebuild
 * functions directly, without a page.
 */
#include "user_data/lists/ui/plan_list_page.h"
#include "user_data/lists/ui/slide_in_appear.h"
#include "user_data/lists/ui/plan_time_header.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/lists/plan_list_actions.h"
#include "user_data/lists/ports.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr std::int64_t kDay = 86'400'000;

UserDataSyncService& service() { return userDataSyncService(); }
// Waits for the service to hand over its store, so tests read the same records that the page works
// on.
UserDataStore& store() { return *runTask(service().getUserDataStore()); }

std::int64_t now() { return base::DateTime::now().millisecondsSinceEpoch(); }

void savePlan(const std::string& sid, json document) { runTask(service().savePlanRecord(document.dump(), sid)); }

json shotAt(const std::string& title, const std::string& parent, std::int64_t time, int priority = 0) {
  json plan{{"title", title}, {"parentSid", parent}, {"ephemeris", {{"currentTime", time}}}};
  // Priority 0 is left out of the record, so such plans also show how a missing key is read.
  if (priority > 0) plan["priority"] = priority;
  return plan;
}

std::vector<std::string> sidsOf(const std::vector<const UserDataListRow*>& rows) {
  std::vector<std::string> sids;
  for (const UserDataListRow* row : rows) sids.push_back(row->sid);
  return sids;
}

// The newest widget of that object name under `root`, once shown (an older
// one may still be on its way out).
template <typename T = QWidget>
T* shownChild(QWidget* root, const char* name) {
  T* found = nullptr;
  runLoopUntil([&] {
    const auto all = root->findChildren<T*>(name);
    found = all.isEmpty() ? nullptr : all.back();
    return found != nullptr && found->isVisible();
  });
  return found;
}

class PlanListPageTest : public ::testing::Test {
 protected:
  // The search text and the swipe hint are kept in preferences, so leftovers from an earlier test
  // would change what the page shows. The home route goes in first, so that closing the lists
  // leaves one route on the navigator.
  void SetUp() override {
    service().closeStoreForTesting();
    platform::Preferences::instance().clear();
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(navigator_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window_.resize(840, 720);
    navigator_->resize(840, 720);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
  }

  // Deletes every plan by its id, including those a test saved outside storeLibrary, because the
  // next test expects to find an empty library.
  void TearDown() override {
    const std::set<std::string> sids = runTask(service().listItemIds(OrvaneUserDataKind::plan));
    runTask(service().deleteUserDataItems(OrvaneUserDataKind::plan, {sids.begin(), sids.end()}));
  }

  // A library: two folders with plans, the session autosave and one plan
  // whose folder is gone.
  void storeLibrary() {
    // One reading of the clock serves all the records, so the gaps between them are whole days and
    // their order is fixed.
    const std::int64_t t = now();
    savePlan("alps00000001", {{"title", "Alps"}, {"modifiedAt", t - 2 * kDay}});
    savePlan("alpsplan0001", shotAt("Matterhorn dawn", "alps00000001", t + 2 * kDay, 3));
    savePlan("alpsplan0002", shotAt("Eiger dusk", "alps00000001", t - 3 * kDay));
    savePlan("coast0000001", {{"title", "Coast"}, {"modifiedAt", t - kDay}});
    savePlan("coastplan001", shotAt("Lighthouse", "coast0000001", t - 5 * kDay));
    savePlan(std::string(kSessionAutosaveSid), {{"title", "Draft"}, {"modifiedAt", t - 9 * kDay}});
    savePlan("orphan000001", shotAt("Lost tower", "gonefolder01", t - kDay));
  }

  // Without a folder this opens the folder list, with one the plan list of that folder. The shell
  // callbacks only record the calls, so a test can see what the page handed over without a real
  // map behind it.
  PlanListPage* open(std::optional<UserDataListRow> folder = std::nullopt) {
    PlanListShellCallbacks callbacks;
    callbacks.open = [this](const QWidget*, UserDataItem item) -> QCoro::Task<> {
      opened_.push_back(item.sid);
      co_return;
    };
    callbacks.newFolder = [this](const QWidget*) -> QCoro::Task<> {
      ++newFolders_;
      co_return;
    };
    auto* page = new PlanListPage({.referenceLatitude = 46.0,
                                   .referenceLongitude = 7.5,
                                   .folder = std::move(folder),
                                   .callbacks = callbacks,
                                   .embedded = false});
    navigator_->push(std::make_unique<platform::ui::PageRoute>(
        page, platform::ui::RouteSettings{.name = PlanListPage::kFolderListRoute}));
    // The page loads its rows in the background; reading visibleRows or the cards before that
    // would see an unfinished list.
    EXPECT_TRUE(runLoopUntil([page] { return !page->loading(); }, std::chrono::seconds(10)));
    return page;
  }

  void grab(QWidget* page, const char* name) {
    // Rows added to a shown list appear on the next turn of the loop; sheets
    // finish sliding in.
    orvane::testing::runLoopFor(std::chrono::milliseconds(500));
    QDir().mkpath(QStringLiteral("screens"));
    // The picture is only for looking at: the result of save is not checked, so a failed write
    // does not fail the test.
    page->grab().save(QStringLiteral("screens/%1.png").arg(QString::fromUtf8(name)));
  }

  QWidget window_;
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
  std::vector<std::string> opened_;
  int newFolders_ = 0;
};

TEST_F(PlanListPageTest, AnEmptyLibrarySaysNoFoldersAndShowsNoSwipeHint) {
  PlanListPage* page = open();
  EXPECT_TRUE(page->visibleRows().empty());
  auto* empty = page->findChild<QLabel*>("planListEmpty");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), "No folders");
  // The hint is marked as shown only when there was a row to show it on, so an empty first visit
  // does not use it up.
  EXPECT_FALSE(platform::Preferences::instance().containsKey("viviz.folderSwipeHintShown"));
  grab(page, "plan_list_empty");
}

TEST_F(PlanListPageTest, TheFolderListShowsTopLevelPlansNewestFirstAndCountsTheOrphans) {
  storeLibrary();
  PlanListPage* page = open();
  // Sorted by modified time: the Coast one day ago, the Alps two and the draft nine.
  EXPECT_EQ(sidsOf(page->visibleRows()),
            (std::vector<std::string>{"coast0000001", "alps00000001", std::string(kSessionAutosaveSid)}));
  EXPECT_EQ(page->orphanSids(), std::vector<std::string>{"orphan000001"});
  // The autosave is listed but no folder; the orphan counts as a plan.
  EXPECT_EQ(page->subtitleLabel()->text(), "2 folders · 4 plans");
  EXPECT_EQ(page->titleLabel()->text(), "Plans");
  EXPECT_NE(page->findChild<QWidget*>("planListOrphans"), nullptr);
  EXPECT_EQ(page->filterResult().futureCount, 1);
  // The Alps are in both counts, by the plan in two days and the one three days ago. The Coast and
  // the draft make up the other two past rows.
  EXPECT_EQ(page->filterResult().pastCount, 3);
  EXPECT_EQ(platform::Preferences::instance().getBool("viviz.folderSwipeHintShown"), true);
  ASSERT_EQ(page->cards().size(), 3u);
  EXPECT_EQ(page->cards()[0]->inputs().planCount, 1);
  EXPECT_EQ(page->cards()[2]->inputs().planCount, 0);  // the autosave has no plan chip
  grab(page, "plan_list_folders");
}

TEST_F(PlanListPageTest, TabsSortAndSearchChooseTheRows) {
  storeLibrary();
  PlanListPage* page = open();
  page->setPlanDateFilter(DateFilter::future);
  ASSERT_TRUE(runLoopUntil([page] { return page->visibleRows().size() == 1; }));
  EXPECT_EQ(page->visibleRows()[0]->sid, "alps00000001");
  // Nobody set this sort: choosing the Upcoming tab switches the key to time. The test therefore
  // sets the name sort only after it has gone back to all dates.
  EXPECT_EQ(page->settings().sortKey(), PlanSort::time);
  page->setPlanDateFilter(DateFilter::all);
  page->setPlanSort(PlanSort::name, SortDirection::ascending);
  ASSERT_TRUE(runLoopUntil([page] { return page->visibleRows().size() == 3 && page->visibleRows()[0]->sid == "alps00000001"; }));
  EXPECT_NE(page->findChild<QWidget*>("planListSortChip"), nullptr);
  // A keystroke reaches the filter after the field's delay; a plan's title finds its folder.
  QTest::keyClicks(page->searchField(), "lighthouse");
  // Waits for both the rows and the stored text, because the checks below read both and nothing
  // here says they change in the same turn.
  ASSERT_TRUE(runLoopUntil([page] {
    return page->visibleRows().size() == 1 &&
           platform::Preferences::instance().getString("user_data_plan_list_search") == "lighthouse";
  }));
  EXPECT_EQ(page->visibleRows()[0]->sid, "coast0000001");
  EXPECT_EQ(platform::Preferences::instance().getString("user_data_plan_list_search"), "lighthouse");
  EXPECT_NE(page->findChild<QWidget*>("planListSummary"), nullptr);
  // The search is remembered for the field's suggestions.
  EXPECT_EQ(platform::Preferences::instance().getStringList("user_data_plan_list_search_history"),
            std::vector<std::string>{"lighthouse"});
  grab(page, "plan_list_search");
  page->clearPlanFilters();
  ASSERT_TRUE(runLoopUntil([page] { return page->visibleRows().size() == 3; }));
  // Clearing the filters empties the search field too, not only the filter behind it.
  EXPECT_TRUE(page->searchField()->text().isEmpty());
}

TEST_F(PlanListPageTest, AFoldersPlanListOpensFromItsChipAndListsItsPlans) {
  storeLibrary();
  PlanListPage* folders = open();
  // A copy, since visibleRows gives pointers to rows that belong to the page.
  const UserDataListRow alps = *folders->visibleRows()[1];
  folders->openFolderOfRow(alps);
  PlanListPage* plans = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    // The page carries no meta-object: looked for among the widgets.
    for (QWidget* widget : navigator_->findChildren<QWidget*>()) {
      // The folder list is a PlanListPage under the same navigator, so isPlanList tells the two
      // apart. The wait also covers the loading of the new page.
      auto* page = dynamic_cast<PlanListPage*>(widget);
      if (page != nullptr && page->isPlanList() && !page->loading()) plans = page;
    }
    return plans != nullptr;
  }));
  EXPECT_EQ(navigator_->routes().back()->name(), "UserPlanListPage");
  EXPECT_EQ(plans->titleLabel()->text(), "Alps");
  EXPECT_EQ(plans->subtitleLabel()->text(), "2 plans");
  // Over the plans, the folder's card with its time and the count of its plans.
  auto* header = shownChild<PlanTimeHeader>(plans, "planTimeHeader");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->titleLabel()->text(), "Alps");
  EXPECT_NE(header->countBadge(), nullptr);
  EXPECT_EQ(folders->findChild<QWidget*>("planTimeHeader"), nullptr) << "the folder list has no folder card";
  std::vector<std::string> listed = sidsOf(plans->visibleRows());
  // The saved plans carry no modifiedAt of their own, so the test leaves their order open and
  // compares the sorted ids.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"alpsplan0001", "alpsplan0002"}));
  ASSERT_EQ(plans->cards().size(), 2u);
  // A plan row's more button offers its six actions; a folder row has none.
  ASSERT_NE(plans->cards()[0]->findChild<QWidget*>("planRowMore"), nullptr);
  EXPECT_EQ(folders->cards()[0]->findChild<QWidget*>("planRowMore"), nullptr);
  std::vector<QString> labels;
  for (const auto& action : plans->cards()[0]->moreActions()) labels.push_back(action.label);
  EXPECT_EQ(labels, (std::vector<QString>{"Share", "Rename", "Reminder", "Priority", "Overwrite", "Delete"}));
  // Recently Modified shows when each was changed; Upcoming dates the plans.
  EXPECT_FALSE(plans->cards()[0]->inputs().dateBadge.has_value());
  // A result of 0 from rfind with start 0 means that the line begins with this text.
  EXPECT_EQ(plans->cards()[0]->inputs().subtitleLines.front().rfind("Modified ", 0), 0u);
  plans->setPlanDateFilter(DateFilter::future);
  ASSERT_TRUE(runLoopUntil([plans] { return plans->visibleRows().size() == 1; }));
  ASSERT_EQ(plans->cards().size(), 1u);
  ASSERT_TRUE(plans->cards()[0]->inputs().dateBadge.has_value());
  EXPECT_EQ(plans->cards()[0]->inputs().dateBadge->tone, PlanRowDateBadge::Tone::future);
  grab(plans, "plan_list_plans");
  // Opening a plan closes the lists and hands the stored item to the shell.
  const UserDataListRow first = *plans->visibleRows()[0];
  runTask(plans->runPlanRowAction(PlanRowAction::open, first));
  EXPECT_EQ(opened_, std::vector<std::string>{first.sid});
  // Only the home route is left, so both the plan list and the folder list below it were closed.
  EXPECT_EQ(navigator_->routes().size(), 1u);
}

TEST_F(PlanListPageTest, SelectionFollowsTheRowsAndBulkDeleteTakesFoldersWithTheirPlans) {
  storeLibrary();
  PlanListPage* page = open();
  page->toggleRowSelection("alps00000001");
  EXPECT_EQ(page->titleLabel()->text(), "1 selected");
  EXPECT_NE(shownChild<QPushButton>(page, "planBulkDelete"), nullptr);
  EXPECT_TRUE(shownChild<QPushButton>(page, "planBulkShare")->isEnabled());
  page->selectAllVisible();
  EXPECT_EQ(page->selectedSids().size(), 3u);
  // Sharing is allowed for the one folder selected before, but not for these three rows, which
  // include the draft.
  EXPECT_FALSE(shownChild<QPushButton>(page, "planBulkShare")->isEnabled());
  grab(page, "plan_list_selection");
  page->clearPlanSelection();
  page->toggleRowSelection("alps00000001");
  page->toggleRowSelection("coast0000001");
  // Two rows go without a question; their plans go with them.
  runTask(page->deleteSelectedRows());
  EXPECT_TRUE(page->selectedSids().empty());
  EXPECT_EQ(sidsOf(page->visibleRows()), std::vector<std::string>{std::string(kSessionAutosaveSid)});
  EXPECT_FALSE(loadPlanRow(store(), "alpsplan0001"));
  EXPECT_FALSE(loadPlanRow(store(), "coastplan001"));
  // The orphan belongs to neither of the deleted folders, so it must survive.
  EXPECT_TRUE(loadPlanRow(store(), "orphan000001"));
}

TEST_F(PlanListPageTest, ASelectedRowThatDisappearsLeavesTheSelection) {
  storeLibrary();
  PlanListPage* page = open();
  page->toggleRowSelection("coast0000001");
  // Deletes behind the page's back, so the page still has the sid selected until the reload drops
  // the ids that no longer have a row.
  runTask(service().deletePlanRecord("coast0000001"));
  runTask(page->reloadPlanRows());
  EXPECT_TRUE(page->selectedSids().empty());
  EXPECT_EQ(page->titleLabel()->text(), "Plans");
}

TEST_F(PlanListPageTest, DeletingThreeOrMoreRowsAsksFirst) {
  storeLibrary();
  PlanListPage* page = open();
  page->selectAllVisible();
  bool done = false;
  // The task stops at the question, so waiting for it with runTask would leave no chance to press
  // a button. The page and the flag are passed as parameters and not captured: a coroutine keeps
  // its parameters in its own frame, while captures live in the lambda object, which is gone after
  // this statement.
  platform::runDetached([](PlanListPage* p, bool* finished) -> QCoro::Task<> {
    co_await p->deleteSelectedRows();
    *finished = true;
  }(page, &done));
  QWidget* question = shownChild(navigator_, "planBulkDeleteQuestion");
  ASSERT_NE(question, nullptr);
  // The draft is counted as a folder here, unlike in the subtitle of the page.
  EXPECT_EQ(question->findChild<QLabel*>("dialogBody")->text(), "Delete 3 folders? This cannot be undone.");
  grab(question->window(), "plan_list_bulk_delete_question");
  question->findChild<QPushButton*>("no")->click();
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  EXPECT_TRUE(loadPlanRow(store(), "alps00000001"));
  // After a no, nothing is deleted and the selection stays, so the user can change it and try
  // again.
  EXPECT_EQ(page->selectedSids().size(), 3u);
}

TEST_F(PlanListPageTest, DeletingTenPlansOfAFolderShowsTheirProgress) {
  const std::int64_t t = now();
  savePlan("bulkfolder01", {{"title", "Dolomites"}, {"modifiedAt", t - 4 * kDay}});
  for (int i = 0; i < 10; ++i) {
    savePlan("bulkplan" + std::to_string(1000 + i), shotAt("Peak " + std::to_string(i), "bulkfolder01", t - i * kDay));
  }
  // Its folder does not exist, so this plan is an orphan. It is not a top-level row and must not
  // be touched by the deletion.
  savePlan("keptplan0001", shotAt("Elsewhere", "otherfolder1", t));
  PlanListPage* folders = open();
  const UserDataListRow folder = *folders->visibleRows()[0];
  ASSERT_EQ(folder.sid, "bulkfolder01");
  // Opens the plan list directly from the row instead of through the folder page, which stays on
  // the navigator below it.
  PlanListPage* plans = open(folder);
  ASSERT_TRUE(plans->isPlanList());
  plans->selectAllVisible();
  ASSERT_EQ(plans->selectedSids().size(), 10u);
  bool done = false;
  platform::runDetached([](PlanListPage* p, bool* finished) -> QCoro::Task<> {
    co_await p->deleteSelectedRows();
    *finished = true;
  }(plans, &done));
  QWidget* question = shownChild(navigator_, "planBulkDeleteQuestion");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->findChild<QLabel*>("dialogBody")->text(), "Delete 10 plans? This cannot be undone.");
  question->findChild<QPushButton*>("yes")->click();
  QWidget* sheet = shownChild(navigator_, "progressSheet");
  ASSERT_NE(sheet, nullptr) << "ten rows get a progress sheet";
  EXPECT_EQ(sheet->findChild<QLabel*>("progressSheetTitle")->text(), "10 plans");
  // Becomes null if the sheet is deleted, so the wait below works whether the sheet is only hidden
  // or already gone.
  const QPointer<QWidget> shown(sheet);
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  EXPECT_TRUE(runLoopUntil([&] { return !shown || !shown->isVisible(); })) << "the sheet closes with the task";
  EXPECT_TRUE(plans->visibleRows().empty());
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(loadPlanRow(store(), "bulkplan" + std::to_string(1000 + i)));
  EXPECT_TRUE(loadPlanRow(store(), "keptplan0001"));
  // The folder stays, refreshed, so it moves up in Recently Modified.
  const json kept = json::parse(loadPlanRow(store(), "bulkfolder01")->data);
  // The folder was saved with a time four days back, so a value newer than one day ago can only
  // come from the deletion.
  EXPECT_GT(kept["modifiedAt"].get<std::int64_t>(), t - kDay);
}

TEST_F(PlanListPageTest, DeletingTwelveOrphansShowsTheirProgressAndLeavesTheRest) {
  storeLibrary();
  // Marks the hint as already shown, so it does not appear over the dialog that the test has to
  // press.
  platform::Preferences::instance().setBool("viviz.folderSwipeHintShown", true);
  for (int i = 0; i < 11; ++i) {
    savePlan("lostplan" + std::to_string(1000 + i), shotAt("Lost " + std::to_string(i), "gonefolder02", now()));
  }
  PlanListPage* page = open();
  // Eleven plans from the loop and one from the library; the two groups name different missing
  // folders.
  ASSERT_EQ(page->orphanSids().size(), 12u);
  bool done = false;
  platform::runDetached([](PlanListPage* p, bool* finished) -> QCoro::Task<> {
    co_await p->recoverOrphanPlans();
    *finished = true;
  }(page, &done));
  QWidget* dialog = shownChild(navigator_, "orphanPlansDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("orphanPlansDelete")->click();
  QWidget* sheet = shownChild(navigator_, "progressSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChild<QLabel*>("progressSheetTitle")->text(), "12 plans");
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  EXPECT_TRUE(page->orphanSids().empty());
  EXPECT_FALSE(loadPlanRow(store(), "orphan000001"));
  // The last of the eleven, whose numbers run from 1000 to 1010, so the deletion reached the end
  // of the list.
  EXPECT_FALSE(loadPlanRow(store(), "lostplan1010"));
  for (const char* sid : {"alps00000001", "alpsplan0001", "alpsplan0002", "coast0000001", "coastplan001"}) {
    EXPECT_TRUE(loadPlanRow(store(), sid)) << sid;
  }
}

TEST_F(PlanListPageTest, TheOrphanBannerRebuildsTheMissingFolder) {
  storeLibrary();
  platform::Preferences::instance().setBool("viviz.folderSwipeHintShown", true);  // no hint over the dialog
  PlanListPage* page = open();
  // Started without a flag for its end, because the rebuilt folder in the page's rows shows that
  // it has finished.
  platform::runDetached(page->recoverOrphanPlans());
  QWidget* dialog = shownChild(navigator_, "orphanPlansDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("orphanPlansText")->text().left(26), "1 plans have no folder. Re");
  grab(dialog->window(), "plan_list_orphan_dialog");
  dialog->findChild<QPushButton*>("orphanPlansRecover")->click();
  // The three rows of the library and the rebuilt folder make four.
  ASSERT_TRUE(runLoopUntil([page] { return page->orphanSids().empty() && page->visibleRows().size() == 4; }));
  // The folder comes back under the very sid that the plan names as its parent, which is why the
  // plan is no longer an orphan. Its title comes from that one plan.
  const json folder = json::parse(loadPlanRow(store(), "gonefolder01")->data);
  EXPECT_EQ(folder["title"], "Lost tower");
  EXPECT_TRUE(loadPlanRow(store(), "orphan000001"));
}

TEST_F(PlanListPageTest, AFolderWithoutPositionTagsOrNotesShowsOnlyItsSidInTheDetails) {
  storeLibrary();
  PlanListPage* page = open();
  // The draft is the oldest of the three rows and so the last one.
  const UserDataListRow autosave = *page->visibleRows().back();
  runTask(page->runPlanRowAction(PlanRowAction::details, autosave));
  QWidget* sheet = shownChild(navigator_, "planRowDetails");
  ASSERT_NE(sheet, nullptr);
  const auto lines = sheet->findChildren<QLabel*>("planRowDetailLine");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0]->text().contains(QString::fromUtf8(kSessionAutosaveSid.data())));
}

TEST_F(PlanListPageTest, AWidePageShowsTheOpenFolderBesideTheList) {
  storeLibrary();
  orvane::testing::ScopedPortFill split(planListServicesPort, [](PlanListServices& services) {
    // Replaces the rule for splitting while this object lives: from 700 pixels on, the pane gets
    // the width the page prefers, otherwise there is no split. The test window is 840 wide, so the
    // page splits.
    services.workspaceSplitFor = [](int width, int, int preferred) -> std::optional<int> {
      return width >= 700 ? std::optional(preferred) : std::nullopt;
    };
  });
  PlanListPage* page = open();
  ASSERT_TRUE(runLoopUntil([page] { return page->splitActive(); }));
  // Without an open folder the list stands alone.
  EXPECT_FALSE(page->findChild<QWidget*>("planFolderPane")->isVisible());
  const auto routes = navigator_->routes().size();
  page->openFolderOfRow(*page->visibleRows()[1]);
  PlanListPage* pane = page->splitPage();
  ASSERT_NE(pane, nullptr);
  EXPECT_NE(dynamic_cast<SlideInAppear*>(pane->parentWidget()), nullptr) << "the pane slides in";
  ASSERT_TRUE(runLoopUntil([pane] { return !pane->loading(); }));
  // The folder opened inside the page and not as a route of its own, unlike on a page without a
  // split.
  EXPECT_EQ(navigator_->routes().size(), routes);
  EXPECT_EQ(pane->titleLabel()->text(), "Alps");
  EXPECT_EQ(pane->visibleRows().size(), 2u);
  EXPECT_FALSE(pane->findChild<QWidget*>("planListLeading")->isVisible());  // no back button in the pane
  // The card of the open folder is marked in the list; index 1 is the Alps, the row that was
  // opened.
  EXPECT_TRUE(page->cards()[1]->inputs().highlighted);
  grab(page, "plan_list_split");
  // Another folder replaces the pane's page with a fresh one.
  page->openFolderOfRow(*page->visibleRows()[0]);
  EXPECT_NE(page->splitPage(), pane);
  // The new pane is built without its contents at first, so the title may only be read once its
  // label exists.
  ASSERT_TRUE(runLoopUntil([page] { return page->splitPage()->titleLabel() != nullptr; }));
  EXPECT_EQ(page->splitPage()->titleLabel()->text(), "Coast");
  // Deleted elsewhere: after the next load the list stands alone again.
  runTask(service().deletePlanRecord("coast0000001"));
  // The page learns of the deletion only by loading again, and then it gives up the folder and the
  // pane together.
  runTask(page->reloadPlanRows());
  EXPECT_FALSE(page->splitFolder().has_value());
  EXPECT_EQ(page->splitPage(), nullptr);
}

TEST_F(PlanListPageTest, NewFolderHandsOverToTheShellAndReturnsToTheMap) {
  PlanListPage* page = open();
  ASSERT_EQ(navigator_->routes().size(), 2u);
  auto* button = page->findChild<QPushButton*>("planListToolbarAction");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "New folder");
  button->click();
  // The list closes and the shell is called once; the wait takes both in either order.
  ASSERT_TRUE(runLoopUntil([this] { return newFolders_ == 1 && navigator_->routes().size() == 1; }));
}

TEST_F(PlanListPageTest, BulkPriorityStartsAtZeroForMixedRowsAndLeavesMatchingOnesAlone) {
  storeLibrary();
  std::vector<int> asked;
  orvane::testing::ScopedPortFill picker(planListServicesPort, [&asked](PlanListServices& services) {
    // Stands in for the priority picker: it notes the value it was opened with and always answers
    // 1.
    services.pickPlanPriority = [&asked](QWidget*, int current) -> QCoro::Task<std::optional<int>> {
      asked.push_back(current);
      co_return 1;
    };
  });
  PlanListPage* folders = open();
  folders->openFolderOfRow(*folders->visibleRows()[1]);
  PlanListPage* plans = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    for (QWidget* widget : navigator_->findChildren<QWidget*>()) {
      auto* page = dynamic_cast<PlanListPage*>(widget);
      if (page != nullptr && page->isPlanList() && !page->loading()) plans = page;
    }
    return plans != nullptr;
  }));
  const std::string untouchedBefore = loadPlanRow(store(), "alpsplan0002")->data;
  plans->selectAllVisible();  // priorities 3 and 0
  runTask(plans->setPriorityOfSelected());
  // The two plans have different priorities, 3 and 0, so there is no common value to begin with
  // and the picker starts at 0.
  EXPECT_EQ(asked, std::vector<int>{0});
  EXPECT_EQ(json::parse(loadPlanRow(store(), "alpsplan0001")->data)["priority"], 1);
  EXPECT_EQ(json::parse(loadPlanRow(store(), "alpsplan0002")->data)["priority"], 1);
  // This plan had no priority in its record, so the new value must change the stored text.
  EXPECT_NE(loadPlanRow(store(), "alpsplan0002")->data, untouchedBefore);
  EXPECT_TRUE(plans->selectedSids().empty());
  // Now both have 1: the picker starts there, and choosing 1 writes nothing.
  plans->selectAllVisible();
  const std::string before = loadPlanRow(store(), "alpsplan0001")->data;
  runTask(plans->setPriorityOfSelected());
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
  // Comparing the whole stored text also catches a write that keeps the priority but changes
  // something else, such as a time.
  EXPECT_EQ(loadPlanRow(store(), "alpsplan0001")->data, before);
}

TEST_F(PlanListPageTest, ALibraryOfTwoThousandPlansLoadsFiltersAndSearches) {
  // 200 folders of 9 plans; every tenth folder's plans lie ahead.
  std::vector<UserDataBatchEntry> entries;
  const std::int64_t t = now();
  for (int f = 0; f < 200; ++f) {
    const std::string folder = "bulkfolder" + std::to_string(1000 + f);
    // Each folder is a minute older than the one before, so folder 0 is the newest and must come
    // first in the list.
    entries.push_back({json{{"title", "Trip " + std::to_string(f)}, {"modifiedAt", t - f * 60'000}}.dump(), folder});
    for (int p = 0; p < 9; ++p) {
      const std::int64_t when = f % 10 == 0 ? t + (p + 1) * kDay : t - (p + 1) * kDay;
      // One plan in each folder, the fifth, is called Glacier, so a search for that word finds
      // every folder exactly once.
      const std::string title = (p == 4 ? "Glacier " : "Ridge ") + std::to_string(f) + "." + std::to_string(p);
      entries.push_back({shotAt(title, folder, when, p % 4).dump(), folder + "p" + std::to_string(p)});
    }
  }
  runTask(service().importUserDataItems(std::move(entries), OrvaneUserDataKind::plan));
  PlanListPage* page = open();
  EXPECT_EQ(page->filterResult().levelTotal, 200);
  EXPECT_EQ(page->visibleRows().size(), 200u);
  EXPECT_EQ(page->visibleRows().front()->sid, "bulkfolder1000");
  // Folders 0, 10, 20 and so on to 190 make 20 with plans ahead. None mixes past and future, so
  // the other 180 are the past ones.
  EXPECT_EQ(page->filterResult().futureCount, 20);
  EXPECT_EQ(page->filterResult().pastCount, 180);
  EXPECT_EQ(page->subtitleLabel()->text(), "200 folders · 1800 plans");
  page->setPlanDateFilter(DateFilter::future);
  ASSERT_TRUE(runLoopUntil([page] { return page->visibleRows().size() == 20; }));
  // "glacier 19" is in the plans of folders 19 and 190 to 199; only 190's lie ahead.
  QTest::keyClicks(page->searchField(), "glacier 19");
  // The count over all dates ignores the chosen tab, so it reaches 11 while a single row is
  // visible. A folder such as 119 does not match, because the digits must follow the word
  // directly.
  ASSERT_TRUE(runLoopUntil([page] {
    return page->filterResult().allCount == 11 &&
           platform::Preferences::instance().getString("user_data_plan_list_search") == "glacier 19";
  }));
  EXPECT_EQ(sidsOf(page->visibleRows()), std::vector<std::string>{"bulkfolder1190"});
  EXPECT_EQ(page->filterResult().futureCount, 1);
  // Folder 19 and folders 191 to 199.
  EXPECT_EQ(page->filterResult().pastCount, 10);
}

TEST(PlanListActionsTest, DeletingAFolderForgetsTheActivePlanAndPlansTouchTheirFolder) {
  // There is no fixture here, so the test resets the store itself; the two deletions below remove
  // all the plans it saved.
  service().closeStoreForTesting();
  savePlan("folder000001", {{"title", "Folder"}, {"modifiedAt", 1000}});
  savePlan("plan00000001", shotAt("One", "folder000001", 5));
  savePlan("plan00000002", shotAt("Two", "folder000001", 6));
  runTask(deletePlansInFolder(service(), {"plan00000001"}, {}));
  EXPECT_FALSE(loadPlanRow(store(), "plan00000001"));
  const json folder = json::parse(loadPlanRow(store(), "folder000001")->data);
  // Deleting a plan renews the time of its folder, which was saved as 1000.
  EXPECT_GT(folder["modifiedAt"].get<std::int64_t>(), 1000);
  runTask(setActivePlan("folder000001", "Folder", currentPlanGeneration()));
  ASSERT_TRUE(activePlanNotifier().value());
  std::vector<std::pair<int, int>> progress;
  runTask(deleteFoldersWithPlans(service(), {"folder000001"},
                                 [&](int done, int total) { progress.emplace_back(done, total); }));
  EXPECT_FALSE(loadPlanRow(store(), "plan00000002"));
  EXPECT_FALSE(activePlanNotifier().value());
  // The stored id must go as well, or the deleted folder could be taken up again from the
  // preferences.
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kActivePlanSidKey));
  // Progress counts folders and not the plans inside them, and it reports once with 0 before the
  // work begins.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

TEST(PlanListActionsTest, MissingFoldersAreRebuiltFromTheirNewestPlan) {
  service().closeStoreForTesting();
  savePlan("sun000000001", shotAt("Sunrise Tower 1", "lostfolder01", 1));
  savePlan("sun000000002", shotAt("Sunrise Tower 2", "lostfolder01", 2));
  savePlan("moon00000001", shotAt("", "lostfolder02", 3));
  savePlan("keep00000001", {{"title", "Kept"}});
  std::vector<UserDataItem> orphans;
  for (const char* sid : {"sun000000001", "sun000000002", "moon00000001"}) orphans.push_back(*loadPlanRow(store(), sid));
  // The result is the number of folders rebuilt, not of orphans: three plans name two missing
  // folders.
  EXPECT_EQ(runTask(recreateMissingFolders(service(), orphans)), 2);
  const json sun = json::parse(loadPlanRow(store(), "lostfolder01")->data);
  // The number at the end of the plan title is dropped, so "Sunrise Tower 2" gives "Sunrise
  // Tower".
  EXPECT_EQ(sun["title"], "Sunrise Tower");
  EXPECT_FALSE(sun.contains("parentSid"));
  EXPECT_TRUE(sun.contains("modifiedAt"));
  // The only plan of this folder has an empty title, so a fallback text is used.
  EXPECT_EQ(json::parse(loadPlanRow(store(), "lostfolder02")->data)["title"], "Untitled plan");
  EXPECT_EQ(childItemSids(store(), OrvaneUserDataKind::plan, "lostfolder01").size(), 2u);
  // A plan that names no parent has no folder to rebuild.
  EXPECT_EQ(runTask(recreateMissingFolders(service(), {*loadPlanRow(store(), "keep00000001")})), 0);
  // Removes the plans and the rebuilt folders by hand, since no TearDown does it for this test.
  for (const std::string& sid : runTask(service().listItemIds(OrvaneUserDataKind::plan))) {
    runTask(service().deletePlanRecord(sid));
  }
}

}  // namespace
}  // namespace orvane::user_data
