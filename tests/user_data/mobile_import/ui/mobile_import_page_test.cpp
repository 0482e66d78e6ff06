/*
 * Drives the import page as a user would, from picking a folder through analysis and options to
 * the import, and checks both the page's state and the widgets it shows. The fixture replaces the
 * folder picker with a queue of answers and the user data store with hooks that read its own
 * members, so a test steers the page by changing those members. Page steps are tasks: runTask
 * finishes one, and pending events must then be processed before the new widgets can be seen. The
 * fixture has to outlive the page, because the hooks point back into it.
 */
#include "user_data/mobile_import/ui/mobile_import_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/file_panels.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_fixtures.h"
#include "user_data/mobile_import/core/synthetic_database.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using testing::mobileFixture;
using testing::TempFolder;

// Answers the folder picker from a queue: a path, none for a cancel, or "!"
// for a failure of the picker.
class QueuedFolderPanels : public common::FilePanels {
 public:
  // The queue belongs to the fixture, which takes this picker out of use in TearDown before the
  // queue is destroyed.
  explicit QueuedFolderPanels(std::deque<std::optional<std::string>>* answers) : answers_(answers) {}
  // Keeps the picker open for 20 ms, so that a test can act while chooseFolder() is still
  // suspended.
  bool slow = false;
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override { co_return std::nullopt; }
  // The answer is taken only after the delay, so a queue that still holds it shows that the picker
  // is open. Each call needs an answer queued beforehand, as front() requires a deque that is not
  // empty.
  QCoro::Task<std::optional<std::string>> chooseFolder(const QWidget*) override {
    if (slow) co_await platform::delay(std::chrono::milliseconds(20));
    auto answer = answers_->front();
    answers_->pop_front();
    // The message is empty on purpose: the page then has to fall back to the code as its error
    // text.
    if (answer == "!") throw platform::PlatformError("picker_failed", "");
    co_return answer;
  }

 private:
  std::deque<std::optional<std::string>>* answers_;
};

class MobileImportPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto panels = std::make_unique<QueuedFolderPanels>(&answers);
    // Ownership moves to the file panels on the next line; this plain pointer is for setting slow
    // and must not be used after TearDown.
    folderPanels = panels.get();
    common::setFilePanels(std::move(panels));
    // Theme and messages are provided on the host before openPage() builds the page as its child.
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("en"), l10n::viviz::makeLocaleMessages("en"));
    host.resize(480, 900);
    host.show();
    openPage();
  }
  void TearDown() override {
    // The page goes first, while the host, the picker and the members its store hooks read still
    // exist. A test that deleted the page itself has to reset the pointer.
    delete page;
    common::setFilePanels(nullptr);
  }
  void openPage() {
    page = new MobileImportPage(store(), &host);
    page->resize(480, 900);
    page->show();
  }

  // The hooks read the members when they are called, not when the page is made, so a test can
  // change sids and flags between two steps.
  MobileImportStore store() {
    return {.existingSids = [this](OrvaneUserDataKind kind) -> QCoro::Task<std::set<std::string>> {
              if (slowSids) co_await platform::delay(std::chrono::milliseconds(5));
              std::set<std::string> stored = kind == OrvaneUserDataKind::plan ? planSids : markerSids;
              co_return stored;
            },
            .writeBatch = [this](OrvaneUserDataKind, std::vector<UserDataBatchEntry> batch) -> QCoro::Task<> {
              // Thrown inside the coroutine, so the error reaches the page where it awaits the
              // write.
              if (failWrites) throw std::runtime_error("disk full");
              written += batch.size();
              co_return;
            },
            .picturesDirectory = [this] { return pictures.path(); }};
  }

  // Queues one answer and runs the whole step it starts. When the folder leads to a single data
  // set, this includes the analysis, so the page is already scanned on return.
  void choose(std::optional<std::string> folder) {
    answers.push_back(std::move(folder));
    runTask(page->chooseFolder());
    QCoreApplication::processEvents();  // shows the views the last step made
  }

  // Finds the first visible widget with this object name. Null means that no such view is showing,
  // which several tests assert; hidden widgets of the same name are passed over.
  template <typename T = QWidget>
  T* shown(const char* name) const {
    for (T* widget : page->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  QStringList shownTexts() const {
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>()) {
      if (label->isVisible()) texts << label->text();
    }
    return texts;
  }

  std::deque<std::optional<std::string>> answers;
  QueuedFolderPanels* folderPanels = nullptr;
  // Holds folder sids as well as plan sids, since both are looked up under the plan kind.
  std::set<std::string> planSids;
  std::set<std::string> markerSids;
  bool failWrites = false;
  bool slowSids = false;
  // Counts records over all batches, not the batches themselves.
  std::size_t written = 0;
  TempFolder pictures;
  QWidget host;
  MobileImportPage* page = nullptr;
};

// The failure comes first so that there is an error to keep: the cancel after it must neither
// clear the error nor leave the idle stage.
TEST_F(MobileImportPageTest, ACancelledPickerChangesNothing) {
  choose("!");
  ASSERT_EQ(page->state().error, "picker_failed") << "a picker error without message fails with its code";
  choose(std::nullopt);
  EXPECT_EQ(page->state().stage, MobileImportStage::idle);
  EXPECT_EQ(page->state().error, "picker_failed");
  EXPECT_NE(shown("mobileImportError"), nullptr);
  EXPECT_NE(shown("mobileImportChooseFolder"), nullptr);
}

TEST_F(MobileImportPageTest, ASingleDataSetIsAnalysedWithoutATap) {
  choose(mobileFixture("library/data").string());
  EXPECT_EQ(page->state().stage, MobileImportStage::scanned);
  ASSERT_TRUE(page->state().summary.has_value());
  EXPECT_EQ(page->state().summary->markers, 5);
  EXPECT_TRUE(page->state().picturesReachable) << "the pictures beside the data folder";
  EXPECT_EQ(shown<QCheckBox>("mobileImportPlansRow")->text(), "2 folders, 3 plans");
  EXPECT_EQ(shown<QCheckBox>("mobileImportMarkersRow")->text(), "5 markers");
  EXPECT_EQ(shown<QCheckBox>("mobileImportPicturesRow")->text(), "Photos on 3 markers");
  EXPECT_TRUE(shown<QPushButton>("mobileImportButton")->isEnabled());
}

// An empty folder is no error; the page stays at choosing and offers the button again. The library
// chosen next holds four data sets, so the page waits for a choice instead of analysing one at
// once.
TEST_F(MobileImportPageTest, AFolderWithoutLibraryOffersAnotherChoice) {
  TempFolder empty;
  choose(empty.path().string());
  EXPECT_EQ(page->state().stage, MobileImportStage::choosing);
  EXPECT_TRUE(shownTexts().contains("No Orvane Zid library in that folder."));
  ASSERT_NE(shown("mobileImportChooseFolder"), nullptr);
  choose(mobileFixture("library").string());
  EXPECT_EQ(page->state().folder->path, mobileFixture("library"));
  EXPECT_EQ(page->state().stage, MobileImportStage::choosing);
  EXPECT_EQ(page->state().dataSets.size(), 4u);
}

TEST_F(MobileImportPageTest, TheChooserTitlesBackupsByDateAndSizesTheirFiles) {
  choose(mobileFixture("library").string());
  QStringList titles;
  QStringList subtitles;
  for (QLabel* label : page->findChildren<QLabel*>("mobileImportDataSetTitle")) {
    if (label->isVisible()) titles << label->text();
  }
  for (QLabel* label : page->findChildren<QLabel*>("mobileImportDataSetSubtitle")) {
    if (label->isVisible()) subtitles << label->text();
  }
  // Guards the indexing below, which would run past the end if rows were missing.
  ASSERT_EQ(titles.size(), 4);
  EXPECT_EQ(titles[0], "Current library");
  EXPECT_EQ(titles[1], "old");
  // Only the date is compared; what follows it in the title is left open.
  EXPECT_TRUE(titles[2].startsWith("Feb 1, 2025 ")) << titles[2].toStdString();
  EXPECT_EQ(subtitles[0], "0.02 MB · Orvane Zid's own database");
  EXPECT_EQ(subtitles[1], "0.01 MB");
  EXPECT_EQ(subtitles[2], "0.01 MB · made automatically");
  EXPECT_EQ(mobileDataSizeText(1u << 19), "0.50");
  EXPECT_EQ(mobileDataSizeText(5u << 20), "5");
  // The format is chosen by the byte count before rounding: one byte short of 1048576 rounds to
  // 1.00 and keeps its decimals, while the full 1048576 prints as 1.
  EXPECT_EQ(mobileDataSizeText(1048575), "1.00");
  EXPECT_EQ(mobileDataSizeText(1048576), "1");
}

TEST_F(MobileImportPageTest, ADamagedFileBringsTheChooserBackWithItsError) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "data");
  // The fixture is copied under the name data/data.mdb, where the page looks for a library.
  std::filesystem::copy_file(mobileFixture("damaged/loop.mdb"), folder.path() / "data" / "data.mdb");
  std::vector<std::string> lines;
  platform::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
  choose(folder.path().string());
  // The sink refers to the local lines, so it is removed before the checks, some of which could
  // end the test early.
  platform::setLogSink({});
  EXPECT_EQ(page->state().stage, MobileImportStage::choosing);
  EXPECT_EQ(page->state().error, "loop in the page tree at page 4");
  EXPECT_EQ(shown<QLabel>("mobileImportError")->text(), "Could not read that file: loop in the page tree at page 4");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "pro import failed: loop in the page tree at page 4"), lines.end());
}

TEST_F(MobileImportPageTest, ADataSetWithoutRecordsSaysItIsEmpty) {
  // A marker key whose value is too short to be a record: the file is the
  // Android edition's, but holds nothing to import.
  testing::SyntheticDatabase database;
  std::string key = lmdbEntityKey(6);
  // Changes the eighth byte, so that the key belongs to a single record of the entity and is not
  // the bare entity key.
  key[7] = 1;
  database.setMeta(0, database.addLeaf({{key, "short"}}), 1);
  TempFolder folder;
  database.write(folder.path() / "data.mdb");
  choose(folder.path().string());
  EXPECT_EQ(page->state().stage, MobileImportStage::scanned);
  ASSERT_NE(shown<QLabel>("mobileImportEmpty"), nullptr);
  EXPECT_EQ(shown<QLabel>("mobileImportEmpty")->text(), "This database has no plans or markers in it.");
  // The button is left out entirely here, not just disabled.
  EXPECT_EQ(shown("mobileImportButton"), nullptr);
}

TEST_F(MobileImportPageTest, TheCheckRowsFollowTheOptions) {
  choose(mobileFixture("library/data").string());
  shown<QCheckBox>("mobileImportMarkersRow")->click();
  // Waits for the state and the visible row together, and looks the row up afresh instead of using
  // a pointer from before the click.
  runLoopUntil([this] { return !page->state().importMarkers && shown<QCheckBox>("mobileImportPicturesRow") != nullptr; });
  auto* pictures = shown<QCheckBox>("mobileImportPicturesRow");
  EXPECT_FALSE(pictures->isEnabled());
  EXPECT_TRUE(pictures->isChecked()) << "the check mark still says importPictures";
  // With markers already off this clears the last kind of record, while importPictures is still
  // set.
  page->setImportPlans(false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown<QPushButton>("mobileImportButton")->isEnabled()) << "nothing to import, pictures alone are not";
}

TEST_F(MobileImportPageTest, EverythingPresentLeavesNothingToImport) {
  // Two folders and three plans: the row adds them up, hence the 5 already here.
  planSids = {"folderA-0001", "folderB-0002", "planAAA-0003", "planBBB-0004", "planCCC-0005"};
  markerSids = {"marker-0001", "marker-0002", "marker-0003", "marker-0004"};
  choose(mobileFixture("library/data").string());
  // The marker without a sid is never present: all markers present needs a set without one.
  EXPECT_EQ(page->state().summary->markersPresent, 4);
  EXPECT_FALSE(shown<QCheckBox>("mobileImportPlansRow")->isEnabled());
  EXPECT_FALSE(shown<QCheckBox>("mobileImportPlansRow")->isChecked());
  EXPECT_TRUE(shownTexts().contains("none new · 5 already here"));
  EXPECT_TRUE(shownTexts().contains("1 new · 4 already here"));
  // One marker is still new, so the page must not say that nothing is.
  EXPECT_EQ(shown("mobileImportNothingNew"), nullptr);
  choose(mobileFixture("android_marker_only").string());
  planSids.clear();
  markerSids = {"marker-0001"};
  // The stored sids are read anew with each choice, so the same folder is chosen again after the
  // sets have changed.
  choose(mobileFixture("android_marker_only").string());
  EXPECT_FALSE(shown<QCheckBox>("mobileImportMarkersRow")->isEnabled());
  EXPECT_FALSE(shown<QCheckBox>("mobileImportMarkersRow")->isChecked());
  EXPECT_TRUE(shownTexts().contains("none new · 1 already here"));
  // Pictures come in only with new markers, and there are none.
  EXPECT_FALSE(shown<QCheckBox>("mobileImportPicturesRow")->isEnabled());
  EXPECT_NE(shown("mobileImportNothingNew"), nullptr);
  EXPECT_FALSE(shown<QPushButton>("mobileImportButton")->isEnabled());
}

TEST_F(MobileImportPageTest, ImportingShowsItsProgressThenTheResult) {
  choose(mobileFixture("library/data").string());
  // Set after choose(), so that only the import is held up by the delay and not the analysis.
  slowSids = true;
  // The task runs at once up to the delayed sid lookup, which leaves the page in the importing
  // stage before the total is known.
  auto importing = page->startImport();
  EXPECT_EQ(page->state().stage, MobileImportStage::importing);
  QCoreApplication::processEvents();
  auto* bar = shown<QProgressBar>("mobileImportProgress");
  // Qt shows a busy bar when minimum and maximum are both 0.
  EXPECT_TRUE(bar != nullptr && bar->maximum() == 0) << "no total yet: a bar without a value";
  runTask(std::move(importing));
  QCoreApplication::processEvents();
  EXPECT_EQ(page->state().stage, MobileImportStage::done);
  // 2 folders + 2 plans + 4 markers; the 2 records without a position are not written.
  EXPECT_EQ(written, 8u);
  EXPECT_EQ(shown<QLabel>("mobileImportDone")->text(), "Imported 2 folders, 2 plans and 4 markers.");
  const QStringList texts = shownTexts();
  EXPECT_TRUE(texts.contains("3 photos copied across."));
  EXPECT_TRUE(texts.contains("1 photo was no longer in the folder."));
  EXPECT_TRUE(texts.contains("2 records had no position and were skipped."));
  EXPECT_FALSE(texts.join(" ").contains("already here"));
}

TEST_F(MobileImportPageTest, AFailedImportReturnsToTheChooser) {
  // Can be set this early because the analysis writes nothing; the failure comes with the first
  // batch of the import.
  failWrites = true;
  choose(mobileFixture("library/data").string());
  // The page catches the error and puts it into its state, so runTask does not throw here.
  runTask(page->startImport());
  EXPECT_EQ(page->state().stage, MobileImportStage::choosing);
  EXPECT_EQ(page->state().error, "disk full");
  failWrites = false;
  // Picking the same data set again has to work without choosing the folder anew, and clears the
  // old error.
  runTask(page->pickDataSet(page->state().dataSets.front()));
  EXPECT_EQ(page->state().stage, MobileImportStage::scanned);
  EXPECT_FALSE(page->state().error.has_value());
}

TEST_F(MobileImportPageTest, AnAnswerAfterThePageClosedIsDropped) {
  folderPanels->slow = true;
  // Queued by hand, because choose() would run the step to its end and leave no moment to close
  // the page.
  answers.push_back(mobileFixture("library/data").string());
  auto choosing = page->chooseFolder();
  ASSERT_EQ(answers.size(), 1u) << "the picker is still open";
  delete page;
  // Keeps TearDown from deleting the page a second time if the next step fails.
  page = nullptr;
  // Resumes the task after its page is gone; it has to finish without touching the page.
  runTask(std::move(choosing));
  openPage();
}

}  // namespace
}  // namespace orvane::user_data
