// The delete confirmation and the bulk progress dialog of the list pages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "common/widgets/lists/bulk_progress_dialog.h"
#include "common/widgets/lists/confirm_deletion.h"
#include "common/widgets/lists/run_with_bulk_progress.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/core/async.h"
#include "platform/ui/route.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runLoopUntil;
using testing::ViewTest;

// Adds one lookup to the shared view fixture. The tests find dialogs by object name in the window,
// since the calls that open them hand back no dialog pointer.
class BulkDialogsTest : public ViewTest {
 protected:
  // The first visible descendant of the window with this object name, or nullptr. Hidden ones are
  // passed over, so nullptr means that none is on show, not that none exists.
  template <typename T = QWidget>
  T* shown(const char* name) const {
    for (T* found : window->findChildren<T*>(name)) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
};

TEST_F(BulkDialogsTest, DeleteConfirmsCancelAndOtherClosesDecline) {
  enum class Close { cancel, remove, dismiss };
  // Three ways to close the dialog, each with the answer it must give: only the delete button may
  // yield true.
  for (const auto& [how, expected] : {std::pair{Close::cancel, false}, std::pair{Close::remove, true},
                                     std::pair{Close::dismiss, false}}) {
    std::optional<bool> answer;
    // The lambda takes its data as parameters because a coroutine copies those into its frame.
    // Captures would live in the closure, a temporary that is gone once this statement ends, while
    // the coroutine is still waiting for the answer.
    platform::runDetached([](const QWidget* context, std::optional<bool>* out) -> QCoro::Task<> {
      *out = co_await confirmDeletion(context, "Delete 3 tracks? This cannot be undone.");
    }(home, &answer));
    // The coroutine is suspended until the dialog closes, so the loop has to run here for the
    // dialog to appear.
    ASSERT_TRUE(runLoopUntil([&] { return shown("confirmDeletion") != nullptr; }));
    settle();
    QWidget* dialog = shown("confirmDeletion");
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmDeletionMessage")->text(), "Delete 3 tracks? This cannot be undone.");
    if (how == Close::cancel) {
      EXPECT_EQ(dialog->findChild<QPushButton*>("confirmDeletionCancel")->text(), "Cancel");
      dialog->findChild<QPushButton*>("confirmDeletionCancel")->click();
    } else if (how == Close::remove) {
      EXPECT_FALSE(dialog->findChild<QPushButton*>("confirmDeletionDelete")->text().isEmpty());
      dialog->findChild<QPushButton*>("confirmDeletionDelete")->click();
    } else {
      // The platform's close gesture: the route is removed without an answer.
      platform::ui::Route* route = platform::ui::Route::of(dialog);
      route->navigator()->removeRoute(*route);
    }
    // Waits for the coroutine to write its answer. `answer` is a local of this turn of the loop
    // and is written through a pointer, so the turn must not end earlier.
    ASSERT_TRUE(runLoopUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, expected);
    settle();
  }
}

TEST_F(BulkDialogsTest, ProgressDialogShowsTheFractionAndTheCountOfAtLeastOne) {
  // A total of 0 is counted as 1, which gives "0 / 1" and an empty bar instead of a division by
  // zero.
  auto state = std::make_shared<BulkProgressState>(BulkProgressValue{0, 0});
  BulkProgressDialog dialog("tracks", state, home);
  dialog.show();
  EXPECT_EQ(dialog.title()->text(), "bulk_deleting_title itemType=tracks");
  EXPECT_EQ(dialog.bar()->value(), 0);
  EXPECT_EQ(dialog.count()->text(), "0 / 1");
  state->setValue({3, 25});
  // The bar counts in thousandths: 3 / 25 = 0.12, hence 120.
  EXPECT_EQ(dialog.bar()->value(), 120);
  EXPECT_EQ(dialog.count()->text(), "3 / 25");
  // More done than the total: the bar stops at its maximum, while the text shows the numbers as
  // they were reported.
  state->setValue({30, 25});
  EXPECT_EQ(dialog.bar()->value(), dialog.bar()->maximum());
  EXPECT_EQ(dialog.count()->text(), "30 / 25");
}

TEST_F(BulkDialogsTest, NineItemsShowNoDialogTenShowItFullBeforeItCloses) {
  // One count on each side of the threshold: 9 runs without a dialog, 10 with one.
  for (const int count : {9, 10}) {
    bool sawDialog = false;
    QString lastCount;
    platform::ListenerHandle watch;
    orvane::testing::runTask(runWithBulkProgress(home, "tracks", count, [&](ProgressReport report) -> QCoro::Task<> {
      // Runs the loop inside the task for up to 300 ms. With 9 items no dialog comes, so the wait
      // runs out and gives false.
      sawDialog = runLoopUntil([&] { return shown("bulkProgressDialog") != nullptr; }, std::chrono::milliseconds(300));
      // Integer division: 4 of 9, or 5 of 10.
      co_await report(count / 2, count);
      if (auto* dialog = shown<BulkProgressDialog>("bulkProgressDialog")) {
        EXPECT_EQ(dialog->count()->text(), QString("%1 / %2").arg(count / 2).arg(count));
        // A QPointer turns null when the dialog is deleted, so the timer below may fire after that
        // without touching a dead object.
        QPointer<BulkProgressDialog> kept(dialog);
        // The task reports no more than 5 of 10. The timer fires on a later turn of the loop,
        // after the task has returned, so the "10 / 10" it reads must have been set by
        // runWithBulkProgress, which then lets the loop run before it closes the dialog.
        QTimer::singleShot(0, [kept, &lastCount] {
          if (kept) lastCount = kept->count()->text();
        });
      }
      co_return;
    }));
    EXPECT_EQ(sawDialog, count >= 10) << count;
    if (count >= 10) EXPECT_EQ(lastCount, "10 / 10") << "the full count shows before it closes";
    EXPECT_TRUE(runLoopUntil([&] { return shown("bulkProgressDialog") == nullptr; }));
  }
}

// A run that holds the loop item after item lets queued events through once
// a slice of 15 ms is used up, with or without its dialog.
TEST_F(BulkDialogsTest, ALongRunLetsTheLoopRunBetweenItsItems) {
  // 5 items stay below the dialog's threshold and 12 lie above it, so both paths have to yield.
  for (const int count : {5, 12}) {
    bool timerRan = false;
    int itemsBeforeTimer = -1;
    orvane::testing::runTask(runWithBulkProgress(home, "tracks", count, [&](ProgressReport report) -> QCoro::Task<> {
      // A zero timer fires only when control gets back to the event loop. The busy wait below
      // never does that, which leaves the awaited report as the one place where it can run.
      QTimer::singleShot(0, [&] { timerRan = true; });
      for (int i = 0; i < count; ++i) {
        // Work that keeps the loop busy for longer than one slice.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (std::chrono::steady_clock::now() < until) {
        }
        // Records the first item that finds the timer done. If it fired only after the last
        // report, no item would see it and the value would stay at -1.
        if (timerRan && itemsBeforeTimer < 0) itemsBeforeTimer = i;
        co_await report(i + 1, count);
      }
    }));
    EXPECT_TRUE(timerRan) << count;
    EXPECT_GE(itemsBeforeTimer, 0) << count << ": the queued event waited for the whole run";
    EXPECT_LT(itemsBeforeTimer, count) << count;
    EXPECT_TRUE(runLoopUntil([&] { return shown("bulkProgressDialog") == nullptr; }));
  }
}

TEST_F(BulkDialogsTest, AFailureClosesTheDialogAndReachesTheCaller) {
  const auto error = orvane::testing::failureOf<std::runtime_error>(
      runWithBulkProgress(home, "tracks", 12, [&](ProgressReport) -> QCoro::Task<> {
        // Waits for the dialog first, so that the failure strikes while it is open.
        EXPECT_TRUE(runLoopUntil([&] { return shown("bulkProgressDialog") != nullptr; }));
        throw std::runtime_error("the index is locked");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself instead of being stored in the task and rethrown where that is awaited.
        co_return;
      }));
  ASSERT_TRUE(error.has_value());
  EXPECT_STREQ(error->what(), "the index is locked");
  EXPECT_TRUE(runLoopUntil([&] { return shown("bulkProgressDialog") == nullptr; }));
}

}  // namespace
}  // namespace orvane::common
