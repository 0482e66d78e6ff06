#include "map/selection/marker_record_from_online.h"

#include <gtest/gtest.h>

#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"

namespace orvane::map {
namespace {

using common::OnlineMarkerDetails;
using nlohmann::json;

OnlineMarkerDetails quarry() {
  OnlineMarkerDetails details;
  details.marker.objectId = "Qx7";
  details.marker.name = "Quarry rim";
  details.marker.latitude = 46.5;
  details.marker.longitude = 7.25;
  details.marker.iconId = 214;
  details.marker.height = 12.5;
  details.marker.heightAboveGround = 3.0;
  details.marker.width = 40.0;
  details.marker.fromSeaLevel = true;
  details.marker.modelRotation = 15.0;
  details.marker.showInViewfinder = true;
  details.tags = {"rock", "dusk"};
  details.notes = "Fenced at night";
  details.ratings = {4, 5, 2};
  return details;
}

const json& extra(const user_data::StoredMarkerDocument& record) { return record.data.at("extra"); }

TEST(MarkerRecordFromOnline, CarriesThePublishedFieldsAndTheObjectId) {
  const user_data::StoredMarkerDocument record = markerRecordFromOnline(quarry(), std::nullopt);
  EXPECT_EQ(record.sid, "Qx7");
  EXPECT_EQ(record.title(), "Quarry rim");
  ASSERT_TRUE(record.position());
  EXPECT_NEAR(record.position()->latitude, 46.5, 1e-9);
  EXPECT_NEAR(record.position()->longitude, 7.25, 1e-9);
  EXPECT_EQ(record.iconId(), 214);
  EXPECT_EQ(record.height(), 12.5);
  EXPECT_EQ(record.bottomHeight(), 3.0);
  EXPECT_EQ(record.data.at("width"), 40.0);
  EXPECT_TRUE(record.fromSeaLevel());
  EXPECT_EQ(record.modelRotate(), 15.0);
  EXPECT_TRUE(record.showInViewfinder());
  EXPECT_FALSE(record.showNameInViewfinder());
  EXPECT_EQ(record.data.at("tags"), json::array({"rock", "dusk"}));
  EXPECT_EQ(record.data.at("description"), "Fenced at night");
  EXPECT_EQ(extra(record).at("parseObjectId"), "Qx7");
}

TEST(MarkerRecordFromOnline, MissingLengthsAndRatingsTakeTheirDefaults) {
  OnlineMarkerDetails bare = quarry();
  bare.marker.height.reset();
  bare.marker.heightAboveGround.reset();
  bare.marker.width.reset();
  const user_data::StoredMarkerDocument record = markerRecordFromOnline(bare, std::nullopt);
  EXPECT_FALSE(record.data.contains("height"));
  EXPECT_EQ(record.data.at("bottomHeight"), 0.0);
  EXPECT_FALSE(record.data.contains("width"));
  // Three ratings fill r1 to r3; the rest are 0.
  const std::pair<const char*, int> ratings[] = {{"r1", 4}, {"r2", 5}, {"r3", 2}, {"r4", 0}, {"r5", 0}, {"r6", 0}};
  for (const auto& [key, value] : ratings) EXPECT_EQ(record.data.at(key), value) << key;
}

TEST(MarkerRecordFromOnline, ModelKeysFollowTheListedModelAndTheModelArgument) {
  struct Case {
    const char* name;
    std::optional<std::string> listedText;
    std::optional<std::string> listedId;
    std::optional<bool> imported;
    std::int64_t version;
    std::optional<std::string> model;
    bool preserve;
    bool skipOrigin;
  };
  const Case cases[] = {
      {"no model", std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt, false, false},
      {"linked model, not obtained", std::nullopt, "M1", false, 0, std::nullopt, true, false},
      {"linked model obtained", std::nullopt, "M1", false, 0, "box 1 1 1", false, false},
      {"script of version 2", std::nullopt, "M1", false, 2, "box 1 1 1", false, true},
      {"imported model of version 2", std::nullopt, "M1", true, 2, "v 0 0 0", false, false},
      {"model text, not obtained", "box 2 2 2", std::nullopt, std::nullopt, 1, std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    OnlineMarkerDetails online = quarry();
    online.marker.model = c.listedText;
    online.marker.modelId = c.listedId;
    online.marker.modelImported = c.imported;
    online.marker.modelVersion = c.version;
    const user_data::StoredMarkerDocument record = markerRecordFromOnline(online, c.model);
    EXPECT_EQ(record.extraFlag("parsePreserveModelOnSave"), c.preserve) << c.name;
    EXPECT_EQ(extra(record).contains("parsePreserveModelOnSave"), c.preserve) << c.name;
    EXPECT_EQ(record.data.at("modelSkipOrigin"), c.skipOrigin) << c.name;
    EXPECT_EQ(record.data.at("modelImported"), c.imported.value_or(false)) << c.name;
    EXPECT_EQ(record.modelText(), c.model.value_or("")) << c.name;
  }
}

class FocusedMarkerRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
};

TEST_F(FocusedMarkerRecordTest, OnlyTheFocusedMarkerOfThatIdGivesARecord) {
  EXPECT_EQ(provisionalMarkerFromFocused("Qx7"), std::nullopt) << "nothing focused";
  common::OnlineMarker focused = quarry().marker;
  focused.modelId = "M1";
  focusedOnlineMarker() = focused;
  EXPECT_EQ(provisionalMarkerFromFocused("other"), std::nullopt);
  const auto record = provisionalMarkerFromFocused("Qx7");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title(), "Quarry rim");
  EXPECT_EQ(record->height(), 12.5);
  EXPECT_TRUE(record->extraFlag("parsePreserveModelOnSave")) << "a model reference without its text";
}

TEST(MergeFetchedMarker, ReplacesEveryFieldOfTheTarget) {
  user_data::StoredMarkerDocument target;
  target.sid = "Qx7";
  target.data = {{"title", "Old"}, {"only", "here"}, {"tags", json::array({"a"})}};
  user_data::StoredMarkerDocument fetched;
  fetched.sid = "Qx7";
  fetched.data = {{"title", "New"}, {"tags", json::array({"b", "c"})}, {"extra", {{"parseObjectId", "Qx7"}}}};
  mergeFetchedMarker(target, fetched);
  EXPECT_EQ(target.data, fetched.data);
  fetched.data["tags"].push_back("d");
  EXPECT_EQ(target.data.at("tags").size(), 2u) << "lists are copied";
}

}  // namespace
}  // namespace orvane::map
