// The mobile-edition import on the user's path: the home menu's "Orvane Zid
// Data Importer" entry opens the page, whose folder button takes the copied
// folder; the data set is analysed and imported into the user data, and a
// damaged file and an empty folder say so.

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "common/widgets/dialogs/file_panels.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_entry.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/task_runner.h"
#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_fixtures.h"
#include "user_data/mobile_import/core/synthetic_database.h"
#include "user_data/mobile_import/ui/mobile_import_page.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;
using user_data::testing::mobileFixture;

// Answers the folder picker with the queued folders, one per opening.
class QueuedFolderPanels : public common::FilePanels {
 public:
  explicit QueuedFolderPanels(std::deque<std::string>* folders) : folders_(folders) {}
  // Saving and opening files answer with no value at once; the folder picker alone can give a
  // result here.
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override { co_return std::nullopt; }
  // With two folders queued, the first opening gets the first, the second gets the other, and a
  // third gets no value. The name is copied before pop_front, which destroys the queue's own
  // string.
  QCoro::Task<std::optional<std::string>> chooseFolder(const QWidget*) override {
    if (folders_->empty()) co_return std::nullopt;
    std::string folder = folders_->front();
    folders_->pop_front();
    co_return folder;
  }

 private:
  // Not owned. The queue is read at each opening, so a test can add folders after the panels are
  // installed, but it must outlive them.
  std::deque<std::string>* folders_;
};

// Starts the app with the privacy terms already accepted and the folder picker replaced, then
// offers helpers that reach the import page by clicks. A test queues a folder, clicks a named
// control and waits for the page's stage to change, because the work goes on after the click
// returns.
class MobileImportPathTest : public orvane::testing::AppStartTest {
 protected:
  // The accepted flag and the folder panels are in place before the base fixture's set-up, so the
  // start-up it runs already finds them.
  void SetUp() override {
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    common::setFilePanels(std::make_unique<QueuedFolderPanels>(&folders));
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  // Undoes SetUp in reverse. The panels point into this fixture's queue, so they are taken out
  // before the queue is destroyed.
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    common::setFilePanels(nullptr);
  }
  QSize viewSize() const override { return {480, 900}; }

  // Searches the whole route stack, not just the top page, for the side split whose map is the
  // privacy gate. The gate's content is cast as well, so the result is null if it is not the home
  // page.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }

  // Opens the page from the home menu's entry, as the user does.
  user_data::MobileImportPage* openFromMenu() {
    home::HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    auto* entry = dynamic_cast<home::HomeMenuEntry*>(menu->entry("general.pro_import"));
    if (entry == nullptr) return nullptr;
    // The entry may lie outside the scrolled part of the menu. It is brought into view, and the
    // layout settles, before its tap area is clicked.
    menu->body()->ensureWidgetVisible(entry);
    settle();
    QAbstractButton* tap = entry->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    // Stays null if the page never appears, which the callers assert on.
    user_data::MobileImportPage* page = nullptr;
    runLoopUntil([&] {
      settle();
      page = view->findChild<user_data::MobileImportPage*>(QStringLiteral("mobileImportPage"));
      return page != nullptr && page->isVisible();
    });
    return page;
  }

  // Takes the first visible match, since a widget found by name may be hidden.
  template <typename T = QWidget>
  T* shown(QWidget* page, const char* name) const {
    for (T* widget : page->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  // Clicks the visible control of that name and waits until `done` holds.
  bool clickAndWait(QWidget* page, const char* name, const std::function<bool()>& done) {
    QAbstractButton* button = nullptr;
    // The control shows once the page has laid out its stage.
    if (!runLoopUntil([&] {
          // The lookup follows settle, which may delete or replace widgets, so the pointer kept
          // for the click is from the latest layout.
          settle();
          button = shown<QAbstractButton>(page, name);
          return button != nullptr;
        })) {
      return false;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return runLoopUntil([&] {
      settle();
      return done();
    });
  }

  std::deque<std::string> folders;
};

TEST_F(MobileImportPathTest, TheMenuEntryOpensThePageThatImportsTheChosenLibrary) {
  user_data::MobileImportPage* page = openFromMenu();
  ASSERT_NE(page, nullptr) << "the home menu's entry opens the import page";
  EXPECT_EQ(root->navigator().currentRoute()->name(), "ProImportPage");
  snapshot("mobile_import_idle");

  // Queued before the click: an opening that finds the queue empty gives no folder to list.
  folders.push_back(mobileFixture("library").string());
  using Stage = user_data::MobileImportStage;
  ASSERT_TRUE(clickAndWait(page, "mobileImportChooseFolder", [&] { return page->state().stage == Stage::choosing; }));
  snapshot("mobile_import_data_sets");
  ASSERT_TRUE(clickAndWait(page, "mobileImportDataSetRow", [&] { return page->state().stage == Stage::scanned; }));
  snapshot("mobile_import_summary");
  ASSERT_TRUE(clickAndWait(page, "mobileImportButton", [&] { return page->state().stage == Stage::done; }));
  snapshot("mobile_import_done");
  // Reads the records back from the user data store itself, so the import is judged by what was
  // written and not by the page's stage alone.
  user_data::UserDataStore& store = *orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
  EXPECT_TRUE(user_data::readStoredItem(store, user_data::OrvaneUserDataKind::plan, "planAAA-0003").has_value());
  EXPECT_TRUE(user_data::readStoredItem(store, user_data::OrvaneUserDataKind::marker, "marker-0001").has_value());

  // The lookup comes first because a closed page may already be deleted; page is not touched once
  // nothing is found.
  ASSERT_TRUE(clickAndWait(page, "mobileImportDoneButton", [&] {
    return view->findChild<user_data::MobileImportPage*>(QStringLiteral("mobileImportPage")) == nullptr ||
           !page->isVisible();
  })) << "Done closes the page";
}

// Three folders end in three ways. One without a data set stays at choosing with an empty list,
// one with an unreadable marker reaches a summary marked empty, and one without plans or markers
// ends in an error.
TEST_F(MobileImportPathTest, AnEmptyFolderAnEmptyDatabaseAndADamagedFileSaySo) {
  user_data::MobileImportPage* page = openFromMenu();
  ASSERT_NE(page, nullptr);
  using Stage = user_data::MobileImportStage;
  folders.push_back(mobileFixture("library/pictures").string());
  ASSERT_TRUE(clickAndWait(page, "mobileImportChooseFolder", [&] { return page->state().stage == Stage::choosing; }));
  EXPECT_TRUE(page->state().dataSets.empty());
  snapshot("mobile_import_no_library");

  // A file of the Android edition whose one marker value is too short to be a record.
  user_data::testing::SyntheticDatabase database;
  std::string key = user_data::lmdbEntityKey(6);
  key[7] = 1;
  database.setMeta(0, database.addLeaf({{key, "short"}}), 1);
  // Lives until the test ends, so the file is still there while the page reads it.
  user_data::testing::TempFolder nothing;
  database.write(nothing.path() / "data.mdb");
  folders.push_back(nothing.path().string());
  // The chooser button still works after an empty list. This folder goes straight to scanned, with
  // no data set row to click as in the library test.
  ASSERT_TRUE(clickAndWait(page, "mobileImportChooseFolder", [&] { return page->state().stage == Stage::scanned; }));
  EXPECT_NE(shown<QLabel>(page, "mobileImportEmpty"), nullptr);
  snapshot("mobile_import_empty_database");

  // The page offers no way back to the chooser once the summary is shown;
  // opening it again starts afresh.
  root->navigator().pop();
  settle();
  // The popped page may be gone by now, so the old pointer must be replaced before it is used
  // again.
  page = openFromMenu();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().stage, Stage::idle);
  folders.push_back(mobileFixture("empty").string());
  ASSERT_TRUE(clickAndWait(page, "mobileImportChooseFolder", [&] { return page->state().error.has_value(); }));
  EXPECT_EQ(page->state().error, "no plans or markers in this database");
  EXPECT_NE(shown<QLabel>(page, "mobileImportError"), nullptr);
  snapshot("mobile_import_error");
}

}  // namespace
}  // namespace orvane::root
