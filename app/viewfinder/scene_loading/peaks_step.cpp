// The peaks step of the content phase: the named peaks the camera really
// sees become the scene's labels.
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/geo/geo_box.h"
#include "platform/core/log.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/peaks/core/far_peak_cells.h"
#include "viewfinder/peaks/core/peak_label_builder.h"
#include "viewfinder/peaks/peak_query.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/scene_loading/terrain_view_measures.h"

namespace orvane::viewfinder {
namespace {

constexpr double kNearRange = 40000;  // m: the near candidates' quadrants and the scene's terrain
constexpr int kQuadrantLimit = 400;   // candidates per quadrant
constexpr double kMetresPerDegreeLatitude = 111320;

// The four 40 km quadrants around the origin, north-east first.
std::vector<common::GeoBox> nearQuadrants(const TerrainMesh& mesh) {
  // 40000 / 111320 is about 0.359 degrees of latitude. The longitude span uses the mesh's own
  // scale and widens away from the equator: at 55660 m per degree it is about 0.719.
  const double latitudeSpan = kNearRange / kMetresPerDegreeLatitude;
  const double longitudeSpan = kNearRange / mesh.metresPerDegreeLongitude;
  const double lat = mesh.originLatitude, lon = mesh.originLongitude;
  // Each box is south, west, north, east; after the north-east one come south-east, south-west and
  // north-west.
  return {{lat, lon, lat + latitudeSpan, lon + longitudeSpan},
          {lat - latitudeSpan, lon, lat, lon + longitudeSpan},
          {lat - latitudeSpan, lon - longitudeSpan, lat, lon},
          {lat, lon - longitudeSpan, lat + latitudeSpan, lon}};
}

// The quadrants' candidates, merged by id; a quadrant whose query fails adds none.
QCoro::Task<std::vector<common::PeakRecord>> nearPeakCandidates(const TerrainMesh& mesh) {
  std::vector<common::PeakRecord> merged;
  std::set<std::string> ids;
  for (const common::GeoBox& box : nearQuadrants(mesh)) {
    std::vector<common::PeakRecord> found;
    try {
      // The limit applies to each quadrant, so a crowded one cannot use up the others' share;
      // together they give at most 1600 candidates.
      found = co_await fetchPeakRecordsInBox(box, kQuadrantLimit, std::nullopt);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[viewfinder] peak query failed: ") + error.what());
    }
    for (common::PeakRecord& peak : found) {
      // Neighbouring boxes share an edge, so a peak lying on it can come back twice; the first
      // record wins.
      if (ids.insert(peak.objectId).second) merged.push_back(std::move(peak));
    }
  }
  co_return merged;
}

}  // namespace

// Swaps in a copy of the scene with new labels. A load or content phase that is no longer current
// changes nothing, so a late step cannot overwrite a newer one's labels.
void SceneLoadConductor::publishPeakLabels(std::int64_t load, std::int64_t content,
                                           const std::vector<VisiblePeak>& ordered,
                                           const std::function<bool(const VisiblePeak&)>& filter) {
  if (!contentCurrent(load, content) || !host_.loadState().scene) return;
  host_.changeLoadState([&](ViewfinderPageState& s) {
    // A new scene for the painters, which may still draw the old one.
    auto labelled = std::make_shared<ScenePreview>(*s.scene);
    publishVisiblePeaks(labelled->inputs.peaks, ordered, filter);
    s.scene = std::move(labelled);
  });
}

// Publishes labels up to twice: first the near ones, so that something shows early, then the
// complete ranking with the far filter applied.
QCoro::Task<> SceneLoadConductor::runPeaksStep(std::int64_t load, std::int64_t content) {
  std::weak_ptr<int> alive = alive_;
  // The conductor can be destroyed while this coroutine is suspended. The liveness test has to
  // come first, because contentCurrent is a member call and must not run on a destroyed object.
  const auto stillCurrent = [&] { return !alive.expired() && contentCurrent(load, content); };
  const ViewfinderPageState& state = host_.loadState();
  const bool farTerrain = state.showTerrain && state.showFarTerrain;
  // With peaks off and no far terrain there is nothing to work out, and only leftover labels are
  // removed. With far terrain on, the step runs on without candidates and clears the labels at its
  // end.
  if (!state.showPeaks && !farTerrain) {
    if (!state.scene->inputs.peaks.empty() && current(load)) {
      host_.changeLoadState([](ViewfinderPageState& s) {
        auto cleared = std::make_shared<ScenePreview>(*s.scene);
        cleared->inputs.peaks.clear();
        s.scene = std::move(cleared);
      });
    }
    co_return;
  }
  // Holds the starting scene for the whole step. publishPeakLabels replaces the scene in the
  // state, and without this pointer the mesh reference could dangle.
  const std::shared_ptr<const ScenePreview> scene = state.scene;
  const TerrainMesh& mesh = scene->inputs.baseMesh;
  const double eyeHeight = scene->eyeAltitude;
  const double radius = peakSearchRadius(eyeHeight);
  if (state.showPeaks) progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::peaks));

  std::vector<common::PeakRecord> candidates;
  if (state.showPeaks) candidates = co_await nearPeakCandidates(mesh);
  // The query may have taken long enough for another load to start or the conductor to go, so this
  // is checked before any member or state is used again.
  if (!stillCurrent()) co_return;

  const ViewfinderCameraPose& pose = state.pose;
  const double halfExtent =
      viewAzimuthHalfExtent(pose.projection == ViewfinderProjection::rectilinear, state.viewportWidth,
                            state.viewportHeight, pose.fieldOfView, pose.fieldOfViewScale, pose.roll, pose.pitch);
  // The eye stands at the mesh origin. Its ground is the sampled height where there is one,
  // otherwise the scene's ground elevation.
  const PeakLabelEye eye{.latitude = mesh.originLatitude,
                         .longitude = mesh.originLongitude,
                         .eyeHeight = eyeHeight,
                         .ground = scene->sampledGround.value_or(scene->groundElevation),
                         .searchRadius = radius,
                         .inView = [yaw = pose.yaw, halfExtent](double east, double north, double distance) {
                           return peakInView(east, north, distance, yaw, halfExtent);
                         }};
  std::vector<VisiblePeak> labels;
  std::vector<common::PeakRecord> deferred;
  std::set<std::string> seen;
  for (const common::PeakRecord& candidate : candidates) {
    if (!stillCurrent()) co_return;
    if (!seen.insert(candidate.objectId).second) continue;
    const std::optional<double> distance =
        testPeakCandidate(eye.inView, candidate, eyeHeight, eye.latitude, eye.longitude, radius);
    if (!distance) continue;
    // The quadrants are square, so their corners reach about 56.6 km. A peak 35 km east and 30 km
    // north lies 46.1 km away and is deferred until the near labels are out.
    if (*distance > kNearRange) {
      deferred.push_back(candidate);
    } else if (std::optional<VisiblePeak> label = buildPeakLabel({}, mesh.heightSampler, candidate, eye)) {
      labels.push_back(std::move(*label));
    }
  }

  if (state.showPeaks) {
    // A copy, since the labels are extended and ranked again below.
    std::vector<VisiblePeak> shown = labels;
    if (farTerrain) {
      // The far labels from before this step stay up for the first publication, so they do not
      // vanish until the second one replaces them.
      for (const VisiblePeak& label : scene->inputs.peaks) {
        if (label.distance > kNearRange) shown.push_back(label);
      }
    }
    publishPeakLabels(load, content, rankPeakLabels(std::move(shown), eyeHeight), nullptr);
    progress_.reportViewfinderProgress(host_.loadText(SceneLoadText::peaks), 0.5);
  }

  // No far elevation is loaded for these: beyond the scene's terrain the
  // candidates' own elevations stand.
  for (const common::PeakRecord& candidate : deferred) {
    if (std::optional<VisiblePeak> label = buildPeakLabel({}, mesh.heightSampler, candidate, eye)) {
      labels.push_back(std::move(*label));
    }
  }
  // Ranked afresh over near and deferred labels together, as the first ranking did not include the
  // deferred ones.
  const std::vector<VisiblePeak> ordered = rankPeakLabels(std::move(labels), eyeHeight);
  if (!stillCurrent()) co_return;
  if (state.showPeaks) {
    std::vector<FarPeakCell> cells;
    if (farTerrain) cells = farPeakCells(ordered);
    // Stays empty when the state has no far view region, and the label filter is then built
    // without a sector.
    std::optional<FarLabelSector> sector;
    if (const std::optional<FarViewRegion> far = farViewRegion(state)) {
      sector = FarLabelSector{.farDistance = far->farDistance, .yaw = far->yaw, .halfAngle = far->halfAngle};
    }
    publishPeakLabels(load, content, ordered, labelFilter(std::move(cells), farTerrain, sector));
  } else if (!state.scene->inputs.peaks.empty()) {
    // Reached with far terrain on and peaks off: labels left from an earlier run are removed.
    publishPeakLabels(load, content, {}, nullptr);
  }
}

}  // namespace orvane::viewfinder
