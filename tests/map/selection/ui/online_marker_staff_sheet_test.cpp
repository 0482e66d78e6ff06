/*
 * Takes the staff sheet for an online marker through its load with a fetch that ends only when the
 * test says so. open() builds a sheet for object Qx7 that waits on the answer completer; until
 * then it shows a loading view or, when a marker is focused, a body made from that marker. A
 * fetched marker then fills the body, while an empty answer brings up the public sheet instead.
 * The focused marker and the signed-in user are shared state, so a test that needs them sets them
 * before open().
 */
#include "map/selection/ui/markers/online_marker_staff_sheet.h"

#include <QLabel>
#include <QTest>

#include "common/backend/ports.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/markers/compact_note_line.h"
#include "map/selection/ui/markers/marker_sheet.h"
#include "map/selection/ui/markers/marker_sheet_body.h"
#include "map/selection/ui/markers/marker_sheets.h"
#include "map/selection/ui/public_marker/public_marker_sheet.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_controller.h"
#include "marker_sheet_test_window.h"
#include "platform/core/completer.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::OnlineMarkerDetails;

// The author name sits on the details and not on the marker, so a note line naming hiroko can only
// come from the fetch, never from a focused marker.
OnlineMarkerDetails pendingQuarry() {
  OnlineMarkerDetails details;
  details.marker.objectId = "Qx7";
  details.marker.name = "Quarry rim";
  details.marker.latitude = 46.5;
  details.marker.longitude = 7.25;
  details.marker.iconId = 150;
  details.marker.active = false;
  details.authorName = "hiroko";
  return details;
}

// An action without an id gives an empty string, so the list keeps one entry for each action in
// the body's order.
std::vector<std::string> actionIds(MarkerSheetBody* body) {
  std::vector<std::string> ids;
  for (const SheetAction& action : body->currentActions()) ids.push_back(action.id.value_or(""));
  return ids;
}

// The first widget of type T under `root` (these views carry no meta-object
// of their own, so findChild cannot tell them apart).
template <typename T>
T* findWidget(QWidget* root) {
  // findChildren() searches the whole subtree by default, so views nested deep in the sheet are
  // found as well.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

bool has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class OnlineMarkerStaffSheetTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    // Pins are shared too; an empty point takes them off the map, so a test does not start with a
    // pin that an earlier one placed.
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  }
  void TearDown() override {
    MarkerSheetWindowTest::TearDown();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }

  // The sheet is a child of the window and is deleted with it unless a test deletes it first, as
  // the looping tests do. Without a title the request carries none, which is what makes the header
  // fall back to "Marker".
  OnlineMarkerStaffSheet* open(std::optional<std::string> title = std::nullopt) {
    SelectionSheetContext context;
    context.request.kind = SelectionSheetKind::onlineMarkerStaff;
    context.request.key = "marker:Qx7";
    context.request.itemId = "Qx7";
    context.request.point = common::GeoPoint{46.5, 7.25};
    context.request.title = std::move(title);
    context.dismiss = [](std::optional<std::string>) {};
    context.stillShown = [] { return true; };
    OnlineMarkerStaffServices services;
    // The completer is read when the fetch starts, so a test that opens several sheets must
    // replace answer before each open().
    services.fetchMarker = [this](std::string) -> QCoro::Task<std::optional<OnlineMarkerDetails>> {
      co_return co_await answer;
    };
    PublicMarkerServices fallback;
    // The public sheet finds neither a marker nor an override, so the title and object id it shows
    // can only come from the selection's request.
    fallback.fetchMarker = [](std::string) -> QCoro::Task<std::optional<OnlineMarkerDetails>> {
      co_return std::nullopt;
    };
    fallback.loadOverride = [](const std::string&) { return std::optional<user_data::MarkerOverride>(); };
    auto* sheet = new OnlineMarkerStaffSheet(context, services, fallback, window.get());
    sheet->resize(460, 280);
    sheet->show();
    QCoreApplication::processEvents();
    return sheet;
  }
  static void settle() {
    // One pass may run only the step that posts the next one, so a few passes let a completed
    // fetch resume and the sheet rebuild.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The name differs from the fetched "Quarry rim", so the title tells whether the body shows the
  // focused fields or the fetched ones.
  void focus(bool active) {
    common::OnlineMarker focused = pendingQuarry().marker;
    focused.name = "Quarry rim (map)";
    focused.active = active;
    focusedOnlineMarker() = focused;
  }

  platform::Completer<std::optional<OnlineMarkerDetails>> answer;
  // Starts as staff. The port reads this member at each call, so assigning it changes the user for
  // sheets opened afterwards.
  std::optional<common::SignedInUser> user{common::SignedInUser{"u1", "token", 30}};
  // As the last member it is destroyed first, while user, which its lambda reads, still exists.
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
};

TEST_F(OnlineMarkerStaffSheetTest, LoadsWithTheSelectionsHeaderThenShowsTheFetchedMarker) {
  OnlineMarkerStaffSheet* sheet = open();
  ASSERT_NE(sheet->findChild<QWidget*>("marker_sheet_loading"), nullptr);
  auto* header = findWidget<SelectionPanel>(sheet);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->header()->titleLabel()->text(), "Marker") << "no title: Marker";
  snapshot(*sheet, "online_marker_staff_loading");

  answer.complete(pendingQuarry());
  settle();
  ASSERT_NE(sheet->body(), nullptr);
  EXPECT_EQ(sheet->body()->panel()->header()->titleLabel()->text(), "Quarry rim");
  // The id on the map is the object id behind a prefix: Qx7 becomes pm_Qx7.
  EXPECT_EQ(sheet->body()->options().mapMarkerId, "pm_Qx7");
  EXPECT_FALSE(sheet->body()->options().positionEditable);
  EXPECT_TRUE(sheet->body()->options().isOnlineMarker);
  const auto* note = findWidget<CompactNoteLine>(sheet->body());
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains("hiroko"));
  const auto ids = actionIds(sheet->body());
  EXPECT_TRUE(has(ids, "override"));
  EXPECT_TRUE(has(ids, "delete"));
  EXPECT_FALSE(has(ids, "review")) << "nothing focused: counted as active";
  EXPECT_FALSE(has(ids, "publish"));
  snapshot(*sheet, "online_marker_staff_loaded");
}

TEST_F(OnlineMarkerStaffSheetTest, AFocusedMarkerShowsAtOnceAndOffersReviewToStaffWhileInactive) {
  struct Case {
    const char* name;
    bool active;
    int level;
    bool review;
  };
  // Review needs both an inactive marker and a staff level. Level 21 has the tens digit 2 and not
  // 3, so only the first row offers it.
  const Case cases[] = {{"inactive, staff", false, 30, true},
                        {"inactive, not staff", false, 21, false},
                        {"active, staff", true, 30, false}};
  for (const Case& c : cases) {
    answer = {};
    user = common::SignedInUser{"u1", "token", c.level};
    focus(c.active);
    OnlineMarkerStaffSheet* sheet = open("Quarry");
    ASSERT_NE(sheet->body(), nullptr) << c.name << ": shown before the fetch";
    EXPECT_EQ(sheet->body()->panel()->header()->titleLabel()->text(), "Quarry rim (map)") << c.name;
    EXPECT_EQ(has(actionIds(sheet->body()), "review"), c.review) << c.name;
    if (c.review) snapshot(*sheet, "online_marker_staff_review");
    answer.complete(pendingQuarry());
    settle();
    EXPECT_EQ(sheet->body()->panel()->header()->titleLabel()->text(), "Quarry rim") << c.name << ": fetched fields";
    ASSERT_NE(findWidget<CompactNoteLine>(sheet->body()), nullptr) << c.name << ": author known after the fetch";
    // Without this the window would keep the old sheet alive while the next case changes the user
    // and the focused marker.
    delete sheet;
  }
}

TEST_F(OnlineMarkerStaffSheetTest, AMarkerTheBackendDoesNotReturnEndsInThePublicSheet) {
  struct Case {
    std::optional<std::string> title;
    std::string shown;
  };
  // Nothing is focused here, so the title is all the public sheet has for a name: none becomes
  // "Marker", "Quarry" stays.
  const Case cases[] = {{std::nullopt, "Marker"}, {"Quarry", "Quarry"}};
  for (const Case& c : cases) {
    answer = {};
    OnlineMarkerStaffSheet* sheet = open(c.title);
    answer.complete(std::nullopt);
    settle();
    EXPECT_EQ(sheet->body(), nullptr);
    auto* fallback = dynamic_cast<PublicMarkerSheet*>(sheet->fallback());
    ASSERT_NE(fallback, nullptr) << c.shown;
    EXPECT_EQ(fallback->state().title(), c.shown);
    EXPECT_EQ(fallback->state().objectId(), "Qx7");
    if (!c.title) snapshot(*sheet, "online_marker_staff_not_found");
    delete sheet;
  }
}

TEST_F(OnlineMarkerStaffSheetTest, SavingFromTheBodyIsRefusedWithTheMessageForTheReason) {
  // onSave refuses by throwing, and runTask passes the exception on, so its text becomes the value
  // to compare; "saved" means nothing was thrown. The body must exist and its options must hold a
  // record.
  const auto saveMessage = [](OnlineMarkerStaffSheet* sheet) -> std::string {
    try {
      orvane::testing::runTask(sheet->body()->options().onSave(*sheet->body()->options().record));
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "saved";
  };
  // A focused marker gives a body, and with it an onSave, before the fetch has answered.
  focus(true);
  OnlineMarkerStaffSheet* sheet = open();
  ASSERT_NE(sheet->body(), nullptr);
  EXPECT_EQ(saveMessage(sheet),
            "These changes can only be saved in My Markers. Use Save Private Copy to keep all details.")
      << "before the fetch gave a baseline";
  // With the fetched marker as a baseline the first reason is gone, so the next refusal carries
  // another message.
  answer.complete(pendingQuarry());
  settle();
  EXPECT_EQ(saveMessage(sheet), "Not available in this version");
}

TEST(OnlineMarkerStaffSheetRegistry, TheStaffKindOfSelectionHasItsSheet) {
  // A local registry starts without the kind, so finding it afterwards proves that
  // registerMarkerSheets() put it there.
  SelectionSheetRegistry registry;
  EXPECT_FALSE(registry.has(SelectionSheetKind::onlineMarkerStaff));
  registerMarkerSheets(registry);
  EXPECT_TRUE(registry.has(SelectionSheetKind::onlineMarkerStaff));
}

}  // namespace
}  // namespace orvane::map
