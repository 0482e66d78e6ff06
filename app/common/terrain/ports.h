#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "common/terrain/building_area_queries.h"
#include "common/terrain/core/building_area.h"
#include "common/terrain/core/elevation_coverage.h"
#include "common/terrain/core/elevation_grid.h"
#include "common/terrain/three_d_tiles_ground.h"

namespace orvane::common::inline terrain {

// What the terrain readings need of the elevation sources, the provider
// credentials, the home map and the building-area store. Every reading answers
// without them (logged), never with a failure, except the operations on the
// user's building areas, which fail with std::runtime_error saying the store
// is not available.

// Loads the terrain of one model covering a box (degrees). A loader fails on
// network or decoding errors; the tile loaders that take a zoom answer null
// when the tiles cannot be had.
struct TerrainLoaders {
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(GeoBox box)> copernicusTiles{};
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(int zoom, GeoBox box)> terrariumTiles{};
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(GeoBox box)> elevationCells{};  // 90 m, whole degrees
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(int zoom, GeoBox box)> esriTerrainTiles{};
};
inline Port<TerrainLoaders> terrainLoadersPort{"common/terrain/TerrainLoaders", PortNeed::optional};

// What colouring a line of sight needs from the elevation sources beyond
// loading the 90 m cells (TerrainLoaders::elevationCells).
struct SightLineElevationAccess {
  // Whether the whole-degree cell with that south-west corner (integer
  // degrees) can be read offline; false otherwise or on any error.
  std::function<QCoro::Task<bool>(int latitude, int longitude)> hasElevationTile{};
  // One colour per sample from camera to scene: green at both ends, inner
  // samples hued by the line's clearance above the terrain (red where it is
  // blocked); none when the geometry cannot be computed. Elevations in metres.
  std::function<std::optional<std::vector<QColor>>(const GeoPoint& camera, int samples, const ElevationGrid& cells,
                                                   const GeoPoint& scene, double eyeElevation, double topElevation)>
      sampleColours{};
};
inline Port<SightLineElevationAccess> sightLineElevationAccessPort{"common/terrain/SightLineElevationAccess",
                                                                   PortNeed::optional};

// The user's service keys: their load (once, shared) and whether a provider's
// key is set and enabled.
struct ProviderCredentialAccess {
  std::function<QCoro::Task<>()> load{};
  std::function<bool(std::string_view providerId)> isKeyActive{};
  // The stored choice of a provider category (such as "elevation"), "auto"
  // when none is stored; "auto" is taken without it.
  std::function<std::string(std::string_view categoryId)> providerChoice{};
};
inline Port<ProviderCredentialAccess> providerCredentialAccessPort{"common/terrain/ProviderCredentialAccess",
                                                                   PortNeed::optional};

// The home map overlays' requests to the elevation services.
struct TerrainMapPort {
  // Asks an elevation service for a point: the source (googleElevation,
  // gpxz, opentopodata or ign), the request kind (for opentopodata the
  // dataset ids joined by ",", else empty) and a label; answers without a
  // height when the service gives none.
  std::function<QCoro::Task<ElevationReading>(GeoPoint point, ElevationSource source, std::string requestKind,
                                              std::optional<std::string> label)>
      requestServiceElevation{};
};
inline Port<TerrainMapPort> terrainMapPort{"common/terrain/TerrainMapPort", PortNeed::optional};

// The building-area store: the user's areas, the backend's, and the reading of
// their geometry.
struct TerrainBuildingAreasPort {
  // The user's building areas as the store holds them.
  std::function<std::shared_ptr<BuildingAreaStoreView>()> buildingAreaStore{};
  // The approved and pending areas on the backend overlapping a box; fails on
  // a failed request.
  std::function<QCoro::Task<std::vector<BuildingArea>>(GeoBox box)> remoteAreasInBox{};
  // Reads the geometry JSON of an area or outline tile into outlines; none
  // when the text is absent, empty or unreadable.
  std::function<std::optional<std::vector<BuildingOutline>>(std::optional<std::string_view> text)>
      readBuildingGeometry{};
};
inline Port<TerrainBuildingAreasPort> terrainBuildingAreasPort{"common/terrain/TerrainBuildingAreasPort",
                                                               PortNeed::optional};

// What the 3D-tiles ground check needs of the home page, the 3D-tiles
// provider, the elevation providers and the pins. Without them the check
// answers none.
struct ThreeDTilesGroundServices {
  // The home page, or null when there is none.
  std::function<std::shared_ptr<const HomePageContext>()> homePageContext{};
  // Whether a 3D-tiles provider with credentials is configured.
  std::function<bool()> isThreeDTilesAvailable{};
  // The first terrain elevation (metres) the elevation providers give for the point, or none.
  std::function<QCoro::Task<std::optional<double>>(GeoPoint point)> lookupElevation{};
  // Probes the tiles at the point given the terrain elevation (a failed probe
  // of the same place younger than 15 minutes answers none unless forced).
  std::function<QCoro::Task<std::optional<ThreeDTilesSurfaceReport>>(
      std::shared_ptr<const HomePageContext> context, double terrainElevation, GeoPoint point, bool force)>
      sampleThreeDTilesGround{};
  // Offers the user the deck or roof height at the point; runs on its own.
  std::function<QCoro::Task<>(GeoPoint point, ThreeDTilesGround ground, double elevation)>
      offerThreeDTilesDeckHeight{};
};
inline Port<ThreeDTilesGroundServices> threeDTilesGroundServicesPort{"common/terrain/ThreeDTilesGroundServices",
                                                                     PortNeed::optional};

// What the camera-elevation hand-over needs of the user data: picking the
// camera pin's standing surface again. Without it, dropping the camera-marker
// link leaves the ground as it stands (logged).
struct CameraStandingSurfacePort {
  // Picks the standing surface from the saved overrides, rooftop markers and
  // the camera-marker link and publishes the ground elevation; `force` also
  // when nothing seems to have changed.
  std::function<QCoro::Task<>(bool force)> resolveCameraStandingSurface{};
};
inline Port<CameraStandingSurfacePort> cameraStandingSurfacePort{"common/terrain/CameraStandingSurfacePort",
                                                                 PortNeed::optional};

}  // namespace orvane::common::terrain
