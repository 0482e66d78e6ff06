/*
 * Shows the destination sheet over a test page with made-up folder sources and checks what it
 * offers and what it answers. open() starts the sheet in a detached coroutine and waits until its
 * folders are loaded; choose() clicks a row and waits until the coroutine has stored the answer.
 * Rows are identified by object names starting with "planImport", and folder rows end in the
 * folder's sid. The last test needs no window and checks the JSON form of the answer.
 */
#include "user_data/plans/ui/plan_import_destination_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;

// The sources of a library with an active folder and two others, or none, or
// one whose folder listing fails.
PlanImportDestinationSources library(std::optional<ActivePlan> active, std::vector<PlanFolderEntry> folders,
                                     bool failing = false) {
  // The lambdas hold copies of the arguments, so the sources can be moved into the sheet's
  // coroutine after this function has returned.
  PlanImportDestinationSources sources;
  sources.activePlan = [active]() -> QCoro::Task<std::optional<ActivePlan>> { co_return active; };
  sources.planFolders = [folders, failing]() -> QCoro::Task<std::vector<PlanFolderEntry>> {
    // Thrown inside the coroutine, so the error reaches the sheet where it awaits the list, not
    // where it calls the function.
    if (failing) throw std::runtime_error("the store is closed");
    co_return folders;
  };
  return sources;
}

class PlanImportDestinationSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(480, 760);
    page = new QWidget;
    // The pointers are passed as parameters because the coroutine's frame keeps those, while
    // captures would vanish with the temporary lambda.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
    navigator.show();
  }

  // A sheet still open is dismissed: its answer must not outlive the test.
  void TearDown() override {
    // The coroutine behind an open sheet writes to closed and answer, so it has to end before the
    // fixture goes. Without the check for an open sheet, pop() would act on the page itself.
    if (opened && !closed) {
      navigator.pop();
      EXPECT_TRUE(runLoopUntil([&] { return closed; }));
    }
  }

  // Opens the sheet; `answer` is set once it closes.
  void open(int markers, int plans, PlanImportDestinationSources sources) {
    // Set before anything can fail, so TearDown also cleans up when the wait below runs out.
    opened = true;
    platform::runDetached([](QWidget* context, int m, int p, PlanImportDestinationSources s, bool& closed,
                             std::optional<PlanImportChoice>& result) -> QCoro::Task<> {
      // "Alps trip" is the name of the imported document in every test. It returns as the title
      // when a new folder is chosen.
      result = co_await showPlanImportDestination(context, m, "Alps trip", p, std::move(s));
      closed = true;
    }(page, markers, plans, std::move(sources), closed, answer));
    ASSERT_TRUE(runLoopUntil([&] { return sheet() != nullptr && !sheet()->loading(); }));
  }
  // Null both when no widget has that name and when it is of another type, so callers wait for a
  // non-null result.
  PlanImportDestinationSheet* sheet() { return dynamic_cast<PlanImportDestinationSheet*>(navigator.findChild<QWidget*>("planImportDestinationSheet")); }
  QAbstractButton* row(const QString& name) { return navigator.findChild<QAbstractButton*>(name); }
  // Lists the rows in the order of the widget tree. Comparing with a QStringList therefore checks
  // the order on screen as well as the set of rows, as long as rows are added from top to bottom.
  QStringList rowNames() {
    QStringList names;
    for (QAbstractButton* button : navigator.findChildren<QAbstractButton*>()) {
      if (button->objectName().startsWith("planImport")) names.append(button->objectName());
    }
    return names;
  }
  QString titleText() { return navigator.findChild<QLabel*>("planImportTitle")->text(); }
  void snapshot(const char* name) {
    // Lets the event loop run for 400 ms so that animations and pending layout can settle before
    // the picture is taken. The picture is saved but not compared; the check fails only if saving
    // does.
    orvane::testing::runLoopFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  void choose(const QString& name) {
    // Checked before the click, since a missing row would otherwise be a null pointer.
    ASSERT_NE(row(name), nullptr) << name.toStdString();
    row(name)->click();
    ASSERT_TRUE(runLoopUntil([&] { return closed; }));
  }

  platform::ui::Navigator navigator;
  QWidget* page = nullptr;
  bool opened = false;
  // Needed besides answer, because a dismissed sheet also leaves answer empty.
  bool closed = false;
  std::optional<PlanImportChoice> answer;
};

TEST_F(PlanImportDestinationSheetTest, TheActiveFolderIsOfferedOnceAsTheCurrentFolder) {
  // The folder "coast" is both the active one and part of the list. It must appear once, as the
  // current folder, and no planImportFolder_coast row may follow. With 0 plans the title speaks of
  // a single plan.
  open(3, 0,
       library(ActivePlan{.sid = "coast", .title = "Coast at dawn"},
               {{.sid = "alps", .title = "Alps", .childCount = 2},
                {.sid = "coast", .title = "Coast at dawn", .childCount = 1},
                {.sid = "city", .title = "A city walk with a rather long title that wraps onto a second line",
                 .childCount = 0}}));
  EXPECT_EQ(titleText(), "Import plan");
  EXPECT_EQ(rowNames(), (QStringList{"planImportNewFolder", "planImportCurrentFolder", "planImportFolder_alps",
                                     "planImportFolder_city"}));
  snapshot("plan_import_destination_sheet");
  choose("planImportFolder_alps");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->destination, (PlanImportDestination{.kind = ShotParentKind::existing, .sid = "alps", .title = "Alps"}));
  // The switch starts on.
  EXPECT_TRUE(answer->importMarkers);
}

TEST_F(PlanImportDestinationSheetTest, SwitchingTheMarkersOffAnswersFalse) {
  // One marker is enough for the switch to be shown.
  open(1, 0, library(ActivePlan{.sid = "coast", .title = "Coast"}, {}));
  auto* toggle = navigator.findChild<common::CompactSwitch*>("planImportMarkersSwitch");
  ASSERT_NE(toggle, nullptr);
  common::testing::click(toggle, QPointF(toggle->width() / 2.0, toggle->height() / 2.0));
  // Read from the sheet while it is open, so a click that missed the switch shows up here and not
  // just in the final answer.
  EXPECT_FALSE(sheet()->importMarkers());
  choose("planImportCurrentFolder");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->destination.kind, ShotParentKind::active);
  EXPECT_FALSE(answer->importMarkers);
}

TEST_F(PlanImportDestinationSheetTest, AFolderWithoutMarkersOrActivePlanOffersANewFolderAndTheOthers) {
  open(0, 3, library(std::nullopt, {}));
  EXPECT_EQ(titleText(), "Import Folder (3 Plans)");
  // With 0 markers the whole row is missing, and the answer below says false although the switch
  // starts on when it is shown.
  EXPECT_EQ(navigator.findChild<QWidget*>("planImportMarkersRow"), nullptr);
  EXPECT_EQ(rowNames(), QStringList{"planImportNewFolder"});
  snapshot("plan_import_destination_sheet_empty");
  choose("planImportNewFolder");
  ASSERT_TRUE(answer);
  // A new folder has no sid yet, so the answer carries an empty one together with the name passed
  // to open().
  EXPECT_EQ(answer->destination, (PlanImportDestination{.kind = ShotParentKind::newPlan, .sid = {}, .title = "Alps trip"}));
  EXPECT_FALSE(answer->importMarkers);
}

TEST_F(PlanImportDestinationSheetTest, AFailedFolderListingStillOffersANewFolder) {
  // Only the folder list fails; the active folder comes from a source of its own and is still
  // offered.
  open(2, 1, library(ActivePlan{.sid = "coast", .title = "Coast"}, {}, /*failing=*/true));
  EXPECT_EQ(titleText(), "Import Folder (1 Plan)");
  EXPECT_EQ(rowNames(), (QStringList{"planImportNewFolder", "planImportCurrentFolder"}));
  // No row is chosen, so TearDown dismisses the sheet.
  snapshot("plan_import_destination_sheet_error");
}

TEST_F(PlanImportDestinationSheetTest, DismissingAnswersNothing) {
  open(2, 0, library(std::nullopt, {{.sid = "alps", .title = "Alps", .childCount = 0}}));
  // Closes the sheet from outside, as leaving it without a choice would. The coroutine ends, but
  // there is no choice to report.
  navigator.pop();
  ASSERT_TRUE(runLoopUntil([&] { return closed; }));
  EXPECT_FALSE(answer);
}

TEST(PlanImportChoiceJson, RoundTripsAndRejectsOtherAnswers) {
  const PlanImportChoice choice{.destination = {.kind = ShotParentKind::existing, .sid = "a", .title = "A"},
                                .importMarkers = true};
  EXPECT_EQ(readPlanImportChoice(planImportChoiceJson(choice)), choice);
  // A null value and an unknown kind both read as no choice instead of throwing.
  EXPECT_EQ(readPlanImportChoice(nullptr), std::nullopt);
  EXPECT_EQ(readPlanImportChoice({{"kind", "elsewhere"}}), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
