/*
 * Checks how the user is told of failed syncs and of damage to the saved data, through a toast or
 * a banner at the top of the home page. Most tests start the whole application on a manual clock,
 * wait until the expected banner id is posted, compare its texts and save a picture of the window.
 * The two fixtures for a repaired store prepare the files on disk before the application starts,
 * since start-up is what reads them. The last two tests need no running application and work on
 * the banners directly. The banner centre is shared by the whole process, so tests that post a
 * banner take it away again at the end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/home_banner_strip.h"
#include "home/status/ports.h"
#include "home/status/sync_notice.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/platform_view.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/async_test_helpers.h"
#include "user_data/store/user_data_damage_in_use.h"
#include "user_data/store/user_data_store_opening.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_notice.h"
#include "user_data/sync/user_data_sync_service.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace orvane::root {
namespace {

using SyncNoticeStartupTest = orvane::testing::StartedAppTest;

// The window's picture as the user sees it: the privacy terms accepted and
// the start-up splash gone.
bool saveWindowPicture(QWidget& view, platform::ui::ManualAnimationClock& clock, const std::string& name) {
  // The terms are accepted first, and only then is the clock moved past the splash. Without a gate
  // or an open question there is nothing to click.
  if (auto* gate = view.findChild<PrivacyGate*>(); gate != nullptr && gate->consentScreen() != nullptr) {
    QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  }
  // The sum covers the splash itself and both delays after it. The clock is moved by hand, so none
  // of this time is really waited for.
  clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
  // One pass may not be enough: settling can queue microtasks, these can post events, and the
  // events can start further work. The number of rounds is fixed, so the loop ends even if
  // something keeps animating.
  for (int i = 0; i < 5; ++i) {
    orvane::testing::settleWithEvents(clock);
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  // The result is false when the picture cannot be written, and the callers expect true, so a
  // missing snapshot folder fails the test.
  return view.grab().save(common::testing::snapshotDir() + "/" + QString::fromStdString(name));
}

TEST_F(SyncNoticeStartupTest, StartUpMakesTheNoticeTheFailureHook) {
  // Setting a hook hands back the one before it, so an empty hook is put in just to read what
  // start-up installed. The original goes back below, or failures would go untold for the rest of
  // the process.
  const user_data::SyncFailureHook installed = user_data::setSyncFailureHook({});
  EXPECT_TRUE(installed);
  user_data::setSyncFailureHook(installed);
  EXPECT_TRUE(user_data::syncNoticeShellPort.get().foreground().has_value()) << "the desktop knows its lifecycle";
}

// The staff notice shows at the bottom of the root view; "Copy" puts the
// technical text with the stack on the clipboard.
TEST_F(SyncNoticeStartupTest, TheStaffNoticeShowsOnTheRootViewWithACopyAction) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 400);
  view.show();
  const std::string text = "Sync[syncAll] CloudRequestException: Parse 141: abc";
  // The two texts differ by the stack line: the first is shown on the card and the second is what
  // "Copy" hands over. The checks below can therefore tell which of them ended up where.
  user_data::syncNoticeShellPort.get().showStaffNotice(text, text + "\n#0 syncAll");
  for (int i = 0; i < 5; ++i) {
    orvane::testing::settleWithEvents(clock);
    platform::drainMicrotasks();
    QApplication::processEvents();
  }

  common::ToastCard* card = nullptr;
  // Goes through all the descendants and tells the card apart by type; if there were several, the
  // last one found would be used.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<common::ToastCard*>(widget)) card = found;
  }
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->text().toStdString(), text);
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/sync_failure_staff_notice.png"));
  auto* copy = dynamic_cast<QLabel*>(card->actionButton());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "Copy");
  QTest::mouseClick(copy, Qt::LeftButton);
  // Runs what the click has queued before the clipboard is read.
  platform::drainMicrotasks();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text + "\n#0 syncAll");
}

// The application starts over a store file of 0 bytes: the store is repaired
// before the root view stands, and the root view's banner then tells of it.
class StoreRecoveredNoticeStartupTest : public orvane::testing::StartedAppTest {
 protected:
  // The order matters: the open store is closed, its file is emptied, and only then does the
  // application start and find it.
  void SetUp() override {
    // A store an earlier test of this process opened is not this test's.
    user_data::userDataSyncService().closeStoreForTesting();
    // Opening for output without appending cuts an existing file to 0 bytes or creates an empty
    // one. The temporary stream is closed at the end of the statement, before start-up opens the
    // file.
    std::ofstream(user_data::userDataDatabasePath(), std::ios::binary).flush();
    orvane::testing::StartedAppTest::SetUp();
  }
};

TEST_F(StoreRecoveredNoticeStartupTest, TheRepairIsToldOnTheHomeBannerWithTheKeptFolder) {
  // The banner may come only after start-up has returned, so the loop is run until it is posted.
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return home::hasHomeBanner("store_recovered"); }));
  const auto& recovery = user_data::userDataSyncService().storeRecovery();
  ASSERT_TRUE(recovery);
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  const home::HomeBanner* banner = nullptr;
  // The banner is found by id and not by position, since other banners may be posted as well. The
  // pointer is not used after the banner is removed at the end.
  for (const home::HomeBanner* posted : home::HomeBannerCenter::instance().banners()) {
    if (posted->id == "store_recovered") banner = posted;
  }
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->title(root).toStdString(), "Your saved data was damaged");
  // An empty file holds nothing to rescue, hence the first sentence. The folder is taken from the
  // recovery record because its name is not known beforehand.
  EXPECT_EQ(banner->message(root).toStdString(),
            "Nothing could be rescued from the damaged file. The damaged file was kept in " +
                recovery->backupFolder.string() +
                ". Some items could not be read; any that were synced to your account will come back with the next "
                "sync.");

  view.resize(720, 480);
  view.show();
  for (int i = 0; i < 5; ++i) {
    orvane::testing::settleWithEvents(clock);
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  // The centre can hold several banners while this asks for the one on show, so being posted would
  // not be enough.
  EXPECT_EQ(root->bannerStrip().shownId(), "store_recovered") << "it comes to the top, above a failed sync";
  EXPECT_TRUE(saveWindowPicture(view, clock, "store_recovered_banner.png"));
  home::removeHomeBanner("store_recovered");
}

// The application starts over a whole store whose repair journal cannot be
// followed: the store opens as it is, and the banner says the journal was kept.
class StoreJournalKeptNoticeStartupTest : public orvane::testing::StartedAppTest {
 protected:
  // Builds a healthy store first and adds the journal afterwards, so the opening inside the block
  // does not meet the journal.
  void SetUp() override {
    user_data::userDataSyncService().closeStoreForTesting();
    const std::filesystem::path path = user_data::userDataDatabasePath();
    {
      // The inner block destroys the store at its end, which lets go of the file before the
      // application opens it.
      user_data::UserDataStore store = user_data::openUserDataStoreAt(path);
      user_data::writeUserDataItem(store, R"({"title":"kept"})", user_data::OrvaneUserDataKind::marker, "m1", 1000);
    }
    // The journal lies beside the database under the same name with ".corrupt" added. The backup
    // folder it names, "gone", is never created here, so the repair it describes cannot be
    // followed.
    std::ofstream(path.string() + ".corrupt", std::ios::binary) << R"({"version":1,"backupDirectory":"gone"})";
    orvane::testing::StartedAppTest::SetUp();
  }
};

TEST_F(StoreJournalKeptNoticeStartupTest, TheKeptJournalIsToldOnTheHomeBanner) {
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return home::hasHomeBanner("store_recovered"); }));
  const auto& recovery = user_data::userDataSyncService().storeRecovery();
  ASSERT_TRUE(recovery);
  // This flag sets the case apart from a real repair: both use the banner id "store_recovered",
  // but here the store was left as it is and the message says that nothing was lost.
  EXPECT_TRUE(recovery->storeKept);
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  const home::HomeBanner* banner = nullptr;
  for (const home::HomeBanner* posted : home::HomeBannerCenter::instance().banners()) {
    if (posted->id == "store_recovered") banner = posted;
  }
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->message(root).toStdString(), "The record of an earlier repair could not be followed and was kept in " +
                                                     recovery->backupFolder.string() +
                                                     ". Your saved items are whole and nothing was lost.");
  view.resize(720, 480);
  view.show();
  for (int i = 0; i < 5; ++i) {
    orvane::testing::settleWithEvents(clock);
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  EXPECT_TRUE(saveWindowPicture(view, clock, "store_journal_kept_banner.png"));
  home::removeHomeBanner("store_recovered");
}

// Damage that a connection to the store meets while the app runs is told at
// once, on the UI loop, whatever thread met it.
TEST_F(SyncNoticeStartupTest, DamageMetInUseIsToldOnTheHomeBanner) {
  const std::filesystem::path path = user_data::userDataDatabasePath();
  // The report is made on another thread, which gets its own copy of the path. Joining it at once
  // means the report is complete, while the banner still needs the UI loop that runs below.
  std::thread([path] { user_data::noteUserDataDamageInUse(path); }).join();
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return home::hasHomeBanner("store_damaged"); }));
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  const home::HomeBanner* banner = nullptr;
  for (const home::HomeBanner* posted : home::HomeBannerCenter::instance().banners()) {
    if (posted->id == "store_damaged") banner = posted;
  }
  ASSERT_NE(banner, nullptr);
  // The title says "is" where the banner after a repair says "was": the damage still stands until
  // the next start.
  EXPECT_EQ(banner->title(root).toStdString(), "Your saved data is damaged");
  EXPECT_EQ(banner->message(root).toStdString(),
            "Changes to your saved data are not kept until the app restarts. The next start keeps the damaged file "
            "and rescues what it can.");
  view.resize(720, 480);
  view.show();
  for (int i = 0; i < 5; ++i) {
    orvane::testing::settleWithEvents(clock);
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  EXPECT_EQ(root->bannerStrip().shownId(), "store_damaged");
  EXPECT_TRUE(saveWindowPicture(view, clock, "store_damaged_banner.png"));
  // The record of the damage is kept per path and outlives this test, so it is dropped along with
  // the banner; later tests in the process use the store again.
  user_data::forgetUserDataDamageInUse(path);
  home::removeHomeBanner("store_damaged");
}

// A rescue that read everything says only how much it rescued.
TEST(StoreRecoveredBannerTest, AWholeRescueLeavesOutTheNoteOnMissingItems) {
  // The banner's texts are looked up through a widget, so a bare one with the localization
  // attached takes the place of the application.
  QWidget context;
  provideRootLocalization(&context);
  // One rescued item brings out the singular wording, "1 item was rescued". With complete set, the
  // sentence about items that could not be read is absent.
  const home::HomeBanner banner = home::storeRecoveredBanner(
      {.damage = user_data::UserDataDamage::foundInUse, .backupFolder = "/kept", .salvagedItems = 1, .complete = true});
  EXPECT_EQ(banner.message(&context).toStdString(),
            "1 item was rescued from the damaged file. The damaged file was kept in /kept.");
  EXPECT_TRUE(banner.rememberDismissal) << "dismissed, it is gone";
}

TEST(SyncFailedBannerTest, AFailedSyncPostsTheBannerWhoseRetryStartsASync) {
  int syncs = 0;
  // The filled port counts the calls instead of syncing, and only for the scope of this test. The
  // counter is declared first because the lambda refers to it until the fill ends.
  testing::ScopedPortFill<home::HomeStatusSyncPort> sync(
      home::homeStatusSyncPort, [&](home::HomeStatusSyncPort& port) { port.syncAllUserData = [&] { ++syncs; }; });
  // An app started earlier in the process leaves its banners (offline) behind.
  home::HomeBannerCenter::instance().resetForTesting();
  QWidget root;
  home::installSyncNotice(&root);
  // Only the posting function is taken from the port and called, so no real sync has to fail for
  // the banner to appear.
  const auto& post = user_data::syncNoticeShellPort.get().postSyncFailedBanner;
  ASSERT_TRUE(post) << "the sync notice posts the banner";
  post();
  ASSERT_TRUE(home::hasHomeBanner("sync_failed"));
  // After the reset above this is the only banner posted, so the top one must be it.
  const home::HomeBanner* banner = home::topHomeBanner();
  EXPECT_EQ(banner->icon, "sync_problem");
  EXPECT_EQ(banner->priority, 1);
  EXPECT_FALSE(banner->rememberDismissal);
  ASSERT_EQ(banner->actions.size(), 1u);
  // Retrying does not dismiss the banner by itself, which is why the test removes it at the end.
  EXPECT_FALSE(banner->actions[0].dismissesBanner);
  // The action returns a task, which is run to its end here so that the count can be checked right
  // after.
  orvane::testing::runTask(banner->actions[0].run(nullptr));
  EXPECT_EQ(syncs, 1);
  home::removeHomeBanner("sync_failed");
}

}  // namespace
}  // namespace orvane::root
