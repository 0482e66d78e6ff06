/*
 * Starts the whole application and walks the home menu's paths with real clicks, from the menu
 * button to the page, sheet or dialog that opens. The fixture accepts the privacy terms
 * beforehand, finds the home page inside its wrappers and offers helpers to open the menu and tap
 * an entry. Work runs on two kinds of time: runLoopUntil lets the event loop run until a condition
 * holds, while the animations follow the test's clock, which settle() moves on. Later tests cover
 * the plan pill and the background work strip on the home page itself.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QScrollArea>
#include <QTest>

#include "common/state/background_work_centre.h"
#include "common/widgets/background_work/background_work_sheet.h"
#include "common/widgets/background_work/background_work_strip.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "home/locator/ui/feature_index_page.h"
#include "home/menu/ui/account_header.h"
#include "common/widgets/controls/fitted_label.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/menu/ui/home_menu_section.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/plan_qr/ui/plan_qr_dialog.h"
#include "home/plan_qr/ui/plan_share_sheet.h"
#include "home/plans/ui/home_plan_strip.h"
#include "home/plans/ui/plan_pill.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_actions.h"
#include "home/rail/home_menu_button.h"
#include "home/save_shot/save_shot_dialog.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "map/overlays/controller/ui/app_route.h"
#include "user_data/account_page/ui/account_page.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

// The application started as the host starts it, on the home page past the
// privacy terms, with its menu button at hand.
class HomeMenuPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Has to be set before the base class starts the application, otherwise the privacy terms
    // would stand in front of the home page.
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  void TearDown() override {
    // The logout needs the running application, so it comes before the base class takes it down.
    if (user_data::accountService().currentUser()) orvane::testing::runTask(user_data::accountService().logout());
    orvane::testing::AppStartTest::TearDown();
  }
  // A member, so it exists before SetUp starts the application and lasts until after the logout in
  // TearDown.
  orvane::testing::ScopedInMemorySecureStore keyring;
  // Goes from route to side split to privacy gate to home page. Null comes back if a step is
  // missing, for instance while the gate holds something other than the home page.
  HomePage* homePage() const {
    // The home route holds the privacy gate beside the side pane.
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) return dynamic_cast<HomePage*>(gate->content());
    }
    return nullptr;
  }
  HomeMenu* openMenu() {
    HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    // Null when the page on top is not the menu, so callers assert on the result before using it.
    return dynamic_cast<HomeMenu*>(currentPage());
  }
  // Clicks a tap area of the menu and waits for the menu's close delay.
  void tapAndWait(QAbstractButton* tap) {
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    const auto closed = [this] { return dynamic_cast<HomeMenu*>(currentPage()) == nullptr; };
    ASSERT_TRUE(orvane::testing::runLoopUntil(closed)) << "the menu closes first";
    // The entry acts 180 ms after the menu starts closing.
    const QWidget* before = currentPage();
    orvane::testing::runLoopUntil([&] { return currentPage() != before; });
    settle();
  }
};

// Two entries are followed in one run, with the opened page popped in between so that the menu
// button can be reached again.
TEST_F(HomeMenuPathTest, TheMenuButtonOpensTheDrawerWhoseEntriesOpenTheirPages) {
  ASSERT_NE(homePage(), nullptr) << "the home page stands behind the privacy terms";
  HomeMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr) << "the menu button opens the drawer";
  EXPECT_EQ(root->navigator().currentRoute()->name(), kHomeMenuRoute);
  EXPECT_EQ(menu->width(), 380) << "0.84 of 480 is more than the 380 the drawer takes at most";
  ASSERT_NE(menu->accountHeader(), nullptr);
  // isHidden() asks whether the line itself was hidden, independent of whether its parents are on
  // screen.
  EXPECT_TRUE(menu->accountHeader()->statusLine()->isHidden()) << "signed out: no sync line";
  for (const char* id : {"learn", "library", "explore", "planning", "shooting", "cards", "general"}) {
    EXPECT_NE(menu->section(id), nullptr) << id;
  }
  snapshot("home_menu_signed_out");

  // The account card opens the account page.
  tapAndWait(menu->accountHeader()->tapArea());
  EXPECT_NE(dynamic_cast<user_data::AccountPage*>(currentPage()), nullptr) << "the account page is on top";
  EXPECT_NE(dynamic_cast<map::AppRoute*>(root->navigator().currentRoute()), nullptr)
      << "it floats over the home screen in the application's page frame";
  snapshot("home_menu_account_page");
  root->navigator().pop();
  settle();

  // The Feature Index entry of the Learn section opens the help search.
  menu = openMenu();
  // The menu was opened anew, so the pointer from the first opening must not be used any more.
  ASSERT_NE(menu, nullptr) << "the menu opens again";
  auto* index = dynamic_cast<HomeMenuEntry*>(menu->entryTitled(QStringLiteral("Feature Index")));
  ASSERT_NE(index, nullptr);
  menu->body()->ensureWidgetVisible(index);
  settle();
  tapAndWait(index->tapArea());
  // Modal pages stand in their own page host.
  QWidget* top = currentPage();
  // The page may be on top itself or inside a host, so both are accepted.
  EXPECT_TRUE(dynamic_cast<FeatureIndexPage*>(top) != nullptr ||
              (top != nullptr && top->findChild<FeatureIndexPage*>() != nullptr))
      << "the feature index is on top";
}

TEST_F(HomeMenuPathTest, OpeningTheMenuClosesTheOpenOverlaySheetsNewestFirst) {
  HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  // A QPointer turns null when its object is deleted, which is how the test sees below that the
  // sheets are gone and not merely hidden.
  QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
  QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
  auto firstShown = common::showOverlaySheet(home, first);
  auto secondShown = common::showOverlaySheet(home, second);
  settle();
  // Shows that both sheets have registered a dismisser; otherwise the empty list after opening the
  // menu would prove nothing.
  ASSERT_EQ(common::popupDismissers().size(), 2u);
  ASSERT_NE(openMenu(), nullptr);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
  EXPECT_TRUE(common::popupDismissers().empty());
  // Dismissing a sheet has to finish the task that waits for its result, here with a null value. A
  // task left waiting would keep its caller suspended.
  EXPECT_EQ(orvane::testing::runTask(std::move(firstShown)), nlohmann::json());
  EXPECT_EQ(orvane::testing::runTask(std::move(secondShown)), nlohmann::json());
}

TEST_F(HomeMenuPathTest, TheShareEntryOffersTheSheetWhoseQrTileShowsThePlanQrCode) {
  HomeMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  auto* share = dynamic_cast<HomeMenuEntry*>(menu->entryTitled(QStringLiteral("Share")));
  ASSERT_NE(share, nullptr);
  menu->body()->ensureWidgetVisible(share);
  settle();
  tapAndWait(share->tapArea());
  PlanShareSheet* sheet = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    // The sheet is looked for among all widgets, wherever it is hosted. The visibility check
    // passes over one that is closed but not yet deleted.
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* found = dynamic_cast<PlanShareSheet*>(widget); found != nullptr && found->isVisible()) sheet = found;
    }
    return sheet != nullptr;
  })) << "the share sheet opens";
  EXPECT_FALSE(sheet->tile(ShareOption::cameraLocation)->isEnabled()) << "no camera pin yet";
  snapshot("home_menu_share_sheet");
  QTest::mouseClick(sheet->tile(ShareOption::qr), Qt::LeftButton);
  PlanQrDialog* dialog = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();  // the sheet's closing animation runs on the test's clock
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* found = dynamic_cast<PlanQrDialog*>(widget); found != nullptr && found->isVisible()) dialog = found;
    }
    return dialog != nullptr;
  })) << "the QR tile shows the plan QR dialog";
  settle();
  // The dialog is grabbed by itself instead of through the fixture's snapshot of the window.
  EXPECT_TRUE(dialog->grab().save(common::testing::snapshotDir() + "/home_menu_share_plan_qr.png"));
  dialog->close();
  settle();

  // The markers option saves the markers in view; this fresh store has none.
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  share = dynamic_cast<HomeMenuEntry*>(menu->entryTitled(QStringLiteral("Share")));
  ASSERT_NE(share, nullptr);
  menu->body()->ensureWidgetVisible(share);
  settle();
  tapAndWait(share->tapArea());
  // Reset first: with the old pointer still set, the wait below would end at once with the sheet
  // from the first round.
  sheet = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* found = dynamic_cast<PlanShareSheet*>(widget); found != nullptr && found->isVisible()) sheet = found;
    }
    return sheet != nullptr;
  }));
  QTest::mouseClick(sheet->tile(ShareOption::markers), Qt::LeftButton);
  // The notice may be a toast card or a visible label with the same text; either one counts.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    for (QWidget* widget : QApplication::allWidgets()) {
      const auto* toast = dynamic_cast<common::ToastCard*>(widget);
      if (toast != nullptr && toast->text() == QStringLiteral("No markers to share")) return true;
      const auto* label = dynamic_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text() == QStringLiteral("No markers to share")) return true;
    }
    // Moves animations and pending work on between two looks at the widgets.
    settle();
    return false;
  })) << "the markers file step answers, not a missing feature";
}

TEST_F(HomeMenuPathTest, SignedInTheCardNamesTheUserAndTheSyncState) {
  // The user is adopted directly, without a login form, before the menu is opened.
  orvane::testing::runTask(user_data::accountService().adoptCloudUser(
      {.objectId = "menu-user", .username = "ann.lake", .sessionToken = "r:menu-user"}));
  settle();
  HomeMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  AccountHeader* card = menu->accountHeader();
  EXPECT_EQ(card->nameLine()->text(), QStringLiteral("ann.lake"));
  EXPECT_FALSE(card->statusLine()->isHidden());
  // The exact text depends on how far the sync has come, so the line only has to say something.
  EXPECT_FALSE(card->statusLine()->text().isEmpty());
  snapshot("home_menu_signed_in");
  // The sign-in started a sync; it ends within the test rather than outlive it.
  EXPECT_TRUE(orvane::testing::runLoopUntil([] { return !user_data::userDataSyncService().running(); },
                                            std::chrono::seconds(30)));
}

TEST_F(HomeMenuPathTest, ThePlanPillsSaveButtonAsksWhereToSaveTheShot) {
  HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  auto* strip = dynamic_cast<home::HomePlanStrip*>(home->mapPresentation()->statusStrip());
  ASSERT_NE(strip, nullptr);
  // The strip shows either the pill or background work, so this also confirms that no work is left
  // running.
  ASSERT_NE(strip->pill(), nullptr) << "no background work: the plan pill";
  const QString snapshots = QCoreApplication::applicationDirPath() + "/root_view_snapshots";
  // Saving a picture does not create folders, so the folder beside the test program is made first.
  QDir().mkpath(snapshots);
  EXPECT_TRUE(strip->pill()->grab().save(snapshots + "/active_plan_pill.png"));
  QTest::mouseClick(strip->pill()->saveButton(), Qt::LeftButton);
  settle();
  auto* dialog = dynamic_cast<SaveShotDialog*>(currentPage());
  ASSERT_NE(dialog, nullptr) << "the save-shot sheet is on top";
  // Without an open plan the draft is preselected as the place to save to.
  EXPECT_EQ(dialog->state().selectedTarget, common::draftPlanTargetMarker()) << "no plan is open";
  snapshot("plan_pill_save_shot");
  root->navigator().pop();
  settle();
  EXPECT_EQ(dynamic_cast<SaveShotDialog*>(currentPage()), nullptr);
}

TEST_F(HomeMenuPathTest, RunningAccountWorkTakesThePillsPlaceAndItsStripOpensTheSheet) {
  common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
  // The centre is a singleton, so its own clock is kept here and put back at the end.
  const auto wallClock = centre.now;
  const base::DateTime origin = base::DateTime::now();
  // Ties the centre's time to the test's clock: advancing that clock by 900 ms moves the centre's
  // now by the same amount from a fixed origin.
  centre.now = [this, origin] { return origin.add(base::Duration::microseconds(clock.now().count())); };
  HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  auto* strip = dynamic_cast<home::HomePlanStrip*>(home->mapPresentation()->statusStrip());
  ASSERT_NE(strip, nullptr);
  // Two activities of different groups run side by side, so the strip and the sheet have to choose
  // by group and not just show whatever runs.
  common::startActivity(centre, common::BackgroundWorkGroup::account, "path-test-sync",
                        common::BackgroundWorkPriority::user, "Account sync", "Syncing plans", 0.5);
  common::startActivity(centre, common::BackgroundWorkGroup::viewfinder, "path-test-vr",
                        common::BackgroundWorkPriority::user, "VR", "Preparing VR");
  // The strip is looked for after this time has passed on the centre's clock, not right after the
  // start.
  clock.advance(std::chrono::milliseconds(900));
  settle();
  auto* work = dynamic_cast<common::BackgroundWorkStrip*>(strip->workStrip());
  ASSERT_NE(work, nullptr) << "running account work shows in place of the plan pill";
  EXPECT_EQ(work->textLabel()->text(), QStringLiteral("Syncing plans")) << "the viewfinder's work stays out";
  snapshot("home_background_work_strip");
  QTest::mouseClick(work, Qt::LeftButton, {}, QPoint(30, 10));
  settle();
  common::BackgroundWorkSheet* sheet = nullptr;
  for (QWidget* child : view->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<common::BackgroundWorkSheet*>(child)) sheet = found;
  }
  ASSERT_NE(sheet, nullptr) << "the strip opens the background work sheet";
  // Collected as a set, since the test asks which activities are listed and not in which order.
  std::set<std::string> listed;
  for (common::BackgroundWorkRow* row : sheet->rows()) listed.insert(row->entry().id);
  EXPECT_TRUE(listed.contains("path-test-sync"));
  EXPECT_FALSE(listed.contains("path-test-vr")) << "the home sheet never lists the viewfinder's work";
  snapshot("home_background_work_sheet");
  common::cancelActivity(centre, "path-test-sync");
  common::cancelActivity(centre, "path-test-vr");
  // After 9 seconds the cancelled sync has to be gone from the centre, so it does not reach later
  // tests.
  clock.advance(std::chrono::seconds(9));
  settle();
  EXPECT_EQ(centre.entryOf("path-test-sync"), nullptr);
  // The replacement captures this fixture, so it must not stay in the centre once the fixture is
  // destroyed.
  centre.now = wallClock;
}

}  // namespace
}  // namespace orvane::home
