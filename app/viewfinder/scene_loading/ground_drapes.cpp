/*
 * Lays marker footprints and user tracks on the terrain as coloured polylines and puts them into
 * the page state. Both paths start from a DrapeTerrain, which shares the elevation grid, and run
 * through drapePolyline. Footprint drapes are merged into the page by marker key, while track
 * drapes replace the whole earlier set. Both refreshing coroutines do their work first and ask for
 * the host afterwards, so a page that has gone or is no longer mounted is left unchanged.
 * scenePolylinesOf turns finished drapes into the painter's form.
 */
#include "viewfinder/scene_loading/ground_drapes.h"

#include <utility>

#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_index.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/scene_loading/polar_terrain_mesh.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {
namespace {

// Gives every point no altitude of its own, so drapePolyline takes the height from the terrain. A
// line of fewer than two points adds nothing to `output`.
void drapeOnGround(const DrapeTerrain& terrain, std::uint32_t colour, const std::vector<common::GeoPoint>& line,
                   std::vector<DrapedPolyline>& output) {
  if (line.size() < 2) return;
  std::vector<DrapePoint> points;
  points.reserve(line.size());
  for (const common::GeoPoint& point : line) {
    points.push_back({.altitude = std::nullopt, .latitude = point.latitude, .longitude = point.longitude});
  }
  drapePolyline(colour, terrain.elevationGrid.get(), output, points, terrain.eyeAltitude, terrain.cameraElevation,
                terrain.cameraLatitude, terrain.cameraLongitude);
}

std::uint32_t trackDrapeColour(const user_data::Track& track) {
  // The own line colour wins over the region fill, and the default stands in when both are
  // missing.
  const std::optional<std::int64_t> own = track.lineColor ? track.lineColor : track.regionFillColor;
  const std::uint32_t colour = own ? static_cast<std::uint32_t>(*own) : kDefaultTrackDrapeColour;
  const bool faint = user_data::isRegionTrack(track) || user_data::trackLacksTimePlacement(track);
  // Only the RGB part is kept and the alpha is set anew, whatever the track's colour carried: the
  // default 0xFF22C55E on a faint track becomes 0x6E22C55E, as 110 is 0x6E.
  return (colour & 0x00FFFFFFu) | ((faint ? kFaintTrackDrapeAlpha : 0xFFu) << 24);
}

// The track's points split where a point starts a new segment; no empty lists.
std::vector<std::vector<user_data::KmlPoint>> trackSegments(const std::vector<user_data::KmlPoint>& points) {
  std::vector<std::vector<user_data::KmlPoint>> segments;
  for (const user_data::KmlPoint& point : points) {
    // The first point opens a list whether or not it is marked. Five points with the mark on the
    // third give lists of two and three points.
    if (segments.empty() || (point.seg && !segments.back().empty())) segments.emplace_back();
    segments.back().push_back(point);
  }
  return segments;
}

}  // namespace

DrapeTerrain drapeTerrainOf(const PolarTerrainMesh& mesh) {
  return {.elevationGrid = mesh.elevationGrid,
          .eyeAltitude = mesh.eyeAltitude,
          .cameraElevation = mesh.cameraElevation,
          .cameraLatitude = mesh.cameraLatitude,
          .cameraLongitude = mesh.cameraLongitude};
}

DrapeTerrain drapeTerrainOf(const SolidsTerrain& terrain) {
  return {.elevationGrid = terrain.grid,
          .eyeAltitude = terrain.eyeAltitude,
          .cameraElevation = terrain.cameraElevation,
          .cameraLatitude = terrain.cameraLatitude,
          .cameraLongitude = terrain.cameraLongitude};
}

DrapeTrackSource trackIndexDrapeSource() {
  return {.ensureLoaded = [] { return user_data::trackIndex().ensureLoaded(); },
          .visibleTracks = [] { return user_data::trackIndex().listVisibleTracks(); },
          .loadSamples = [](std::string id) { return user_data::trackIndex().loadTrackSamples(std::move(id)); }};
}

std::map<std::string, std::vector<DrapedPolyline>> drapeModelFootprints(
    const DrapeTerrain& terrain, const std::vector<ModelFootprintEntry>& footprints) {
  std::map<std::string, std::vector<DrapedPolyline>> drapes;
  for (const ModelFootprintEntry& entry : footprints) {
    // Creates the list at the first entry of a key and finds it again for later ones, so entries
    // with one key append to each other.
    std::vector<DrapedPolyline>& list = drapes[entry.key];
    for (const auto& line : entry.footprint.polylines) drapeOnGround(terrain, entry.colour, line, list);
    for (const auto& ring : entry.footprint.polygons) drapeOnGround(terrain, entry.colour, ring, list);
    for (const map::MapPolygon& region : entry.footprint.regions) {
      for (const auto& hole : region.holes) drapeOnGround(terrain, entry.colour, hole, list);
    }
  }
  return drapes;
}

QCoro::Task<> applyModelFootprintDrapes(LiveSceneHost page, DrapeTerrain terrain,
                                        std::vector<ModelFootprintEntry> footprints) {
  if (footprints.empty()) co_return;
  std::map<std::string, std::vector<DrapedPolyline>> drapes = drapeModelFootprints(terrain, footprints);
  SceneLoadHost* host = page();
  if (host == nullptr || !host->loadState().mounted || drapes.empty()) co_return;
  host->changeLoadState([&drapes](ViewfinderPageState& state) {
    // Keys not in this batch keep their drapes, which is why the flat list below is rebuilt from
    // the whole map and copies the lists rather than moving them.
    for (auto& [key, list] : drapes) state.footprintDrapes[key] = std::move(list);
    state.footprintDrapeList.clear();
    for (const auto& [key, list] : state.footprintDrapes) {
      state.footprintDrapeList.insert(state.footprintDrapeList.end(), list.begin(), list.end());
    }
    ++state.solids.revision;
  });
}

QCoro::Task<std::vector<DrapedPolyline>> drapeVisibleTracks(DrapeTerrain terrain, DrapeTrackSource tracks) {
  // Must come before visibleTracks(), which is read from the loaded index.
  co_await tracks.ensureLoaded();
  std::vector<DrapedPolyline> drapes;
  for (const user_data::Track& track : tracks.visibleTracks()) {
    const std::optional<std::vector<user_data::KmlPoint>> points = co_await tracks.loadSamples(track.id);
    if (!points || points->size() < 2) continue;
    const std::uint32_t colour = trackDrapeColour(track);
    for (const auto& segment : trackSegments(*points)) {
      std::vector<DrapePoint> line;
      line.reserve(segment.size());
      for (const user_data::KmlPoint& point : segment) {
        // Both the mode and the sign count: an absolute altitude of 0 still goes to the ground.
        const bool ownAltitude =
            point.altitudeMode == user_data::KmlAltitudeMode::absolute && point.altitude && *point.altitude > 0;
        line.push_back({.altitude = ownAltitude ? point.altitude : std::nullopt,
                        .latitude = point.latitude,
                        .longitude = point.longitude});
      }
      drapePolyline(colour, terrain.elevationGrid.get(), drapes, line, terrain.eyeAltitude, terrain.cameraElevation,
                    terrain.cameraLatitude, terrain.cameraLongitude);
    }
  }
  co_return std::move(drapes);
}

QCoro::Task<> refreshTrackDrapes(LiveSceneHost page, DrapeTerrain terrain,
                                 std::function<bool(const ViewfinderPageState&)> stillCurrent,
                                 DrapeTrackSource tracks) {
  std::vector<DrapedPolyline> drapes = co_await drapeVisibleTracks(std::move(terrain), std::move(tracks));
  // Asked for after the wait, since the page may have closed or changed its terrain while the
  // tracks were loading.
  SceneLoadHost* host = page();
  if (host == nullptr || !host->loadState().mounted || !stillCurrent(host->loadState())) co_return;
  host->changeLoadState([&drapes](ViewfinderPageState& state) {
    state.trackDrapes = std::move(drapes);
    ++state.solids.revision;
  });
}

std::vector<ScenePolyline> scenePolylinesOf(const std::vector<DrapedPolyline>& drapes) {
  std::vector<ScenePolyline> lines;
  lines.reserve(drapes.size());
  for (const DrapedPolyline& drape : drapes) {
    ScenePolyline line;
    line.colour = QColor::fromRgba(drape.colour);
    // The coordinates lie flat in threes. The bound leaves out an incomplete last triple: seven
    // numbers give two points.
    for (std::size_t i = 0; i + 2 < drape.points.size(); i += 3) {
      line.points.push_back({drape.points[i], drape.points[i + 1], drape.points[i + 2]});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace orvane::viewfinder
