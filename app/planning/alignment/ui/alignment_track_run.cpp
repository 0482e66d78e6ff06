// The Alignment tab's spot search for a track: the shared track search run
// over this tab (its run token, progress and messages), and the services it
// needs, which go to the tab shown at the time (its terrain, the results
// section of its page).

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <atomic>

#include "common/alignment/ports.h"
#include "planning/alignment/core/track_line_up.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "platform/core/async.h"
#include "user_data/tracks/track_index.h"

namespace orvane::planning {

namespace {

// Samples without a time are dropped, as the search needs a moment for each point. The first and
// last times come from the timeline itself, not from the samples that remain.
common::TimedTrackPath timedPathOf(const user_data::TrackTimeline& timeline) {
  common::TimedTrackPath path;
  path.firstTime = base::DateTime::fromMillisecondsSinceEpoch(timeline.start, true);
  path.lastTime = base::DateTime::fromMillisecondsSinceEpoch(timeline.end, true);
  for (const user_data::KmlPoint& sample : timeline.samples) {
    if (!sample.time) continue;
    // An altitude clamped to the ground has no meaning of its own, so it is left empty. A relative
    // one keeps its number and is flagged as above ground; with other modes the number is kept
    // without the flag.
    const bool onGround = sample.altitudeMode == user_data::KmlAltitudeMode::clampToGround;
    path.samples.push_back({.point = {sample.latitude, sample.longitude},
                            .time = base::DateTime::fromMillisecondsSinceEpoch(*sample.time, true),
                            .altitude = onGround ? std::nullopt : sample.altitude,
                            .aboveGround = sample.altitudeMode == user_data::KmlAltitudeMode::relativeToGround});
  }
  return path;
}

// The spots as the alignment overlay and its list show hits.
std::vector<AlignmentHit> hitsOf(const std::vector<common::TrackAlignmentSpot>& spots) {
  // The visible fraction and the terrain flag are the same constants for every hit; the other
  // fields are copied from the spot.
  std::vector<AlignmentHit> hits;
  hits.reserve(spots.size());
  for (const common::TrackAlignmentSpot& spot : spots) {
    hits.push_back({.spot = spot.point,
                    .azimuth = spot.azimuth,
                    .apparentAltitude = spot.elevation,
                    .distance = spot.distance,
                    .timeMs = spot.time.millisecondsSinceEpoch(),
                    .visibleFraction = 1,
                    .clearsTerrain = true});
  }
  return hits;
}

// The track query in a background worker. Its progress comes back to the UI
// loop, where the run's cancellation is read and handed to the worker.
QCoro::Task<std::vector<common::TrackAlignmentSpot>> runTrackQueryInWorker(
    std::shared_ptr<const common::PreparedAlignmentTerrain> terrain, common::TrackAlignmentQuery query,
    std::function<void(double)> progress, std::function<bool()> isCancelled) {
  // The cast is unchecked, so the prepared terrain must hold an ElevationGrid;
  // prepareAlignmentTerrain below fills it with finderDem. The shared pointer also keeps the grid
  // alive for as long as the worker uses it.
  auto grid = std::static_pointer_cast<const common::ElevationGrid>(terrain->terrain);
  // The samples are copied into the core's own point type, so the worker owns its path and shares
  // no query data with the UI.
  std::vector<TrackPathPoint> path;
  path.reserve(query.path.samples.size());
  for (const common::TimedTrackSample& sample : query.path.samples) {
    path.push_back({sample.point, sample.time.millisecondsSinceEpoch(), sample.altitude, sample.aboveGround});
  }
  const TrackLineUpRequest request{.target = query.cameraPoint,
                                   .targetHeight = query.targetHeight,
                                   .maxElevation = query.maxElevation,
                                   .eyeHeight = query.observerHeight,
                                   .reach = query.terrainRadiusMetres,
                                   .requireClearView = query.requireClearView,
                                   .sampleLimit = query.sampleLimit,
                                   .spotSpacingMetres = query.spotSpacingMetres};
  // Written on the UI loop and read by the worker, hence atomic; shared, since both the worker and
  // late progress calls may still hold it.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  // Runs only on the UI loop, because the callbacks inside it touch the tab. Cancellation is
  // therefore noticed when a progress report arrives: the report sets the flag, and the worker
  // sees it the next time it asks. It is held by a shared pointer so that reports still queued
  // after the worker has finished find it alive.
  auto sink = std::make_shared<std::function<void(double)>>(
      [stop, progress = std::move(progress), isCancelled = std::move(isCancelled)](double fraction) {
        if (isCancelled && isCancelled()) stop->store(true);
        // Once the flag is set it stays set, so reports queued before the worker stops no longer
        // move the progress.
        if (!stop->load() && progress) progress(fraction);
      });
  // The application object serves as receiver, so queued calls run in its thread and do not depend
  // on a widget that may be gone.
  QObject* loop = QCoreApplication::instance();
  // Named, not a temporary inside co_await: GCC 12 destroys such a
  // temporary's captures twice.
  auto work = [grid, path = std::move(path), request, stop, sink, loop] {
    return trackLineUpSpots(
        *grid, path, request,
        [sink, loop](double fraction) {
          // Queued, so the worker does not wait for the UI to handle a report. The call holds its
          // own reference to the sink.
          QMetaObject::invokeMethod(loop, [sink, fraction] { (*sink)(fraction); }, Qt::QueuedConnection);
        },
        [stop] { return stop->load(); });
  };
  QCoro::Task<std::vector<TrackLineUpSpot>> running = platform::runInBackground(std::move(work));
  const std::vector<TrackLineUpSpot> found = co_await std::move(running);
  std::vector<common::TrackAlignmentSpot> spots;
  spots.reserve(found.size());
  for (const TrackLineUpSpot& spot : found) {
    spots.push_back({spot.point, spot.distance, base::DateTime::fromMillisecondsSinceEpoch(spot.timeMs, true),
                     spot.azimuth, spot.elevation});
  }
  co_return spots;
}

}  // namespace

QCoro::Task<> AlignmentTab::runTrackAlignment(common::GeoPoint target, std::shared_ptr<AlignmentRunToken> token,
                                              bool targetAtGround, double targetHeight) {
  // The search outlives single UI events, so each callback checks this guarded pointer before it
  // uses the tab.
  QPointer<AlignmentTab> self(this);
  // A track must be selected before this is called, as the optional is read unchecked. The copy
  // keeps this run on the same track if the selection changes while it waits.
  const user_data::Track track = *alignmentState().track;
  common::TrackAlignmentFinder finder;
  // A destroyed tab counts as cancelled, which also stops the worker through the sink of
  // runTrackQueryInWorker.
  finder.isCancelled = [self, token] { return !self || self->isRunCancelled(token); };
  finder.isPageShown = [self] { return self && self->isVisible(); };
  finder.showMessage = [self](std::string_view key, std::optional<std::string> name) {
    if (!self) return;
    // The optional name fills the "body" argument of the message; without a name the plain text is
    // looked up.
    self->showMessage(name ? alignText(self, key, common::l10n::MessageArguments{{"body", *name}})
                           : alignText(self, key));
  };
  // Reads the state anew on every call, so the search gets the current generation and limits, not
  // those from the start of the run.
  finder.settings = [] {
    const AlignmentState& state = alignmentState();
    return common::AlignmentFinderSnapshot{state.generation, state.searchSurfaceHeight, state.trackMaxElevation};
  };
  finder.markSearching = [self] {
    if (!self) return;
    self->tab_.progress = 0;
    self->rebuild();
  };
  finder.reportProgress = [self, token](double fraction) {
    // A report from a cancelled run is ignored, or it could overwrite the progress of a newer one.
    if (!self || self->isRunCancelled(token)) return;
    self->tab_.progress = fraction;
    self->rebuild();
  };
  finder.updateResults = [self](const std::vector<common::TrackAlignmentSpot>& spots) {
    // The count belongs to the shared state and is stored even when the tab is gone; only the run
    // fields below need the tab.
    alignmentState().resultCount = static_cast<int>(spots.size());
    if (!self) return;
    self->tab_.runToken.reset();
    self->tab_.running = false;
    self->rebuild();
  };
  QCoro::Task<> running =
      common::runTrackAlignmentSearch(std::move(finder), target, targetAtGround, {track.id, track.title}, targetHeight);
  co_await std::move(running);
}

common::TrackAlignmentServices AlignmentTab::trackAlignmentServices() {
  common::TrackAlignmentServices services;
  // This coroutine lambda has no captures, so everything it uses after the await lives in its own
  // frame.
  services.loadTrackTimeline = [](std::string trackId) -> QCoro::Task<std::optional<common::TimedTrackPath>> {
    QCoro::Task<std::optional<user_data::TrackTimeline>> loading = user_data::trackIndex().loadTrackTimeline(trackId);
    const std::optional<user_data::TrackTimeline> timeline = co_await std::move(loading);
    if (!timeline) co_return std::nullopt;
    common::TimedTrackPath path = timedPathOf(*timeline);
    // At least two timed samples are needed to span a stretch of path: a track of three points
    // with a single time yields none.
    if (path.samples.size() < 2) co_return std::nullopt;
    co_return path;
  };
  services.prepareAlignmentTerrain =
      [](common::AlignmentTerrainRequest request) -> QCoro::Task<std::optional<common::PreparedAlignmentTerrain>> {
    // The tab is looked up when the service is called, not captured, so the work goes to the tab
    // shown then. It is guarded because it may close during the terrain load.
    QPointer<AlignmentTab> tab(currentAlignmentTab());
    // No token means that no run is under way, so there is nothing to load for.
    if (!tab || !tab->tab_.runToken) co_return std::nullopt;
    QCoro::Task<std::optional<AlignTerrain>> loading =
        tab->loadAlignmentTerrain(request.cameraPoint, tab->tab_.runToken, request.flatTarget, request.observerHeight,
                                  request.targetAboveTerrain, request.targetHeight, request.maxElevation);
    const std::optional<AlignTerrain> terrain = co_await std::move(loading);
    if (!terrain) co_return std::nullopt;
    if (tab) tab->tab_.downloadProgress.reset();
    // Two grids leave here: finderDem for the worker's search and dem for point lookups. The
    // lookup captures dem by shared pointer and so keeps it alive after the loaded terrain goes
    // out of scope.
    std::shared_ptr<const ElevationValueGrid> dem = terrain->dem;
    co_return common::PreparedAlignmentTerrain{
        .terrain = terrain->finderDem,
        .radiusMetres = terrain->area.farReach,
        .elevationAt = [dem](const common::GeoPoint& p) { return dem->elevationAt(p.latitude, p.longitude); }};
  };
  services.runTrackAlignmentQuery = runTrackQueryInWorker;
  services.alignmentSpotGroundHeights = [](const std::vector<common::TrackAlignmentSpot>&,
                                           const common::PreparedAlignmentTerrain& terrain, double, double) {
    // The lookup function is copied into the result, because the terrain reference need not
    // outlast this call.
    return std::function<std::optional<double>(const common::TrackAlignmentSpot&)>(
        [elevationAt = terrain.elevationAt](const common::TrackAlignmentSpot& spot) {
          return elevationAt(spot.point);
        });
  };
  services.showAlignmentResultsOverlay =
      [](const std::vector<common::TrackAlignmentSpot>& spots, const common::GeoPoint& target,
         const std::string& name, std::function<std::optional<double>(const common::TrackAlignmentSpot&)> ground,
         std::string_view) {
        // The overlay asks for ground by point while the service answers by spot, so a spot with
        // only its point filled in is passed. That suffices because alignmentSpotGroundHeights
        // reads nothing but the point.
        publishAlignmentHits(
            hitsOf(spots), target, name,
            [ground = std::move(ground)](const common::GeoPoint& point) {
              common::TrackAlignmentSpot at;
              at.point = point;
              return ground(at);
            },
            AlignmentTarget::track, std::nullopt);
      };
  services.frameAlignmentResults = [](const std::vector<common::TrackAlignmentSpot>& spots,
                                      const common::GeoPoint& target) {
    if (AlignmentTab* tab = currentAlignmentTab()) tab->frameAlignmentHits(target, hitsOf(spots));
  };
  services.showAlignmentResultsSection = [](bool autoShow) {
    AlignmentTab* tab = currentAlignmentTab();
    // The results section opens only in a visible tab that has a page, so a search that ends while
    // the user is elsewhere opens nothing.
    if (!tab || !tab->page_ || !tab->isVisible()) return;
    tab->page_->openTool(EmbedKind::alignmentResults);
    if (autoShow) tab->page_->expandPanelCompact();
  };
  services.clearAlignmentResults = [] { clearAlignmentResults(); };
  return services;
}

}  // namespace orvane::planning
