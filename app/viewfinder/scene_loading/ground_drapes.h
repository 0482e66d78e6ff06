#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/terrain/core/elevation_grid.h"
#include "map/regions/core/kml_overlay.h"
#include "user_data/tracks/core/track.h"
#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/scene_loading/core/ground_drape.h"
#include "viewfinder/scene_loading/scene_marker_pin.h"

namespace orvane::viewfinder {

class SceneLoadHost;
struct PolarTerrainMesh;
struct ViewfinderPageState;

// The default colour of a track without its own: opaque green.
inline constexpr std::uint32_t kDefaultTrackDrapeColour = 0xFF22C55Eu;
// The opacity of regions and of tracks that cannot be placed in time: 110/255.
inline constexpr std::uint32_t kFaintTrackDrapeAlpha = 110;

// What a drape reads of the terrain it lies on (a PolarTerrainMesh's values).
struct DrapeTerrain {
  std::shared_ptr<const common::ElevationGrid> elevationGrid;  // none: the camera elevation everywhere
  double eyeAltitude = 0;                                      // m above sea level
  double cameraElevation = 0;                                  // m above sea level
  double cameraLatitude = 0;                                   // degrees
  double cameraLongitude = 0;                                  // degrees
};

DrapeTerrain drapeTerrainOf(const PolarTerrainMesh& mesh);
DrapeTerrain drapeTerrainOf(const SolidsTerrain& terrain);

// A marker's flat KML footprint to lay on the ground, in the marker's colour (ARGB).
struct ModelFootprintEntry {
  std::uint32_t colour = 0;
  map::KmlOverlay footprint;
  std::string key;  // the marker key
};

// What the track drapes read of the user's tracks; trackIndexDrapeSource()
// reads the application's track index.
struct DrapeTrackSource {
  std::function<QCoro::Task<>()> ensureLoaded;
  // The visible tracks in display order.
  std::function<std::vector<user_data::Track>()> visibleTracks;
  // A track's points, none when they cannot be loaded.
  std::function<QCoro::Task<std::optional<std::vector<user_data::KmlPoint>>>(std::string id)> loadSamples;
};
DrapeTrackSource trackIndexDrapeSource();

// The page's scene-loading side while the page lives, none once it has gone.
using LiveSceneHost = std::function<SceneLoadHost*()>;

// The drapes of the footprints by marker key: per entry its lines, then its
// rings, then the holes of its regions, each of two points or more laid on
// the ground in the entry's colour; entries of one key share one list.
std::map<std::string, std::vector<DrapedPolyline>> drapeModelFootprints(
    const DrapeTerrain& terrain, const std::vector<ModelFootprintEntry>& footprints);

// Lays the footprints on the terrain and, while the page is shown, puts them
// into its footprintDrapes (an entry replaces the one of the same marker key)
// and rebuilds footprintDrapeList, in one state change. Nothing for no
// footprints or when no drape results.
QCoro::Task<> applyModelFootprintDrapes(LiveSceneHost page, DrapeTerrain terrain,
                                        std::vector<ModelFootprintEntry> footprints);

// The drapes of the visible tracks once the index is loaded: each track of two
// points or more, split at its segment starts, in its own colour (else the
// default green), at 110/255 opacity for regions and for tracks without a time
// placement, else opaque; a point with an absolute altitude above 0 stands at
// it, every other point on the ground. A track whose points cannot be loaded
// is skipped.
QCoro::Task<std::vector<DrapedPolyline>> drapeVisibleTracks(DrapeTerrain terrain, DrapeTrackSource tracks);

// Replaces the page's trackDrapes with drapeVisibleTracks, in one state
// change, when afterwards the page is still shown and `stillCurrent` holds
// (the terrain draped on is still the page's).
QCoro::Task<> refreshTrackDrapes(LiveSceneHost page, DrapeTerrain terrain,
                                 std::function<bool(const ViewfinderPageState&)> stillCurrent,
                                 DrapeTrackSource tracks = trackIndexDrapeSource());

// The drapes as the scene painter's polylines (east, north, up).
std::vector<ScenePolyline> scenePolylinesOf(const std::vector<DrapedPolyline>& drapes);

}  // namespace orvane::viewfinder
