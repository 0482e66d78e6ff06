#include "common/terrain/elevation_readings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "astronomy/time_zones/zone_names.h"
#include "astronomy/time_zones/zone_tree.h"
#include "common/terrain/ports.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;
using GridTask = QCoro::Task<std::shared_ptr<const ElevationGrid>>;

class SlopeGrid : public ElevationGrid {
 public:
  std::optional<double> elevationAt(double latitude, double longitude) const override {
    if (latitude > 80) return std::nullopt;
    return 1000 + latitude + longitude / 100;
  }
};

int zoneIndexOf(std::string_view name) {
  const auto& names = astro::zoneNames();
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// West of the tree's root split everything is Paris, east of it Rome.
int westIsParis(double, double) { return zoneIndexOf("Europe/Paris"); }
int eastIsRome(double, double) { return zoneIndexOf("Europe/Rome"); }

// Terrain loaders that record what they were asked for, and a service requester.
class ElevationReadingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TerrainLoaders loaders;
    loaders.copernicusTiles = [this](GeoBox box) -> GridTask {
      asked.push_back({"copernicus", 0, box});
      co_return std::shared_ptr<const ElevationGrid>(grid);  // a copy: co_return moves from a member
    };
    loaders.terrariumTiles = [this](int zoom, GeoBox box) -> GridTask {
      asked.push_back({"terrarium", zoom, box});
      co_return std::shared_ptr<const ElevationGrid>();
    };
    loaders.elevationCells = [this](GeoBox box) -> GridTask {
      asked.push_back({"cells", 0, box});
      throw std::runtime_error("cell download failed");
      co_return std::shared_ptr<const ElevationGrid>();
    };
    loaders.esriTerrainTiles = [this](int zoom, GeoBox box) -> GridTask {
      asked.push_back({"esri", zoom, box});
      co_return std::shared_ptr<const ElevationGrid>(grid);  // a copy: co_return moves from a member
    };
    previousLoaders = terrainLoadersPort.exchange(std::move(loaders));
    previousCredentials = providerCredentialAccessPort.exchange(ProviderCredentialAccess{
        .load = [this]() -> QCoro::Task<> {
          ++credentialLoads;
          co_return;
        },
        .isKeyActive = [this](std::string_view id) { return std::find(keys.begin(), keys.end(), id) != keys.end(); }});
    previousMap = terrainMapPort.exchange(TerrainMapPort{
        .requestServiceElevation = [this](GeoPoint, ElevationSource source, std::string kind,
                                          std::optional<std::string> label) -> QCoro::Task<ElevationReading> {
          requested.push_back({source, kind, label});
          co_return ElevationReading{source, 100.0 + static_cast<int>(source)};
        }});
  }
  void TearDown() override {
    terrainLoadersPort.exchange(std::move(previousLoaders));
    providerCredentialAccessPort.exchange(std::move(previousCredentials));
    terrainMapPort.exchange(std::move(previousMap));
  }

  struct Load {
    std::string loader;
    int zoom;
    GeoBox box;
  };
  struct Request {
    ElevationSource source;
    std::string kind;
    std::optional<std::string> label;
  };

  std::vector<ElevationReading> settle(std::vector<QCoro::Task<ElevationReading>> pending) {
    std::vector<ElevationReading> readings;
    for (auto& task : pending) readings.push_back(runTask(std::move(task)));
    return readings;
  }

  std::vector<ElevationSource> sourcesOf(const GeoPoint& point, std::optional<ElevationSource> filter = std::nullopt) {
    std::vector<ElevationSource> sources;
    for (const auto& reading : settle(runTask(elevationServiceRequests(point, filter))))
      sources.push_back(reading.source);
    return sources;
  }

  std::shared_ptr<const ElevationGrid> grid = std::make_shared<SlopeGrid>();
  std::vector<Load> asked;
  std::vector<Request> requested;
  std::vector<std::string> keys;
  int credentialLoads = 0;
  std::optional<TerrainLoaders> previousLoaders;
  std::optional<ProviderCredentialAccess> previousCredentials;
  std::optional<TerrainMapPort> previousMap;
};

const GeoPoint kZermatt{46.02, 7.75};

ElevationReading readingOf(ElevationSource source, GeoPoint point) {
  return runTask(elevationProvider(source).readingAt(point));
}

TEST_F(ElevationReadingsTest, TerrainReadersSampleTheirSquareAndNeverFail) {
  testing::LogCapture logs;
  EXPECT_EQ(readingOf(ElevationSource::copernicus, kZermatt),
            (ElevationReading{ElevationSource::copernicus, 1000 + 46.02 + 0.0775}));
  EXPECT_EQ(readingOf(ElevationSource::terrarium, kZermatt),
            (ElevationReading{ElevationSource::terrarium, std::nullopt}));
  EXPECT_EQ(readingOf(ElevationSource::srtm90, kZermatt), (ElevationReading{ElevationSource::srtm90, std::nullopt}));
  EXPECT_EQ(readingOf(ElevationSource::esriTerrain3d, kZermatt).height, 1000 + 46.02 + 0.0775);
  EXPECT_EQ(readingOf(ElevationSource::copernicus, {85, 7}).height, std::nullopt) << "the terrain has no value there";
  EXPECT_TRUE(logs.contains("cell download failed"));

  const std::vector<std::pair<std::string, double>> halfSizes = {
      {"copernicus", 80}, {"terrarium", 120}, {"cells", 160}, {"esri", 40}};
  ASSERT_GE(asked.size(), 4u);
  for (std::size_t i = 0; i < halfSizes.size(); ++i) {
    SCOPED_TRACE(halfSizes[i].first);
    EXPECT_EQ(asked[i].loader, halfSizes[i].first);
    EXPECT_EQ(asked[i].box, squareAroundPoint(kZermatt, halfSizes[i].second));
  }
  EXPECT_EQ(asked[1].zoom, 13);
  EXPECT_EQ(asked[3].zoom, 16);

  terrainLoadersPort.clear();
  EXPECT_EQ(readingOf(ElevationSource::srtm90, kZermatt).height, std::nullopt);
  EXPECT_TRUE(logs.contains("not available"));
}

TEST_F(ElevationReadingsTest, EverySourceHasAProviderAskingItsOwnTilesOrService) {
  // Every member of the enumeration: its loader ("" for a point service) and
  // whether it may be asked in Zermatt without keys (outside France, where
  // OpenTopoData covers).
  struct Case {
    ElevationSource source;
    std::string loader;
    bool askableWithoutKeysInZermatt;
  };
  const std::vector<Case> cases = {
      {ElevationSource::copernicus, "copernicus", true},  {ElevationSource::googleElevation, "", false},
      {ElevationSource::gpxz, "", false},                 {ElevationSource::opentopodata, "", true},
      {ElevationSource::ign, "", false},                  {ElevationSource::terrarium, "terrarium", true},
      {ElevationSource::srtm90, "cells", true},           {ElevationSource::esriTerrain3d, "esri", true},
  };
  const GeoPoint corsica{42.15, 9.1};
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(elevationSourceId(row.source)));
    const ElevationProvider& provider = elevationProvider(row.source);
    EXPECT_EQ(provider.source(), row.source);
    keys.clear();
    EXPECT_EQ(provider.canAsk(kZermatt), row.askableWithoutKeysInZermatt);
    keys = {"google_elevation", "gpxz"};
    EXPECT_TRUE(provider.canAsk(corsica)) << "with both keys, in Corsica, every source may be asked";

    asked.clear();
    requested.clear();
    EXPECT_EQ(runTask(provider.readingAt(corsica)).source, row.source);
    if (row.loader.empty()) {
      EXPECT_TRUE(asked.empty());
      ASSERT_EQ(requested.size(), 1u);
      EXPECT_EQ(requested[0].source, row.source);
    } else {
      EXPECT_TRUE(requested.empty());
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].loader, row.loader);
    }
  }
  EXPECT_THROW(elevationProvider(static_cast<ElevationSource>(99)), std::invalid_argument);
}

TEST_F(ElevationReadingsTest, ServiceRequestsFollowKeysCoverageAndTheFilter) {
  EXPECT_EQ(sourcesOf(kZermatt), std::vector<ElevationSource>{ElevationSource::opentopodata})
      << "without keys and outside France only OpenTopoData applies";
  ASSERT_EQ(requested.size(), 1u);
  EXPECT_EQ(requested[0].kind, "eudem25m,srtm30m,aster30m,srtm90m");
  EXPECT_EQ(requested[0].label, "EU-DEM [25m]");
  EXPECT_EQ(credentialLoads, 1);

  keys = {"google_elevation", "gpxz"};
  const GeoPoint corsica{42.15, 9.1};
  EXPECT_EQ(sourcesOf(corsica), (std::vector<ElevationSource>{ElevationSource::googleElevation, ElevationSource::gpxz,
                                                              ElevationSource::opentopodata, ElevationSource::ign}));
  EXPECT_EQ(sourcesOf(corsica, ElevationSource::gpxz), std::vector<ElevationSource>{ElevationSource::gpxz});
  for (const auto filter : {ElevationSource::esriTerrain3d, ElevationSource::copernicus, ElevationSource::srtm90}) {
    EXPECT_TRUE(sourcesOf(corsica, filter).empty());
  }
  const auto readings = settle(runTask(elevationServiceRequests(corsica, ElevationSource::ign)));
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0].height, 100.0 + static_cast<int>(ElevationSource::ign));
}

TEST_F(ElevationReadingsTest, MissingServicesGiveReadingsWithoutHeight) {
  providerCredentialAccessPort.clear();
  terrainMapPort.clear();
  testing::LogCapture logs;
  const auto readings = settle(runTask(elevationServiceRequests(kZermatt)));
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0], (ElevationReading{ElevationSource::opentopodata, std::nullopt}));
  EXPECT_TRUE(logs.contains("service keys unavailable"));
}

TEST_F(ElevationReadingsTest, IgnCoversFranceByItsZoneAndCorsicaByItsBox) {
  const auto previousWest = astro::installZoneTreeWest(westIsParis);
  const auto previousEast = astro::installZoneTreeEast(eastIsRome);
  EXPECT_TRUE(isIgnCovered({48.85, 2.35}));
  EXPECT_FALSE(isIgnCovered({45.46, 9.19})) << "Milan";
  EXPECT_TRUE(isIgnCovered({42.15, 9.1})) << "Corsica, even where the zone lookup says Rome";
  EXPECT_TRUE(isIgnCovered({43.05, 8.5}));
  EXPECT_FALSE(isIgnCovered({43.06, 8.5}));
  astro::installZoneTreeWest(previousWest);
  astro::installZoneTreeEast(previousEast);
}

}  // namespace
}  // namespace orvane::common
