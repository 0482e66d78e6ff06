// The rocket launch panel's removal from the server, over the started app's
// dialogs: asked first, done only when confirmed, its outcome said.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <stdexcept>

#include "platform/core/async.h"
#include "support/app_start_fixture.h"
#include "user_data/feature_services/ui/launch_server_actions.h"

namespace orvane::root {
namespace {

// Drives the removal with callbacks that only record: busyStates keeps the order of the busy
// calls, removals counts the attempts, and failure decides whether an attempt throws.
class LaunchServerActionsTest : public orvane::testing::AppStartTest {
 protected:
  // Runs the action and answers its dialog with the button of that name.
  void runAnswering(const char* button) {
    settle();
    user_data::LaunchServerPanel panel{
        .panel = currentPage(),
        .setBusy = [this](bool busy) { busyStates.push_back(busy); },
        .rebuild = [] {},
        .removeLaunchFromServer = [this]() -> QCoro::Task<> {
          // Counted before the possible throw, so a failed attempt still shows as one removal.
          ++removals;
          if (!failure.empty()) throw std::runtime_error(failure);
          co_return;
        }};
    // Started detached because the action waits for an answer that is only clicked further down;
    // waiting for it here would never reach that click.
    platform::runDetached(user_data::confirmRemoveLaunchFromServer(panel));
    settle();
    QWidget* dialog = view->findChild<QWidget*>(QStringLiteral("rocketServerRemoveConfirm"));
    // A failed ASSERT leaves only this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shows(QStringLiteral("Remove From Server?")));
    auto* answer = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(answer, nullptr);
    QTest::mouseClick(answer, Qt::LeftButton);
    settle();
  }
  // Matches the whole label text exactly, and counts hidden labels too.
  bool shows(const QString& text) const {
    for (const QLabel* label : view->findChildren<QLabel*>()) {
      if (label->text() == text) return true;
    }
    return false;
  }

  std::vector<bool> busyStates;
  int removals = 0;
  // Empty means the removal succeeds; a test that wants a failure sets it before runAnswering().
  std::string failure;
};

TEST_F(LaunchServerActionsTest, CancelRemovesNothing) {
  ASSERT_NO_FATAL_FAILURE(runAnswering("no"));
  EXPECT_EQ(removals, 0);
  // A refused dialog must not even touch the busy state.
  EXPECT_TRUE(busyStates.empty());
}

TEST_F(LaunchServerActionsTest, ConfirmedRemovalIsBusyWhileItRunsAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(runAnswering("yes"));
  EXPECT_EQ(removals, 1);
  EXPECT_EQ(busyStates, (std::vector<bool>{true, false}));
  EXPECT_TRUE(shows(QStringLiteral("Removed from the server.")));
}

TEST_F(LaunchServerActionsTest, AFailedRemovalSaysWhy) {
  failure = "launch not found";
  ASSERT_NO_FATAL_FAILURE(runAnswering("yes"));
  EXPECT_EQ(removals, 1);
  // Busy has to be released on the failing path as well, or the panel would stay locked after an
  // error.
  EXPECT_EQ(busyStates, (std::vector<bool>{true, false}));
  // The exception's text, here "launch not found", ends up after the fixed prefix.
  EXPECT_TRUE(shows(QStringLiteral("Couldn't update the server: launch not found")));
  snapshot("launch_server_remove_failed");
}

}  // namespace
}  // namespace orvane::root
