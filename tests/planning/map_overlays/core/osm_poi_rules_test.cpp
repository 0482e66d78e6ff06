/*
 * Checks the rules that carry map points from OpenStreetMap to labelled markers. A view becomes a
 * box, the box a query text and a cache key, and the JSON answer a list of points with kind, names
 * and viewing direction. The points in view are then limited in number and given a label. Much of
 * the checking concerns odd input, since tags are free text: unusable values must be dropped
 * without losing the rest of the answer.
 */
#include "planning/map_overlays/core/osm_poi_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

using nlohmann::json;

OsmPoi withDirection(std::optional<double> from, std::optional<double> to) {
  return {.id = "node/1", .viewFrom = from, .viewTo = to};
}

TEST(OsmPoiRules, QueryTextAndNumberWriting) {
  // The arguments are south, north, west, east, but Overpass expects south, west, north, east.
  // Whole numbers keep a ".0", and "center" gives ways and relations a single point.
  EXPECT_EQ(buildOsmPoiQuery(45.0, 45.05, 6.1, 6.25),
            "(nwr[\"tourism\"=\"viewpoint\"](45.0,6.1,45.05,6.25);"
            "nwr[\"man_made\"=\"tower\"][\"tower:type\"=\"observation\"](45.0,6.1,45.05,6.25);"
            "nwr[\"man_made\"=\"lighthouse\"](45.0,6.1,45.05,6.25);"
            "nwr[\"waterway\"=\"waterfall\"](45.0,6.1,45.05,6.25);"
            "nwr[\"natural\"=\"arch\"](45.0,6.1,45.05,6.25););out tags center 600;");
  // A number is written with all the digits needed to read back the same double.
  EXPECT_NE(buildOsmPoiQuery(-0.1, 0.30000000000000004, -180, 180).find("(-0.1,-180.0,0.30000000000000004,180.0)"),
            std::string::npos);
}

TEST(OsmPoiRules, KindTableColoursLabelsAndTagOrder) {
  struct Row {
    json tags;
    OsmPoiKind kind;
    std::uint32_t colour;
    const char* key;
    const char* name;
  };
  const Row rows[] = {
      {{{"tourism", "viewpoint"}}, OsmPoiKind::viewpoint, 0xFFE0483C, "osm_poi_viewpoint", "viewpoint"},
      {{{"man_made", "tower"}, {"tower:type", "observation"}}, OsmPoiKind::observationTower, 0xFFD9822B,
       "osm_poi_observation_tower", "observationTower"},
      {{{"man_made", "lighthouse"}}, OsmPoiKind::lighthouse, 0xFF8E44AD, "osm_poi_lighthouse", "lighthouse"},
      {{{"waterway", "waterfall"}}, OsmPoiKind::waterfall, 0xFF2E86DE, "osm_poi_waterfall", "waterfall"},
      {{{"natural", "arch"}}, OsmPoiKind::arch, 0xFF7B5E3B, "osm_poi_arch", "arch"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(osmPoiKindForTags(row.tags), row.kind) << row.name;
    EXPECT_EQ(osmPoiKindColour(row.kind), row.colour) << row.name;
    EXPECT_STREQ(osmPoiKindMessageKey(row.kind), row.key);
    EXPECT_EQ(map::osmPoiKindName(row.kind), row.name);
    // The rows must stay in the order of the enum, because the row index is compared with its
    // value.
    EXPECT_EQ(static_cast<int>(row.kind), &row - rows);
  }
  // With several matching tags the earlier kind wins. A tower without the observation type matches
  // nothing, nor does a tag whose value is not a string.
  EXPECT_EQ(osmPoiKindForTags({{"tourism", "viewpoint"}, {"natural", "arch"}}), OsmPoiKind::viewpoint);
  EXPECT_EQ(osmPoiKindForTags({{"man_made", "tower"}}), std::nullopt);
  EXPECT_EQ(osmPoiKindForTags({{"man_made", "tower"}, {"tower:type", "communication"}}), std::nullopt);
  EXPECT_EQ(osmPoiKindForTags({{"tourism", 1}}), std::nullopt);
  EXPECT_EQ(osmPoiKindForTags(json::array()), std::nullopt);
}

TEST(OsmPoiRules, DirectionValuesSpansAndCentres) {
  struct Row {
    json value;
    std::optional<double> from, to, span, centre;
  };
  const std::optional<double> none;
  // A range runs clockwise and may cross north: 270-90 spans 90 - 270 + 360 = 180 and centres on
  // 270 + 90 = 360, so 0. A single direction gets a span of 50. The range 0-360 wraps to 0 at both
  // ends and counts as single, while 360 alone means the full circle.
  const Row rows[] = {
      {"NE", 45, 45, 50, 45},
      {"ne", 45, 45, 50, 45},
      {" 90-180 ", 90, 180, 90, 135},
      {"270-90", 270, 90, 180, 0},
      {"0-360", 0, 0, 50, 0},
      {"ALL", 0, 360, 360, 0},
      {"360", 0, 360, 360, 0},
      {"315-45", 315, 45, 90, 0},
      {"405", 45, 45, 50, 45},
      {"NNW", 337.5, 337.5, 50, 337.5},
      {"N-E-S", none, none, none, none},
      {"-90", none, none, none, none},
      {"90;180", none, none, none, none},
      {"north", none, none, none, none},
      {"Infinity", none, none, none, none},
      {"", none, none, none, none},
      {90, none, none, none, none},
  };
  for (const Row& row : rows) {
    const auto range = parseOsmDirectionRange(row.value);
    EXPECT_EQ(range.from, row.from) << row.value.dump();
    EXPECT_EQ(range.to, row.to) << row.value.dump();
    const OsmPoi poi = withDirection(range.from, range.to);
    EXPECT_EQ(osmPoiViewCenter(poi), row.centre) << row.value.dump();
    if (row.span) EXPECT_EQ(osmPoiViewSpan(poi), *row.span) << row.value.dump();
  }
}

TEST(OsmPoiRules, CompassBearings) {
  EXPECT_EQ(parseCompassBearing("-30"), 330);
  EXPECT_EQ(parseCompassBearing("360"), 0);
  EXPECT_EQ(parseCompassBearing(" 22.5 "), 22.5);
  EXPECT_EQ(parseCompassBearing("WSW"), 247.5);
  // Compass letters must be capitals here, unlike in parseOsmDirectionRange, which accepts "ne".
  EXPECT_EQ(parseCompassBearing("wsw"), std::nullopt);
  EXPECT_EQ(parseCompassBearing("NaN"), std::nullopt);
  // Too large for a double, so it is refused like the text NaN.
  EXPECT_EQ(parseCompassBearing("1e999"), std::nullopt);
}

TEST(OsmPoiRules, BoxOfTheViewAndItsContainment) {
  // At zoom 0 a 256 px square view covers the whole Mercator world.
  const OsmPoiBox world = poiBoxForViewport(0, 0, 256, 256, 0, 0);
  EXPECT_NEAR(world.north, 85.0511287798, 1e-9);
  EXPECT_NEAR(world.south, -85.0511287798, 1e-9);
  EXPECT_EQ(world.west, -180);
  EXPECT_EQ(world.east, 180);
  const OsmPoiBox visible = poiBoxForViewport(45, 6, 400, 800, 12, 0.15);
  const OsmPoiBox fetched = poiBoxForViewport(45, 6, 400, 800, 12, 0.5);
  // The margin is the total extra share of the width: 400 * 1.15 = 460 pixels of a world 256 *
  // 4096 wide, or about 0.158°.
  EXPECT_NEAR(visible.east - visible.west, 400 * 1.15 / (256 * 4096.0) * 360, 1e-12);
  EXPECT_TRUE(fetched.contains(visible));
  EXPECT_FALSE(visible.contains(fetched));
  EXPECT_TRUE(visible.contains(visible));
  // A pan smaller than the fetch margin stays inside the fetched box.
  EXPECT_TRUE(fetched.contains(poiBoxForViewport(45.002, 6.003, 400, 800, 12, 0.15)));
  EXPECT_FALSE(fetched.contains(poiBoxForViewport(45.05, 6, 400, 800, 12, 0.15)));
}

TEST(OsmPoiRules, SnappedCacheKeys) {
  // Edges move outward to steps of 0.05°, so the snapped box still covers the original and nearby
  // views share a key: 45.01 becomes 45.00 and 6.26 becomes 6.30.
  const OsmPoiBox snapped = snapOsmPoiBox({.south = 45.01, .north = 45.06, .west = 6.1, .east = 6.26});
  EXPECT_EQ(osmPoiCacheKey(snapped), "poi:45.00:6.10:45.10:6.30");
  // Below zero, outward for the south edge means away from zero: -0.01 becomes -0.05, where
  // cutting off digits would give 0.
  EXPECT_EQ(osmPoiCacheKey(snapOsmPoiBox({.south = -0.01, .north = 0.05, .west = -6.26, .east = -6.2})),
            "poi:-0.05:-6.30:0.05:-6.20");
}

TEST(OsmPoiRules, AnswerElementsNamesAndCentres) {
  // Three of five elements survive: the bench has no known kind and the waterfall no position. The
  // way takes its position from "center". Names are trimmed, and an empty or numeric one counts as
  // none.
  const auto answer = readOsmPoiAnswer(R"({"elements":[
    {"type":"node","id":1,"lat":45.1,"lon":6.1,"tags":{"tourism":"viewpoint","name":"  Belvedere ","direction":"NE"}},
    {"type":"way","id":2,"center":{"lat":45.2,"lon":6.2},"tags":{"natural":"arch","name:zh":"石拱","name":""}},
    {"type":"node","id":3,"lat":45.3,"lon":6.3,"tags":{"amenity":"bench"}},
    {"type":"node","id":4,"tags":{"waterway":"waterfall"}},
    {"type":"node","id":5,"lat":45.5,"lon":6.5,"tags":{"man_made":"lighthouse","name":7,"direction":90}}
  ]})");
  EXPECT_FALSE(answer.error);
  ASSERT_EQ(answer.pois.size(), 3u);
  EXPECT_EQ(answer.pois[0], (OsmPoi{.id = "node/1", .kind = OsmPoiKind::viewpoint, .latitude = 45.1, .longitude = 6.1,
                                    .name = "Belvedere", .viewFrom = 45, .viewTo = 45}));
  EXPECT_EQ(answer.pois[1].id, "way/2");
  EXPECT_EQ(answer.pois[1].latitude, 45.2);
  EXPECT_EQ(answer.pois[1].name, std::nullopt);
  EXPECT_EQ(answer.pois[1].nameZh, "石拱");
  EXPECT_EQ(answer.pois[2].name, std::nullopt);
  EXPECT_FALSE(answer.pois[2].hasDirection());
}

TEST(OsmPoiRules, BrokenAnswersSayWhatWasWrongAndKeepWhatCameBefore) {
  // Only the beginning is compared, since the parser's own message may follow.
  EXPECT_EQ(readOsmPoiAnswer("<html>").error.value().rfind("the Overpass answer is not JSON", 0), 0u);
  EXPECT_EQ(readOsmPoiAnswer("[]").error, "the Overpass answer is not a JSON object");
  EXPECT_EQ(readOsmPoiAnswer(R"({"remark":"runtime error"})").error, "the Overpass answer has no \"elements\" list");
  const auto partly = readOsmPoiAnswer(
      R"({"elements":[{"type":"node","id":1,"lat":1,"lon":2,"tags":{"tourism":"viewpoint"}},5,
                      {"type":"node","id":3,"lat":1,"lon":2,"tags":{"tourism":"viewpoint"}}]})");
  // Reading ends at the broken element, so the valid one after it is not taken either.
  EXPECT_EQ(partly.pois.size(), 1u);
  EXPECT_EQ(partly.error, "Overpass element 1 is not an object");
  EXPECT_TRUE(readOsmPoiAnswer(R"({"elements":[]})").pois.empty());
}

TEST(OsmPoiRules, AtMost250ShownNearestFirst) {
  std::vector<OsmPoi> loaded;
  // The points run north in steps of 0.0001°, so the last lies at 45.025, still in the box, and
  // one has to give way to the limit.
  for (int i = 0; i < 251; ++i) loaded.push_back({.id = "node/" + std::to_string(i), .latitude = 45 + i * 1e-4, .longitude = 6});
  loaded.push_back({.id = "node/outside", .latitude = 47, .longitude = 6});
  const OsmPoiBox visible{.south = 44.9, .north = 45.1, .west = 5.9, .east = 6.1};
  const auto shown = osmPoisInView(loaded, visible, 45, 6);
  ASSERT_EQ(shown.size(), 250u);
  EXPECT_EQ(shown.back().id, "node/249");  // node/250 lies farthest from the centre
  loaded.erase(loaded.begin() + 1, loaded.begin() + 3);
  const auto few = osmPoisInView(loaded, visible, 45.1, 6);
  // Of 252 points two are erased and one is outside. Below the limit nothing is sorted: node/250
  // is nearest to this centre, yet node/0 stays first.
  ASSERT_EQ(few.size(), 249u);
  EXPECT_EQ(few.front().id, "node/0");  // loaded order kept under the limit
  // The edges belong to the box, so one without any size still holds the point exactly on it.
  EXPECT_TRUE(osmPoisInView(loaded, {.south = 45, .north = 45, .west = 6, .east = 6}, 45, 6).size() == 1);
}

TEST(OsmPoiRules, MarkerLabels) {
  const OsmPoi both{.name = "Belvedere", .nameZh = "观景台"};
  const OsmPoi onlyZh{.nameZh = "观景台"};
  EXPECT_EQ(osmPoiMarkerLabel(both, true, "Viewpoint"), "观景台");
  EXPECT_EQ(osmPoiMarkerLabel(both, false, "Viewpoint"), "Belvedere");
  // A Chinese name is not used as a substitute in another language; the name of the kind stands
  // in.
  EXPECT_EQ(osmPoiMarkerLabel(onlyZh, false, "Viewpoint"), "Viewpoint");
  EXPECT_EQ(osmPoiMarkerLabel(onlyZh, true, "Viewpoint"), "观景台");
  EXPECT_EQ(osmPoiMarkerLabel(OsmPoi{}, true, "Viewpoint"), "Viewpoint");
}

}  // namespace
}  // namespace orvane::planning
