/*
 * Checks the sheet of a published marker when it is built directly with in-memory services, when
 * the selection host creates it, and when its Override action opens a second sheet; the details
 * view is tested alone. Answers arrive through coroutines, so a test lets queued microtasks and Qt
 * events run, or runs the loop until a condition holds, before it reads chips, labels or state.
 * The approval fixture builds on the first one and adds a signed-in account. Its tests set the
 * account and the approve callback before they open the sheet, because the callback is copied at
 * that moment.
 */
#include "map/selection/ui/public_marker/public_marker_sheet.h"

#include <QLabel>
#include <optional>
#include <string>
#include <vector>

#include "common/format/length_formatters.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/override/marker_override_sheet.h"
#include "platform/ui/overlay_host.h"
#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "common/backend/ports.h"

namespace orvane::map {
namespace {

using common::OnlineMarkerDetails;

// Several values are edge cases for the details test: the notes have outer spaces that must be
// trimmed, the height of 0 must read as unset, and the width of 12500 mm must come out as 12.5 m.
// Callers vary the icon id, which decides the pin chip.
OnlineMarkerDetails marker(int iconId) {
  OnlineMarkerDetails details;
  details.marker.objectId = "mk1";
  details.marker.name = "Old lighthouse";
  details.marker.iconId = iconId;
  details.authorName = "hiroko";
  details.tags = {"coast", "night"};
  details.notes = "  Lit after dusk  ";
  details.widthMillimetres = 12500;
  details.heightMillimetres = 0;
  details.elevationMillimetres = 3000;
  details.ratings = {0, 4, 0, 5};
  return details;
}

class PublicMarkerSheetTest : public testing::SelectionUiTest {
 protected:
  // Returns after one settle pass, so a fetch that answers at once has already reached the sheet.
  // The window is given as the parent, which lets a test leave the sheet to the fixture; a test
  // that opens several deletes each one itself.
  PublicMarkerSheet* open(std::optional<OnlineMarkerDetails> details, std::optional<std::string> id = "mk1",
                          std::optional<common::GeoPoint> point = common::GeoPoint{43.5, 16.4}) {
    SelectionSheetContext context;
    context.request.kind = SelectionSheetKind::publicMarker;
    context.request.key = "publicMarker";
    context.request.itemId = std::move(id);
    context.request.point = point;
    context.request.title = "Old lighthouse";
    context.dismiss = [](std::optional<std::string>) {};
    context.stillShown = [] { return true; };
    PublicMarkerServices services;
    // Captures of a coroutine lambda live in the closure and not in the coroutine frame. The body
    // therefore copies the details to a local first, and the result it returns no longer depends
    // on the closure.
    services.fetchMarker = [details](std::string) -> QCoro::Task<std::optional<OnlineMarkerDetails>> {
      std::optional<OnlineMarkerDetails> copy = details;
      co_return copy;
    };
    services.loadOverride = [](const std::string&) { return std::optional<user_data::MarkerOverride>(); };
    // Copies the callback as it is now, so a test that changes approve after open has no effect on
    // this sheet.
    services.approveMarker = approve;
    auto* sheet = new PublicMarkerSheet(context, services, &window);
    sheet->resize(440, 300);
    window.show();
    settle();
    return sheet;
  }
  // Microtasks go first because they may post Qt events, which the second call then handles. It is
  // a single pass: work that needs more turns of the loop has to wait with runLoopUntil.
  void settle() {
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
  void SetUp() override {
    SelectionUiTest::SetUp();
    // Pins are shared by the whole process. Both are removed here so that one left by an earlier
    // test cannot change which chips are offered.
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  }

  // What approving does (nothing is sent unless a test says so).
  std::function<QCoro::Task<>(std::string)> approve{};
};

TEST_F(PublicMarkerSheetTest, PinChipsFollowWhatTheMarkerStandsFor) {
  struct Case {
    int code;
    std::vector<std::string> keys;
  };
  // Code 200 offers the camera pin, 150 the scene pin and 450 neither. The lists are compared
  // whole, so the order counts too: the pin chip comes before info and override.
  const std::vector<Case> cases = {{200, {"pinCamera", "info", "override"}},
                                   {150, {"pinScene", "info", "override"}},
                                   {450, {"info", "override"}}};
  for (const Case& c : cases) {
    PublicMarkerSheet* sheet = open(marker(c.code));
    EXPECT_EQ(sheet->actionBar()->visibleKeys(), c.keys) << c.code;
    // Takes this sheet out of the window before the next case opens its own.
    delete sheet;
  }
}

TEST_F(PublicMarkerSheetTest, NamesWhoSubmittedTheMarker) {
  PublicMarkerSheet* sheet = open(marker(305));
  // A widget counts as visible in Qt only when its ancestors are shown too, which open has seen to
  // by showing the window.
  EXPECT_TRUE(sheet->authorNote()->isVisible());
  EXPECT_EQ(sheet->authorNote()->text(), "Submitted by hiroko");
  grabTo(sheet, "public_marker_sheet");
}

TEST_F(PublicMarkerSheetTest, WithoutAnIdOrPointOnlyInfoAndOverrideRemain) {
  // Code 200 brings the camera chip when an id and a point are present, so its absence here is due
  // to them. The services could supply an author, yet the note stays hidden because an empty id
  // starts no fetch.
  PublicMarkerSheet* sheet = open(marker(200), std::string(), std::nullopt);
  EXPECT_EQ(sheet->actionBar()->visibleKeys(), (std::vector<std::string>{"info", "override"}));
  EXPECT_FALSE(sheet->authorNote()->isVisible());
}

TEST_F(PublicMarkerSheetTest, TheInformationShowsThePublishedFields) {
  // A local object with a parent is fine here: it is destroyed at the end of the test, before the
  // fixture's window, and takes itself off the parent's child list.
  PublicMarkerDetails details([]() -> QCoro::Task<std::optional<OnlineMarkerDetails>> { co_return marker(305); },
                             &window);
  details.resize(420, 420);
  details.show();
  orvane::testing::runLoopUntil([&] { return !details.loading(); });
  settle();
  // Looks up a row by its object name and then the label called "value" inside it. A missing row
  // is recorded as a failure and gives an empty text, so the remaining rows are still checked.
  const auto value = [&](const char* row) {
    auto* holder = details.findChild<QWidget*>(row);
    EXPECT_NE(holder, nullptr) << row;
    return holder ? holder->findChild<QLabel*>("value")->text() : QString();
  };
  EXPECT_EQ(value("name"), "Old lighthouse");
  EXPECT_EQ(value("author"), "hiroko");
  EXPECT_EQ(value("category"), "Building");
  EXPECT_EQ(value("tags"), "coast, night");
  // 12500 mm divided by 1000 is 12.5 m. The expected text comes from the shared formatter, so this
  // test does not fix how a length is written.
  EXPECT_EQ(value("text_width"), QString::fromStdString(common::formatHeight(12.5, 1)));
  // A stored height of 0 mm stands for no value and must not appear as a length of zero.
  EXPECT_EQ(value("text_height"), "Not set");
  EXPECT_EQ(value("notes"), "Lit after dusk");
  EXPECT_EQ(value("rating"), "4 / 5");
  grabTo(&details, "public_marker_details");
}

TEST_F(PublicMarkerSheetTest, TheInformationSaysWhenTheMarkerIsUnavailable) {
  // The fetch succeeds but brings no marker. That answer must end the loading state as well, or
  // the wait below would not be met.
  PublicMarkerDetails details([]() -> QCoro::Task<std::optional<OnlineMarkerDetails>> { co_return std::nullopt; },
                             &window);
  details.resize(420, 120);
  details.show();
  orvane::testing::runLoopUntil([&] { return !details.loading(); });
  settle();
  auto* status = details.findChild<QWidget*>("status");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->findChild<QLabel*>("value")->text(), "Marker details unavailable");
  grabTo(&details, "public_marker_details_unavailable");
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The path of the running app: a published marker selected on the home map
// shows its sheet at the foot of the map.
class PublicMarkerSheetHostTest : public testing::SelectionUiTest {};

TEST_F(PublicMarkerSheetHostTest, SelectingAPublishedMarkerShowsItsSheet) {
  resetHomeSelectionForTesting();
  // The host gets its sheets from this shared registry, so the factory is registered before the
  // selection changes. It is cleared again at the end for the tests that follow.
  registerPublicMarkerSheets(SelectionSheetRegistry::instance());
  auto* host = new SelectionSheetHost(&window);
  window.show();
  host->place(window.rect());
  // The location brings the point and the title, and the online id then makes the selection a
  // published marker. Both are set before the microtasks run, so the host handles them as one
  // selection.
  selectMapLocation(common::GeoPoint{43.5, 16.4}, std::string("Old lighthouse"));
  selectedOnlineMarkerId().setValue("mk1");
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  // A failed cast gives null, both for no sheet and for a sheet of another type; the kind word in
  // the message helps to tell which happened.
  auto* sheet = dynamic_cast<PublicMarkerSheet*>(host->sheet());
  ASSERT_NE(sheet, nullptr) << host->kindWord();
  EXPECT_EQ(sheet->state().objectId(), "mk1");
  EXPECT_EQ(sheet->state().title(), "Old lighthouse");
  grabTo(host->sheet(), "public_marker_in_host");
  // The host goes first, so that clearing the registry and the selection no longer reaches it.
  delete host;
  SelectionSheetRegistry::instance().clearForTesting();
  resetHomeSelectionForTesting();
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// The Override action opens the override sheet in the window's overlay.
class PublicMarkerOverridePathTest : public testing::SelectionUiTest {};

TEST_F(PublicMarkerOverridePathTest, TheOverrideActionOpensTheOverrideSheet) {
  auto* overlay = new platform::ui::OverlayHost(&window);
  overlay->resize(window.size());
  // The sheet is placed on a page that is the overlay's content, so Override has an overlay above
  // it to open in.
  auto* page = new QWidget;
  overlay->setContent(page);
  window.show();
  SelectionSheetContext context;
  context.request.kind = SelectionSheetKind::publicMarker;
  context.request.itemId = std::string();  // no id: nothing is fetched
  context.request.point = common::GeoPoint{43.5, 16.4};
  context.request.title = "Old lighthouse";
  context.dismiss = [](std::optional<std::string>) {};
  context.stillShown = [] { return true; };
  auto* sheet = new PublicMarkerSheet(context, {}, page);
  sheet->resize(440, 200);
  sheet->show();
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  // The slot is in the action bar's own coordinates, and the click is sent to the bar for that
  // reason. An action without a slot gives no rectangle, which the assertion catches before the
  // centre is used.
  const std::optional<QRectF> slot = sheet->actionBar()->slotRect("override");
  ASSERT_TRUE(slot);
  click(sheet->actionBar(), slot->center());
  // The sheets have no meta-object of their own: find them by name.
  const auto openedSheet = [&] {
    return dynamic_cast<MarkerOverrideSheet*>(window.findChild<QWidget*>("markerOverrideSheet"));
  };
  // Opening may take several turns of the loop. The result is looked up and asserted again below,
  // because the wait can also end without a sheet.
  orvane::testing::runLoopUntil([&] { return openedSheet() != nullptr; });
  auto* opened = openedSheet();
  ASSERT_NE(opened, nullptr);
  // The empty id is passed on unchanged to the override sheet.
  EXPECT_EQ(opened->state().markerId(), "");
  EXPECT_EQ(opened->body()->objectName(), "position");
  // The condition is false throughout, which turns this into a plain wait of 400 ms before the
  // picture is taken.
  orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(400));
  grabTo(&window, "public_marker_override_popup");
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

// Staff see Approve on a marker waiting for review; approving fetches it again.
class SharedMarkerApprovalTest : public PublicMarkerSheetTest {
 protected:
  // A second call destroys the former fill before it builds the new one, so two accounts are not
  // stacked. The level is captured by value because the port calls back long after this function
  // has returned.
  void staff(int level) {
    account.emplace(common::backendUserDataPort, [level](auto& port) {
      port.signedInUser = [level] { return common::SignedInUser{"u1", "token", level}; };
    });
  }
  // Reads the sheet's own action list instead of the bar's visible keys, so the result does not
  // depend on what the bar shows. An action without an id appears as an empty string.
  static std::vector<std::string> keys(PublicMarkerSheet* sheet) {
    std::vector<std::string> out;
    for (const SheetAction& action : sheet->sheetActions()) out.push_back(action.id.value_or(""));
    return out;
  }
  // Kept in the fixture so that the account outlives the call to staff and stays in force while
  // the sheet is in use.
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
};

TEST_F(SharedMarkerApprovalTest, ApproveIsOfferedToStaffOnlyForAMarkerWaitingForReview) {
  OnlineMarkerDetails pending = marker(305);
  pending.marker.active = false;
  struct Case {
    const char* name;
    int level;
    bool active;
    bool offered;
  };
  // Approve needs both conditions. Level 30 with an inactive marker gets it, level 31 with an
  // active marker does not, and level 21 does not even though the marker is pending.
  const Case cases[] = {{"staff, pending", 30, false, true},
                        {"staff, active", 31, true, false},
                        {"not staff, pending", 21, false, false}};
  for (const Case& c : cases) {
    staff(c.level);
    OnlineMarkerDetails details = pending;
    details.marker.active = c.active;
    PublicMarkerSheet* sheet = open(details);
    const auto shown = keys(sheet);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "approve") != shown.end(), c.offered) << c.name;
    delete sheet;
  }
}

TEST_F(SharedMarkerApprovalTest, ApprovingSendsTheIdAndSaysSo) {
  staff(30);
  std::vector<std::string> approved;
  // The id is recorded through a reference, so the vector is declared first and outlives the
  // sheet's use of the callback.
  approve = [&approved](std::string id) -> QCoro::Task<> {
    approved.push_back(std::move(id));
    co_return;
  };
  OnlineMarkerDetails pending = marker(305);
  pending.marker.active = false;
  PublicMarkerSheet* sheet = open(pending);
  // A local copy of the list keeps the iterator and its onTap valid while tapping changes the
  // sheet.
  const auto actions = sheet->sheetActions();
  const auto found = std::find_if(actions.begin(), actions.end(), [](const SheetAction& a) { return a.id == "approve"; });
  ASSERT_NE(found, actions.end());
  EXPECT_EQ(found->label, "Approve");
  grabTo(sheet, "public_marker_approve");
  found->onTap();
  settle();
  // The whole list is compared, so a second send for the same tap would fail as well. Once the
  // coroutine has finished, the busy flag must be down again.
  EXPECT_EQ(approved, (std::vector<std::string>{"mk1"}));
  EXPECT_FALSE(sheet->state().approving());
}

}  // namespace
}  // namespace orvane::map
