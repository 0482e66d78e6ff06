/*
 * Checks how landmark rows become alignment targets and camera spots around one origin. A target
 * needs a valid place, a name and a distance within the limit, while a camera spot does without
 * the name and takes a fixed title. The scored list of alternative names supplies a target's
 * subtitle, or its title when the name is missing. Heights and elevations are divided by 1000 on
 * reading.
 */
#include "common/markers/landmark_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/geo/geodesy.h"

namespace orvane::common {
namespace {

using Json = nlohmann::json;

// Rows at 46.1, 7.1 lie roughly 13.5 km from here, well inside the 50000 metre limit used below.
const GeoPoint kOrigin{46.0, 7.0};

Json landmarkRow(double latitude, double longitude) {
  return Json{{"objectId", "lm1"},
              {"name", "Matterhorn"},
              {"location", {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}}}};
}

TEST(BestAlternativeNameTest, TheFirstStrictlyHighestScoreWins) {
  struct Case {
    std::string text;
    std::optional<std::string> best;
  };
  // A missing score counts 0, so B with 0.5 beats a bare A. Whether a colon leads is decided
  // before trimming: ":" at the very start is a name, but in " , :" a space precedes it, so that
  // entry has an empty name and is skipped.
  const std::vector<Case> cases = {
      {"Cervino:1, Matterhorn:3", "Matterhorn"},
      {"A:2,B:2", "A"},
      {" Mont Cervin ", "Mont Cervin"},
      {"A, B:0.5", "B"},
      {"A:x, B:-1", "A"},    // an unreadable score counts 0
      {"A:NaN, B:-1", "B"},  // not a number is never chosen
      {":5, B:-1", ":5"},    // a leading ":" belongs to the name, which has no score
      {" :3, , B", "B"},     // entries without a name are skipped
      {"", std::nullopt},
      {" , :", std::nullopt},
      {":", ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bestAlternativeName(c.text), c.best);
  }
}

TEST(LandmarkTargetTest, ReadsARowIntoATarget) {
  Json row = landmarkRow(46.1, 7.1);
  row["height"] = 125000;
  // Numbers given as text are read like numbers: "4478000" becomes 4478.0, just as the height
  // 125000 becomes 125.0.
  row["elevation"] = "4478000";
  row["adjusted_popularity"] = 0.8;
  const auto target = readLandmarkTarget(row, kOrigin, 50000);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->source, AlignTargetSource::landmark);
  EXPECT_EQ(target->id, "lm1");
  EXPECT_EQ(target->title, "Matterhorn");
  EXPECT_EQ(target->subtitle, std::nullopt);
  EXPECT_EQ(target->point, (GeoPoint{46.1, 7.1}));
  EXPECT_DOUBLE_EQ(target->distance, distanceBetween(kOrigin, {46.1, 7.1}));
  EXPECT_EQ(target->height, 125.0);
  EXPECT_EQ(target->elevation, 4478.0);
  EXPECT_EQ(target->score, 0.8);
  EXPECT_TRUE(target->active);
  EXPECT_FALSE(target->fromSeaLevel || target->hasModel || target->hasPictures || target->readonly ||
               target->uncalibratedModel);
  EXPECT_EQ(target->bottomHeight, std::nullopt);
  EXPECT_EQ(target->width, std::nullopt);
}

TEST(LandmarkTargetTest, AdjustedCoordinatesReplaceTheLocationOnlyInPairs) {
  Json row = landmarkRow(46.1, 7.1);
  // An adjusted latitude of 0 counts as missing, so the adjusted longitude is ignored too. Mixing
  // one adjusted value with one from the location would give a point that neither source means.
  row["adjusted_lat"] = 0;
  row["adjusted_lng"] = 7.2;
  EXPECT_EQ(readLandmarkTarget(row, kOrigin, 1e6)->point, (GeoPoint{46.1, 7.1}));
  row["adjusted_lat"] = "46.2";
  EXPECT_EQ(readLandmarkTarget(row, kOrigin, 1e6)->point, (GeoPoint{46.2, 7.2}));

  // The adjusted pair is enough on its own; no location is needed.
  Json adjustedOnly = {{"name", "Spot"}, {"adjusted_lat", 46.3}, {"adjusted_lng", 7.3}};
  EXPECT_EQ(readLandmarkTarget(adjustedOnly, kOrigin, 1e6)->id, "46.3,7.3") << "no objectId: the coordinates";
}

TEST(LandmarkTargetTest, RowsThatCannotBePlacedOrNamedGiveNone) {
  // Besides missing places and names, the rows cover text that is no number, a latitude beyond 90
  // and the text "NaN", which must not pass as a coordinate.
  const std::vector<Json> rows = {
      Json::array(),
      Json{{"name", "No place"}},
      Json{{"name", "Text place"}, {"location", {{"latitude", "north"}, {"longitude", "7"}}}},
      Json{{"name", "Off the globe"}, {"location", {{"latitude", 95}, {"longitude", 7}}}},
      Json{{"name", "Not a number"}, {"location", {{"latitude", "NaN"}, {"longitude", 7}}}},
      Json{{"name", "   "}, {"location", {{"latitude", 46}, {"longitude", 7}}}},
      Json{{"location", {{"latitude", 46}, {"longitude", 7}}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dump());
    EXPECT_EQ(readLandmarkTarget(row, kOrigin, 1e6), std::nullopt);
    // The array and the last row have no name key. The last one does have a valid place and would
    // give a camera spot, so the rule below does not fit it.
    if (!row.contains("name")) continue;
    // Of the rows left, only the one with the blank name has a usable place, and it is recognised
    // by its three spaces in the dumped text.
    EXPECT_EQ(readLandmarkCameraSpot(row, kOrigin).has_value(), row.dump().find("\"   \"") != std::string::npos);
  }
  Json texts = {{"name", "Text place"}, {"location", {{"latitude", "46.5"}, {"longitude", " 7.5"}}}};
  EXPECT_EQ(readLandmarkTarget(texts, kOrigin, 1e6)->point, (GeoPoint{46.5, 7.5}));
}

TEST(LandmarkTargetTest, TitleAndSubtitleComeFromNameAndAlternatives) {
  Json row = landmarkRow(46.1, 7.1);
  row["name"] = "  Matterhorn ";
  row["alternative_names"] = "Matterhorn:5, Cervino:1";
  auto target = readLandmarkTarget(row, kOrigin, 1e6);
  EXPECT_EQ(target->title, "Matterhorn");
  // The best alternative becomes the subtitle unless it equals the name. The raw name still has
  // its spaces here, so the two differ although the title looks the same.
  EXPECT_EQ(target->subtitle, "Matterhorn") << "compared with the untrimmed name";

  row["name"] = "Matterhorn";
  EXPECT_EQ(readLandmarkTarget(row, kOrigin, 1e6)->subtitle, std::nullopt);

  // With no name, the alternative scored 3 moves up to the title and is not repeated as a
  // subtitle.
  row.erase("name");
  row["alternative_names"] = "Cervino:1, Mont Cervin:3";
  target = readLandmarkTarget(row, kOrigin, 1e6);
  EXPECT_EQ(target->title, "Mont Cervin");
  EXPECT_EQ(target->subtitle, std::nullopt);
}

TEST(LandmarkTargetTest, HeightMustBePositiveWhileAnyElevationCounts) {
  Json row = landmarkRow(46.1, 7.1);
  // A height of 0 or less means unknown, whereas an elevation of 0 is a real value and is kept.
  for (const double height : {0.0, -5000.0}) {
    row["height"] = height;
    row["elevation"] = 0;
    const auto target = readLandmarkTarget(row, kOrigin, 1e6);
    EXPECT_EQ(target->height, std::nullopt);
    EXPECT_EQ(target->elevation, 0.0);
  }
}

TEST(LandmarkTargetTest, TheMaximumDistanceItselfStillCounts) {
  const Json row = landmarkRow(46.1, 7.1);
  // The limit comes from the same function the reader is checked against, so it matches exactly;
  // the bound is inclusive, and 0.001 less refuses the row.
  const double distance = distanceBetween(kOrigin, {46.1, 7.1});
  EXPECT_TRUE(readLandmarkTarget(row, kOrigin, distance).has_value());
  EXPECT_FALSE(readLandmarkTarget(row, kOrigin, distance - 0.001).has_value());
}

TEST(LandmarkCameraSpotTest, ReadsARowIntoACameraSpot) {
  Json row = {{"name", " Gornergrat "},
              {"location", {{"latitude", 45.98}, {"longitude", 7.78}}},
              {"adjusted_popularity", "12"},
              {"elevation", 3089000}};
  // Camera spots take no maximum distance, so only the place can rule a row out.
  auto spot = readLandmarkCameraSpot(row, kOrigin);
  ASSERT_TRUE(spot.has_value());
  EXPECT_EQ(spot->source, AlignCameraSource::landmarkSpot);
  EXPECT_EQ(spot->title, "Gornergrat");
  EXPECT_DOUBLE_EQ(spot->distance, distanceBetween(kOrigin, {45.98, 7.78}));
  EXPECT_EQ(spot->score, 12);
  EXPECT_EQ(spot->elevation, 3089.0);
  EXPECT_EQ(spot->lookoutScore, std::nullopt);
  EXPECT_EQ(spot->iconId, std::nullopt);
  EXPECT_TRUE(spot->active);
  EXPECT_FALSE(spot->local || spot->hasModel || spot->hasPictures || spot->readonly);

  // Blank and null names do not reject the spot; it gets the fixed title instead.
  for (const Json& name : {Json(""), Json("  "), Json(nullptr)}) {
    row["name"] = name;
    EXPECT_EQ(readLandmarkCameraSpot(row, kOrigin)->title, "Camera spot");
  }
  // The name is still null from the loop, and the spot is read all the same. A missing elevation
  // gives none, not 0.
  row.erase("elevation");
  EXPECT_EQ(readLandmarkCameraSpot(row, kOrigin)->elevation, std::nullopt);
}

}  // namespace
}  // namespace orvane::common
