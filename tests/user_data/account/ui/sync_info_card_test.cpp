/*
 * Checks the sync card in two layers: the function that turns the switch and a snapshot into a
 * status view, and the card itself inside a root view. The fixture's backend records calls, so a
 * test sets a snapshot, opens the card, acts on it, and then reads its labels, the dialogs and the
 * recorded calls. Animations and queued tasks advance through settle(), which therefore has to run
 * between an action and the checks on a dialog or call it leads to.
 */
#include "user_data/account/ui/sync_info_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "common/widgets/device/device_panels.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "user_data/account_sheet/recording_account_sheet.h"

namespace orvane::user_data {
namespace {

using user_data::OrvaneUserDataSyncStage;
using user_data::SyncInfoCard;
using user_data::SyncStatusView;
using user_data::UserDataSyncSnapshot;
using Strings = std::vector<std::string>;

// The switch outranks the stage for text and tone, and offline outranks the plain failure, turning
// an error into a quieter message. The syncing flag follows the stage alone: an upload under a
// switched-off sync reads as paused but still counts as syncing.
TEST(SyncStatusViewTest, StatusTextAndToneFollowTheSwitchTheStageAndTheFailure) {
  using Tone = SyncStatusView::Tone;
  struct Case {
    bool enabled;
    OrvaneUserDataSyncStage stage;
    bool offline;
    std::string key;
    Tone tone;
    bool syncing;
  };
  const Case cases[] = {
      {false, OrvaneUserDataSyncStage::uploading, false, "account_sync_paused", Tone::secondary, true},
      {true, OrvaneUserDataSyncStage::failed, true, "sync_error_toast", Tone::secondary, false},
      {true, OrvaneUserDataSyncStage::failed, false, "account_sync_failed", Tone::error, false},
      {true, OrvaneUserDataSyncStage::downloadingPlans, false, "account_sync_downloading_plans", Tone::accent, true},
      {true, OrvaneUserDataSyncStage::idle, false, "account_sync_idle", Tone::positive, false},
  };
  for (const Case& c : cases) {
    UserDataSyncSnapshot snapshot;
    snapshot.stage = c.stage;
    snapshot.offline = c.offline;
    const SyncStatusView view = user_data::syncStatusView(c.enabled, snapshot);
    EXPECT_EQ(view.statusKey, c.key);
    EXPECT_EQ(view.tone, c.tone) << c.key;
    EXPECT_EQ(view.syncing, c.syncing) << c.key;
  }
}

// The card in the root view with the English catalogues, over a recording
// account and sync.
class SyncStatusCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    root = std::make_unique<root::AppRoot>();
    root->resize(460, 760);
    provideRootLocalization(root.get());
    root->show();
    // A blank first route; open() pushes the card's page on top of it.
    root->navigator().push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    settle();
    QDir().mkpath(common::testing::snapshotDir());
  }
  void TearDown() override {
    // Destroys the widgets while the clock and the backend still exist, so that settle() can then
    // run whatever their destruction left queued.
    root.reset();
    settle();
  }
  // One pass is not enough when a step causes another, such as an ended animation that queues a
  // task which posts an event. Four rounds let short chains of this kind run out; a longer chain
  // would need more.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  // The returned pointer is borrowed: the layout makes the card a child of page, so it is valid
  // only as long as that page. The backend must be prepared beforehand if the card's first state
  // matters, because the card is already built and settled on return.
  SyncInfoCard* open(user_data::SyncInfoCardConfig config = {}) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 18, 18, 18);
    auto* card = new SyncInfoCard(backend, std::move(config));
    layout->addWidget(card);
    layout->addStretch(1);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return card;
  }
  // The snapshot is stored before notify() so that listeners reading the backend find the new
  // state. Changing a test's local snapshot has no effect until it is passed through here.
  void update(const UserDataSyncSnapshot& snapshot) {
    backend.snapshot = snapshot;
    backend.notify();
    settle();
  }
  // Matches the exact text and skips hidden buttons, so a button on a covered or closed page is
  // not picked up. Returns null when there is no match; a null result must not be clicked.
  QPushButton* dialogButton(const QString& text) {
    for (auto* button : root->findChildren<QPushButton*>()) {
      if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
  }
  bool showsText(const QString& text) {
    for (auto* label : root->findChildren<QLabel*>()) {
      if (label->isVisible() && label->text() == text) return true;
    }
    return false;
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  user_data::testing::RecordingSheetBackend backend;
  std::unique_ptr<root::AppRoot> root;
};

TEST_F(SyncStatusCardTest, ARunningDownloadShowsItsProgressAndTheCounts) {
  UserDataSyncSnapshot running;
  running.stage = OrvaneUserDataSyncStage::downloadingPlans;
  running.done = 12;
  running.counts.planCount = 3;
  running.counts.markerCount = 41;
  running.counts.conflictCount = 1;
  backend.snapshot = running;
  SyncInfoCard* card = open();
  EXPECT_EQ(card->statusLine()->text(), QStringLiteral("Syncing plans 12"));
  EXPECT_TRUE(card->progressBar()->isVisible());
  // In Qt a progress bar whose minimum and maximum are both 0 shows a busy indicator, which suits
  // a count of 12 with no known total.
  EXPECT_EQ(card->progressBar()->maximum(), 0) << "indeterminate without a total";
  EXPECT_FALSE(card->syncButton()->isEnabled());
  EXPECT_EQ(card->lastSyncLine()->text(), QStringLiteral("Last sync: Never"));
  ASSERT_EQ(card->summaryValues().size(), 9u);
  EXPECT_EQ(card->summaryValues()[0]->text(), QStringLiteral("3"));
  EXPECT_EQ(card->summaryValues()[2]->text(), QStringLiteral("41"));
  EXPECT_EQ(card->summaryValues()[7]->text(), QStringLiteral("–")) << "no key count here";
  EXPECT_EQ(card->summaryValues()[8]->text(), QStringLiteral("1"));

  running.total = 40;
  update(running);
  EXPECT_EQ(card->statusLine()->text(), QStringLiteral("Syncing plans 12/40"));
  // 12 of 40 is 0.3, shown as 300, so the bar counts in thousandths.
  EXPECT_EQ(card->progressBar()->value(), 300);
  snapshot("account_sync_card_running");
}

TEST_F(SyncStatusCardTest, SwitchedOffItIsPausedAndTheSwitchTurnsItBackOn) {
  backend.enabled = false;
  SyncInfoCard* card = open();
  EXPECT_EQ(card->statusLine()->text(), QStringLiteral("Sync paused"));
  EXPECT_FALSE(card->syncButton()->isEnabled());
  EXPECT_FALSE(card->progressBar()->isVisible());
  snapshot("account_sync_card_paused");
  QTest::mouseClick(card->syncSwitch(), Qt::LeftButton);
  settle();
  EXPECT_EQ(backend.calls, Strings{"setUserDataSyncEnabled on"});
}

TEST_F(SyncStatusCardTest, AFailureWithAReasonIsTappableAndTheKeyCountFollowsItsStore) {
  platform::ValueNotifier<int> keys(2);
  UserDataSyncSnapshot failed;
  failed.stage = OrvaneUserDataSyncStage::failed;
  backend.snapshot = failed;
  SyncInfoCard* card = open({.syncedKeyCount = &keys});
  EXPECT_EQ(card->statusLine()->text(), QStringLiteral("Sync failed"));
  EXPECT_FALSE(card->statusLine()->isEnabled()) << "nothing to explain without a message";
  EXPECT_EQ(card->summaryValues()[7]->text(), QStringLiteral("2"));
  // There is no settle() before the next check: the label has to change within setValue itself.
  keys.setValue(5);
  EXPECT_EQ(card->summaryValues()[7]->text(), QStringLiteral("5"));

  failed.message = "Server error (HTTP 500)";
  update(failed);
  EXPECT_TRUE(card->statusLine()->isEnabled());
  snapshot("account_sync_card_failed");
  QTest::mouseClick(card->statusLine(), Qt::LeftButton);
  settle();
  EXPECT_NE(dialogButton(QStringLiteral("Copy")), nullptr);
  EXPECT_TRUE(showsText(QStringLiteral("Why sync failed")));
  snapshot("account_sync_card_why_failed");

  // The stage stays failed and the message stays set; the offline flag alone replaces the status
  // text.
  failed.offline = true;
  update(failed);
  EXPECT_EQ(card->statusLine()->text(), QStringLiteral("Couldn't sync just now. It will retry automatically."));
}

TEST_F(SyncStatusCardTest, SyncNowAsksForChangesOrAFullSync) {
  SyncInfoCard* card = open();
  EXPECT_EQ(card->syncButton()->toolTip(), QStringLiteral("Sync Now · Reset Markers From Server"));
  // syncNow waits for an answer to its dialog, so it is started detached and settle() brings the
  // dialog up for the click. Cancelling must reach the backend with no call at all, which is
  // checked before the second attempt.
  platform::runDetached(card->syncNow());
  settle();
  QTest::mouseClick(dialogButton(QStringLiteral("Cancel")), Qt::LeftButton);
  settle();
  EXPECT_TRUE(backend.calls.empty());
  platform::runDetached(card->syncNow());
  settle();
  QTest::mouseClick(dialogButton(QStringLiteral("Sync Changes")), Qt::LeftButton);
  settle();
  EXPECT_EQ(backend.calls, Strings{"syncAll changes"});
}

TEST_F(SyncStatusCardTest, AMarkerResetReportsTheReAlignedMarkers) {
  SyncInfoCard* card = open();
  // Both rounds use the same card, so the calls are cleared each time. The backend's realigned
  // value decides the message: 0 gives the plain text, 3 adds "3 markers re-aligned".
  for (const int realigned : {0, 3}) {
    backend.calls.clear();
    backend.realigned = realigned;
    platform::runDetached(card->resetMarkers());
    settle();
    QTest::mouseClick(dialogButton(QStringLiteral("Reset")), Qt::LeftButton);
    settle();
    // The recorded order matters: markers are replaced from the server first and re-aligned
    // afterwards. The extra parentheses keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(backend.calls, (Strings{"syncAll full replace markers", "realignStoredMarkers"}));
    EXPECT_FALSE(card->isResetBusy());
    EXPECT_TRUE(showsText(realigned == 0 ? QStringLiteral("Markers reset from server")
                                         : QStringLiteral("Markers reset from server · 3 markers re-aligned")))
        << realigned;
  }
}

}  // namespace
}  // namespace orvane::user_data
