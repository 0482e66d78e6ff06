#include "common/alignment/track_alignment_search.h"

#include <stdexcept>
#include <utility>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "common/alignment/ports.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline alignment {

namespace {

template <typename Service>
const Service& requireService(const Service& service, const char* what) {
  if (!service) throw std::logic_error(std::string("The track alignment search needs: ") + what);
  return service;
}

double preferenceOrZero(const char* key) { return platform::Preferences::instance().getDouble(key).value_or(0); }

}  // namespace

QCoro::Task<> runTrackAlignmentSearch(TrackAlignmentFinder finder, GeoPoint cameraPoint, bool flatTarget,
                                      SelectedTrack track, double targetHeight) {
  // A copy: the run keeps the services it started with.
  const TrackAlignmentServices services = trackAlignmentServicesPort.get();
  const auto& cancelled = requireService(finder.isCancelled, "isCancelled");
  const auto& showMessage = requireService(finder.showMessage, "showMessage");

  QCoro::Task<std::optional<TimedTrackPath>> loading =
      requireService(services.loadTrackTimeline, "loadTrackTimeline")(track.id);
  const std::optional<TimedTrackPath> path = co_await std::move(loading);
  if (cancelled()) co_return;
  if (!path) {
    showMessage("align_snack_track_needs_time", std::nullopt);
    co_return;
  }
  const double utcOffsetHours =
      astro::computeTimeZoneOffsetHours(path->firstTime, cameraPoint.latitude, cameraPoint.longitude);

  const double targetAboveTerrain = flatTarget ? 0 : targetHeight;
  if (!(targetAboveTerrain > 0)) {
    showMessage("align_snack_flat_terrain_target", std::nullopt);
    co_return;
  }

  const AlignmentFinderSnapshot settings = requireService(finder.settings, "settings")();
  const double observerHeight = preferenceOrZero("PREF_HOME_MAP_CAMERA_HEIGHT_M") -
                                preferenceOrZero("PREF_HOME_MAP_CAMERA_SURFACE_HEIGHT_M") +
                                settings.searchSurfaceHeight;

  AlignmentTerrainRequest request;
  request.cameraPoint = cameraPoint;
  request.flatTarget = flatTarget;
  request.observerHeight = observerHeight;
  request.targetAboveTerrain = targetAboveTerrain;
  request.targetHeight = targetHeight;
  request.maxElevation = settings.trackMaxElevation;
  QCoro::Task<std::optional<PreparedAlignmentTerrain>> preparing =
      requireService(services.prepareAlignmentTerrain, "prepareAlignmentTerrain")(request);
  const std::optional<PreparedAlignmentTerrain> prepared = co_await std::move(preparing);
  if (cancelled() || !prepared) co_return;
  const auto terrain = std::make_shared<const PreparedAlignmentTerrain>(*prepared);

  requireService(finder.markSearching, "markSearching")();
  TrackAlignmentQuery query;
  query.cameraPoint = cameraPoint;
  query.path = *path;
  query.utcOffsetHours = utcOffsetHours;
  query.targetHeight = targetHeight;
  query.maxElevation = settings.trackMaxElevation;
  query.observerHeight = observerHeight;
  query.terrainRadiusMetres = terrain->radiusMetres;
  QCoro::Task<std::vector<TrackAlignmentSpot>> searching =
      requireService(services.runTrackAlignmentQuery, "runTrackAlignmentQuery")(
          terrain, query, requireService(finder.reportProgress, "reportProgress"), cancelled);
  const std::vector<TrackAlignmentSpot> spots = co_await std::move(searching);

  if (cancelled()) {
    // A run stopped here while its page is still shown leaves no stale results.
    if (requireService(finder.isPageShown, "isPageShown")()) {
      requireService(services.clearAlignmentResults, "clearAlignmentResults")();
    }
    co_return;
  }
  if (requireService(finder.settings, "settings")().generation != settings.generation) co_return;

  const auto groundHeight = requireService(services.alignmentSpotGroundHeights, "alignmentSpotGroundHeights")(
      spots, *terrain, observerHeight, settings.searchSurfaceHeight);
  requireService(services.showAlignmentResultsOverlay, "showAlignmentResultsOverlay")(spots, cameraPoint, track.name,
                                                                                      groundHeight, "track");
  if (cancelled()) co_return;
  requireService(finder.updateResults, "updateResults")(spots);
  if (!spots.empty()) {
    requireService(services.frameAlignmentResults, "frameAlignmentResults")(spots, cameraPoint);
    // An absent preference counts as set, so the section is not shown by itself.
    const bool disableAutoShow =
        platform::Preferences::instance().getBool("PREF_DISABLE_ALIGNMENT_RESULTS_AUTO_SHOW").value_or(true);
    requireService(services.showAlignmentResultsSection, "showAlignmentResultsSection")(!disableAutoShow);
  } else if (!requireService(terrain->elevationAt, "elevationAt")(cameraPoint)) {
    showMessage("align_snack_no_elev_covering", std::nullopt);
  } else {
    showMessage("align_snack_no_alignment", track.name);
  }
}

}  // namespace orvane::common::alignment
