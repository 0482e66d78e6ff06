/*
 * Runs the marker and plan importers the way a user meets them. A test starts an import as a
 * detached coroutine, answers the dialog or destination sheet by clicking buttons found by object
 * name, and waits in finish() until the coroutine reports its end. It then compares the toast, the
 * failure text, the stored items, the pictures folder and the recorded camera moves. The coroutine
 * writes to the fixture's done and failure by reference, so an import must have ended before its
 * test does, and done has to be reset before a second import is started.
 */
#include "user_data/plans/ui/plan_document_importers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/l10n/message_lookup.h"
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
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/embedded_photo_fixtures.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/ui/plan_import_destination_sheet.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// A page on a navigator with a home map whose view is attached and records
// where it is moved; each test has a store of its own.
class PlanDocumentImportersTest : public ::testing::Test {
 protected:
  // The theme and the messages are provided on the navigator before the page is pushed, so the
  // page and the dialogs above it can find them. English is fixed because the tests compare toast
  // and dialog texts word for word.
  void SetUp() override {
    userDataSyncService().closeStoreForTesting();
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(480, 760);
    page = new QWidget;
    // The lambda captures nothing and takes its values as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would live in the temporary lambda object
    // and be gone after the first suspension.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
    navigator.show();
    // The view the map shows before an import. Its bearing of 10 and zoom of 5 differ from what
    // the test files name, so a test can tell which source a camera value came from.
    mapPort.emplace(planMapStatePort, [](PlanMapStatePort& port) {
      port.mapView = [] { return PlanMapStatePort::MapView{.target = common::GeoPoint{1, 2}, .zoom = 5, .bearing = 10, .tilt = 0}; };
    });
    // Records the camera request instead of moving a map. An empty list of moves thus means that
    // the import left the view alone.
    openingPort.emplace(planOpeningPort, [this](PlanOpeningPort& port) {
      port.restorePlanCamera = [this](std::optional<common::GeoPoint> target, std::optional<double> zoom, double bearing,
                                      double tilt) -> QCoro::Task<> {
        moves.push_back({target, zoom, bearing, tilt});
        co_return;
      };
    });
  }
  void TearDown() override { userDataSyncService().closeStoreForTesting(); }

  struct Move {
    std::optional<common::GeoPoint> target;
    std::optional<double> zoom;
    double bearing;
    double tilt;
  };

  // Runs an import; its failure text lands in `failure`.
  void start(bool markers, std::string name, std::string text) {
    // Returns before the import is over. Name and text move into the coroutine's frame, while done
    // and failure are references to fixture members, so every start needs a finish() before the
    // test ends.
    platform::runDetached([](QWidget* context, bool m, std::string n, std::string t, bool& finished,
                             std::string& failed) -> QCoro::Task<> {
      try {
        if (m) {
          co_await importMarkerFile(context, std::move(n), std::move(t));
        } else {
          co_await importPlanDocument(context, std::move(n), std::move(t));
        }
      } catch (const std::exception& error) {
        failed = error.what();
      }
      // Set after the try block, so a failed import ends the wait in finish() just as a successful
      // one does.
      finished = true;
    }(page, markers, std::move(name), std::move(text), done, failure));
  }
  // The same for a file, read as the importer reads a file picked or dropped.
  void startFile(std::string name, const std::string& text) {
    // Built before name is moved into the coroutine below; afterwards the string could no longer
    // be relied on.
    const std::filesystem::path file = orvane::testing::testHome() / name;
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the importer opens it.
    std::ofstream(file, std::ios::binary) << text;
    platform::runDetached([](QWidget* context, std::string n, std::filesystem::path f, bool& finished,
                             std::string& failed) -> QCoro::Task<> {
      try {
        co_await importMarkerFileAt(context, std::move(n), std::move(f));
      } catch (const std::exception& error) {
        failed = error.what();
      }
      finished = true;
    }(page, std::move(name), file, done, failure));
  }
  // Returns the first match below the navigator, or null. A closed dialog that has not been
  // deleted yet is still found, so tests that open a second one wait for the old one to disappear
  // first.
  QAbstractButton* button(const char* name) { return navigator.findChild<QAbstractButton*>(name); }
  // Waits for the button to exist and be visible before clicking, because the dialog appears some
  // time after start() has returned. A failed assertion leaves just this helper, not the calling
  // test.
  void answerDialog(const char* which) {
    ASSERT_TRUE(runLoopUntil([&] { return button(which) != nullptr && button(which)->isVisible(); }));
    button(which)->click();
  }
  // Searches the widgets of the whole application, as the toast need not be a child of the
  // navigator. Gives an empty string when no toast is visible.
  QString toastText() {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* card = dynamic_cast<common::ToastCard*>(widget);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
  // The live items; the working session saved before a plan opens is not counted.
  std::vector<UserDataItem> live(OrvaneUserDataKind kind) {
    UserDataStore* store = runTask(userDataSyncService().getUserDataStore());
    std::vector<UserDataItem> items;
    for (UserDataItem& item : queryUserDataItems(*store, kind, 1000)) {
      // The reserved sid of the autosaved session. Counting it would add one to the expected plan
      // counts.
      if (item.sid != "sessionautosave000000000") items.push_back(std::move(item));
    }
    return items;
  }
  void finish() { ASSERT_TRUE(runLoopUntil([&] { return done; })); }

  platform::ui::Navigator navigator;
  QWidget* page = nullptr;
  std::optional<ScopedPortFill<PlanMapStatePort>> mapPort;
  std::optional<ScopedPortFill<PlanOpeningPort>> openingPort;
  std::vector<Move> moves;
  // Set by the running import and not cleared by start(), so a test sets it back itself before
  // starting another. Otherwise finish() would return at once with the previous result.
  bool done = false;
  std::string failure;
};

const json kHut = {{"title", "Hut"}, {"lat", 46.5}, {"lng", 7.5}, {"icon", 205}};

// The question counts the markers in the file, so it says 2. Storing compares them: the first Hut
// goes in and the second is skipped as already existing, giving one row and one skip.
TEST_F(PlanDocumentImportersTest, TwoEqualMarkersAskForTwoAndStoreOne) {
  start(true, "huts.mrk", json::array({kHut, kHut}).dump());
  ASSERT_TRUE(runLoopUntil([&] { return navigator.findChild<QLabel*>("dialogBody") != nullptr; }));
  EXPECT_EQ(navigator.findChild<QLabel*>("dialogBody")->text(), "Import 2 markers from this file?");
  answerDialog("yes");
  finish();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(live(OrvaneUserDataKind::marker).size(), 1u);
  EXPECT_EQ(toastText(), "Marker imported. 1 already existed, skipped.");
  // The list names no view: the map stays.
  EXPECT_TRUE(moves.empty());
}

TEST_F(PlanDocumentImportersTest, CancellingStoresNothing) {
  start(true, "huts.mrk", json::array({kHut}).dump());
  answerDialog("no");
  finish();
  EXPECT_TRUE(live(OrvaneUserDataKind::marker).empty());
}

TEST_F(PlanDocumentImportersTest, TheFilesViewMovesTheMap) {
  // The file names a position and a zoom of 0, but no bearing.
  start(true, "view.mrk", json{{"map", {{"lat", 46.5}, {"lng", 7.5}, {"zoom", 0}, {"markers", {kHut}}}}}.dump());
  answerDialog("yes");
  finish();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].target, (common::GeoPoint{46.5, 7.5}));
  // A zoom of 0 is not taken over. The result is 16, which is neither the file's 0 nor the 5 of
  // the current view.
  EXPECT_EQ(moves[0].zoom, 16.0);
  EXPECT_EQ(moves[0].bearing, 10.0);  // the map's own, as the file names none
}

TEST_F(PlanDocumentImportersTest, AFileWithoutUsableMarkersSaysSo) {
  start(true, "empty.mrk", R"({"markers":[{"title":"nowhere"}]})");
  // No dialog is answered here: with nothing usable in the file, the import ends without asking.
  finish();
  EXPECT_EQ(toastText(), "0 markers imported.");
}

TEST_F(PlanDocumentImportersTest, BrokenFilesFailNamingTheFileAndStoreNothing) {
  start(true, "broken.mrk", "[{\"lat\":1,\"lng\":2}, 5]");
  finish();
  // List positions in the message count from one, so the 5 after the first object is marker 2. The
  // valid first marker is not stored either, as the check at the end shows.
  EXPECT_EQ(failure, "broken.mrk: marker 2 of the list is not an object");
  done = false;
  start(false, "broken.ruv", "{\"map\":");
  finish();
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix and leaves the rest of the message open.
  EXPECT_EQ(failure.rfind("broken.ruv: not valid JSON", 0), 0u) << failure;
  done = false;
  start(false, "deep.ruv", "{\"map\": " + std::string(200, '[') + std::string(200, ']') + "}");
  finish();
  // The text before the brackets is 8 bytes long and its brace is level 1. Bracket 127 reaches
  // level 128, and bracket 128 would open level 129, at byte 8 + 128 = 136.
  EXPECT_EQ(failure, "deep.ruv: nests deeper than 128 levels (byte 136)");
  EXPECT_TRUE(live(OrvaneUserDataKind::marker).empty());
  EXPECT_TRUE(live(OrvaneUserDataKind::plan).empty());
}

// The names in the pictures folder, staging folders included.
std::set<std::string> pictureFiles() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(markerPicturesDirectory())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Three markers with photos, in both forms a "pictures" value takes.
struct PhotoMarkers {
  // Three images of different sizes, so photos stored under one another's names would fail the
  // byte comparison.
  std::string jpeg = user_data::testing::encodedImage(40, 30, "jpeg");
  std::string png = user_data::testing::encodedImage(20, 10, "png");
  std::string other = user_data::testing::encodedImage(30, 30, "jpeg");
  // A has an array that mixes an embedded photo with a reference that is no file. B has one string
  // with two embedded photos separated by a newline. C merely names c.jpg, whose bytes come with
  // B.
  json list() const {
    return json::array({{{"title", "A"}, {"lat", 46.1}, {"lng", 7.1}, {"pictures", {embeddedFileText("a.jpg", jpeg), "SERVER:z"}}},
                        {{"title", "B"}, {"lat", 46.2}, {"lng", 7.2},
                         {"pictures", embeddedFileText("b.png", png) + "\n" + embeddedFileText("c.jpg", other)}},
                        {{"title", "C"}, {"lat", 46.3}, {"lng", 7.3}, {"pictures", "c.jpg"}}});
  }
};

TEST_F(PlanDocumentImportersTest, AMarkerFileWithPhotosStoresItsMarkersAndPhotosFromTheFileOrTheText) {
  const PhotoMarkers photos;
  // The same list goes through importMarkerFileAt and importMarkerFile, and both must leave the
  // same result.
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "file" : "text");
    // Both rounds run in one test, so rows and photos of the first are removed. Otherwise the
    // second would report its markers as already existing.
    executeUserData(*runTask(userDataSyncService().getUserDataStore()), "DELETE FROM user_data_items");
    std::filesystem::remove_all(markerPicturesDirectory());
    // The last question is deleted later, when its deferred deletion is sent.
    ASSERT_TRUE(runLoopUntil([&] {
      // While the dialog of the first round still exists, button("yes") would find its old button
      // and the click would answer nothing.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return button("yes") == nullptr;
    }));
    done = false;
    if (fromFile) {
      startFile("photos.mrk", photos.list().dump());
    } else {
      start(true, "photos.mrk", photos.list().dump());
    }
    answerDialog("yes");
    finish();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(toastText(), "3 markers imported.");
    std::map<std::string, json> byTitle;
    for (const UserDataItem& item : live(OrvaneUserDataKind::marker)) {
      const json data = json::parse(item.data);
      byTitle[data.value("title", "")] = data["pictures"];
    }
    EXPECT_EQ(byTitle["A"], json({"a.jpg", "SERVER:z"}));
    // Whatever form the file used, the stored value is an array of names: B's newline-separated
    // string becomes two entries and C's single name an array of one.
    EXPECT_EQ(byTitle["B"], json({"b.png", "c.jpg"}));
    EXPECT_EQ(byTitle["C"], json({"c.jpg"}));
    // Exact equality also rules out a leftover staging folder. Two markers refer to c.jpg, yet it
    // is stored once.
    EXPECT_EQ(pictureFiles(), (std::set<std::string>{"a.jpg", "b.png", "c.jpg"}));
    const std::filesystem::path folder = markerPicturesDirectory();
    EXPECT_EQ(user_data::testing::readBytes(folder / "a.jpg"), photos.jpeg);
    EXPECT_EQ(user_data::testing::readBytes(folder / "b.png"), photos.png);
    EXPECT_EQ(user_data::testing::readBytes(folder / "c.jpg"), photos.other);
  }
}

TEST_F(PlanDocumentImportersTest, AMarkerFileThatIsCancelledOrFailsLeavesNoPhotosBehind) {
  const PhotoMarkers photos;
  startFile("photos.mrk", photos.list().dump());
  answerDialog("no");
  finish();
  EXPECT_TRUE(live(OrvaneUserDataKind::marker).empty());
  EXPECT_TRUE(pictureFiles().empty());

  // Broken after its first photo, or nested too deep: the byte where it
  // stops. Or failing to store its second marker once the first one's photo
  // moved in: nothing is stored, so that photo goes again.
  const std::string firstPhoto = "[" + photos.list()[0].dump() + ",";
  const json badTexture = {{"lat", 46.4}, {"lng", 7.4}, {"modelTextureData", "EMBED:t.png:AAAA"}};
  // The flag asks tells whether the file parses far enough for the question to appear; the first
  // two stop before it. Byte positions count from one. In the first, the bad x is the 9th
  // character after firstPhoto. In the second, the list itself is level 1, so the 128th further
  // bracket would open level 129.
  const struct {
    std::string text;
    bool asks;
    std::string failure;
  } broken[] = {
      {firstPhoto + "{\"lat\": x}]", false,
       "photos.mrk: not valid JSON (byte " + std::to_string(firstPhoto.size() + 9) + ")"},
      {firstPhoto + std::string(200, '[') + std::string(200, ']') + "]", false,
       "photos.mrk: nests deeper than 128 levels (byte " + std::to_string(firstPhoto.size() + 128) + ")"},
      {firstPhoto + badTexture.dump() + "]", true, "photos.mrk: marker 2: Embedded model texture is not an image"},
  };
  for (const auto& file : broken) {
    ASSERT_TRUE(runLoopUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return button("yes") == nullptr;
    }));
    done = false;
    startFile("photos.mrk", file.text);
    if (file.asks) answerDialog("yes");
    finish();
    EXPECT_EQ(failure, file.failure);
    // Checked after each file, so a photo left behind is reported for the text that caused it.
    EXPECT_TRUE(pictureFiles().empty());
  }
  EXPECT_TRUE(live(OrvaneUserDataKind::marker).empty());
}

TEST_F(PlanDocumentImportersTest, APlanFileThatIsNoMapIsNotValid) {
  start(false, "list.ruv", "[1, 2]");
  finish();
  // A list is valid JSON, so nothing is thrown. The rejection reaches the user as a toast instead.
  EXPECT_EQ(failure, "");
  EXPECT_EQ(toastText(), "That plan file is not valid.");
}

TEST_F(PlanDocumentImportersTest, APlanGoesIntoANewFolderOnceWithItsMarkers) {
  const std::string plan = json{{"map", {{"lat", 46.5}, {"lng", 7.5}, {"zoom", 12}, {"markers", {kHut}}}}}.dump();
  start(false, "Alps trip.ruv", plan);
  // The sheet exists before its folders are loaded, so the test waits for both.
  ASSERT_TRUE(runLoopUntil([&] {
    auto* sheet = dynamic_cast<PlanImportDestinationSheet*>(navigator.findChild<QWidget*>("planImportDestinationSheet"));
    return sheet != nullptr && !sheet->loading();
  }));
  button("planImportNewFolder")->click();
  finish();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(toastText(), "Imported as a new plan. Marker imported.");
  // Two plan items: the new folder and the plan inside it.
  EXPECT_EQ(live(OrvaneUserDataKind::plan).size(), 2u);
  EXPECT_EQ(live(OrvaneUserDataKind::marker).size(), 1u);

  // The same file again: one copy of everything.
  // The closed sheet is deleted later; deferred deletions posted outside this
  // loop run only when sent.
  ASSERT_TRUE(runLoopUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return navigator.findChild<QWidget*>("planImportDestinationSheet") == nullptr;
  }));
  // Cleared for the second run, as start() leaves it true from the first.
  done = false;
  start(false, "Alps trip.ruv", plan);
  ASSERT_TRUE(runLoopUntil([&] {
    auto* sheet = dynamic_cast<PlanImportDestinationSheet*>(navigator.findChild<QWidget*>("planImportDestinationSheet"));
    return sheet != nullptr && !sheet->loading() && button("planImportNewFolder") != nullptr;
  }));
  button("planImportNewFolder")->click();
  finish();
  // Choosing a new folder again creates none when the plan is already there: the counts below stay
  // at 2 and 1.
  EXPECT_EQ(toastText(), "This plan is already in your library. 0 markers imported. 1 already existed, skipped.");
  EXPECT_EQ(live(OrvaneUserDataKind::plan).size(), 2u);
  EXPECT_EQ(live(OrvaneUserDataKind::marker).size(), 1u);
}

TEST_F(PlanDocumentImportersTest, AFolderDocumentImportsItsPlanEntries) {
  // The middle entry has a name but neither a map nor tools, so it is not taken for a plan. That
  // is why the sheet and the toast speak of 2 plans although the list has 3 entries.
  const json document = {{"map", {{"zoom", 3}}},
                         {"plans",
                          {{{"map", {{"zoom", 10}}}, {"priority", 7}},
                           {{"name", "skipped entry"}},
                           {{"tools", {{"lat1", 1}, {"lng1", 2}}}, {"name", "Dusk"}, {"priority", 0}}}}};
  start(false, "coast.ruv", document.dump());
  ASSERT_TRUE(runLoopUntil([&] {
    auto* sheet = dynamic_cast<PlanImportDestinationSheet*>(navigator.findChild<QWidget*>("planImportDestinationSheet"));
    return sheet != nullptr && !sheet->loading();
  }));
  EXPECT_EQ(navigator.findChild<QLabel*>("planImportTitle")->text(), "Import Folder (2 Plans)");
  button("planImportNewFolder")->click();
  finish();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(toastText(), "Imported the folder and its 2 plans.");
  std::map<std::string, json> byTitle;
  for (const UserDataItem& item : live(OrvaneUserDataKind::plan)) {
    const json data = json::parse(item.data);
    byTitle[data.value("title", "")] = data;
  }
  ASSERT_EQ(byTitle.size(), 3u);
  // The folder takes the file's name, the unnamed first entry becomes "coast 1", and the last
  // keeps its own name. Asserted before the lookups below because operator[] on a map would insert
  // a missing title.
  ASSERT_TRUE(byTitle.count("coast") && byTitle.count("coast 1") && byTitle.count("Dusk"));
  // Priorities are limited on import: 7 is stored as 3, and 0 is left out altogether.
  EXPECT_EQ(byTitle["coast 1"]["priority"], 3);
  EXPECT_FALSE(byTitle["Dusk"].contains("priority"));
  EXPECT_FALSE(byTitle["coast"].contains("plans"));
  // Both plans must name the same parent.
  const json folderSid = byTitle["coast 1"]["parentSid"];
  EXPECT_EQ(byTitle["Dusk"]["parentSid"], folderSid);
  // The entry had just lat1 and lng1; the import adds the W form.
  EXPECT_TRUE(byTitle["Dusk"]["tools"].contains("lat1W"));
}

}  // namespace
}  // namespace orvane::user_data
