/*
 * Checks how elevation readings from several sources are labelled, ordered and chosen, and how a
 * present elevation is traced back to where it came from. The display list and the preferred
 * reading both follow the terrain setting, but they treat a missing height differently: the list
 * may show it, the choice passes over it. The remaining tests cover the warning for a camera under
 * the terrain and the snapping of a spot's radius.
 */
#include "map/pins/core/elevation_sources.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::map {
namespace {

using Source = ElevationSource;

TEST(ElevationSources, ReadingLabels) {
  struct Case {
    ElevationReading reading;
    const char* label;
  };
  // The third field is a detail. For OpenTopoData it replaces the name, while for GPXZ it is added
  // in brackets, which are not doubled when already there; the unit then moves up to its number,
  // as in [1m lidar].
  const std::vector<Case> cases{
      {{Source::copernicus, 1.0}, "Copernicus30 [30m]"},
      {{Source::googleElevation, 1.0}, "Google Elevation"},
      {{Source::gpxz, 1.0}, "GPXZ"},
      {{Source::opentopodata, 1.0, "EU-DEM [25m]"}, "EU-DEM [25m]"},
      {{Source::opentopodata, 1.0}, "OpenTopoData"},
      {{Source::ign, 1.0}, "IGN [1-5m]"},
      {{Source::terrarium, 1.0}, "TerrariumTile [Tile]"},
      {{Source::srtm90, 1.0}, "Srtm90 [90m]"},
      {{Source::esriTerrain3d, 1.0}, "Esri Terrain3D [Tile]"},
      {{Source::gpxz, 1.0, "[1 m]"}, "GPXZ [1 m]"},
      {{Source::gpxz, 1.0, "1 m lidar"}, "GPXZ [1m lidar]"},
  };
  for (const auto& c : cases) EXPECT_EQ(elevationReadingLabel(c.reading, "Elevation"), c.label);
}

TEST(ElevationSources, DisplayOrderAndPreferredReading) {
  const std::vector<ElevationReading> readings{{Source::ign, 120.0},
                                               {Source::copernicus, 119.0},
                                               {Source::googleElevation, 118.0},
                                               {Source::terrarium, std::nullopt}};
  // The terrain setting chose Esri Terrain3D, which counts as Srtm90.
  const auto order = common::terrainSourceOrder(Source::esriTerrain3d);
  const auto ordered = orderedElevationProviders(readings, geodata::TerrainDemSource::esriTerrain3d);
  std::vector<Source> sources;
  for (const auto& r : ordered) sources.push_back(r.source);
  EXPECT_EQ(sources, (std::vector<Source>{Source::srtm90, Source::copernicus, Source::terrarium,
                                          Source::googleElevation, Source::ign}));
  EXPECT_EQ(ordered.front().height, std::nullopt) << "a local source is shown without a reading";
  // Srtm90 leads the order but has no height here, so the next source with one wins, although the
  // Ign reading comes first in the input.
  EXPECT_EQ(preferredElevationCandidate(readings, order)->source, Source::copernicus);
  EXPECT_EQ(preferredElevationCandidate({{Source::ign, 5.0}}, order)->source, Source::ign);
  EXPECT_FALSE(preferredElevationCandidate({{Source::srtm90, std::nullopt}}, order));
}

// Origins are added from the weakest to the strongest and the earlier ones stay set, so each step
// shows that the new one outranks those before it. Matching has a small tolerance: 250.004 still
// counts as 250.0, but is too far from 250.01.
TEST(ElevationSources, TheFirstMatchingOriginWins) {
  ElevationOriginInputs inputs{.orderedReadings = {{Source::srtm90, 250.004}}};
  EXPECT_EQ(elevationOrigin(250.0, inputs).kind, ElevationOriginKind::reading);
  EXPECT_EQ(elevationOrigin(250.01, inputs).kind, ElevationOriginKind::custom);
  inputs.appliedSpotElevation = 250;
  EXPECT_EQ(elevationOrigin(250.0, inputs).kind, ElevationOriginKind::savedSpot);
  inputs.seaLevelMarkerHeight = 250.001;
  EXPECT_EQ(elevationOrigin(250.0, inputs).kind, ElevationOriginKind::marker);
  inputs.chosenReading = ElevationReading{Source::gpxz, 250.0};
  EXPECT_EQ(elevationOrigin(250.0, inputs).kind, ElevationOriginKind::chosenReading);
  inputs.threeDTilesGround = 249.995;
  EXPECT_EQ(elevationOrigin(250.0, inputs).kind, ElevationOriginKind::threeDTiles);
}

// The arguments are the terrain, the ground set for the camera and the eye's height above that
// ground. An unknown terrain gives no warning.
TEST(ElevationSources, BelowGroundWarning) {
  EXPECT_TRUE(belowGroundWarning(120, 100, 1.5));    // eye 101.5 below 120.5
  EXPECT_FALSE(belowGroundWarning(120, 119.6, 1.5));  // not more than 0.5 m below
  EXPECT_FALSE(belowGroundWarning(120, 100, 25));     // the eye stands above it
  EXPECT_FALSE(belowGroundWarning(std::nullopt, 100, 1.5));
}

TEST(ElevationSources, RadiusChoicesKeepTheirPlace) {
  EXPECT_EQ(snapToRadiusChoice(7), 1u);
  // The index is what carries over between the two unit lists: 7 snaps to index 1, which in this
  // list is 4.572 m, or 15 ft.
  EXPECT_DOUBLE_EQ(radiusChoices(true)[snapToRadiusChoice(7)], 4.572);
  EXPECT_EQ(snapToRadiusChoice(5), 1u);
  EXPECT_EQ(snapToRadiusChoice(30.48), 4u);
  EXPECT_EQ(snapToRadiusChoice(0), 0u);
}

}  // namespace
}  // namespace orvane::map
