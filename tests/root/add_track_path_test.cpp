// The Tracks list's add button: its menu imports picked track files (KMZ
// too), skips what is stored already and reports the run in one message, and
// its "Draw track" brings the home map forward with the drawing panel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_library_row.h"
#include "home/menu/ui/home_menu_tiles.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "map/selection/tracks/track_sketcher.h"
#include "map/selection/ui/tracks/track_draw_panel.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "support/zip_writer.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_index.h"
#include "user_data/tracks/add_track_button.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Answers the file chooser with the paths set for the next opening.
class PickedPathsPanels : public common::FilePanels {
 public:
  // Keeps pointers into the fixture, which owns both vectors, so a test sets the next answer just
  // by assigning `picked`. The panels must be gone before the fixture is.
  explicit PickedPathsPanels(std::vector<std::string>* paths, std::vector<std::string>* extensions)
      : paths_(paths), extensions_(extensions) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override { co_return std::nullopt; }
  // Records the extensions the importer offers and answers with the current paths. An empty vector
  // plays the part of a cancelled chooser.
  QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget*, std::vector<std::string> extensions,
                                                    bool multiple) override {
    // EXPECT and not ASSERT: the plain return inside ASSERT does not compile in a coroutine.
    EXPECT_TRUE(multiple);
    *extensions_ = std::move(extensions);
    co_return std::vector<std::string>(*paths_);  // a copy: co_return moves an lvalue
  }

 private:
  std::vector<std::string>* paths_;
  std::vector<std::string>* extensions_;
};

// Builds a document with one named line of three points, written longitude first. The name goes in
// unescaped, so it must hold no XML markup. Each call gives the same line, so two tracks made with
// it differ by name alone.
std::string lineKml(const std::string& name) {
  return "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><name>" + name +
         "</name><LineString><coordinates>8,46 8.1,46.1 8.2,46.15</coordinates></LineString></Placemark></Document></kml>";
}

// Starts the application with consent given and the chooser replaced, and empties the track index
// before and after each test, since the tests count the stored tracks.
class AddTrackPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // Consent and the chooser are set before the base set-up, so the application finds both in
    // place when it starts.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    common::setFilePanels(std::make_unique<PickedPathsPanels>(&picked, &offeredExtensions));
    orvane::testing::AppStartTest::SetUp();
    clearTracks();
    settle();
  }
  void TearDown() override {
    // The tracks are deleted before the base tear-down. The panels go last, but still before the
    // fixture's members that they point to.
    clearTracks();
    orvane::testing::AppStartTest::TearDown();
    common::setFilePanels(nullptr);
  }
  QSize viewSize() const override { return {480, 900}; }

  static void clearTracks() {
    user_data::TrackIndex& index = user_data::trackIndex();
    runTask(index.load());
    // Runs over a copy, because each deletion changes the list that tracks() reads.
    for (const user_data::Track& track : std::vector<user_data::Track>(index.tracks())) {
      runTask(index.deleteTrack(track.id));
    }
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
    // Binary mode keeps the KMZ bytes as they are where text mode would translate line ends. The
    // unnamed stream closes at the end of this statement, so the file is complete before its path
    // is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Looks through the routes, not just the top one, so the home page is found under other pages
  // too. Gives null when no route holds a split with a privacy gate on its map side, or when the
  // gate's content is not the home page.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<PrivacyGate*>(split->map())) return dynamic_cast<home::HomePage*>(gate->content());
    }
    return nullptr;
  }
  // The home menu's Tracks tile, tapped; the list page once it is shown.
  map::UserTrackListPage* openTracks() {
    home::HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<home::HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    home::HomeMenuLibraryRow* library = nullptr;
    for (QWidget* widget : menu->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<home::HomeMenuLibraryRow*>(widget)) library = found;
    }
    if (library == nullptr) return nullptr;
    // The tile is taken by position, and index 2 is the third. If the order of the tiles changes,
    // this must change with it, or the wait below ends without a list page.
    QAbstractButton* tap = library->tiles()[2]->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    map::UserTrackListPage* page = nullptr;
    runLoopUntil([&] {
      settle();
      page = view->findChild<map::UserTrackListPage*>();
      return page != nullptr && page->isVisible();
    });
    settle();
    return page;
  }
  // Taps the add button and picks the menu entry of `value`.
  void choose(map::UserTrackListPage* page, const QString& value) {
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    QMenu* menu = nullptr;
    // Looks again on each pass, as the menu need not be open right after the click. Menus of
    // earlier taps can still be children of the button, so only a visible one counts.
    runLoopUntil([&] {
      menu = nullptr;
      for (QMenu* open : page->addButton()->findChildren<QMenu*>(QStringLiteral("addTrackMenu"))) {
        if (open->isVisible()) menu = open;
      }
      return menu != nullptr;
    });
    ASSERT_NE(menu, nullptr) << "the add button opens its menu";
    entries.clear();
    for (QAction* action : menu->actions()) entries.push_back(action->text().toStdString());
    for (QAction* action : menu->actions()) {
      if (action->data().toString() == value) {
        // trigger() runs the action but leaves the popup open, so the menu is closed by hand.
        action->trigger();
        menu->close();
        return;
      }
    }
    ADD_FAILURE() << "no entry " << value.toStdString();
  }
  // Joins the texts of all visible cards, in whatever window: cards "A" and "B" give "A | B", in
  // no fixed order, and with none visible the result is empty.
  std::string shownMessages() const {
    std::string texts;
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* card = dynamic_cast<common::ToastCard*>(widget);
      if (card != nullptr && card->isVisible()) texts += (texts.empty() ? "" : " | ") + card->text().toStdString();
    }
    return texts;
  }
  bool waitForMessage(const std::string& text) {
    return runLoopUntil([&] {
      settle();
      return shownMessages().find(text) != std::string::npos;
    });
  }

  QTemporaryDir folder;
  std::vector<std::string> picked;
  std::vector<std::string> offeredExtensions;
  std::vector<std::string> entries;
};

TEST_F(AddTrackPathTest, ImportingPickedFilesReportsTheRun) {
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr) << "the Tracks tile opens the list";
  ASSERT_NE(page->addButton(), nullptr);
  EXPECT_EQ(page->addButton()->toolTip(), "Add track");
  snapshot("add_track_empty_list");

  // Three files give two tracks and one failure. The KMZ holds two KML files, of which doc.kml is
  // imported and files/route.kml is not, so "Lake" is expected below and "Route" is not.
  picked = {write("ridge.kml", lineKml("Ridge")),
            write("broken.gpx", "<gpx><trk></gpx>"),
            write("trip.kmz", orvane::testing::zipArchive({{"files/route.kml", lineKml("Route")},
                                                           {"doc.kml", lineKml("Lake")}}))};
  choose(page, "import");
  EXPECT_EQ(entries.front(), "Import track");
  EXPECT_EQ(offeredExtensions, (std::vector<std::string>{"kml", "kmz", "gpx", "json", "csv"}));
  ASSERT_TRUE(waitForMessage("2 imported, 1 failed. broken.gpx: That GPX could not be read: ")) << shownMessages();
  EXPECT_TRUE(page->addButton()->isEnabled()) << "the run has ended";
  // The message can show before the list has its new rows, so they get a wait of their own. Its
  // result is dropped because the check below reports the real count.
  runLoopUntil([&] {
    settle();
    return page->rows().size() == 2;
  });
  EXPECT_EQ(page->rows().size(), 2u);
  std::vector<std::string> titles;
  for (const user_data::Track& track : user_data::trackIndex().tracks()) titles.push_back(track.title);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Lake", "Ridge"}));
  snapshot("add_track_partial_import");

  // The same files again store nothing new: the broken one is the only line.
  picked.erase(picked.begin() + 1);
  // ridge.kml and trip.kmz are left, and both hold tracks already stored, so the run counts 0 and
  // the index stays at 2.
  choose(page, "import");
  ASSERT_TRUE(waitForMessage("0 tracks imported.")) << shownMessages();
  EXPECT_EQ(user_data::trackIndex().tracks().size(), 2u);
}

TEST_F(AddTrackPathTest, AFileThatCannotBeReadIsNamedInTheMessage) {
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  picked = {write("notes.kmz", "not an archive")};
  choose(page, "import");
  ASSERT_TRUE(waitForMessage("notes.kmz: That KMZ holds no KML document.")) << shownMessages();
  EXPECT_TRUE(user_data::trackIndex().tracks().empty());
  snapshot("add_track_import_error");
  // A cancelled chooser changes nothing and says nothing more.
  picked.clear();
  choose(page, "import");
  settle();
  EXPECT_TRUE(page->addButton()->isEnabled());
  EXPECT_TRUE(user_data::trackIndex().tracks().empty());
}

TEST_F(AddTrackPathTest, DrawTrackClosesThePagesAndShowsTheDrawingPanel) {
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  // Without the map's drawing the menu does not offer it.
  auto previous = user_data::addTrackPort.exchange(std::nullopt);
  ASSERT_TRUE(previous && previous->startTrackDrawing) << "start-up wires the map's drawing";
  // A copy with only the drawing removed, so the missing menu entry can come from nothing else.
  user_data::AddTrackPort withoutDrawing = *previous;
  withoutDrawing.startTrackDrawing = nullptr;
  user_data::addTrackPort.fill(std::move(withoutDrawing));
  picked.clear();
  choose(page, "import");
  EXPECT_EQ(entries, (std::vector<std::string>{"Import track", "Record track"}));
  settle();
  // The full port goes back before the next tap, which must offer drawing again.
  user_data::addTrackPort.exchange(std::move(previous));

  choose(page, "draw");
  EXPECT_EQ(entries, (std::vector<std::string>{"Import track", "Draw track", "Record track"}));
  map::TrackDrawOverlay* overlay = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    overlay = nullptr;
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<map::TrackDrawOverlay*>(child)) overlay = found;
    }
    // One route left means that the list and the menu have closed and only the home page remains.
    return root->navigator().routes().size() == 1 && overlay != nullptr && overlay->panel() != nullptr &&
           overlay->panel()->isVisible();
  })) << "the pages above the home map close and the drawing panel shows";
  EXPECT_TRUE(map::TrackSketcher::instance().sketch().has_value());
  snapshot("draw_track_panel");
  // The sketcher is one shared instance, so the sketch is ended here and does not stay on for a
  // later test.
  map::TrackSketcher::instance().cancel();
}

TEST_F(AddTrackPathTest, RecordingAsksForTheActivityFirst) {
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  choose(page, "record");
  EXPECT_EQ(entries.back(), "Record track");
  QWidget* sheet = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    sheet = view->findChild<QWidget*>(QStringLiteral("recordActivitySheet"));
    return sheet != nullptr && sheet->isVisible();
  })) << "the activity sheet opens";
  std::vector<std::string> rows;
  // The names are collected in child order, so the check below covers the order of the buttons and
  // that there are no others.
  for (auto* row : sheet->findChildren<QAbstractButton*>()) rows.push_back(row->objectName().toStdString());
  EXPECT_EQ(rows, (std::vector<std::string>{"recordActivity_walk", "recordActivity_hike", "recordActivity_run",
                                            "recordActivity_cycle", "recordActivity_drive", "recordActivity_fly",
                                            "recordActivity_findCenter", "recordActivity_findAverage"}));
  const auto texts = [&] {
    std::string joined;
    for (auto* label : sheet->findChildren<QLabel*>()) joined += label->text().toStdString() + "\n";
    return joined;
  }();
  EXPECT_NE(texts.find("What are you doing?"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Measure a place"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Walk"), std::string::npos) << texts;
  snapshot("record_activity_sheet");
  // Without location access nothing is recorded and the page says why.
  auto* walk = sheet->findChild<QAbstractButton*>(QStringLiteral("recordActivity_walk"));
  ASSERT_NE(walk, nullptr);
  // click() needs no position, so it works even when the row lies outside the visible part of the
  // sheet.
  walk->click();
  ASSERT_TRUE(waitForMessage("Orvane Zuzur needs location access to record a track.")) << shownMessages();
  EXPECT_TRUE(user_data::trackIndex().tracks().empty());
}

}  // namespace
}  // namespace orvane::root
