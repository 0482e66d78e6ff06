/*
 * Checks how unsaved edits to a marker are detected and undone. captureBaseline keeps a copy of
 * the record, baselineMatches compares it with the current record and the editor's title and
 * description texts, and restoreBaseline writes the copy back. markerEditSnapshot turns a record
 * and those two texts into JSON with a fixed key order, which also serves here to compare whole
 * records. The baseline must share nothing with the record, or later edits would alter what it is
 * compared with.
 */
#include "user_data/markers/core/marker_edit_baseline.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvane::user_data {
namespace {

// The lists have at least two entries so that the reordering cases have something to swap. No
// explicit ratings are given, so newMarkerRecord derives the set {"scenic"} from scenic = 2.
MarkerRecord sample() {
  MarkerRecord record = newMarkerRecord(
      {46.5, 7.25}, {.sid = "m1", .title = "Pier", .icon = 201, .height = 3.0, .modelTexture = "t.png",
                     .tags = {"a", "b"}, .pictures = {"p1.jpg", "p2.jpg"}, .scenic = 2, .description = "notes",
                     .shots = {MarkerShot{.id = "s1", .name = "Dawn"}, MarkerShot{.id = "s2"}}});
  // The nested array under k2 is there to show up a copy that is only one level deep.
  record.extra = nlohmann::ordered_json::parse(R"({"k1":1,"k2":{"x":[1,2]}})");
  return record;
}

TEST(MarkerEditBaseline, SnapshotHasEveryKeyInOrderWithNulls) {
  const MarkerRecord record = newMarkerRecord({1.5, 2.5});
  // The title and description come from the arguments "T" and "D", not from the record. Unset
  // values are written as null instead of being left out, so every key is present in every
  // snapshot.
  EXPECT_EQ(markerEditSnapshot(record, "T", "D").dump(),
            R"({"position":[1.5,2.5],"sid":null,"name":"T","iconId":0,"heightMeters":null,"bottomHeightMeters":0.0,)"
            R"("widthMeters":null,"depthMeters":null,"heightAboveSeaLevel":false,"modelPath":null,)"
            R"("modelImported":false,"modelTexture":null,"modelRotate":0.0,"modelSkipOrigin":false,)"
            R"("showNameOnMap":false,"showInViewfinder":false,"viewfinderVisibilityManuallySet":false,)"
            R"("showNameInViewfinder":false,"showGroundContour":false,"tags":[],"photoPaths":[],"scenic":0,)"
            R"("photographic":0,"roadDifficulty":0,"trailDifficulty":0,"protection":0,"permit":0,"notes":"D",)"
            R"("placePurpose":null,"shots":[],"explicitRatings":[],"ratingsExplicitSchema":false,"extra":{}})");
}

TEST(MarkerEditBaseline, WhatCountsAsAChange) {
  struct Case {
    const char* name;
    std::function<void(MarkerRecord&)> edit;
    bool changed;
  };
  // The comparison is of states, not of steps taken: an edit that is undone leaves no change.
  // Order counts in lists and in extra, and the position is compared without rounding, so even
  // 1e-9 of a degree is a change.
  const Case cases[] = {
      {"nothing", [](MarkerRecord&) {}, false},
      {"a tag added and removed",
       [](MarkerRecord& r) {
         r.tags.push_back("c");
         r.tags.pop_back();
       },
       false},
      {"tags reordered", [](MarkerRecord& r) { std::swap(r.tags[0], r.tags[1]); }, true},
      {"pictures reordered", [](MarkerRecord& r) { std::swap(r.pictures[0], r.pictures[1]); }, true},
      {"shots reordered", [](MarkerRecord& r) { std::swap(r.shots[0], r.shots[1]); }, true},
      {"extra keys reordered", [](MarkerRecord& r) { r.extra = nlohmann::ordered_json::parse(R"({"k2":{"x":[1,2]},"k1":1})"); },
       true},
      {"ratings marked explicit in another order",
       [](MarkerRecord& r) {
         // The set already holds just "scenic", so clearing and inserting it again gives an equal
         // set.
         r.explicitRatings.clear();
         r.explicitRatings.insert("scenic");
       },
       false},
      {"a rating marked explicit", [](MarkerRecord& r) { r.explicitRatings.insert("road"); }, true},
      {"the height", [](MarkerRecord& r) { r.height = 4.0; }, true},
      {"the viewfinder visibility choice", [](MarkerRecord& r) { r.viewfinderVisibilityManuallySet = true; }, true},
      {"the position", [](MarkerRecord& r) { r.position.longitude += 1e-9; }, true},
      {"a shot's name", [](MarkerRecord& r) { r.shots[0].name = "Dusk"; }, true},
  };
  for (const Case& c : cases) {
    MarkerRecord record = sample();
    MarkerEditBaseline baseline;
    captureBaseline(baseline, record);
    c.edit(record);
    // "Pier" and "notes" are the sample's own texts, so a difference can come from the edit alone.
    EXPECT_EQ(!baselineMatches(baseline, record, "Pier", "notes"), c.changed) << c.name;
  }
}

TEST(MarkerEditBaseline, TheEditorsTrimmedTextsAreCompared) {
  MarkerRecord record = sample();
  MarkerEditBaseline baseline;
  captureBaseline(baseline, record);
  EXPECT_TRUE(baselineMatches(baseline, record, "Pier", "notes")) << "the editor trims 'Pier ' before asking";
  // baselineMatches does not trim; a caller passing the raw text would see a change in a trailing
  // space.
  EXPECT_FALSE(baselineMatches(baseline, record, "Pier ", "notes"));
  EXPECT_FALSE(baselineMatches(baseline, record, "Pier", "other notes"));
}

TEST(MarkerEditBaseline, RestoreIsRepeatableAndLeavesTheBaselineAlone) {
  MarkerRecord record = sample();
  MarkerEditBaseline baseline;
  captureBaseline(baseline, record);
  // The edits touch different kinds of field: plain text, the sid, an optional, a list, a shot
  // inside a list and a JSON key. Unlike copyMarkerFields, a restore brings back the sid and the
  // model texture too.
  record.title = "Changed";
  record.sid = "other";
  record.modelTexture.reset();
  record.tags = {"z"};
  record.shots[0].name = "Edited";
  record.extra["added"] = true;
  restoreBaseline(baseline, record);
  const std::string first = markerEditSnapshot(record, record.title, record.description).dump();
  EXPECT_EQ(record.sid, "m1");
  EXPECT_EQ(record.modelTexture, "t.png");
  EXPECT_EQ(record.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(record.shots[0].name, "Dawn");
  EXPECT_FALSE(record.extra.contains("added"));
  // These edits come after the restore on purpose: had it handed over the baseline's own shots or
  // JSON, they would change the baseline as well.
  record.shots[0].name = "After restore";
  record.extra["k2"]["x"].push_back(3);
  EXPECT_EQ(baseline.shots[0].name, "Dawn") << "editing a shot after a restore does not alter the baseline";
  EXPECT_EQ(baseline.extra["k2"]["x"].size(), 2u);
  restoreBaseline(baseline, record);
  // The second restore must give the same snapshot as the first, although the record was edited in
  // between.
  EXPECT_EQ(markerEditSnapshot(record, record.title, record.description).dump(), first);
}

TEST(MarkerEditBaseline, DeepCopyOfAJsonMap) {
  const nlohmann::ordered_json map = nlohmann::ordered_json::parse(R"({"b":[1,{"c":2}],"a":null})");
  nlohmann::ordered_json copy = deepCopyJsonMap(map);
  EXPECT_EQ(copy.dump(), map.dump());
  // Changes a value two levels down, which a copy sharing its nested values would pass on to the
  // original.
  copy["b"][1]["c"] = 3;
  EXPECT_EQ(map["b"][1]["c"], 2);
  // A value that is not an object gives an empty object.
  EXPECT_EQ(deepCopyJsonMap(nlohmann::ordered_json::array()).dump(), "{}");
}

}  // namespace
}  // namespace orvane::user_data
