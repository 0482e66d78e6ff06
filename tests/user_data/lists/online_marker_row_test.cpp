/*
 * Checks how a marker record from the online service becomes a list row: which fields are copied,
 * trimmed or converted, and which keep their empty defaults. One sample marker and one set of
 * label texts feed both tests, and the second test changes a copy of the marker step by step.
 */
#include <gtest/gtest.h>

#include "user_data/lists/marker_kind_filter.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {
namespace {

UserDataRowBuilder builder() {
  UserDataRowBuilder texts;
  texts.untitledItem = "Untitled marker";
  texts.categoryLabels = {"General", "Camera", "Terrain", "Building", "Travel", "Nature", "Other"};
  return texts;
}

common::OnlineMarker tower() {
  common::OnlineMarker marker;
  marker.objectId = "abc123";
  marker.name = "  Radio Tower ";
  marker.latitude = 46.5;
  marker.longitude = 7.9;
  marker.iconId = 308;
  marker.height = 120;
  // The value is in microseconds and ends in 999, so the row's 1'700'000'000'123 milliseconds show
  // that the rest is cut off and not rounded up to 124.
  marker.updatedAt = base::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'123'999, true);
  return marker;
}

TEST(RowFromOnlineMarkerTest, FieldsOfTheRecord) {
  const UserDataListRow row = rowFromOnlineMarker(tower(), builder());
  EXPECT_EQ(row.sid, "abc123");
  EXPECT_EQ(row.item.sid, "abc123");
  EXPECT_EQ(row.item.kind, OrvaneUserDataKind::marker);
  EXPECT_EQ(row.item.data, "{}");
  EXPECT_FALSE(row.item.dirty);
  EXPECT_EQ(row.title, "Radio Tower");
  EXPECT_EQ(row.modifiedAt, 1'700'000'000'123);
  // Joins the trimmed name and the category label, both in lower case, so the marker is also found
  // by its category.
  EXPECT_EQ(row.searchText, "radio tower building");
  EXPECT_EQ(row.latitude, 46.5);
  EXPECT_EQ(row.iconId, 308);
  EXPECT_EQ(row.height, 120);
  EXPECT_EQ(row.width, 0);
  EXPECT_EQ(row.bottomHeight, 0);
  EXPECT_EQ(row.modelSize, 0);
  EXPECT_TRUE(row.tags.empty());
  EXPECT_FALSE(row.hasModifiedAt);
  EXPECT_FALSE(row.hasPictures);
  EXPECT_FALSE(row.parentSid);
  EXPECT_FALSE(row.planTime);
  for (const auto& rating : row.ratings) EXPECT_FALSE(rating);
  ASSERT_TRUE(row.onlineMarker);
  EXPECT_EQ(row.onlineMarker->objectId, "abc123");
  EXPECT_TRUE(markerMatchesKind(MarkerKind::model, row));
}

TEST(RowFromOnlineMarkerTest, UntitledAndModelSizes) {
  common::OnlineMarker marker = tower();
  marker.name = "   ";
  marker.height.reset();
  EXPECT_EQ(rowFromOnlineMarker(marker, builder()).title, "Untitled marker");
  marker.modelId = "m1";
  // A model id without a model text counts as size 1. With a text, its length counts: "cube(5);"
  // has 8 characters. Both empty give 0.
  EXPECT_EQ(rowFromOnlineMarker(marker, builder()).modelSize, 1);
  marker.model = "cube(5);";
  EXPECT_EQ(rowFromOnlineMarker(marker, builder()).modelSize, 8);
  marker.model = "";
  marker.modelId = "";
  EXPECT_EQ(rowFromOnlineMarker(marker, builder()).modelSize, 0);
}

}  // namespace
}  // namespace orvane::user_data
