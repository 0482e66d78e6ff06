/*
 * Pins how elevation sources are named, picked for a point lookup and ordered for display. Table
 * tests take each source or terrain setting to its text and back, and each setting on to the list
 * of sources a lookup uses. The ordering test feeds in readings that are incomplete, repeated and
 * out of order, and checks the completed list. The last test probes the OpenTopoData coverage
 * boxes on and just beyond their edges.
 */
#include "geodata/elevation/core/elevation_source_order.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::geodata {
namespace {

using Source = ElevationSource;

TEST(ElevationSourceOrder, SourceIdsAndTheirReadingBack) {
  // The stored ids of the sources, in enumeration order.
  const struct {
    Source source;
    int index;
    const char* id;
  } table[] = {
      {Source::copernicus, 0, "copernicus"}, {Source::googleElevation, 1, "google_elevation"},
      {Source::gpxz, 2, "gpxz"},             {Source::opentopodata, 3, "opentopodata"},
      {Source::ign, 4, "ign"},               {Source::terrarium, 5, "terrarium"},
      {Source::srtm90, 6, "srtm90"},         {Source::esriTerrain3d, 7, "esri_terrain_3d"},
  };
  for (const auto& row : table) {
    // The number is checked as well as the id, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(row.source), row.index);
    EXPECT_EQ(common::elevationSourceId(row.source), row.id);
    EXPECT_EQ(common::elevationSourceFromId(row.id), row.source);
  }
  // Text that matches no id falls back to srtm90 instead of failing. "copernicus30" shows that
  // sharing a prefix with a known id is not enough.
  for (const char* other : {"auto", "", "SRTM90", "copernicus30"}) {
    EXPECT_EQ(common::elevationSourceFromId(other), Source::srtm90) << other;
  }
}

TEST(ElevationSourceOrder, TerrainSettingNamesAndPointLookupSources) {
  const struct {
    TerrainDemSource setting;
    const char* name;
    Source mapped;
    TerrainDemSource resolved;
    std::vector<Source> lookup;
  } table[] = {
      {TerrainDemSource::srtm90, "srtm90", Source::srtm90, TerrainDemSource::srtm90, {Source::srtm90}},
      {TerrainDemSource::copernicus, "copernicus", Source::copernicus, TerrainDemSource::copernicus,
       {Source::copernicus, Source::srtm90}},
      {TerrainDemSource::terrarium, "terrarium", Source::terrarium, TerrainDemSource::terrarium,
       {Source::terrarium, Source::srtm90}},
      {TerrainDemSource::esriTerrain3d, "esriTerrain3d", Source::esriTerrain3d, TerrainDemSource::srtm90,
       {Source::srtm90}},
  };
  for (const auto& row : table) {
    EXPECT_EQ(terrainDemSourceName(row.setting), row.name);
    EXPECT_EQ(terrainDemSourceFromName(row.name), row.setting);
    EXPECT_EQ(elevationSourceOf(row.setting), row.mapped);
    // esriTerrain3d keeps its own source in the plain mapping but resolves to srtm90 for point
    // lookups. Its lookup list therefore has srtm90 once, whereas copernicus and terrarium come
    // first in their lists with srtm90 as the fallback.
    EXPECT_EQ(resolvePointLookupDemSource(row.setting), row.resolved);
    EXPECT_EQ(pointLookupElevationSources(row.setting), row.lookup) << row.name;
  }
  EXPECT_EQ(terrainDemSourceFromName("auto"), TerrainDemSource::srtm90);
  // The capital letter alone prevents a match, so names are case-sensitive.
  EXPECT_EQ(terrainDemSourceFromName("Copernicus"), TerrainDemSource::srtm90);
}

TEST(ElevationSourceOrder, DisplayOrderPutsTheTerrainSourceFirst) {
  // Reduces readings to their sources, so that a whole order can be compared at once.
  const auto sources = [](const std::vector<ElevationReading>& readings) {
    std::vector<Source> out;
    for (const auto& r : readings) out.push_back(r.source);
    return out;
  };
  // An empty list: three local readings without metres, no provider.
  const auto empty = orderedElevationProviders({}, TerrainDemSource::terrarium);
  EXPECT_EQ(sources(empty), (std::vector{Source::terrarium, Source::copernicus, Source::srtm90}));
  for (const auto& r : empty) EXPECT_FALSE(r.height);
  // Esri gets no entry of its own: srtm90 takes the first place, and the other local sources
  // follow as copernicus, then terrarium.
  EXPECT_EQ(sources(orderedElevationProviders({}, TerrainDemSource::esriTerrain3d)),
            (std::vector{Source::srtm90, Source::copernicus, Source::terrarium}));

  // The paid and public providers arrive as ign, gpxz, google, and srtm90 arrives twice, so
  // neither input order nor input count can pass for the result.
  const std::vector<ElevationReading> readings{
      {Source::ign, 5.0, std::nullopt},       {Source::srtm90, 1.0, std::nullopt},
      {Source::gpxz, 4.0, std::nullopt},      {Source::srtm90, 2.0, std::nullopt},
      {Source::googleElevation, 3.0, std::nullopt},
  };
  const auto ordered = orderedElevationProviders(readings, TerrainDemSource::copernicus);
  // Five readings become six entries: the three local sources are present whether or not they were
  // read, then the providers follow in enumeration order, not in the order given.
  EXPECT_EQ(sources(ordered), (std::vector{Source::copernicus, Source::terrarium, Source::srtm90,
                                          Source::googleElevation, Source::gpxz, Source::ign}));
  // No copernicus reading was passed in, so its entry stands without a height.
  EXPECT_FALSE(ordered[0].height);
  EXPECT_EQ(ordered[2].height, 2.0);  // the later srtm90 reading replaced the earlier
}

TEST(ElevationSourceOrder, OpenTopoDataCoverageBoxesBothSidesOfTheirEdges) {
  const struct {
    const char* id;
    double lat, lng;
    bool covered;
  } cases[] = {
      {"srtm30m", 60.0, 10, true},       {"srtm30m", 60.0001, 10, false},  {"srtm90m", -60.0, 0, true},
      {"srtm90m", -60.0001, 0, false},   {"aster30m", 89, 179, true},       {"eudem25m", 25, -25, true},
      {"eudem25m", 72, 45, true},        {"eudem25m", 24.99, 10, false},    {"eudem25m", 50, 45.01, false},
      {"ned10m", 21.3, -157.8, true},    {"ned10m", 61.2, -149.9, true},    {"ned10m", 19.43, -99.13, false},
      {"ned10m", 24, -125, true},        {"ned10m", 50.5, -100, false},     {"nzdem8m", -41.3, 174.8, true},
      {"nzdem8m", -33, 180, true},       {"nzdem8m", -32.99, 170, false},   {"other", 0, 0, false},
  };
  // Edges belong to the boxes: eudem25m covers its corners 25, -25 and 72, 45, but not latitude
  // 24.99 or longitude 45.01.
  for (const auto& c : cases) {
    EXPECT_EQ(common::openTopoDatasetCovers(c.id, {c.lat, c.lng}), c.covered) << c.id << " " << c.lat << "," << c.lng;
  }
  const double nan = std::nan("");
  // Comparisons with NaN are false, so a latitude range cannot hold for srtm30m. aster30m still
  // answers true.
  EXPECT_FALSE(common::openTopoDatasetCovers("srtm30m", {nan, 0}));
  EXPECT_TRUE(common::openTopoDatasetCovers("aster30m", {nan, nan}));
}

}  // namespace
}  // namespace orvane::geodata
