/*
 * Compares scene snapshots in two ways. The normalised text tells whether two snapshots differ at
 * all, and the classification tells which kind of step a difference is, as an index from an
 * ordered list of rules. Index 0 is the camera pin, and 13 is the answer when no earlier rule sees
 * a change.
 */
#include "user_data/scene_history/core/scene_snapshot_compare.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

using nlohmann::json;

TEST(SceneSnapshotCompare, NormalisedTextKeepsOnlyTheThreeSections) {
  // Members outside the three sections are dropped, and a section that is missing or not an object
  // becomes {}, as the 5 under "map" does.
  EXPECT_EQ(normalisedSnapshotText(json{{"title", "history"}, {"map", 5}}), R"({"map":{},"tools":{},"ephemeris":{}})");
  // While autoUpdateTime is true the current time is left out of the text, so 1 and 2 compare
  // equal. Switching it off changes the text.
  const json following = {{"ephemeris", {{"autoUpdateTime", true}, {"currentTime", 1}, {"timeZoneOffset", 3600000}}}};
  json ticked = following;
  ticked["ephemeris"]["currentTime"] = 2;
  EXPECT_EQ(normalisedSnapshotText(following), normalisedSnapshotText(ticked));
  json pinned = ticked;
  pinned["ephemeris"]["autoUpdateTime"] = false;
  EXPECT_NE(normalisedSnapshotText(pinned), normalisedSnapshotText(ticked));
}

TEST(SceneSnapshotCompare, ClassifiesByTheFirstRuleThatSeesADifference) {
  const json base = {{"map", {{"lat", 1}, {"lng", 2}, {"zoom", 10}, {"tilt", 0}, {"bearing", 0}}},
                     {"tools",
                      {{"lat1", 1}, {"lng1", 2}, {"lat2", 3}, {"lng2", 4}, {"centerBearing", 5}, {"centerElevation", 6},
                       {"focalLength", 35}, {"horizontalAngleOfView", 54}, {"cameraOrientation", false},
                       {"cameraHeightAdjustment", 1.5}, {"sceneHeight", 0}, {"aperture", 8}, {"shutter", 0.01},
                       {"iso", 100}, {"other", 1}}},
                     {"ephemeris", {{"autoUpdateTime", false}, {"currentTime", 100}}}};
  // One member to change in a copy of the base, with the index expected for it.
  struct Case {
    const char* section;
    const char* key;
    json value;
    int kind;
  };
  // The last two rows end at 13 for different reasons: no rule covers "other", while the pin rule
  // does look at "lat1" but finds no difference.
  const Case cases[] = {
      {"tools", "lat1", 9, 0},           {"tools", "lng2", 9, 1},
      {"ephemeris", "currentTime", 101, 2}, {"ephemeris", "autoUpdateTime", true, 2},
      {"map", "lng", 9, 3},              {"map", "zoom", 11, 4},
      {"map", "tilt", 30, 5},            {"map", "bearing", 90, 6},
      {"tools", "horizontalAngleOfView", 40, 7}, {"tools", "cameraOrientation", true, 8},
      {"tools", "cameraHeightAdjustment", 2, 9}, {"tools", "sceneHeight", 5, 10},
      {"tools", "centerElevation", 7, 11}, {"tools", "iso", 200, 12},
      {"tools", "other", 2, 13},         {"tools", "lat1", "1", 13},  // 1 and "1" are equal
  };
  for (const Case& c : cases) {
    json changed = base;
    changed[c.section][c.key] = c.value;
    EXPECT_EQ(classifySceneChangeIndex(base, changed), c.kind) << c.key;
  }
  // The camera pin rule comes before the zoom rule.
  json both = base;
  both["tools"]["lat1"] = 9;
  both["map"]["zoom"] = 3;
  EXPECT_EQ(classifySceneChangeIndex(base, both), 0);
  // Missing members count as none; a missing ephemeris is an empty one.
  json noEphemeris = base;
  noEphemeris.erase("ephemeris");
  // The base has a fixed time of 100 and the empty section has none, so the time rule reports 2.
  EXPECT_EQ(classifySceneChangeIndex(base, noEphemeris), 2);
  // Both following now: the clock alone is no change of time.
  json followA = base, followB = base;
  followA["ephemeris"] = {{"autoUpdateTime", true}, {"currentTime", 1}};
  followB["ephemeris"] = {{"autoUpdateTime", true}, {"currentTime", 2}};
  // No rule finds a difference, which leaves the last index.
  EXPECT_EQ(classifySceneChangeIndex(followA, followB), 13);
}

}  // namespace
}  // namespace orvane::user_data
