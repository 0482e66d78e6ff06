/*
 * Follows the sharing of several selected markers from loading the stored rows, through the name
 * dialog, to the file handed over. MultiMarkerSheet gets these steps as services, and the
 * fixture's lambdas record what the dialog proposed and what would be shared. An empty `proposed`
 * or `sharedName` therefore means that the step was not reached. The page sits inside an
 * OverlayHost, because the messages under test appear as toasts there.
 */
#include "map/selection/ui/markers/multi_marker_sheet.h"

#include <QTest>
#include <stdexcept>

#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/messages/toast_card.h"
#include "map/selection/core/marker_share_document.h"
#include "map/state/home_map_controller.h"
#include "marker_sheet_test_window.h"
#include "platform/ui/overlay_host.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// Title and position stand both in the row's own fields and in its JSON. `title` is copied, not
// moved, because the JSON line still needs it.
user_data::UserDataItem storedMarker(std::string sid, std::string title, double lat, double lng) {
  user_data::UserDataItem item;
  item.kind = user_data::OrvaneUserDataKind::marker;
  item.sid = std::move(sid);
  item.title = title;
  item.data = nlohmann::json{{"title", title}, {"latW", lat}, {"lngW", lng}, {"icon", 12}}.dump();
  item.lat = lat;
  item.lng = lng;
  return item;
}

QString toastText() {
  common::ToastCard* toast = common::currentWindowToast();
  // With no toast the text is empty, so a comparison fails cleanly where a null pointer would
  // crash.
  return toast != nullptr ? toast->text() : QString();
}

class MultiMarkerShareTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    HomeMapController::instance().resetForTesting();
    // Messages show as toasts in the window's overlay.
    auto* overlay = new platform::ui::OverlayHost(window.get());
    overlay->resize(window->size());
    page = new QWidget;
    overlay->setContent(page);
    overlay->show();
  }
  void TearDown() override {
    MarkerSheetWindowTest::TearDown();
    HomeMapController::instance().resetForTesting();
  }

  // A sheet over the stored `items` whose share records what it would share;
  // the name dialog answers `answer`.
  MultiMarkerSheet* open(std::vector<user_data::UserDataItem> items, std::optional<std::string> answer) {
    MultiMarkerSheet::Services services;
    services.loadItems = [items](std::vector<std::string> sids) -> QCoro::Task<std::vector<user_data::UserDataItem>> {
      std::vector<user_data::UserDataItem> found;
      // The outer loop runs over the requested ids, so the rows come back in selection order, and
      // an id without a row is skipped.
      for (const std::string& sid : sids) {
        for (const auto& item : items) {
          if (item.sid == sid) found.push_back(item);
        }
      }
      co_return found;
    };
    services.share.askName = [this, answer](const QWidget*, std::string defaultName,
                                            std::string extension) -> QCoro::Task<std::optional<std::string>> {
      // Recorded before the answer is given, so a test can check the proposal even when the dialog
      // is dismissed, which is an `answer` of nullopt.
      proposed = defaultName + extension;
      co_return answer;
    };
    services.share.shareFile = [this](const QWidget*, std::string text, std::string fileName) -> QCoro::Task<> {
      sharedText = std::move(text);
      sharedName = std::move(fileName);
      co_return;
    };
    std::vector<std::string> sids;
    for (const auto& item : items) sids.push_back(item.sid);
    // This extra id has no stored row, so each sheet opened here also has a selected marker that
    // can't be found.
    sids.push_back("gone");
    auto* sheet = new MultiMarkerSheet(sids, [this] { ++dismissed; }, std::move(services), page);
    sheet->show();
    return sheet;
  }

  QWidget* page = nullptr;
  std::string proposed;
  std::string sharedText;
  std::string sharedName;
  int dismissed = 0;
};

TEST_F(MultiMarkerShareTest, SharesTheStoredMarkersInSelectionOrderUnderASafeName) {
  homeMapCamera().moveCamera({.target = common::GeoPoint{46.5, 8.25}, .zoom = 11.456});
  // The order b, a differs from the alphabetical one, so the check on the document shows that the
  // selection's order is kept. Two markers get the general name "markers".
  MultiMarkerSheet* sheet =
      open({storedMarker("b", "Bridge", 46.51, 8.26), storedMarker("a", "Alp", 46.52, 8.27)}, "Trip: day/1");
  orvane::testing::runTask(sheet->shareSelectedMarkers());
  EXPECT_EQ(proposed, "markers.mrk");
  EXPECT_EQ(dismissed, 1) << "the selection ends before the share";
  // The colon and the slash each become an underscore, the space stays, and the extension is
  // added: "Trip: day/1" gives "Trip_ day_1.mrk".
  EXPECT_EQ(sharedName, "Trip_ day_1.mrk");
  // The shared text is read back with the reader for such documents, so the check covers its
  // content and not its exact layout.
  const MarkerShareDocument document = readMarkerShareDocument(sharedText, sharedName);
  ASSERT_EQ(document.markers.size(), 2U) << "the sid without a row is left out";
  EXPECT_EQ(document.markers[0].title, "Bridge");
  EXPECT_EQ(document.markers[1].title, "Alp");
  EXPECT_EQ(document.markers[1].iconId, 12);
}

// Only one row is found, so its title is proposed, with the blanks of " Alp " trimmed. Without an
// answer, shareFile is not called.
TEST_F(MultiMarkerShareTest, DismissingTheNameSharesNothingAndOneTitleIsProposed) {
  MultiMarkerSheet* sheet = open({storedMarker("a", " Alp ", 46.52, 8.27)}, std::nullopt);
  orvane::testing::runTask(sheet->shareSelectedMarkers());
  EXPECT_EQ(proposed, "Alp.mrk");
  EXPECT_TRUE(sharedName.empty());
}

TEST_F(MultiMarkerShareTest, NoStoredMarkerLeftSharesNothing) {
  // Only "gone" is selected, so the load returns nothing and the share stops before asking for a
  // name.
  MultiMarkerSheet* sheet = open({}, "x");
  orvane::testing::runTask(sheet->shareSelectedMarkers());
  EXPECT_TRUE(proposed.empty());
  EXPECT_TRUE(sharedName.empty());
  EXPECT_EQ(toastText(), "No markers to share");
}

TEST_F(MultiMarkerShareTest, AFailedLoadTellsShareFailedAndKeepsTheSelection) {
  MultiMarkerSheet::Services services;
  services.loadItems = [](std::vector<std::string>) -> QCoro::Task<std::vector<user_data::UserDataItem>> {
    throw std::runtime_error("store closed");
    // Not reached, but the co_return makes the lambda a coroutine. Without it the error would be
    // thrown by the call itself and not through the awaited task.
    co_return {};
  };
  auto* sheet = new MultiMarkerSheet({"a"}, [this] { ++dismissed; }, std::move(services), page);
  sheet->show();
  orvane::testing::runTask(sheet->shareSelectedMarkers());
  // A good share dismisses the selection, but a failed load must not, so that the user can try
  // again with the same markers.
  EXPECT_EQ(dismissed, 0);
  EXPECT_FALSE(sheet->busy());
  EXPECT_EQ(toastText(), "Couldn't create the file to share");
  // The window is 480 by 720, so this puts the sheet near the bottom, ending at 700, for the
  // picture.
  sheet->setGeometry(10, 560, 460, 140);
  QTest::qWait(400);  // the toast fades in
  snapshot(*window, "multi_marker_share_failed");
}

}  // namespace
}  // namespace orvane::map
