/*
 * Drives the dialog that removes identical markers, against a real marker store and inside a real
 * navigator. Most tests store markers, load them as list rows, and pass them to run, which shows
 * the dialog and calls back at each new stage so the test can press buttons. The outcome is read
 * from three places: the dialog's result, the markers left in the store, and the progress steps
 * collected on the way. The last test covers the text and fraction of the progress line by
 * themselves.
 */
#include "user_data/lists/ui/marker_dedup_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "marker_list_fixture.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "user_data/lists/ui/progress_count_line.h"

namespace orvane::user_data {
namespace {

using namespace testing_support;
using nlohmann::json;

class MarkerDedupDialogTest : public ::testing::Test {
 protected:
  MarkerDedupDialogTest() {
    // Theme and English texts are provided before a page is pushed, because the dialog is built
    // under this navigator and its question is compared word for word.
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    provideEnglish(navigator_);
    window_.resize(600, 500);
    navigator_->resize(600, 500);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    // The tests compare the full set of remaining markers, so each one has to start with none.
    removeAllMarkers();
  }

  // Rows as the marker list loads them: the stored data text and a time.
  static std::vector<UserDataListRow> storedRows(const std::vector<std::pair<std::string, std::int64_t>>& sidsAndTimes) {
    UserDataStore& store = *orvane::testing::runTask(sync().getUserDataStore());
    std::vector<UserDataListRow> rows;
    for (const auto& [sid, time] : sidsAndTimes) {
      UserDataListRow row;
      row.sid = sid;
      row.title = "T " + sid;
      // The item is read back from the store, so each sid must have been stored first; the result
      // is dereferenced without a check.
      row.item = *readStoredItem(store, OrvaneUserDataKind::marker, sid);
      // The time comes from the test and not from the store. It decides which copy counts as the
      // newest.
      row.modifiedAt = time;
      rows.push_back(row);
    }
    return rows;
  }

  static std::set<std::string> liveMarkers() {
    return readItemSids(*orvane::testing::runTask(sync().getUserDataStore()), OrvaneUserDataKind::marker, false);
  }

  // Shows the dialog; `act` runs on it whenever it reaches a new stage.
  std::optional<int> run(std::vector<UserDataListRow> rows, std::function<void(MarkerDedupDialog&)> act) {
    // Presenting the sheet as a page of navigator_ makes the dialog its descendant, which is what
    // lets the watcher find it by object name.
    auto presenter = [this](const QWidget*, common::SheetBuilder builder) {
      return navigator_->push(
          std::make_unique<platform::ui::PageRoute>(builder(), platform::ui::RouteSettings{.name = "dedup"}));
    };
    auto* watcher = new QTimer(navigator_);
    // The last stage starts empty, so the first stage seen also counts as new. It is shared
    // because the lambda holds its captures as constants.
    auto lastStage = std::make_shared<std::optional<MarkerDedupDialog::Stage>>();
    QObject::connect(watcher, &QTimer::timeout, navigator_, [this, act, lastStage] {
      const auto dialogs = navigator_->findChildren<QWidget*>("markerDedupDialog");
      if (dialogs.isEmpty()) return;
      auto* dialog = dynamic_cast<MarkerDedupDialog*>(dialogs.back());
      if (dialog == nullptr) return;
      // Steps are copied on each tick, before the stage check, since progress moves on while the
      // stage stays the same.
      steps_ = dialog->progressSteps();
      if (*lastStage == dialog->stage()) return;
      *lastStage = dialog->stage();
      // The stage is stored before this call, so a change that act makes itself is seen as new on
      // the next tick. Nothing touches the dialog afterwards, as act may have closed it.
      act(*dialog);
    });
    // Stages are polled, so one shorter than a tick can go unseen. Confirming can be relied on
    // because it lasts until something answers it.
    watcher->start(5);
    const auto result = orvane::testing::runTask(showMarkerDedupDialog(navigator_, std::move(rows), sync(), presenter),
                                                 std::chrono::seconds(30));
    // The watcher holds act, which refers to locals of the calling test, so it must be gone before
    // they are.
    delete watcher;
    return result;
  }

  // The last copy of the dialog's progress, as pairs of done and total.
  std::vector<std::pair<int, int>> steps_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

TEST_F(MarkerDedupDialogTest, NoTwoRowsAlikeClosesAtOnceWithZero) {
  // Different titles give different stored data, so there is no group of copies to ask about.
  storeMarkers({{"solo1", {{"title", "A"}}}, {"solo2", {{"title", "B"}}}});
  bool confirmed = false;
  const auto result = run(storedRows({{"solo1", 1}, {"solo2", 2}}), [&](MarkerDedupDialog& dialog) {
    if (dialog.stage() == MarkerDedupDialog::Stage::confirming) confirmed = true;
  });
  // Zero means finished with nothing to delete; a cancelled dialog gives no value instead.
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(liveMarkers().size(), 2U);
}

TEST_F(MarkerDedupDialogTest, ThreeCopiesKeepTheNewestAndPressingTwiceDeletesOnce) {
  storeMarkers({{"copyA", {{"title", "Same"}}}, {"copyB", {{"title", "Same"}}}, {"copyC", {{"title", "Same"}}},
                {"other", {{"title", "Other"}}}});
  std::vector<std::string> listed;
  QString question;
  const auto result =
      run(storedRows({{"copyA", 1000}, {"copyB", 3000}, {"copyC", 2000}, {"other", 5}}), [&](MarkerDedupDialog& dialog) {
        // Act is called for the other stages too, and the button and question are wanted just
        // here.
        if (dialog.stage() != MarkerDedupDialog::Stage::confirming) return;
        listed = dialog.sidsToDelete();
        question = dialog.findChild<QLabel*>("dedupQuestion")->text();
        dialog.grab().save(QCoreApplication::applicationDirPath() + "/marker_dedup_confirm.png");
        auto* button = dialog.findChild<QPushButton*>("deduplicate");
        button->click();
        // The click has already started the deletion. This second start must change nothing, or
        // the result would differ from 2.
        dialog.startDeletion();
      });
  EXPECT_EQ(result, 2);
  // Copies are listed newest first after the kept one: copyB with time 3000 stays, then come copyC
  // with 2000 and copyA with 1000.
  EXPECT_EQ(listed, (std::vector<std::string>{"copyC", "copyA"}));
  EXPECT_EQ(question, "Remove 2 exactly identical duplicate markers? This cannot be undone.");
  EXPECT_EQ(liveMarkers(), (std::set<std::string>{"copyB", "other"}));
}

TEST_F(MarkerDedupDialogTest, RowsThatMatchOnlyInMemoryAreKeptWhenTheStoreDiffers) {
  storeMarkers({{"was1", {{"title", "Same"}}}, {"was2", {{"title", "Same"}}}});
  std::vector<UserDataListRow> rows = storedRows({{"was1", 1}, {"was2", 2}});
  // The rows were loaded before this change and still look alike. The dialog has to compare what
  // the store holds now.
  storeMarkers({{"was2", {{"title", "Changed since"}}}});
  // The empty callback presses nothing, so the result of 0 shows that the dialog closed without an
  // answer.
  EXPECT_EQ(run(rows, [](MarkerDedupDialog&) {}), 0);
  EXPECT_EQ(liveMarkers().size(), 2U);
}

TEST_F(MarkerDedupDialogTest, TheViewListNamesTheMarkersAndCancelGivesNoResult) {
  storeMarkers({{"d1", {{"title", "X"}}}, {"d2", {{"title", "X"}}}});
  QStringList names;
  const auto result = run(storedRows({{"d1", 1}, {"d2", 2}}), [&](MarkerDedupDialog& dialog) {
    if (dialog.stage() != MarkerDedupDialog::Stage::confirming) return;
    dialog.findChild<QPushButton*>("view")->click();
    // The list opens through the event loop, so it is awaited. A failed assertion here leaves just
    // this lambda, not the whole test.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return navigator_->findChild<QListWidget*>("duplicateMarkerRows"); }));
    auto* list = navigator_->findChild<QListWidget*>("duplicateMarkerRows");
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    auto* sheet = navigator_->findChild<QWidget*>("duplicateMarkerList");
    // The list sheet lies over the dialog and is closed first; then the dialog itself is
    // cancelled.
    sheet->findChild<QPushButton*>("done")->click();
    dialog.findChild<QPushButton*>("cancel")->click();
  });
  EXPECT_FALSE(result);
  // This has to stop the test on failure, because the next line indexes the first name.
  ASSERT_EQ(names.size(), 1);
  // d2 has the later time and stays, so d1 is the one listed. The check looks at the end of the
  // text, leaving room for something before the title.
  EXPECT_TRUE(names[0].endsWith("T d1")) << names[0].toStdString();
  EXPECT_EQ(liveMarkers().size(), 2U) << "cancelled: nothing deleted";
}

TEST_F(MarkerDedupDialogTest, FortyFiveDeletionsShowProgressAfterEachTwentyAndAtTheEnd) {
  std::vector<std::pair<std::string, json>> markers;
  std::vector<std::pair<std::string, std::int64_t>> times;
  for (int i = 0; i < 46; ++i) {
    const std::string sid = "many" + std::to_string(100 + i);
    // Equal titles make equal data, so the 46 markers form one group: 45 go, and many145 with the
    // highest time remains.
    markers.emplace_back(sid, json{{"title", "Copy"}});
    times.emplace_back(sid, i);
  }
  storeMarkers(markers);
  const auto result = run(storedRows(times), [&](MarkerDedupDialog& dialog) {
    if (dialog.stage() == MarkerDedupDialog::Stage::confirming) dialog.startDeletion();
  });
  EXPECT_EQ(result, 45);
  EXPECT_EQ(liveMarkers(), (std::set<std::string>{"many145"})) << "the newest stays";
  // Steps come at the start, after 20 and 40, and once more at 45, which is not a multiple of 20.
  EXPECT_EQ(steps_, (std::vector<std::pair<int, int>>{{0, 45}, {20, 45}, {40, 45}, {45, 45}}));
}

TEST_F(MarkerDedupDialogTest, ADialogClosedAsTheDeletionStartsStillDeletesTheCopies) {
  storeMarkers({{"gone1", {{"title", "Same"}}}, {"gone2", {{"title", "Same"}}}});
  // Built directly instead of through run, so that the test can destroy it at a chosen moment.
  auto* dialog = new MarkerDedupDialog(navigator_, storedRows({{"gone1", 1}, {"gone2", 2}}), sync(), navigator_);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return dialog->stage() == MarkerDedupDialog::Stage::confirming; }));
  dialog->startDeletion();
  // Closed before the deletion's first frame has passed.
  delete dialog;
  // The result of the deletion cannot come from the dialog any more, so the store is polled until
  // the older copy is gone.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return liveMarkers() == std::set<std::string>{"gone2"}; }));
}

TEST(ProgressCountLineTest, FractionAndTextStayWithinOnePercentAndAHundred) {
  struct Case {
    int done, total;
    const char* text;
    double fraction;
  };
  // Nothing done still shows 1 percent. A total of 0 is raised to 1, and 5 of 1 is then capped at
  // 100 percent.
  const Case cases[] = {{0, 40, "1.0% (0/40)", 0.01}, {10, 40, "25.0% (10/40)", 0.25}, {5, 0, "100.0% (5/1)", 1.0},
                        {40, 40, "100.0% (40/40)", 1.0}, {1, 3, "33.3% (1/3)", 1.0 / 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressCountLine::text(c.done, c.total).toStdString(), c.text);
    EXPECT_DOUBLE_EQ(ProgressCountLine::fraction(c.done, c.total), c.fraction);
  }
}

}  // namespace
}  // namespace orvane::user_data
