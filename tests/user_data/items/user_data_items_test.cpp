/*
 * Checks how stored user items turn into list rows and into scene markers. An item carries a JSON
 * document as text plus a few columns beside it, and much of what is tested is which source wins
 * when several hold a value. Rows come from a summary of the item, the display texts and a fixed
 * current time; scene markers come from the item and a set of hidden tags. The last test covers
 * the flag reading on its own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/geo/map_datum.h"
#include "user_data/items/item_document_values.h"
#include "user_data/items/user_data_items.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// A fixed current time in milliseconds, handed to the code under test, so the capping of future
// times does not depend on the clock.
constexpr std::int64_t kNow = 1'700'000'000'000;

// Each fallback text differs from the others, so a wrong title shows which rule was taken. The
// order of the category labels matters because an icon's category picks its label by position:
// General is the first, Building the fourth, Nature the sixth.
UserDataRowBuilder texts() {
  UserDataRowBuilder builder;
  builder.untitledPlan = "Untitled folder";
  builder.untitledItem = "Untitled marker";
  builder.emptyTitle = "Untitled";
  builder.draftPlanTitle = "Draft plan";
  builder.categoryLabels = {"General", "Camera", "Terrain", "Building", "Travel", "Nature", "Other"};
  return builder;
}

// The local time lies one second before kNow, so it is not capped; FieldsAndLocalModel relies on
// that exact value.
UserDataItem itemOf(OrvaneUserDataKind kind, const json& data, std::string sid = "s1") {
  return UserDataItem{.kind = kind, .sid = std::move(sid), .data = data.dump(), .localUpdatedAt = kNow - 1000};
}

UserDataListRow rowOf(const UserDataItem& item) { return userDataListRowFromItem(summaryOfItem(item), texts(), kNow); }

// The document's title comes before the column, and both are trimmed. If neither is present the
// kind decides the default. The autosave sid overrides even a title in the document, and a
// document that cannot be parsed counts as one without a title.
TEST(UserDataListRowTest, TitleFallsBackByKind) {
  struct Case {
    const char* name;
    UserDataItem item;
    std::string title;
  };
  UserDataItem withColumn = itemOf(OrvaneUserDataKind::marker, json::object());
  withColumn.title = "  Column  ";
  // A title that is present but blank gives "Untitled", not the "Untitled marker" of a missing
  // one.
  UserDataItem blankColumn = itemOf(OrvaneUserDataKind::marker, json{{"title", "   "}});
  blankColumn.title = "";
  const Case cases[] = {
      {"document title", itemOf(OrvaneUserDataKind::marker, json{{"title", " Peak "}}), "Peak"},
      {"column when the document has none", withColumn, "Column"},
      {"plan default", itemOf(OrvaneUserDataKind::plan, json::object()), "Untitled folder"},
      {"other default", itemOf(OrvaneUserDataKind::track, json::object()), "Untitled marker"},
      {"present but empty", blankColumn, "Untitled"},
      {"autosaved session", itemOf(OrvaneUserDataKind::plan, json{{"title", "x"}}, "sessionautosave000000000"),
       "Draft plan"},
      {"document that is no JSON", UserDataItem{.kind = OrvaneUserDataKind::plan, .sid = "p", .data = "{broken"},
       "Untitled folder"},
  };
  for (const auto& c : cases) EXPECT_EQ(rowOf(c.item).title, c.title) << c.name;
}

TEST(UserDataListRowTest, TagsAreSplitTrimmedDeduplicatedAndSorted) {
  // Commas, semicolons and line breaks all separate, and empty pieces vanish. The second "alpha"
  // is dropped, but "beta" and "Beta" both stay, so duplicates are compared with case. The order
  // ignores case; plain byte order would put "Beta" and "Gamma" before "alpha".
  const auto row = rowOf(itemOf(OrvaneUserDataKind::marker, json{{"tags", "beta, alpha;\n\nBeta ,alpha,,Gamma"}}));
  EXPECT_EQ(row.tags, (std::vector<std::string>{"alpha", "beta", "Beta", "Gamma"}));

  // The tags column is used when the document has no tags, and is split and sorted by the same
  // rules.
  UserDataItem fromColumn = itemOf(OrvaneUserDataKind::marker, json::object());
  fromColumn.tags = "z;y";
  EXPECT_EQ(rowOf(fromColumn).tags, (std::vector<std::string>{"y", "z"}));
}

TEST(UserDataListRowTest, RatingsComeFromTheFirstSourcePresent) {
  struct Case {
    json data;
    std::optional<std::int64_t> first;
  };
  // All these keys can fill the first rating. "scenic" wins over "r1", so 5 is kept and not 2. A
  // text that is no number leaves the rating empty.
  const Case cases[] = {
      {json{{"r1", "4"}}, 4},
      {json{{"ratings", {4}}}, 4},
      {json{{"scenic", 5}, {"r1", 2}}, 5},
      {json{{"rating0", 3}}, 3},
      {json{{"rating1", 2}}, 2},
      {json{{"scenic", "good"}}, std::nullopt},
      {json::object(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto row = rowOf(itemOf(OrvaneUserDataKind::marker, c.data));
    EXPECT_EQ(row.ratings[0], c.first) << c.data.dump();
  }
  // "permit" fills the sixth rating, and 1.9 is cut to 1, not rounded to 2. The list fills the
  // others by position, so its second value lands in ratings[1].
  const auto row = rowOf(itemOf(OrvaneUserDataKind::marker, json{{"permit", 1.9}, {"ratings", {1, 2}}}));
  EXPECT_EQ(row.ratings[5], 1);
  EXPECT_EQ(row.ratings[1], 2);
}

TEST(UserDataListRowTest, ModifiedAtPrefersTheDocumentAndCapsFutureLocalTimes) {
  struct Case {
    const char* name;
    json data;
    std::int64_t localUpdatedAt;
    std::int64_t expected;
    bool hasModifiedAt;
  };
  // A document time below 100'000'000'000 is taken as seconds and multiplied by 1000; from that
  // value on it is milliseconds. The two cases at the border pin this: 99'999'999'999 grows a
  // thousandfold and the next number stays. A document time of 0 counts as present. The local time
  // is used only without a document time, and is replaced by now when too far ahead; the limit
  // lies between two and ten minutes.
  const Case cases[] = {
      {"document 0 is used as it is", json{{"modifiedAt", 0}}, kNow - 5, 0, true},
      {"document text, seconds", json{{"modifiedAt", "12345"}}, kNow - 5, 12345000, true},
      {"seconds, the largest", json{{"modifiedAt", 99'999'999'999}}, kNow - 5, 99'999'999'999'000, true},
      {"milliseconds, the smallest", json{{"modifiedAt", 100'000'000'000}}, kNow - 5, 100'000'000'000, true},
      {"seconds of today", json{{"modifiedAt", 1'767'000'000}}, kNow - 5, 1'767'000'000'000, true},
      {"milliseconds of today", json{{"modifiedAt", 1'767'000'000'123}}, kNow - 5, 1'767'000'000'123, true},
      {"local time", json::object(), kNow - 5, kNow - 5, false},
      {"ten minutes ahead is now", json::object(), kNow + 600000, kNow, false},
      {"two minutes ahead is kept", json::object(), kNow + 120000, kNow + 120000, false},
  };
  for (const auto& c : cases) {
    UserDataItem item = itemOf(OrvaneUserDataKind::marker, c.data);
    item.localUpdatedAt = c.localUpdatedAt;
    EXPECT_EQ(itemModifiedAt(item, kNow), c.expected) << c.name;
    EXPECT_EQ(rowOf(item).hasModifiedAt, c.hasModifiedAt) << c.name;
  }
}

TEST(UserDataListRowTest, PlanPositionPrefersCameraThenSceneThenMapCentre) {
  const common::GeoPoint beijing{39.9042, 116.4074};
  // The expected point comes from the same conversion the row should apply, so the coordinates can
  // be compared exactly.
  const common::GeoPoint wgs = common::gcj02ToWgs84(beijing);

  // Keys without a trailing W hold GCJ-02 coordinates and are converted to WGS84.
  const auto converted = rowOf(
      itemOf(OrvaneUserDataKind::plan, json{{"tools", {{"lat1", beijing.latitude}, {"lng1", beijing.longitude}}}}));
  EXPECT_EQ(converted.latitude, wgs.latitude);
  EXPECT_EQ(converted.longitude, wgs.longitude);

  // With the W pair present it is taken unchanged and the plain pair beside it is ignored.
  const auto stored = rowOf(itemOf(
      OrvaneUserDataKind::plan,
      json{{"tools", {{"lat1", beijing.latitude}, {"lng1", beijing.longitude}, {"lat1W", 39.0}, {"lng1W", 116.0}}}}));
  EXPECT_EQ(stored.latitude, 39.0);
  EXPECT_EQ(stored.longitude, 116.0);

  const auto scene = rowOf(itemOf(OrvaneUserDataKind::plan, json{{"tools", {{"lat2W", 1.5}, {"lng2W", 2.5}}},
                                                                  {"map", {{"latW", 3.0}, {"lngW", 4.0}}}}));
  EXPECT_EQ(scene.latitude, 1.5);
  // Plain keys again, but the GCJ-02 shift applies only within China, so this point comes back
  // unchanged.
  const auto centre = rowOf(itemOf(OrvaneUserDataKind::plan, json{{"map", {{"lat", 47.0}, {"lng", 8.0}}}}));
  EXPECT_EQ(centre.latitude, 47.0);
  EXPECT_EQ(centre.longitude, 8.0);

  // Without a pair the columns and the document fall back one coordinate at a time.
  UserDataItem halves = itemOf(OrvaneUserDataKind::plan, json{{"lat", 10}, {"lng", "20"}});
  halves.lat = 11.0;
  const auto row = rowOf(halves);
  EXPECT_EQ(row.latitude, 11.0);
  EXPECT_EQ(row.longitude, 20.0);
}

TEST(UserDataListRowTest, MarkerFieldsAndSearchText) {
  UserDataItem item = itemOf(OrvaneUserDataKind::marker,
                             json{{"title", "Tower"},
                                  {"tags", "Old;Stone"},
                                  {"description", " View "},
                                  {"alternativeNames", "Turm"},
                                  {"icon", "305"},
                                  {"latW", 47.1},
                                  {"lngW", 8.2},
                                  {"height", "12 m"},
                                  {"heightAbove", 3},
                                  {"model", "abc"},
                                  {"pictures", {"a.jpg"}},
                                  {"priority", 3}});
  const auto row = rowOf(item);
  // Title, tags, description, alternative name and category label, in this order, trimmed,
  // lower-cased and joined by single spaces. The label comes from icon 305.
  EXPECT_EQ(row.searchText, "tower old stone view turm building");
  EXPECT_EQ(row.iconId, 305);
  EXPECT_EQ(row.latitude, 47.1);
  // The number is read from the front of "12 m" and the unit is dropped.
  EXPECT_EQ(row.height, 12);
  EXPECT_EQ(row.bottomHeight, 3);
  // The length of the model text "abc".
  EXPECT_EQ(row.modelSize, 3);
  EXPECT_TRUE(row.hasPictures);
  EXPECT_EQ(row.priority, 0) << "only plans have a priority";

  // A trimmed summary carries the model size and picture count itself, since its document no
  // longer has them. The row must take 40 and 2 from there; the document alone would give no model
  // and no pictures.
  UserDataItemSummary trimmed{.item = itemOf(OrvaneUserDataKind::plan, json{{"priority", 7.8}}),
                              .trimmed = true,
                              .modelBytes = 40,
                              .pictureCount = 2};
  const auto plan = userDataListRowFromItem(trimmed, texts(), kNow);
  EXPECT_EQ(plan.modelSize, 40);
  EXPECT_TRUE(plan.hasPictures);
  // 7.8 in the document is limited to 3.
  EXPECT_EQ(plan.priority, 3);
}

TEST(UserDataListRowTest, SearchTextCarriesTheIconCategoryLabel) {
  // 512 is no icon of the table and reads as the first colour, so General.
  for (const auto& [icon, label] : {std::pair<int, const char*>{410, "nature"}, {512, "general"}}) {
    const auto row = rowOf(itemOf(OrvaneUserDataKind::marker, json{{"title", "Oak"}, {"icon", icon}}));
    EXPECT_TRUE(row.searchText.ends_with(label)) << icon << ": " << row.searchText;
  }
}

// The smallest marker the tests expect in the scene: one switch that shows it and a position.
// Tests add keys to it.
json shownMarker() {
  return json{{"title", "Mast"}, {"showInViewfinder", true}, {"latW", 47.0}, {"lngW", 8.0}};
}

// A marker is shown when one of its show switches is on, it is not marked inactive, it has a
// position and none of its tags is hidden. A missing "active" counts as active, so only an
// explicit false value hides the marker.
TEST(SceneMarkerTest, VisibilityActiveAndHiddenTags) {
  struct Case {
    const char* name;
    json data;
    std::set<std::string> hidden;
    bool shown;
  };
  json yesButInactive = {{"showMarker", "yes"}, {"active", "0"}, {"latW", 47.0}, {"lngW", 8.0}};
  json yesActiveAbsent = {{"showMarker", "yes"}, {"latW", 47.0}, {"lngW", 8.0}};
  json nameOnly = {{"showNameInViewfinder", 1}, {"latW", 47.0}, {"lngW", 8.0}};
  json hiddenTag = shownMarker();
  hiddenTag["tags"] = "a, secret";
  json noPosition = {{"showInViewfinder", true}};
  const Case cases[] = {
      {"inactive", yesButInactive, {}, false},
      {"active absent", yesActiveAbsent, {}, true},
      {"name only", nameOnly, {}, true},
      {"neither", json{{"latW", 47.0}, {"lngW", 8.0}}, {}, false},
      {"hidden tag", hiddenTag, {"secret"}, false},
      {"other tag hidden", hiddenTag, {"b"}, true},
      {"no position", noPosition, {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sceneMarkerFromItem(itemOf(OrvaneUserDataKind::marker, c.data), c.hidden).has_value(), c.shown)
        << c.name;
  }
}

TEST(SceneMarkerTest, FieldsAndLocalModel) {
  json data = shownMarker();
  data["model"] = "0123456789";
  data["bottomHeight"] = "2.5";
  data["width"] = 4;
  data["height"] = 10;
  data["heightAboveSeaLevel"] = "true";
  data["modelRotate"] = 90;
  data["icon"] = "204";
  UserDataItem item = itemOf(OrvaneUserDataKind::marker, data, "abc");
  const auto scene = sceneMarkerFromItem(item, {});
  ASSERT_TRUE(scene);
  const auto& [marker, model] = *scene;
  EXPECT_EQ(model, "0123456789");
  // The id is built from the item's sid. The digest begins with the length of the model text, 10,
  // and a colon.
  EXPECT_EQ(marker.modelId, "local:abc");
  EXPECT_TRUE(marker.modelDigest.starts_with("10:")) << marker.modelDigest;
  EXPECT_EQ(marker.modelDigest, localModelDigest("0123456789")) << "the same in every run";
  EXPECT_TRUE(marker.modelImported);
  EXPECT_EQ(marker.name, "Mast");
  // Lengths are multiplied by 1000 on the way into the marker: the text "2.5" becomes 2500.
  EXPECT_EQ(marker.bottomHeight, 2500);
  EXPECT_EQ(marker.width, 4000);
  EXPECT_EQ(marker.height, 10000);
  EXPECT_TRUE(marker.fromSeaLevel);
  EXPECT_EQ(marker.modelRotation, 90);
  EXPECT_EQ(marker.iconId, 204);
  EXPECT_EQ(marker.modelVersion, 1);
  ASSERT_TRUE(marker.updatedAt);
  // The item's local update time, which itemOf sets to kNow - 1000.
  EXPECT_EQ(marker.updatedAt->millisecondsSinceEpoch(), kNow - 1000);

  // Without a title the name falls back to a text of its own, as no row texts are passed here.
  // Without a model the id and the returned model text stay empty.
  const auto bare = sceneMarkerFromItem(itemOf(OrvaneUserDataKind::marker, json{{"showMarker", 1}, {"lat", 1}, {"lng", 2}}), {});
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->first.name, "My marker");
  EXPECT_TRUE(bare->first.modelId.empty());
  EXPECT_FALSE(bare->first.modelImported);
  EXPECT_EQ(bare->second, "");
}

// Numbers are true unless zero; texts are trimmed and compared without case. Anything else gives
// no value instead of false, so a caller can choose its own default for an unclear flag.
TEST(ItemDocumentValuesTest, Flags) {
  const std::pair<json, std::optional<bool>> cases[] = {
      {true, true},         {0, false},          {2.5, true},       {" YES ", true}, {"no", false},
      {"1", true},          {"False", false},    {"maybe", std::nullopt}, {json(), std::nullopt},
      {json::array(), std::nullopt},
  };
  for (const auto& [value, flag] : cases) EXPECT_EQ(itemFlag(value), flag) << value.dump();
}

}  // namespace
}  // namespace orvane::user_data
