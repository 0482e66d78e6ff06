/*
 * Pins down the compact JSON written for a track, the length chosen for its vehicle and the rules
 * that place it in time. The payload tests compare whole key lists, so an added, dropped or moved
 * key fails them. The rule tests run tables of cases through a fresh Track for each row, which
 * keeps a field set by one row from leaking into the next, and print the row's name on failure.
 */
#include "user_data/tracks/core/track_item_payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {
namespace {

// Works because ordered_json iterates in insertion order. The plain nlohmann::json sorts its keys,
// which would make the order checks below meaningless.
std::vector<std::string> keysOf(const nlohmann::ordered_json& json) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  return keys;
}

// The start, end, override and import times all differ, so a key filled from the wrong one shows
// up in the value checks.
Track fullTrack() {
  Track track;
  track.id = "trk_1";
  track.title = "Launch";
  track.subtitle = "trajectory.csv";
  track.kind = TrackKind::rocket;
  track.stage = 2;
  track.separationSeconds = 156.5;
  track.timeMode = TrackTimeMode::relative;
  track.recordedStart = 1000;
  track.recordedEnd = 2000;
  track.overrideStart = 5000;
  track.durationMicroseconds = 7;
  track.type = "B738";
  track.length = 70.1;
  track.visible = true;
  track.sampleCount = 2;
  track.importedAt = 9000;
  track.source = "launch.csv";
  track.readOnly = true;
  track.isRegion = true;
  track.regionDigest = "abc";
  track.regionFillColor = 0x80FF0000;
  track.lineColor = 0xFF00FF00;
  return track;
}

TEST(CompactTrack, EveryKeyInWritingOrder) {
  // The second argument is the region model's text; passing it is what brings in the "regionModel"
  // key. The payload test below passes nullopt for the same region track and the key is gone.
  const auto json = compactTrackJson(fullTrack(), std::string("{}"));
  const std::vector<std::string> expected = {"v",  "t",  "sub", "k",  "g",   "sep", "tm",          "os",
                                             "oe", "so", "du",  "a",  "l",   "vis", "n",           "ia",
                                             "src", "ro", "regionModel", "regionFillColor"};
  EXPECT_EQ(keysOf(json), expected) << "no id, line colour, region flag or digest";
  EXPECT_EQ(json["v"], 1);
  EXPECT_EQ(json["k"], 1) << "the kind's index";
  EXPECT_EQ(json["tm"], 1) << "the time mode's index";
  EXPECT_EQ(json["os"], 1000);
  EXPECT_EQ(json["so"], 5000);
  EXPECT_EQ(json["ia"], 9000);
}

TEST(CompactTrack, AHiddenEditableTrackLeavesOptionsOut) {
  Track track;
  track.title = "Walk";
  // Only the title is set, so this list shows which keys are written even at their default values:
  // the times, sample count and import time stay, while "vis" and "ro" need a true flag.
  const auto json = compactTrackJson(track, std::nullopt);
  const std::vector<std::string> expected = {"v", "t", "k", "tm", "os", "oe", "n", "ia"};
  EXPECT_EQ(keysOf(json), expected);
}

TEST(CompactTrack, PayloadEndsWithTheCompactSamples) {
  KmlPoint point;
  point.latitude = 1;
  point.longitude = 2;
  point.time = 3;
  const std::string text = trackItemPayload(fullTrack(), {point}, std::nullopt);
  // Parsed as ordered_json so that the last key is the last one written, which is what back()
  // relies on.
  const auto json = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(keysOf(json).back(), "s");
  // Each sample is an array read by position: latitude first, longitude second, time fifth. Unset
  // optional values hold their place as null, because leaving one out would shift those after it.
  EXPECT_EQ(json["s"], nlohmann::ordered_json::parse("[[1.0,2.0,0,null,3,null,null]]"));
  EXPECT_FALSE(json.contains("regionModel"));
}

TEST(TrackKindsAndModes, IndexesAndNamesInOrder) {
  // The payload stores these numbers rather than names, so reordering the enumerators in a way
  // that shifts an index fails here.
  const std::tuple<TrackKind, int> kinds[] = {{TrackKind::flight, 0}, {TrackKind::rocket, 1}, {TrackKind::trail, 2}};
  for (const auto& [kind, index] : kinds) {
    Track track;
    track.kind = kind;
    EXPECT_EQ(compactTrackJson(track, std::nullopt)["k"], index);
  }
  const std::tuple<TrackTimeMode, int> modes[] = {
      {TrackTimeMode::absolute, 0}, {TrackTimeMode::relative, 1}, {TrackTimeMode::none, 2}};
  for (const auto& [mode, index] : modes) {
    Track track;
    track.timeMode = mode;
    EXPECT_EQ(compactTrackJson(track, std::nullopt)["tm"], index);
  }
}

TEST(VehicleLength, StoredRocketStageTypeOrDefault) {
  // The two results tell the paths apart: 30.0 means the lookup was asked about a code it does not
  // know, while 39.47 in the table means it was not used at all.
  const auto typeLength = [](const std::string& code) { return code == "A320" ? 37.57 : 30.0; };
  struct Case {
    const char* name;
    TrackKind kind;
    std::optional<std::int64_t> stage;
    std::optional<std::string> type;
    std::optional<double> stored;
    double expected;
  };
  // The rows give the precedence. A stored length beats everything, then a rocket goes by its
  // stage (25.7 for stage 2, otherwise 68.3), then a flight by its type. An empty type counts as
  // no type and gives 39.47, not the lookup's 30.0.
  const Case cases[] = {
      {"stored length wins", TrackKind::rocket, 2, "A320", 12.5, 12.5},
      {"second stage", TrackKind::rocket, 2, std::nullopt, std::nullopt, 25.7},
      {"another stage", TrackKind::rocket, 1, std::nullopt, std::nullopt, 68.3},
      {"no stage", TrackKind::rocket, std::nullopt, std::nullopt, std::nullopt, 68.3},
      {"aircraft type", TrackKind::flight, std::nullopt, "A320", std::nullopt, 37.57},
      {"unknown type from the database's fallback", TrackKind::flight, std::nullopt, "ZZZZ", std::nullopt, 30.0},
      {"empty type", TrackKind::flight, std::nullopt, "", std::nullopt, 39.47},
      {"nothing known", TrackKind::flight, std::nullopt, std::nullopt, std::nullopt, 39.47},
  };
  for (const Case& c : cases) {
    Track track;
    track.kind = c.kind;
    track.stage = c.stage;
    track.type = c.type;
    track.length = c.stored;
    EXPECT_DOUBLE_EQ(resolveVehicleLength(track, typeLength), c.expected) << c.name;
  }
}

TEST(TimePlacement, PlacementAndCorridorsByKindModeAndChoices) {
  struct Case {
    const char* name;
    TrackKind kind;
    TrackTimeMode mode;
    bool override;
    bool duration;
    bool region;
    bool placed;
    bool corridor;
  };
  // An absolute track is placed by its recorded times, a relative one needs an override start, and
  // one without times needs both a start and a duration. A region is not placed even with all of
  // these. A corridor needs placement and a kind other than trail.
  const Case cases[] = {
      {"absolute flight", TrackKind::flight, TrackTimeMode::absolute, false, false, false, true, true},
      {"absolute trail", TrackKind::trail, TrackTimeMode::absolute, false, false, false, true, false},
      {"relative without start", TrackKind::rocket, TrackTimeMode::relative, false, false, false, false, false},
      {"relative with start", TrackKind::rocket, TrackTimeMode::relative, true, false, false, true, true},
      {"none with start only", TrackKind::flight, TrackTimeMode::none, true, false, false, false, false},
      {"none with start and duration", TrackKind::flight, TrackTimeMode::none, true, true, false, true, true},
      {"region", TrackKind::flight, TrackTimeMode::absolute, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    Track track;
    track.kind = c.kind;
    track.timeMode = c.mode;
    if (c.override) track.overrideStart = 1000;
    if (c.duration) track.durationMicroseconds = 60'000'000;
    track.isRegion = c.region;
    EXPECT_EQ(trackHasTimePlacement(track), c.placed) << c.name;
    // Lacking placement is not the plain opposite of having it: a region answers false to both
    // questions.
    EXPECT_EQ(trackLacksTimePlacement(track), !c.placed && !c.region) << c.name;
    EXPECT_EQ(isCorridorEligible(track), c.corridor) << c.name;
  }
}

}  // namespace
}  // namespace orvane::user_data
