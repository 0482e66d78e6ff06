/*
 * Tests the pure lookups behind the choice of elevation data: which datasets cover a point, how
 * they are labelled, in which order terrain sources are tried, and how large a box to take around
 * a point. Table order carries meaning here, because the label comes from the first covering
 * dataset and an unknown id falls back to the first row.
 */
#include "common/terrain/core/elevation_coverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::common {
namespace {

std::vector<std::string> datasetIdsAt(double latitude, double longitude) {
  std::vector<std::string> ids;
  for (const auto& dataset : openTopoDatasetsAt({latitude, longitude})) ids.emplace_back(dataset.id);
  return ids;
}

TEST(ElevationCoverageTest, DatasetsCoveringAPointComeInTableOrder) {
  struct Case {
    const char* place;
    double latitude;
    double longitude;
    std::vector<std::string> ids;
  };
  // The lists are compared with their order. At 65 N both SRTM sets drop out while the European
  // one and ASTER remain, and the last row shows that a point on the boundary still counts as
  // covered.
  const std::vector<Case> cases = {
      {"Alps", 46.5, 8.0, {"eudem25m", "srtm30m", "aster30m", "srtm90m"}},
      {"Norway at 65 N", 65.0, 13.0, {"eudem25m", "aster30m"}},
      {"Hawaii", 19.8, -155.5, {"ned10m", "srtm30m", "aster30m", "srtm90m"}},
      {"Antarctica", -80.0, 0.0, {"aster30m"}},
      {"New Zealand", -41.0, 174.0, {"nzdem8m", "srtm30m", "aster30m", "srtm90m"}},
      {"edge of EU-DEM", 72.0, 45.0, {"eudem25m", "aster30m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(datasetIdsAt(c.latitude, c.longitude), c.ids);
  }
  // An id that is not in the table covers nothing, rather than falling back to the first row as
  // elevationDatasetById does.
  EXPECT_FALSE(openTopoDatasetCovers("gebco", {0, 0}));
}

TEST(ElevationCoverageTest, TheLabelNamesTheFirstCoveringDataset) {
  EXPECT_EQ(openTopoDatasetLabel({46.5, 8.0}), "EU-DEM [25m]");
  EXPECT_EQ(openTopoDatasetLabel({40.0, -100.0}), "NED [~10m]");
  EXPECT_EQ(openTopoDatasetLabel({-80.0, 0.0}), "ASTER [~30m]");
  EXPECT_EQ(openTopoDatasetLabel({-43.5, 170.1}), "NZ DEM [8m]");
  EXPECT_EQ(openTopoDatasetLabel({70.0, 20.0}), "EU-DEM [25m]") << "north of the SRTM band, inside EU-DEM";
}

TEST(ElevationCoverageTest, DatasetsByIdFallBackToTheFirstRow) {
  EXPECT_EQ(elevationDatasetById("srtm30m").name, "SRTM30");
  EXPECT_EQ(elevationDatasetById("nzdem8m").resolution, "8 m");
  EXPECT_EQ(elevationDatasetById("mars").id, "ned10m");
  EXPECT_EQ(elevationDatasetById("").id, "ned10m");
}

TEST(ElevationCoverageTest, TheTerrainSourceSettingComesFirst) {
  using enum ElevationSource;
  const struct {
    ElevationSource setting;
    std::array<ElevationSource, 3> order;
  } cases[] = {
      {srtm90, {srtm90, copernicus, terrarium}},
      {esriTerrain3d, {srtm90, copernicus, terrarium}},
      {terrarium, {terrarium, copernicus, srtm90}},
      {copernicus, {copernicus, terrarium, srtm90}},
      {gpxz, {srtm90, copernicus, terrarium}},
  };
  for (const auto& c : cases) EXPECT_EQ(terrainSourceOrder(c.setting), c.order) << elevationSourceId(c.setting);
}

TEST(ElevationCoverageTest, TheSquareWidensTowardsThePolesUpToAFactorOfTwenty) {
  // The second argument is half the side in metres: 111.32 m is 0.001 degrees of latitude, and the
  // box reaches that far each way from the point.
  const GeoBox equator = squareAroundPoint({0, 10}, 111.32);
  EXPECT_NEAR(equator.north, 0.001, 1e-15);
  EXPECT_NEAR(equator.south, -0.001, 1e-15);
  EXPECT_NEAR(equator.east - 10, 0.001, 1e-12);
  EXPECT_NEAR(10 - equator.west, 0.001, 1e-12);

  const GeoBox polar = squareAroundPoint({89, 10}, 111.32);
  EXPECT_NEAR(polar.north - 89, 0.001, 1e-12);
  // The longitude span is divided by the cosine of the latitude, but by no less than 0.05. For 89
  // degrees the cosine is about 0.017, so the span is 0.001 / 0.05 = 0.02 and not about 0.057.
  EXPECT_NEAR(polar.east - 10, 0.02, 1e-12) << "cos 89 degrees is below the floor of 0.05";
}

// Writing a source as its id and reading it back must give the same source. An id missing from the
// reading side would come back as srtm90.
TEST(ElevationCoverageTest, SourceIdsReadBack) {
  for (const auto source : {ElevationSource::copernicus, ElevationSource::googleElevation, ElevationSource::gpxz,
                            ElevationSource::opentopodata, ElevationSource::ign, ElevationSource::terrarium,
                            ElevationSource::srtm90, ElevationSource::esriTerrain3d}) {
    EXPECT_EQ(elevationSourceFromId(elevationSourceId(source)), source);
  }
  EXPECT_EQ(elevationSourceId(ElevationSource::esriTerrain3d), "esri_terrain_3d");
}

}  // namespace
}  // namespace orvane::common
