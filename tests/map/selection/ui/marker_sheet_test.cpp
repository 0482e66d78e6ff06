/*
 * Covers the sheet for a single marker from loading to editing, copying and deleting, along with
 * the rules for selecting several markers and the host that picks a sheet for the selection.
 * MarkerSheet loads a record asynchronously and then builds a MarkerSheetBody, so tests wait in
 * settle() before using body(). Fixtures build on one another: MarkerSheetTest fakes load and
 * save, the host fixture uses the user-data store, and the body fixture skips loading. Selection,
 * clipboard and map controller are shared by the whole process, so they are reset between tests.
 */
#include "map/selection/ui/markers/marker_sheet.h"

#include <QLabel>
#include <QTest>
#include <stdexcept>

#include "common/markers/core/point_json.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/markers/marker_sheets.h"
#include "map/selection/ui/markers/multi_marker_sheet.h"
#include "map/selection/ui/markers/marker_selection_menu.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_controller.h"
#include "marker_sheet_test_window.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_clipboard.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

// The labels are the translated texts, so the tests depend on the English messages that the window
// provides. The list is asked for afresh on each call, which lets a test see actions come and go.
std::vector<std::string> actionLabels(MarkerSheetBody* body) {
  std::vector<std::string> labels;
  for (const SheetAction& action : body->currentActions()) labels.push_back(action.label.toStdString());
  return labels;
}

bool has(const std::vector<std::string>& labels, const std::string& label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

class MarkerSheetTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    // The window goes first, taking its sheets along, so that nothing they do while closing is
    // left in the shared state after the resets.
    MarkerSheetWindowTest::TearDown();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }

  // A sheet whose record comes from `document` once the returned gate opens.
  MarkerSheet* open(std::optional<nlohmann::json> document, std::optional<std::string> title = std::nullopt) {
    auto* sheet = new MarkerSheet(
        {.sid = "m1",
         .point = common::GeoPoint{35.5, 139.5},
         .title = title,
         .onDismiss = [this](std::optional<std::string> name) { dismissed.push_back(name.value_or("")); },
         .load = [document](std::string sid) -> QCoro::Task<std::optional<user_data::MarkerRecord>> {
           // As the store does, the record comes on a later turn of the loop.
           co_await platform::delay(std::chrono::milliseconds(10));
           // `document` is read after the suspension. A coroutine lambda keeps its captures in the
           // closure and not in the coroutine's frame, so the holder of `load` must keep it until
           // the task ends.
           if (!document) co_return std::nullopt;
           const common::GeoPoint position = common::pointFromJson(*document).value_or(common::GeoPoint{});
           co_return user_data::markerFromJson(nlohmann::ordered_json(*document), position, sid);
         },
         .save = [this](user_data::MarkerRecord record) -> QCoro::Task<> {
           // Thrown inside a coroutine, the error is held by the task and comes out where the
           // caller awaits it, as a failing store's would.
           if (failSave) throw std::runtime_error("disk full");
           saved.push_back(record);
           co_return;
         }},
        window.get());
    sheet->resize(460, 260);
    sheet->show();
    return sheet;
  }

  static void settle(MarkerSheet* sheet) {
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
    // calling test goes on to its next line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->loading(); }, 30000));
    QCoreApplication::processEvents();
  }

  std::vector<std::string> dismissed;
  std::vector<user_data::MarkerRecord> saved;
  bool failSave = false;
};

TEST_F(MarkerSheetTest, LoadsTheMarkerAndOffersItsActions) {
  MarkerSheet* sheet = open(nlohmann::json{{"title", "Old pier"}, {"icon", 150}, {"latW", 35.5}, {"lngW", 139.5}});
  // The load takes at least 10 ms, so the placeholder can be checked here before the record
  // arrives.
  EXPECT_TRUE(sheet->loading());
  EXPECT_NE(sheet->findChild<QWidget*>("marker_sheet_loading"), nullptr);
  settle(sheet);
  ASSERT_NE(sheet->body(), nullptr);
  EXPECT_EQ(sheet->body()->panel()->header()->titleLabel()->text(), "Old pier");
  const auto labels = actionLabels(sheet->body());
  EXPECT_TRUE(has(labels, "Pin scene"));
  EXPECT_FALSE(has(labels, "Pin camera"));
  EXPECT_TRUE(has(labels, "Move"));
  EXPECT_TRUE(has(labels, "Select All"));
  EXPECT_TRUE(has(labels, "Publish"));
  EXPECT_TRUE(has(labels, "Delete"));
  EXPECT_TRUE(has(labels, "Model"));
  EXPECT_EQ(openMarkerSheetBodies().count(sheet->body()), 1u);
  snapshot(*sheet, "marker_sheet");
}

TEST_F(MarkerSheetTest, CameraMarkerOffersHeightAndAreaAndPinCameraUntilThePinIsThere) {
  MarkerSheet* sheet = open(nlohmann::json{{"title", "Tripod spot"}, {"icon", 218}, {"latW", 35.5}, {"lngW", 139.5}});
  settle(sheet);
  auto labels = actionLabels(sheet->body());
  EXPECT_TRUE(has(labels, "Pin camera"));
  EXPECT_TRUE(has(labels, "Height & Area"));
  // A pin at the marker's own point makes "Pin camera" pointless, and the next call of
  // currentActions() leaves it out without reloading the sheet.
  placeHomeMapPin(HomeMapPinKind::camera, common::GeoPoint{35.5, 139.5});
  labels = actionLabels(sheet->body());
  EXPECT_FALSE(has(labels, "Pin camera"));
  // The pin is set outside the sheet and the window, so the test takes it away itself.
  placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
}

TEST_F(MarkerSheetTest, ACameraSpotWithABaseHeightShowsItBesideItsCameraPositionAction) {
  // Looks the action up by id and returns a copy, which stays valid after the list made by
  // currentActions() is gone.
  const auto cameraPosition = [](MarkerSheetBody* body) -> std::optional<SheetAction> {
    for (const SheetAction& action : body->currentActions()) {
      if (action.id == "icon:62615") return action;
    }
    return std::nullopt;
  };
  MarkerSheet* raised = open(nlohmann::json{
      {"title", "Roof spot"}, {"icon", 218}, {"latW", 35.5}, {"lngW", 139.5}, {"bottomHeight", 12}});
  settle(raised);
  const auto badged = cameraPosition(raised->body());
  ASSERT_TRUE(badged);
  EXPECT_TRUE(badged->trailing);
  snapshot(*raised, "marker_sheet_camera_base_height");

  // A second sheet with the same icon and place but no bottomHeight. Only the base height can
  // account for the missing badge.
  MarkerSheet* ground = open(nlohmann::json{{"title", "Tripod spot"}, {"icon", 218}, {"latW", 35.5}, {"lngW", 139.5}});
  settle(ground);
  const auto plain = cameraPosition(ground->body());
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->trailing) << "no badge without a base height";
}

// A height above ground carries a plus sign, so 12 gives "+12 m", while the same height from sea
// level gives "12 m". Negative values keep their own sign, and 0 above ground or no height at all
// gives no badge.
TEST(CameraBaseHeightBadge, TextFollowsTheHeightAndItsReference) {
  struct Case {
    std::optional<double> height;
    bool fromSeaLevel;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {12, false, "+12 m"},       {12, true, "12 m"},   {2.5, false, "+2.5 m"}, {0, false, std::nullopt},
      {std::nullopt, false, std::nullopt}, {-3, false, "-3 m"},
  };
  for (const Case& c : cases) {
    // The -999 only labels the failure message for the case that has no height.
    EXPECT_EQ(cameraBaseHeightBadgeText(c.height, c.fromSeaLevel), c.expected) << c.height.value_or(-999);
  }
}

// When the load finds no record there is no body, only a panel with the title known from the
// selection. No title becomes "Marker", but an empty string is a title of its own and is shown as
// it is.
TEST_F(MarkerSheetTest, MissingMarkerShowsWhatTheSelectionKnows) {
  MarkerSheet* sheet = open(std::nullopt);
  settle(sheet);
  EXPECT_EQ(sheet->body(), nullptr);
  auto* panel = sheet->findChild<SelectionPanel*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->header()->titleLabel()->text(), "Marker");
  MarkerSheet* empty = open(std::nullopt, std::string(""));
  settle(empty);
  EXPECT_EQ(empty->findChild<SelectionPanel*>()->header()->titleLabel()->text(), "") << "an empty title stays empty";
  snapshot(*sheet, "marker_sheet_missing");
}

TEST_F(MarkerSheetTest, ALoadThatFailsAfterTheSheetClosedTouchesNoSheet) {
  // Copies of the completer share one state, so completing this one resumes the loader that
  // captured its copy. This lets the test choose to fail the load after the sheet is deleted.
  const platform::Completer<std::optional<user_data::MarkerRecord>> gate;
  auto* sheet = new MarkerSheet(
      {.sid = "m1", .load = [gate](std::string) -> QCoro::Task<std::optional<user_data::MarkerRecord>> {
         co_return co_await gate;
       }},
      window.get());
  EXPECT_TRUE(sheet->loading());
  delete sheet;
  // The failure is logged with the marker's id; the sheet it was for is gone.
  gate.completeError(std::make_exception_ptr(std::runtime_error("the store is closed")));
  // The waiting load resumes here, with its sheet already gone. No expectation follows: the test
  // passes if the error is handled without touching the deleted sheet.
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
}

TEST_F(MarkerSheetTest, CoordinateEditMovesTheSelectionAndAFailedSaveRestores) {
  MarkerSheet* sheet = open(nlohmann::json{{"title", "Pier"}, {"icon", 150}, {"latW", 35.5}, {"lngW", 139.5}});
  settle(sheet);
  // The selection starts on the marker's own point, so the edit has to carry it along to 36, 140
  // and keep its title.
  selectMapLocation(common::GeoPoint{35.5, 139.5}, std::string("Pier"));
  orvane::testing::runTask(sheet->body()->applyCoordinates({36, 140}));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NEAR(saved[0].position.latitude, 36, 1e-9);
  EXPECT_NEAR(selectedMapLocation().value()->point.latitude, 36, 1e-9);
  EXPECT_EQ(selectedMapLocation().value()->title, "Pier");
  EXPECT_FALSE(sheet->body()->busy());

  failSave = true;
  // The save throws, yet the task ends normally: applyCoordinates deals with the error itself,
  // puts back the position from before this edit and clears busy.
  orvane::testing::runTask(sheet->body()->applyCoordinates({10, 10}));
  EXPECT_NEAR(sheet->body()->options().record->position.latitude, 36, 1e-9) << "the old position comes back";
  EXPECT_FALSE(sheet->body()->busy());
}

// Icons 150 and 160 fall in one category and 305 in another. So the icon scope finds a and d, the
// category scope adds b, and the visible scope takes all four. The ids keep the order of the
// candidates.
TEST(MarkerSelection, SameIconCategoryOrEverything) {
  const std::vector<MarkerSelectionCandidate> items = {{"a", 150}, {"b", 160}, {"c", 305}, {"d", 150}};
  EXPECT_EQ(markersMatchingScope(items, MarkerSelectionScope::icon, 150), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(markersMatchingScope(items, MarkerSelectionScope::category, 150),
            (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(markersMatchingScope(items, MarkerSelectionScope::visible, 150).size(), 4u);
}

TEST(MarkerSelection, SelectingSidsClearsTheSingleSelections) {
  // A plain TEST has no fixture to clean up, so the shared selection is reset here and again at
  // the end.
  resetHomeSelectionForTesting();
  selectedMarkerSid().setValue("one");
  selectedOnlineMarkerId().setValue("online");
  selectMarkerSids({"a", "b"});
  EXPECT_FALSE(selectedMarkerSid().value());
  EXPECT_FALSE(selectedOnlineMarkerId().value());
  EXPECT_EQ(selectedMarkerSids().value(), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(homeSelectionKind(), "markers");
  resetHomeSelectionForTesting();
}

TEST(MarkerSelection, SamePointLeavesSelectionAndMapAlone) {
  resetHomeSelectionForTesting();
  selectMapLocation(common::GeoPoint{1, 2}, std::string("Spot"));
  const auto before = selectedMapLocation().value();
  // The old and new points are equal, so this must change nothing; the value saved above is
  // compared with the selection afterwards.
  applyMovedMarkerPoint({1, 2}, {1, 2});
  EXPECT_EQ(selectedMapLocation().value(), before);
  resetHomeSelectionForTesting();
}

TEST_F(MarkerSheetTest, MultiMarkerSheetCountsAndOffersItsThreeActions) {
  // The heading's count comes from the ids alone, so the sheet needs no loader to show it.
  auto* sheet = new MultiMarkerSheet({"a", "b", "c"}, [] {}, {}, window.get());
  sheet->resize(460, 140);
  sheet->show();
  EXPECT_EQ(sheet->headingText(), "3 markers selected");
  EXPECT_EQ(sheet->actionBar()->defaultKeys(), (std::vector<std::string>{"edit", "share", "delete"}));
  snapshot(*sheet, "multi_marker_sheet");
}

// The marker sheets registered with the real host, over the user-data store.
class MarkerSheetHostTest : public MarkerSheetTest {
 protected:
  void SetUp() override {
    MarkerSheetTest::SetUp();
    // The sheets are registered before the host exists, so the host can find them from its first
    // selection on.
    registerMarkerSheets(SelectionSheetRegistry::instance());
    host = new SelectionSheetHost(window.get());
    host->place(window->rect());
  }
  void TearDown() override {
    // The host is a child of the window, which the base TearDown destroys. It must be deleted
    // first, or this would delete it a second time.
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    MarkerSheetTest::TearDown();
  }
  SelectionSheetHost* host = nullptr;
};

TEST_F(MarkerSheetHostTest, SelectingAStoredMarkerOpensItsSheet) {
  const std::string sid = orvane::testing::runTask(user_data::saveNewMarker(
      user_data::userDataSyncService(), {{"title", "Harbour light"}, {"icon", 305}, {"lat", 35.3}, {"lng", 139.6}}));
  // The point and title are set before the sid, so they are already in place when the selected sid
  // calls for the sheet.
  selectMapLocation(common::GeoPoint{35.3, 139.6}, std::string("Harbour light"));
  selectedMarkerSid().setValue(sid);
  platform::drainMicrotasks();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The host may have no sheet yet or one of another type, and dynamic_cast gives null for
        // both. The body is awaited as well, because the record is loaded after the sheet is made.
        auto* sheet = dynamic_cast<MarkerSheet*>(host->sheet());
        return sheet != nullptr && sheet->body() != nullptr;
      },
      30000));
  EXPECT_EQ(host->sheetKey(), "marker:" + sid);
  // The sheet slides in first.
  QTest::qWait(700);
  snapshot(*window, "marker_sheet_in_host");

  // "other" has no stored marker, yet the key is "markers:2": it counts the selected ids, not the
  // records found.
  selectMarkerSids({sid, "other"});
  platform::drainMicrotasks();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dynamic_cast<MultiMarkerSheet*>(host->sheet()) != nullptr; }, 30000));
  EXPECT_EQ(host->sheetKey(), "markers:2");
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The body of one marker, its record and what its owner was told.
class MarkerSheetBodyTest : public MarkerSheetTest {
 protected:
  // Builds the body without a MarkerSheet around it. An online marker gets the "pm_" id and a
  // fixed position, while the user's own gets "um_" and can be moved. Without a `save` argument
  // onSave stays empty.
  MarkerSheetBody* body(bool online, MarkerSheetBody::RecordAction save = {}) {
    record = std::make_shared<user_data::MarkerRecord>(
        user_data::newMarkerRecord({35.5, 139.5}, {.sid = "m1", .title = "Pier", .icon = 305}));
    auto* built = new MarkerSheetBody(
        {.record = record,
         .onDismiss = [this](std::optional<std::string>) { ++dismissed; },
         .mapMarkerId = online ? "pm_m1" : "um_m1",
         .onSave = std::move(save),
         .onDelete = [this](user_data::MarkerRecord) -> QCoro::Task<> {
           ++deleted;
           co_return;
         },
         .positionEditable = !online,
         .isOnlineMarker = online},
        window.get());
    built->show();
    return built;
  }
  void TearDown() override {
    // The clipboard outlives the window and is not part of the home selection, so it needs its own
    // reset.
    user_data::resetMarkerClipboardForTesting();
    MarkerSheetTest::TearDown();
  }

  // Shared with the body, so a test can change the record after the body is built.
  std::shared_ptr<user_data::MarkerRecord> record;
  // Hides the list of the same name in MarkerSheetTest; these tests only count the calls.
  int dismissed = 0;
  int deleted = 0;
};

TEST_F(MarkerSheetBodyTest, CopyListsTheMarkerClosesTheSheetAndOffersThePasteList) {
  user_data::resetMarkerClipboardForTesting();
  selectedMarkerSid().setValue("m1");
  MarkerSheetBody* sheet = body(false);
  orvane::testing::runTask(sheet->copyMarkerFromSheet());
  ASSERT_EQ(user_data::markerClipboard().size(), 1U);
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(pasteModeActive().value());
  EXPECT_FALSE(selectedMarkerSid().value()) << "the selection makes way for the paste list";
}

TEST_F(MarkerSheetBodyTest, CutOfASharedMarkerOrAMarkerWithoutSidDoesNothing) {
  user_data::resetMarkerClipboardForTesting();
  MarkerSheetBody* shared = body(true);
  orvane::testing::runTask(shared->deleteMarkerFromSheet(true));
  MarkerSheetBody* unsaved = body(false);
  // The body already holds this record, so it finds the sid missing when the delete runs.
  record->sid.reset();
  orvane::testing::runTask(unsaved->deleteMarkerFromSheet(false));
  EXPECT_TRUE(user_data::markerClipboard().empty());
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(dismissed, 0);
}

TEST_F(MarkerSheetBodyTest, SelectSimilarOfASharedMarkerOffersNoScope) {
  MarkerSheetBody* shared = body(true);
  // Nothing here would answer a menu, so the task can only end because no scope is offered for a
  // shared marker.
  orvane::testing::runTask(shared->runMarkerSelectAll());
  EXPECT_TRUE(selectedMarkerSids().value().empty());
}

}  // namespace
}  // namespace orvane::map
