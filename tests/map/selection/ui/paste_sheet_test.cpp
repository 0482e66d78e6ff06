/*
 * Checks how copied markers are listed and pasted as new ones. The clipboard holds the copies
 * newest first, the sheet shows a row for each, and pasting a row saves a new record at the map
 * camera's target. Clipboard and target are shared state, so the fixture sets both up before each
 * test and clears them afterwards. open() takes the save coroutine from the test and collects the
 * names reported by successful pastes. The tests without a sheet look at what a copy keeps of the
 * original, which for a shared marker's model depends on the user's level.
 */
#include "map/selection/ui/markers/paste_sheet.h"

#include <QLabel>
#include <QLayout>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "common/backend/ports.h"
#include "map/state/home_map_camera.h"
#include "marker_sheet_test_window.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_clipboard.h"

namespace orvane::map {
namespace {

using user_data::MarkerClipboardEntry;

class PasteSheetTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    user_data::resetMarkerClipboardForTesting();
    // The target is the place where pastes land, and without it the sheet shows no rows, so most
    // tests here rely on it.
    homeMapCamera().setCameraTarget(common::GeoPoint{35.0, 139.0});
  }
  void TearDown() override {
    homeMapCamera().setCameraTarget(std::nullopt);
    user_data::resetMarkerClipboardForTesting();
    MarkerSheetWindowTest::TearDown();
  }

  static void copy(const nlohmann::json& data) {
    user_data::copyMarkerToClipboard(user_data::markerFromJson(nlohmann::ordered_json(data), {1, 2}, "s1"));
  }

  // Tests that never paste pass an empty save. The window owns the sheet, and the names go to the
  // fixture through this.
  PasteSheet* open(CopiedMarkerRow::SaveNew save) {
    auto* sheet = new PasteSheet([this](const std::string& name) { savedNames.push_back(name); }, std::move(save),
                                 window.get());
    sheet->resize(440, 400);
    sheet->show();
    return sheet;
  }

  std::vector<std::string> savedNames;
};

TEST_F(PasteSheetTest, SummaryLines) {
  struct Case {
    nlohmann::json json;
    const char* line;
  };
  // Zero and negative sizes are left out, so height 0 with width -3 gives plain "Camera", while a
  // base may be negative: -2.5 is shown. A base of 0 adds nothing, bottomHeight 4 shows beside a
  // heightAbove of 0, and a model of blanks only does not count as one. Without an icon the line
  // is "General".
  const Case cases[] = {
      {nlohmann::json::object(), "General"},
      {{{"icon", 150}, {"height", "12 m"}}, "Terrain · Height 12 m"},
      {{{"icon", 218}, {"height", 0}, {"width", -3}}, "Camera"},
      {{{"icon", 305}, {"heightAbove", 0}}, "Building"},
      {{{"icon", 305}, {"heightAbove", -2.5}}, "Building · base -2.5 m"},
      {{{"icon", 410}, {"bottomHeight", 4}, {"heightAbove", 0}, {"model", "v 0 0 0"}}, "Nature · base 4 m · 3D Model"},
      {{{"icon", 210}, {"model", "   \n"}}, "Travel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(markerSummaryLine(window.get(), user_data::MarkerClipboardEntry{"x", nlohmann::ordered_json(c.json)}).toStdString(), c.line) << c.json.dump();
  }
}

TEST_F(PasteSheetTest, DetachedMapKeepsOnlyTheReservedHeight) {
  // Without a target there is nowhere to paste, so neither a row nor the label for an empty list
  // is built, although the clipboard holds a copy.
  homeMapCamera().setCameraTarget(std::nullopt);
  copy({{"title", "Pier"}});
  PasteSheet* sheet = open({});
  EXPECT_TRUE(sheet->rows().empty());
  // Brings the layout up to date first, so that sizeHint() reports the height kept free.
  sheet->layout()->activate();
  EXPECT_EQ(sheet->sizeHint().height(), 56);
  EXPECT_EQ(sheet->findChild<QLabel*>(), nullptr);
}

TEST_F(PasteSheetTest, EmptyListAndRowsNewestFirst) {
  PasteSheet* sheet = open({});
  EXPECT_NE(sheet->findChild<QLabel*>("paste_sheet_empty"), nullptr);
  snapshot(*sheet, "paste_sheet_empty");
  // The sheet is already open, and the rows are checked without running the event loop, so it has
  // to follow the clipboard as soon as a copy is made.
  copy({{"title", "First"}, {"icon", 150}, {"height", 30}});
  copy({{"title", ""}, {"icon", 218}});
  ASSERT_EQ(sheet->rows().size(), 2u);
  // The later copy comes first, and its empty title is shown as "Marker".
  EXPECT_EQ(sheet->rows()[0]->titleText(), "Marker");
  EXPECT_EQ(sheet->rows()[1]->titleText(), "First");
  EXPECT_EQ(sheet->rows()[1]->summaryText(), "Terrain · Height 30 m");
  QTest::qWait(20);
  snapshot(*sheet, "paste_sheet");
}

TEST_F(PasteSheetTest, PasteSavesANewMarkerAtTheCentreAndAFailureLeavesTheRowUsable) {
  // The copied position 1, 2 is far from the camera target 35, 139, so the saved position tells
  // which of the two was used.
  copy({{"title", "Pier"}, {"icon", 150}, {"lat", 1}, {"lng", 2}});
  std::vector<user_data::MarkerRecord> saved;
  bool fail = true;
  // fail is captured by reference and read at each save, so changing it below lets the same row
  // succeed on its second try.
  PasteSheet* sheet = open([&](user_data::MarkerRecord record) -> QCoro::Task<> {
    if (fail) throw std::runtime_error("disk full");
    saved.push_back(record);
    co_return;
  });
  ASSERT_EQ(sheet->rows().size(), 1u);
  // Returns normally although the save throws: the row deals with the failure itself, leaves its
  // pasting state and reports no name.
  orvane::testing::runTask(sheet->rows()[0]->pasteCopiedMarker());
  EXPECT_TRUE(saved.empty());
  EXPECT_FALSE(sheet->rows()[0]->pasting());
  EXPECT_TRUE(savedNames.empty());
  EXPECT_EQ(user_data::markerClipboard().size(), 1u) << "the copy stays on the list";

  fail = false;
  orvane::testing::runTask(sheet->rows()[0]->pasteCopiedMarker());
  ASSERT_EQ(saved.size(), 1u);
  // Without a sid the record is saved as a new marker and not over the one it was copied from.
  EXPECT_FALSE(saved[0].sid);
  EXPECT_NEAR(saved[0].position.latitude, 35.0, 1e-6);
  EXPECT_NEAR(saved[0].position.longitude, 139.0, 1e-6);
  EXPECT_EQ(savedNames, std::vector<std::string>{"Pier"});
}

TEST(CopiedMarkers, NewestFirstAtMostTenWithoutIdentity) {
  user_data::resetMarkerClipboardForTesting();
  // Twelve copies go into a list that holds ten, so M0 and M1 drop out: M11 is at the front and M2
  // at the back. The titles also lose their outer blanks.
  for (int i = 0; i < 12; ++i) {
    user_data::MarkerRecord record = user_data::newMarkerRecord(
        {1, 2}, {.sid = "s" + std::to_string(i), .title = " M" + std::to_string(i) + " ", .model = "box 1 1 1"});
    // These keys tie the record to its original or to its published form, and parseObjectId makes
    // it count as shared. Only "note" has nothing to do with either and must survive the copy.
    record.extra = {{"sid", *record.sid}, {"objectId", "o"}, {"parseObjectId", "o"}, {"uploadedAt", 5},
                    {"uploadedServer", "o"}, {"publishedModel", "m"}, {"publishedActive", true},
                    {"parsePreserveModelOnSave", true}, {"modelCalibration", 1}, {"note", 1}};
    user_data::copyMarkerToClipboard(record);
  }
  const auto& copied = user_data::markerClipboard();
  ASSERT_EQ(copied.size(), 10u);
  EXPECT_EQ(copied.front().title, "M11");
  EXPECT_EQ(copied.back().title, "M2");
  EXPECT_FALSE(copied.front().json.contains("sid"));
  EXPECT_FALSE(copied.front().json.contains("objectId"));
  EXPECT_EQ(copied.front().json.at("note"), 1);
  for (const char* key : {"parseObjectId", "uploadedAt", "uploadedServer", "publishedModel", "publishedActive",
                          "parsePreserveModelOnSave", "model", "modelImported", "modelCalibration"}) {
    EXPECT_FALSE(copied.front().json.contains(key)) << key << ": a shared marker's model stays unless staff copies";
  }
  // The revision counts copies and not entries: twelve since the reset, though ten remain.
  EXPECT_EQ(user_data::markerClipboardRevision().value(), 12u);
  user_data::resetMarkerClipboardForTesting();
}

TEST(CopiedMarkers, StaffKeepsTheModelOfASharedMarkerAndAnOwnMarkerKeepsItsModel) {
  // Tells whether the model survives one copy by a user of the given level. The reset makes
  // front() the record just copied, and parseObjectId in extra is what marks it as shared.
  const auto copyAs = [](int level, bool shared) {
    user_data::resetMarkerClipboardForTesting();
    orvane::testing::ScopedPortFill<common::BackendUserDataPort> user(common::backendUserDataPort, [level](auto& port) {
      port.signedInUser = [level] { return std::optional(common::SignedInUser{"u1", "token", level}); };
    });
    user_data::MarkerRecord record = user_data::newMarkerRecord({1, 2}, {.model = "box 1 1 1", .modelRotate = 30});
    if (shared) record.extra["parseObjectId"] = "o";
    user_data::copyMarkerToClipboard(record);
    return user_data::markerClipboard().front().json.contains("model");
  };
  EXPECT_TRUE(copyAs(30, true)) << "staff (tens digit 3)";
  EXPECT_FALSE(copyAs(20, true));
  EXPECT_TRUE(copyAs(20, false)) << "an own marker";
  user_data::resetMarkerClipboardForTesting();
}

}  // namespace
}  // namespace orvane::map
