/*
 * Checks how the details of an online marker become a user_data::MarkerRecord, how the focused
 * marker gives a provisional record of the same shape, and how a fetched record is merged into one
 * already in use. The conversion tests start from quarry(), change the part under test and pass
 * the model text as a separate argument. The focused-marker test works on process-wide selection
 * and map state, so its fixture resets both around the test.
 */
#include "map/selection/marker_record_from_online.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "map/selection/home_selection.h"
#include "map/state/home_map_controller.h"
#include "user_data/markers/shared_marker_edits.h"

namespace orvane::map {
namespace {

using common::OnlineMarkerDetails;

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

// A missing key reads as false, so a false result covers both a record that was never flagged and
// one flagged false.
bool preservesModel(const user_data::MarkerRecord& record) {
  return record.extra.value("parsePreserveModelOnSave", false);
}

TEST(MarkerRecordFromOnline, CarriesThePublishedFieldsAndTheObjectId) {
  const user_data::MarkerRecord record = markerRecordFromOnline(quarry(), std::nullopt);
  EXPECT_EQ(record.sid, "Qx7");
  EXPECT_EQ(record.title, "Quarry rim");
  EXPECT_NEAR(record.position.latitude, 46.5, 1e-9);
  EXPECT_NEAR(record.position.longitude, 7.25, 1e-9);
  EXPECT_EQ(record.icon, 214);
  EXPECT_EQ(record.height, 12.5);
  EXPECT_EQ(record.bottomHeight, 3.0);
  EXPECT_EQ(record.width, 40.0);
  EXPECT_TRUE(record.fromSeaLevel);
  EXPECT_EQ(record.modelRotate, 15.0);
  EXPECT_TRUE(record.showInViewfinder);
  // quarry() does not set this one, so the check covers the default rather than a copied value.
  EXPECT_FALSE(record.showNameInViewfinder);
  EXPECT_EQ(record.tags, (std::vector<std::string>{"rock", "dusk"}));
  EXPECT_EQ(record.description, "Fenced at night");
  // The object id is kept twice, as sid and under this key in the extra JSON.
  EXPECT_EQ(record.extra.at("parseObjectId"), "Qx7");
}

TEST(MarkerRecordFromOnline, MissingLengthsAndRatingsTakeTheirDefaults) {
  OnlineMarkerDetails bare = quarry();
  bare.marker.height.reset();
  bare.marker.heightAboveGround.reset();
  bare.marker.width.reset();
  const user_data::MarkerRecord record = markerRecordFromOnline(bare, std::nullopt);
  // The three optional lengths are not treated alike: height and width stay unset, while a missing
  // height above ground becomes a real 0.0.
  EXPECT_FALSE(record.height);
  EXPECT_EQ(record.bottomHeight, 0.0);
  EXPECT_FALSE(record.width);
  // Three ratings fill the first three; the rest are 0.
  EXPECT_EQ(record.ratings(), (std::vector<int>{4, 5, 2, 0, 0, 0}));
}

TEST(MarkerRecordFromOnline, TheGivenRatingsAreExplicitSoAStaffEditThatDropsOneIsNoticed) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> online;
    std::set<std::string> explicitNames;
  };
  // Names follow from positions in the online list. In {0, 3, 0, 0, 0, 1} position 1 gives
  // "photographic" and position 5 gives "permit"; the zeros between them add no name.
  const Case cases[] = {
      {"three ratings", {4, 5, 2}, {"scenic", "photographic", "road"}},
      {"zeros are not given", {0, 3, 0, 0, 0, 1}, {"photographic", "permit"}},
      {"no ratings", {}, {}},
  };
  for (const Case& c : cases) {
    OnlineMarkerDetails online = quarry();
    online.ratings = c.online;
    EXPECT_EQ(markerRecordFromOnline(online, std::nullopt).explicitRatings, c.explicitNames) << c.name;
  }

  const user_data::MarkerRecord loaded = markerRecordFromOnline(quarry(), std::nullopt);
  // The result is the answer of editFitsSharedMarker itself, not its negation. Dropping
  // "photographic" changes a rating of 5 to 0 and removes its name, which gives true. "permit" was
  // already 0 and has no name to erase, so the edited copy equals the loaded record and the answer
  // is false.
  const auto needsMoreThanAStaffSave = [&](const char* name, int position) {
    user_data::MarkerRecord edited = loaded;
    edited.rating(position) = 0;
    edited.explicitRatings.erase(name);
    return user_data::editFitsSharedMarker(loaded, edited);
  };
  EXPECT_TRUE(needsMoreThanAStaffSave("photographic", 1)) << "a published rating taken away";
  EXPECT_FALSE(needsMoreThanAStaffSave("permit", 5)) << "a rating the marker never had";
}

TEST(MarkerRecordFromOnline, ModelFieldsFollowTheListedModelAndTheModelArgument) {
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
  // The preserve flag is expected when the marker lists a model text or id but no model was passed
  // in. The skip-origin flag is expected for versions 1 and 2 of a model not marked as imported;
  // version 0 and the imported version 2 model leave it off.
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
    const user_data::MarkerRecord record = markerRecordFromOnline(online, c.model);
    EXPECT_EQ(preservesModel(record), c.preserve) << c.name;
    EXPECT_EQ(record.modelSkipOrigin, c.skipOrigin) << c.name;
    EXPECT_EQ(record.modelImported, c.imported.value_or(false)) << c.name;
    // The model comes from the argument alone: the last row lists "box 2 2 2" but passes nothing,
    // so the record has no model, and the preserve flag marks that gap.
    EXPECT_EQ(record.model, c.model) << c.name;
  }
}

class FocusedMarkerRecordTest : public ::testing::Test {
 protected:
  // The reset runs before the test as well as after it, so a marker focused by an earlier test
  // cannot satisfy the "nothing focused" check.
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
  // Assigning through the returned reference is what focuses the marker. From here on only the id
  // decides: "other" still gives no record.
  focusedOnlineMarker() = focused;
  EXPECT_EQ(provisionalMarkerFromFocused("other"), std::nullopt);
  const auto record = provisionalMarkerFromFocused("Qx7");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title, "Quarry rim");
  EXPECT_EQ(record->height, 12.5);
  EXPECT_TRUE(preservesModel(*record)) << "a model reference without its text";
}

TEST(MergeFetchedMarker, ReplacesEveryFieldOfTheTarget) {
  user_data::MarkerRecord target = user_data::newMarkerRecord({1, 1}, {.sid = "Qx7", .title = "Old", .tags = {"a"}});
  // This key exists only in the target, so it shows whether the merge replaces the extra JSON as a
  // whole or joins it key by key. The dump below expects it to be gone.
  target.extra["only"] = "here";
  user_data::MarkerRecord fetched =
      user_data::newMarkerRecord({2, 2}, {.sid = "Qx7", .title = "New", .modelTexture = "t.png", .tags = {"b", "c"}});
  fetched.extra["parseObjectId"] = "Qx7";
  mergeFetchedMarker(target, fetched);
  EXPECT_EQ(target.title, "New");
  EXPECT_EQ(target.modelTexture, "t.png");
  EXPECT_EQ(target.extra.dump(), R"({"parseObjectId":"Qx7"})");
  // Grows the source to three tags after the merge; the target must stay at two.
  fetched.tags.push_back("d");
  EXPECT_EQ(target.tags.size(), 2u) << "lists are copied";
}

}  // namespace
}  // namespace orvane::map
