#include "map/selection/ui/markers/paste_sheet.h"

#include <QLabel>
#include <QLayout>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "map/state/home_map_controller.h"
#include "marker_sheet_test_window.h"
#include "support/task_runner.h"
#include "user_data/markers/copied_markers.h"

namespace orvane::map {
namespace {

using user_data::CopiedMarker;

class PasteSheetTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    user_data::resetCopiedMarkersForTesting();
    HomeMapController::instance().camera().setCameraTarget(common::GeoPoint{35.0, 139.0});
  }
  void TearDown() override {
    HomeMapController::instance().camera().setCameraTarget(std::nullopt);
    user_data::resetCopiedMarkersForTesting();
    MarkerSheetWindowTest::TearDown();
  }

  static void copy(nlohmann::json data) {
    user_data::StoredMarkerDocument record;
    record.sid = "s1";
    record.data = std::move(data);
    user_data::copyMarker(record);
  }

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
    EXPECT_EQ(markerSummaryLine(window.get(), CopiedMarker{"x", c.json}).toStdString(), c.line) << c.json.dump();
  }
}

TEST_F(PasteSheetTest, DetachedMapKeepsOnlyTheReservedHeight) {
  HomeMapController::instance().camera().setCameraTarget(std::nullopt);
  copy({{"title", "Pier"}});
  PasteSheet* sheet = open({});
  EXPECT_TRUE(sheet->rows().empty());
  sheet->layout()->activate();
  EXPECT_EQ(sheet->sizeHint().height(), 56);
  EXPECT_EQ(sheet->findChild<QLabel*>(), nullptr);
}

TEST_F(PasteSheetTest, EmptyListAndRowsNewestFirst) {
  PasteSheet* sheet = open({});
  EXPECT_NE(sheet->findChild<QLabel*>("paste_sheet_empty"), nullptr);
  snapshot(*sheet, "paste_sheet_empty");
  copy({{"title", "First"}, {"icon", 150}, {"height", 30}});
  copy({{"title", ""}, {"icon", 218}});
  ASSERT_EQ(sheet->rows().size(), 2u);
  EXPECT_EQ(sheet->rows()[0]->titleText(), "Marker");
  EXPECT_EQ(sheet->rows()[1]->titleText(), "First");
  EXPECT_EQ(sheet->rows()[1]->summaryText(), "Terrain · Height 30 m");
  QTest::qWait(20);
  snapshot(*sheet, "paste_sheet");
}

TEST_F(PasteSheetTest, PasteSavesANewMarkerAtTheCentreAndAFailureLeavesTheRowUsable) {
  copy({{"title", "Pier"}, {"icon", 150}, {"lat", 1}, {"lng", 2}});
  std::vector<user_data::StoredMarkerDocument> saved;
  bool fail = true;
  PasteSheet* sheet = open([&](user_data::StoredMarkerDocument record) -> QCoro::Task<> {
    if (fail) throw std::runtime_error("disk full");
    saved.push_back(record);
    co_return;
  });
  ASSERT_EQ(sheet->rows().size(), 1u);
  orvane::testing::runTask(sheet->rows()[0]->pasteCopiedMarker());
  EXPECT_TRUE(saved.empty());
  EXPECT_FALSE(sheet->rows()[0]->pasting());
  EXPECT_TRUE(savedNames.empty());
  EXPECT_EQ(user_data::copiedMarkers().size(), 1u) << "the copy stays on the list";

  fail = false;
  orvane::testing::runTask(sheet->rows()[0]->pasteCopiedMarker());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(saved[0].sid.empty());
  ASSERT_TRUE(saved[0].position());
  EXPECT_NEAR(saved[0].position()->latitude, 35.0, 1e-6);
  EXPECT_NEAR(saved[0].position()->longitude, 139.0, 1e-6);
  EXPECT_EQ(savedNames, std::vector<std::string>{"Pier"});
}

TEST(CopiedMarkers, NewestFirstAtMostTenWithoutIdentity) {
  user_data::resetCopiedMarkersForTesting();
  for (int i = 0; i < 12; ++i) {
    user_data::StoredMarkerDocument record;
    record.sid = "s" + std::to_string(i);
    record.data = {{"title", "M" + std::to_string(i)}, {"sid", record.sid}, {"objectId", "o"},
                   {"extra", {{"parseObjectId", "o"}, {"note", 1}}}};
    user_data::copyMarker(record);
  }
  const auto& copied = user_data::copiedMarkers();
  ASSERT_EQ(copied.size(), 10u);
  EXPECT_EQ(copied.front().name, "M11");
  EXPECT_EQ(copied.back().name, "M2");
  EXPECT_FALSE(copied.front().json.contains("sid"));
  EXPECT_FALSE(copied.front().json.contains("objectId"));
  EXPECT_EQ(copied.front().json.at("extra"), (nlohmann::json{{"note", 1}}));
  EXPECT_EQ(user_data::copiedMarkersRevision().value(), 12u);
  user_data::resetCopiedMarkersForTesting();
}

}  // namespace
}  // namespace orvane::map
