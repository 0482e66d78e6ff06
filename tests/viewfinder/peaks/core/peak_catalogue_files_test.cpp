// The peak catalogue's file formats, its region lookup, distances and the
// ranking of label candidates.
#include <gtest/gtest.h>

#include "viewfinder/peaks/core/peak_catalogue_files.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kManifest = R"({"regions":[
  {"id":"alps","asset":"assets/peaks/regions/alps.json","bounds":[45,5,48,12]},
  {"id":"north","asset":"assets/peaks/regions/north.json","bounds":[59,20,61,30]},
  {"id":"east","asset":"assets/peaks/regions/east.json","bounds":[45,12,48,17]}]})";

// Keeps the order of its input, so comparing the result also checks the order of the regions.
std::vector<std::string> ids(const std::vector<PeakRegion>& regions) {
  std::vector<std::string> out;
  for (const auto& region : regions) out.push_back(region.id);
  return out;
}

TEST(PeakManifest, ReadsRegionsInFileOrder) {
  const auto regions = parsePeakManifest(kManifest, "manifest.json");
  ASSERT_EQ(regions.size(), 3u);
  // Bounds are read as south, west, north, east, in degrees.
  EXPECT_EQ(regions[0], (PeakRegion{"alps", "assets/peaks/regions/alps.json", 45, 5, 48, 12}));
  EXPECT_EQ(ids(regions), (std::vector<std::string>{"alps", "north", "east"}));
  // More than four bounds: the first four count.
  EXPECT_EQ(parsePeakManifest(R"({"regions":[{"id":"a","asset":"b","bounds":[1,2,3,4,5]}]})", "m")[0].east, 4);
  // An empty list is a valid manifest; a missing or mistyped one is an error, as the next test
  // shows.
  EXPECT_TRUE(parsePeakManifest(R"({"regions":[]})", "m").empty());
}

// Each text breaks one rule, and the message must be the file's name, a colon and the reason. List
// entries are named by their index from 0.
TEST(PeakManifest, AWrongShapeFailsTheWholeFileNamingIt) {
  struct Case {
    const char* text;
    const char* what;
  };
  // A short list, a non-number among the four and a missing key all give the same bounds message.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"regions":{}})", "no list \"regions\""},
      {R"({"regions":[1]})", "regions[0] is not an object"},
      {R"({"regions":[{"asset":"a","bounds":[1,2,3,4]}]})", "regions[0].id is not a string"},
      {R"({"regions":[{"id":"a","bounds":[1,2,3,4]}]})", "regions[0].asset is not a string"},
      {R"({"regions":[{"id":"a","asset":"b","bounds":[1,2,3]}]})", "regions[0].bounds does not hold four numbers"},
      {R"({"regions":[{"id":"a","asset":"b","bounds":[1,2,"3",4]}]})", "regions[0].bounds does not hold four numbers"},
      {R"({"regions":[{"id":"a","asset":"b"}]})", "regions[0].bounds does not hold four numbers"},
  };
  for (const Case& c : cases) {
    try {
      parsePeakManifest(c.text, "assets/peaks/manifest.json");
      // Reached when parsing succeeds. An exception of another type passes the catch below, and
      // GoogleTest reports it as a failure of the test.
      ADD_FAILURE() << c.text;
    } catch (const PeakCatalogueError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("assets/peaks/manifest.json: ") + c.what) << c.text;
    }
  }
}

TEST(PeakRegionFile, ReadsPeaksWithTheirOptionalProminence) {
  const auto peaks = parsePeakRegion(R"({"peaks":[
    {"name":"Zugspitze","lat":47.42,"lon":10.98,"ele":2962,"prominence":1746,"wikidata":"Q3375","source":"osm"},
    {"name":"Alpspitze","lat":47.41,"lon":11.05,"ele":2628}]})",
                                     "alps.json");
  ASSERT_EQ(peaks.size(), 2u);
  // The file's wikidata and source have no counterpart among the five compared values.
  EXPECT_EQ(peaks[0], (CataloguePeak{"Zugspitze", 47.42, 10.98, 2962, 1746}));
  // A missing prominence stays empty and does not become 0, so an unknown value can be told from a
  // measured one.
  EXPECT_EQ(peaks[1], (CataloguePeak{"Alpspitze", 47.41, 11.05, 2628, std::nullopt}));
}

// Prominence, wikidata and source may be left out, but once present they must have the right type.
// A null source counts as present and fails.
TEST(PeakRegionFile, AWrongShapeFailsTheWholeFileNamingIt) {
  struct Case {
    const char* peak;
    const char* what;
  };
  const Case cases[] = {
      {R"({"lat":1,"lon":2,"ele":3})", "peaks[0].name is not a string"},
      {R"({"name":"a","lon":2,"ele":3})", "peaks[0].lat is not a number"},
      {R"({"name":"a","lat":1,"ele":3})", "peaks[0].lon is not a number"},
      {R"({"name":"a","lat":1,"lon":2})", "peaks[0].ele is not a number"},
      {R"({"name":"a","lat":1,"lon":2,"ele":"3"})", "peaks[0].ele is not a number"},
      {R"({"name":"a","lat":1,"lon":2,"ele":3,"prominence":"high"})", "peaks[0].prominence is not a number"},
      {R"({"name":"a","lat":1,"lon":2,"ele":3,"wikidata":5})", "peaks[0].wikidata is not a string"},
      {R"({"name":"a","lat":1,"lon":2,"ele":3,"source":null})", "peaks[0].source is not a string"},
      {R"(7)", "peaks[0] is not an object"},
  };
  for (const Case& c : cases) {
    try {
      // Wraps the case as the only entry of a file, which is why every expected message says
      // peaks[0].
      parsePeakRegion(std::string(R"({"peaks":[)") + c.peak + "]}", "alps.json");
      ADD_FAILURE() << c.peak;
    } catch (const PeakCatalogueError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("alps.json: ") + c.what) << c.peak;
    }
  }
  // Well-formed JSON without a "peaks" list is refused too, so a manifest passed by mistake does
  // not read as a region with no peaks.
  EXPECT_THROW(parsePeakRegion(R"({"regions":[]})", "alps.json"), PeakCatalogueError);
}

TEST(RegionsAt, TakeEightyKilometresAroundEachRegion) {
  const auto regions = parsePeakManifest(kManifest, "manifest.json");
  struct Case {
    const char* name;
    double latitude, longitude;
    std::vector<std::string> ids;
  };
  // Longitude 12.5 lies inside "east" and 0.5 degrees past the edge of "alps", so both match. At
  // latitude 60 the western limit is 20 - 0.7207 = 19.2793: 19.28 is in and 19.27 is out.
  const Case cases[] = {
      {"inside", 46.5, 8, {"alps"}},
      {"50 km north of the bounds", 48 + 50 / 111.0, 8, {"alps"}},
      {"100 km north of the bounds", 48 + 100 / 111.0, 8, {}},
      {"50 km south", 45 - 50 / 111.0, 8, {"alps"}},
      {"on the shared edge: both, in manifest order", 46, 12, {"alps", "east"}},
      {"within the margin of both", 46, 12.5, {"alps", "east"}},
      // At 60° the margin stays 0.7207° of longitude: about 40 km.
      {"latitude 60, 0.72° west", 60, 20 - 0.72, {"north"}},
      {"latitude 60, 0.73° west", 60, 20 - 0.73, {}},
      {"latitude 60, 0.72° east", 60, 30.72, {"north"}},
      {"the place 0, 0", 0, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(regionsAt(regions, c.latitude, c.longitude)), c.ids) << c.name;
  // 80 km divided by 111 km per degree.
  EXPECT_DOUBLE_EQ(kPeakRegionMarginDegrees, 0.7207207207207207);
  // (0, 0) selects nothing even inside a region.
  const auto gulf = parsePeakManifest(R"({"regions":[{"id":"g","asset":"g","bounds":[-5,-5,5,5]}]})", "m");
  EXPECT_TRUE(regionsAt(gulf, 0, 0).empty());
  // Both coordinates must be zero for the lookup to give nothing; a longitude of 0.001 is enough
  // to find the region again.
  EXPECT_EQ(regionsAt(gulf, 0, 0.001).size(), 1u);
}

// One degree on a sphere of radius 6371.0088 km is 6371.0088 * pi / 180 = 111.195 km. Equal points
// must give zero, without a rounding residue.
TEST(PeakDistanceKm, IsTheHaversineOnTheMeanSphere) {
  EXPECT_DOUBLE_EQ(peakDistanceKm(46.5, 8, 46.5, 8), 0);
  EXPECT_NEAR(peakDistanceKm(0, 10, 0, 11), 111.19, 0.01);
  EXPECT_NEAR(peakDistanceKm(47.42, 10.98, 45.8337, 6.865), 360.28, 0.01);
}

// Distance is in kilometres. The name and position are fillers shared by all candidates, so they
// cannot tell two of them apart.
PeakCandidate candidate(double elevation, std::optional<double> prominence, double distance) {
  return {{"p", 0, 0, elevation, prominence}, distance, 0, 0};
}

TEST(ComparePeakCandidates, RanksByElevationProminenceAndNearness) {
  // Prominence counts one and a half times and each kilometre costs 8 points: 200 * 1.5 = 300 and
  // 10 * 8 = 80. Without a prominence nothing is added.
  EXPECT_DOUBLE_EQ(peakCandidateScore(candidate(3000, 200, 10)), 3000 + 300 - 80);
  EXPECT_DOUBLE_EQ(peakCandidateScore(candidate(3000, std::nullopt, 10)), 2920);
  // A higher score comes first.
  EXPECT_TRUE(comparePeakCandidates(candidate(3000, 100, 10), candidate(3000, std::nullopt, 10)));
  EXPECT_FALSE(comparePeakCandidates(candidate(3000, std::nullopt, 10), candidate(3000, 100, 10)));
  // 8 km nearer weighs 64 m of elevation.
  EXPECT_TRUE(comparePeakCandidates(candidate(2950, std::nullopt, 2), candidate(3000, std::nullopt, 10)));
  // Equal scores: neither before the other.
  EXPECT_FALSE(comparePeakCandidates(candidate(3000, std::nullopt, 10), candidate(2920, std::nullopt, 0)));
  // Both score 2920, as 3000 - 80 and 2920 - 0. The comparison must be false both ways, because
  // std::sort requires a strict ordering.
  EXPECT_FALSE(comparePeakCandidates(candidate(2920, std::nullopt, 0), candidate(3000, std::nullopt, 10)));
}

// The two peaks outside the limits are high enough to lead the ranking, 5000 m and 8000 m, so
// their absence shows that distance removes them before the scores matter.
TEST(RankPeakCandidates, KeepsTheBestThirtyTwoBetweenFiftyMetresAndEightyKilometres) {
  const double lat = 46.0;
  const double lon = 8.0;
  // Taken from the distance function itself, so that an offset of 0.04 / kmPerDegree degrees is 40
  // m by the same measure that the limits use.
  const double kmPerDegree = peakDistanceKm(0, 0, 1, 0);
  std::vector<CataloguePeak> peaks = {
      {"at the observer", lat + 0.04 / kmPerDegree, lon, 5000},
      {"just past 50 m", lat + 0.06 / kmPerDegree, lon, 100},
      {"at 80 km", lat + 79.999 / kmPerDegree, lon, 4000},
      {"past 80 km", lat + 80.01 / kmPerDegree, lon, 8000},
  };
  // The 40 hills share one place and differ by a metre each, so their order follows from elevation
  // alone. With "at 80 km" in one of the 32 slots, hills 39 down to 9 fill the other 31.
  for (int i = 0; i < 40; ++i) peaks.push_back({"hill " + std::to_string(i), lat - 0.1, lon, 1000.0 + i});
  const auto ranked = rankPeakCandidates(peaks, lat, lon, 500);
  ASSERT_EQ(ranked.size(), 32u);
  // 4000 m at 80 km (score 3360) outranks 1039 m at 11 km.
  EXPECT_EQ(ranked[0].peak.name, "at 80 km");
  EXPECT_EQ(ranked[1].peak.name, "hill 39");
  bool far = false;
  bool nearOne = false;
  for (const auto& c : ranked) {
    EXPECT_NE(c.peak.name, "at the observer");
    EXPECT_NE(c.peak.name, "past 80 km");
    far = far || c.peak.name == "at 80 km";
    nearOne = nearOne || c.peak.name == "just past 50 m";
  }
  EXPECT_TRUE(far) << "80 km is still in";
  // Its score is about 100, while even the lowest hill has about 1000 - 89 = 911. It passes the
  // distance limit and loses on rank.
  EXPECT_FALSE(nearOne) << "ranked out by the 32 hills";
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    EXPECT_GE(peakCandidateScore(ranked[i - 1]), peakCandidateScore(ranked[i]));
  }
  // Bearings are degrees clockwise from north: the first peak lies due north and the hills due
  // south.
  EXPECT_NEAR(ranked[0].bearing, 0, 1e-6);
  EXPECT_NEAR(ranked[1].bearing, 180, 1e-6);
  // 539 m above a 500 m eye 11 km away: about 2.8° up, less the curvature.
  EXPECT_GT(ranked[1].elevationAngle, 2.5);
  EXPECT_LT(ranked[1].elevationAngle, 2.8);
}

}  // namespace
}  // namespace orvane::viewfinder
