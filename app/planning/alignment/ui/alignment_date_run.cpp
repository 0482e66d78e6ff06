// The Alignment tab's two searches: the spots on a date (the subject's
// height, the terrain around the target, the finder in a background worker,
// the hits on the map) and the dates from the camera pin (the sight line to
// the target, trimmed to the terrain horizon, handed to the sky search).

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "geodata/elevation/core/terrain_analyses.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_obstructions.h"
#include "planning/alignment/alignment_finder_job.h"
#include "planning/alignment/alignment_preferences.h"
#include "planning/alignment/alignment_sight_line.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/elevation_missing_dialog.h"
#include "planning/alignment/ui/subject_height_prompt.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// A target within this of the remembered ground-level point needs no height.
constexpr double kGroundPointToleranceMetres = 10;
// The terrain the rise of a ground-level target is measured over.
constexpr double kRiseRadiusMetres = 15'000;
// The eye height the search area is sized for at most (the finder gets the real one).
constexpr double kAreaEyeHeightCap = 1.5;
// Up to this many tiles (in the area, or missing on this machine) load without asking.
constexpr int kSilentTiles = 2;
// The date search's windows are at least this wide, degrees.
constexpr double kSmallestWindow = 0.05;
// How far the terrain horizon toward the target is looked for, metres.
constexpr double kHorizonReach = 60'000;

// Every way out of a search tells the waiting test.
struct FinishedNotice {
  // As the first local of a search coroutine this is destroyed last, whether the search returns
  // early, ends normally or is left by an exception. The hook may be unset, in which case nothing
  // happens.
  ~FinishedNotice() {
    if (auto& hook = alignmentSearchFinishedHookForTesting()) hook();
  }
};

void logAlign(const std::string& line) { platform::logLine("[align] " + line); }

QString text(const std::string& s) { return QString::fromStdString(s); }

// The names of the elevation tiles under `points` that are not on this
// machine, each once, in the points' order.
QCoro::Task<std::vector<std::string>> tilesLackingElevation(std::vector<common::GeoPoint> points) {
  std::vector<std::string> missing;
  const auto& list = alignmentServicesPort.get().tilesToDownload;
  // Without a listing service the result is empty, which a caller cannot tell apart from nothing
  // being missing.
  if (!list) co_return missing;
  for (const common::GeoPoint& point : points) {
    // A reach of 0 asks about the point itself, where confirmElevationDownload passes the whole
    // far reach of an area.
    QCoro::Task<std::vector<std::string>> listing = list(point, 0);
    for (std::string& name : co_await std::move(listing)) {
      // Neighbouring points often share a tile, so a name is added only if it is new. Points
      // listing {A, B} and then {B, C} give A, B, C.
      if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(std::move(name));
    }
  }
  co_return missing;
}

// Says which tiles were missing where the search needed elevation and takes
// the user on: the same search again, or the offline setup.
QCoro::Task<> offerWayPastMissingElevation(QPointer<AlignmentTab> tab, MissingElevationAt where,
                                           std::vector<std::string> missing) {
  QCoro::Task<ElevationMissingChoice> asking = askAfterMissingElevation(
      tab, where, std::move(missing), static_cast<bool>(alignmentServicesPort.get().openOfflineSetup));
  const ElevationMissingChoice choice = co_await std::move(asking);
  // The tab can be closed while the dialog is open, so nothing of it is touched before this check.
  if (!tab) co_return;
  const auto& services = alignmentServicesPort.get();
  switch (choice) {
    case ElevationMissingChoice::retry:
      // The remembered failures have to go before the search starts again, or the new run would
      // begin with them still in place.
      if (services.forgetFailedElevationDownloads) services.forgetFailedElevationDownloads();
      tab->runAlignmentSearchAction();
      break;
    case ElevationMissingChoice::offlineSetup:
      if (services.openOfflineSetup) services.openOfflineSetup(tab);
      break;
    case ElevationMissingChoice::close:
      break;
  }
}

}  // namespace

// Settles how high the target stands above its ground, trying the cheapest source first: a
// positive scene height, then the remembered ground-level point, then a question to the user. A
// result of 0.0 means the target is the ground itself, such as a peak. An empty result means the
// search must stop.
QCoro::Task<std::optional<double>> AlignmentTab::resolveAlignmentTargetHeight(common::GeoPoint target) {
  if (const auto height = map::sceneHeight().value(); height && *height > 0) co_return std::as_const(*height);
  AlignmentState& state = alignmentState();
  // With the 10 m tolerance, a target moved 8 m from the remembered point still counts as ground
  // level, while one moved 12 m brings the question up.
  if (state.peakPoint && common::distanceBetween(*state.peakPoint, target) <= kGroundPointToleranceMetres) {
    co_return 0.0;
  }
  QPointer<AlignmentTab> self(this);
  QCoro::Task<std::optional<SubjectHeightAnswer>> asking = promptSubjectHeight(this);
  const std::optional<SubjectHeightAnswer> answer = co_await std::move(asking);
  // A tab that was hidden while the prompt was open counts as a dismissed prompt, so no search
  // starts behind the user's back.
  if (!self || !self->isVisible() || !answer) co_return std::nullopt;
  // Either answer is remembered so the next search need not ask: a positive height as the scene
  // height, anything else by marking this target as the ground-level point.
  if (answer->metres > 0) {
    map::saveSceneHeight(answer->metres);
    co_return std::as_const(answer->metres);
  }
  alignmentState().peakPoint = target;
  co_return 0.0;
}

// Returns whether the search may load this area. It asks only when the area has more than two
// tiles, was not confirmed before, and more than two of its tiles are missing here. An area of 9
// tiles with 2 missing passes silently, but with 3 missing it brings up the question.
QCoro::Task<bool> AlignmentTab::confirmElevationDownload(const DemAreaRequest& area) {
  AlignmentState& state = alignmentState();
  const std::string key = area.areaKey();
  if (area.tileCount() <= kSilentTiles || state.confirmedElevationAreas.contains(key)) co_return true;
  const auto& services = alignmentServicesPort.get();
  if (!services.tilesToDownload) co_return true;
  QPointer<AlignmentTab> self(this);
  QCoro::Task<std::vector<std::string>> listing = services.tilesToDownload(area.target, area.farReach);
  const std::vector<std::string> missing = co_await std::move(listing);
  // This comes before the check on the tab, so true can be returned for a tab that is already
  // gone. Callers must test for that themselves after awaiting.
  if (missing.size() <= static_cast<std::size_t>(kSilentTiles)) co_return true;
  if (!self || !self->isVisible()) co_return false;
  const QString body =
      alignText(this, "align_download_body",
                common::l10n::MessageArguments{{"count", static_cast<std::int64_t>(missing.size())}});
  QCoro::Task<bool> asking = common::askQuestion(this, "elevationDownloadPrompt",
                                                 alignText(this, "align_download_title"), body,
                                                 alignText(this, "text_download"));
  const bool yes = co_await std::move(asking);
  if (!self) co_return false;
  if (yes) {
    // Only a yes is remembered, under the area's key. After a no, the next search over the same
    // area asks again.
    alignmentState().confirmedElevationAreas.insert(key);
  } else {
    showMessage(alignText(this, "align_snack_needs_elev"));
  }
  co_return yes;
}

// Checks everything a spot search needs, then starts a run and hands it to the track or the
// celestial search. The checks come before the token and the running flag are set, so returning
// from one of them leaves no run to clean up. Exceptions from either search end here.
QCoro::Task<> AlignmentTab::findAlignmentSpots() {
  FinishedNotice notice;
  QPointer<AlignmentTab> self(this);
  if (tab_.running || !adoptScenePinAsTarget()) co_return;
  const auto pin = map::scenePinLocation().value();
  if (!pin) {
    showMessage(alignText(this, "align_snack_drop_scene_pin"));
    co_return;
  }
  // A target point already chosen takes precedence over the scene pin.
  const common::GeoPoint target = alignmentState().targetPoint.value_or(*pin);
  QCoro::Task<std::optional<double>> resolving = resolveAlignmentTargetHeight(target);
  const std::optional<double> height = co_await std::move(resolving);
  // The running flag is tested a second time because the height prompt suspends this coroutine,
  // and another search can have started meanwhile.
  if (!self || !height || tab_.running) co_return;
  // Zero and negative heights mean a ground-level target. NaN also fails the first comparison, so
  // it is excluded explicitly and is passed on as a height.
  const bool targetAtGround = !(*height > 0) && !std::isnan(*height);
  const double targetHeight = targetAtGround ? 0.0 : *height;

  const AlignmentState& state = alignmentState();
  if (!state.event) co_return;
  // Copied out of the state, so the run keeps its event even if the user picks another one while
  // it is suspended.
  const AlignEvent event = *state.event;
  const AlignmentTarget kind = alignEventInfo(event).target;
  if (kind == AlignmentTarget::sky && !state.skyObject) {
    showMessage(alignText(this, "align_snack_pick_object"));
    co_return;
  }
  if (kind == AlignmentTarget::track && !state.track) {
    showMessage(alignText(this, "align_snack_pick_track"));
    co_return;
  }

  // Each run has a token of its own. Code resuming after an await compares against it, so an older
  // run notices that it was cancelled or replaced and leaves the newer run's state alone.
  auto token = std::make_shared<AlignmentRunToken>();
  tab_.runToken = token;
  tab_.running = true;
  tab_.progress = 0;
  tab_.downloadProgress.reset();
  rebuild();
  try {
    QCoro::Task<> running = kind == AlignmentTarget::track
                                ? runTrackAlignment(target, token, targetAtGround, targetHeight)
                                : runCelestialAlignment(event, target, token, targetAtGround, targetHeight);
    co_await std::move(running);
  } catch (const AlignmentCancelledError&) {
    // Cancelled by the user or a newer run: nothing to say.
  } catch (const std::exception& error) {
    logAlign(std::string("search failed: ") + error.what());
    // A failure after cancellation goes to the log only, since the user no longer waits for this
    // run.
    if (self && self->isVisible() && !token->cancelled()) {
      showMessage(alignText(this, "align_snack_search_failed",
                            common::l10n::MessageArguments{{"error", std::string(error.what())}}));
    }
  }
  if (self && self->isVisible()) finishAlignmentRun(token);
}

// Finds spots for the Sun, the Moon or a sky object: it fixes the day and the zone offset,
// measures the rise of a ground-level target, loads the terrain, runs the finder and publishes the
// hits. Early returns leave the ending of the run to findAlignmentSpots, while a completed search
// ends it here.
QCoro::Task<> AlignmentTab::runCelestialAlignment(AlignEvent eventKind, common::GeoPoint target,
                                                  std::shared_ptr<AlignmentRunToken> token, bool targetAtGround,
                                                  double targetHeight) {
  QPointer<AlignmentTab> self(this);
  const AlignEventInfo& event = alignEventInfo(eventKind);
  // Has to be asked after each co_await, before a member is used. It tests the pointer first,
  // because isRunCancelled needs a living tab.
  const auto stopped = [self, token] { return !self || self->isRunCancelled(token); };

  const base::DateTime date =
      alignmentState().searchDate.value_or(common::context::PlanningContext::instance().currentPlanningTime());
  const base::ZonedDateTime day = platform::toSelectedTimeZone(date);
  // Takes the calendar day from the selected time zone but places noon in UTC. For a selected zone
  // two hours ahead of UTC, 14 March 23:30 UTC falls on 15 March, so the request carries 15 March
  // 12:00 UTC.
  const base::DateTime noon = base::DateTime::utc(day.year(), day.month(), day.day(), 12);
  // The offset belongs to the target's place, not to the selected zone. Where no zone is known for
  // the coordinates, it is estimated from the longitude.
  const double zoneOffsetHours = astro::lookupTimeZoneId(target.latitude, target.longitude)
                                     ? astro::computeTimeZoneOffsetHours(noon, target.latitude, target.longitude)
                                     : offsetHoursFromLongitude(target.longitude);

  const auto& services = alignmentServicesPort.get();
  // The rise decides how large an area is loaded. A raised target uses its own height, while a
  // ground-level one has height 0 and needs its height above the surrounding terrain instead.
  double targetRise = targetHeight;
  if (targetAtGround) {
    std::optional<double> rise;
    try {
      if (services.loadElevationGrid) {
        QCoro::Task<std::optional<ElevationValueGrid>> loading = services.loadElevationGrid(target, kRiseRadiusMetres);
        const std::optional<ElevationValueGrid> around = co_await std::move(loading);
        if (around) {
          const geodata::SurroundingsHeight above = geodata::heightAboveSurroundings(*around, target);
          if (above.found) rise = above.metres;
        }
      }
    } catch (const std::exception& error) {
      logAlign(std::string("terrain around the target not loaded: ") + error.what());
    }
    if (stopped()) co_return;
    tab_.downloadProgress.reset();
    if (!rise) {
      // Mostly no connection: the message stays long enough to read and
      // offers the same run again once the user has fixed that.
      QPointer<AlignmentTab> tab(this);
      common::showSnackMessage(this, alignText(this, "align_snack_no_terrain_measure"),
                               common::SnackAction{.label = alignText(this, "action_retry"),
                                                   .onPressed = [tab] {
                                                     if (tab) tab->runAlignmentSearchAction();
                                                   }},
                               common::kErrorSnackDuration);
      co_return;
    }
    // Written as a negation so that a NaN rise is turned away along with zero and negative ones.
    if (!(*rise > 0)) {
      showMessage(alignText(this, "align_snack_flat_terrain_target"));
      co_return;
    }
    targetRise = *rise;
  }

  // Taken before the long awaits and compared once the finder is done, so hits computed for an
  // outdated state are not published.
  const std::int64_t generation = alignmentState().generation;
  // Replaces the surface the camera stands on now with the one assumed for the searched spots. A
  // camera height of 11.5 m on a 10 m surface, with a search surface of 0 m, gives an eye height
  // of 1.5 m.
  const double eyeHeight =
      map::cameraHeight().value() - map::cameraSurfaceHeight().value() + alignmentState().searchSurfaceHeight;
  QCoro::Task<std::optional<AlignTerrain>> loading =
      loadAlignmentTerrain(target, token, targetAtGround, eyeHeight, targetRise, targetHeight, std::nullopt);
  const std::optional<AlignTerrain> terrain = co_await std::move(loading);
  if (!terrain || stopped()) co_return;
  logAlign("elevation loaded, running finder");
  tab_.downloadProgress.reset();

  const AlignmentState& state = alignmentState();
  AlignmentSearchRequest request;
  request.target = target;
  request.date = noon;
  request.utcOffsetHours = zoneOffsetHours;
  request.targetKind = event.target;
  request.targetHeight = targetHeight;
  // Altitude ends at the zenith, so a larger setting is cut to 90 degrees.
  request.maxAltitude = std::min(state.maxElevation, 90.0);
  // The position setting applies to the Sun and the Moon; a sky object is always searched with a
  // factor of 0.
  request.limbFactor = event.target == AlignmentTarget::sky ? 0.0 : state.position;
  request.eyeHeight = eyeHeight;
  // The finder looks no farther than the area settled on while loading, which may be wider than
  // the one first requested.
  request.horizonDistance = terrain->area.farReach;
  request.requireClearView = !targetAtGround;
  request.rising = event.rising;
  if (event.target == AlignmentTarget::sky) request.skyObject = state.skyObject;
  // A named task: GCC 12 destroys some temporaries of a co_await expression twice.
  QCoro::Task<std::vector<AlignmentHit>> job = runAlignmentFinderJob(
      terrain->finderDem, request,
      [self, token](double fraction) {
        // Progress can still be reported after the run was cancelled or the tab closed, and such a
        // report must not redraw the tab.
        if (!self || self->isRunCancelled(token)) return;
        self->tab_.progress = fraction;
        self->rebuild();
      },
      token);
  std::vector<AlignmentHit> hits = co_await std::move(job);
  if (stopped()) co_return;
  logAlign("finder done: " + std::to_string(hits.size()) + " hits");
  if (event.target == AlignmentTarget::sky && alignmentState().skyObject) {
    // Detached, so publishing the hits does not wait for the viewfinder. It happens even when no
    // hits were found.
    platform::runDetached(map::revealSkyObjectInViewfinder(*alignmentState().skyObject));
  }
  if (alignmentState().generation != generation) co_return;

  const AlignmentState& now = alignmentState();
  const QString label = event.target == AlignmentTarget::sun    ? alignText(this, "align_word_sun")
                        : event.target == AlignmentTarget::moon ? alignText(this, "align_word_moon")
                        : now.skyObject ? text(map::skyObjectDisplayName(this, *now.skyObject))
                                        : alignText(this, "align_body_sky");
  const int count = static_cast<int>(hits.size());
  std::shared_ptr<const common::ElevationGrid> finderDem = terrain->finderDem;
  publishAlignmentHits(hits, target, label.toStdString(),
                       [finderDem](const common::GeoPoint& p) { return finderDem->elevationAt(p.latitude, p.longitude); },
                       event.target, date);
  // Publishing is not awaited, but something it sets off can end the run. The hits just put on the
  // map are then taken off again.
  if (stopped()) {
    if (self && self->isVisible()) clearAlignmentResults();
    co_return;
  }
  alignmentState().resultCount = count;
  tab_.runToken.reset();
  // Cleared before the results open or a message appears, because a new search returns at once
  // while this flag is set.
  tab_.running = false;
  logAlign("hits shown");

  if (count > 0) {
    frameAlignmentHits(target, hits);
    logAlign("map framed");
    const bool autoShowDisabled = readAlignmentResultsAutoShowDisabled();
    logAlign(std::string("auto-show pref read: disabled=") + (autoShowDisabled ? "true" : "false"));
    if (page_ && isVisible()) {
      page_->openTool(EmbedKind::alignmentResults);
      if (!autoShowDisabled) page_->expandPanelCompact();
    }
  } else if (!terrain->dem->elevationAt(target.latitude, target.longitude)) {
    QCoro::Task<> offering = offerElevationAroundTarget(target);
    co_await std::move(offering);
    if (!self) co_return;
  } else {
    showMessage(alignText(this, targetAtGround ? "align_snack_no_alignment_peak" : "align_snack_no_alignment",
                          common::l10n::MessageArguments{{"body", label.toStdString()}}));
  }
  rebuild();
}

QCoro::Task<> AlignmentTab::offerElevationAroundTarget(common::GeoPoint target) {
  logAlign("no elevation covering the target");
  QPointer<AlignmentTab> self(this);
  QCoro::Task<std::vector<std::string>> listing = tilesLackingElevation({target});
  std::vector<std::string> missing = co_await std::move(listing);
  if (!self || !self->isVisible()) co_return;
  // Detached so that the awaiting run can finish while the dialog is open. Were it awaited,
  // choosing retry would start a search while this one still counts as running, and the new one
  // would return at once.
  platform::runDetached(offerWayPastMissingElevation(self, MissingElevationAt::target, std::move(missing)));
}

// Loads the elevation around the target and returns it with the area it was sized for and the
// terrain for the finder. The result is empty when the download is declined, the run is stopped or
// no grid arrives; the caller then just returns, as any message has been handled on the way.
QCoro::Task<std::optional<AlignTerrain>> AlignmentTab::loadAlignmentTerrain(
    common::GeoPoint target, std::shared_ptr<AlignmentRunToken> token, bool targetAtGround, double eyeHeight,
    double targetRise, double targetHeight, std::optional<double> maxElevation) {
  QPointer<AlignmentTab> self(this);
  const auto stopped = [self, token] { return !self || self->isRunCancelled(token); };
  const double maxAltitude = maxElevation.value_or(alignmentState().maxElevation);
  // Limits only the size of the area: an eye height of 30 m counts as 1.5 m here, one of 1.2 m
  // stays as it is.
  const double areaEye = eyeHeight > kAreaEyeHeightCap ? kAreaEyeHeightCap : eyeHeight;
  DemAreaRequest area = demAreaRequest(target, areaEye, maxAltitude, targetRise);
  QCoro::Task<bool> confirming = confirmElevationDownload(area);
  if (!co_await std::move(confirming) || stopped()) co_return std::nullopt;
  // Old results go only after the download is agreed to, so declining it leaves them on the map.
  clearAlignmentResults();
  logAlign("downloading " + std::to_string(area.tileCount()) + " elevation tiles");

  const auto& load = alignmentServicesPort.get().loadElevationGrid;
  const auto loadArea = [&load](const DemAreaRequest& a) -> QCoro::Task<std::optional<ElevationValueGrid>> {
    // Without a loader this gives a task that yields nothing, so the caller handles it like a grid
    // that could not be loaded.
    if (!load) return []() -> QCoro::Task<std::optional<ElevationValueGrid>> { co_return std::nullopt; }();
    return load(a.target, a.farReach);
  };
  QCoro::Task<std::optional<ElevationValueGrid>> loading = loadArea(area);
  std::optional<ElevationValueGrid> grid = co_await std::move(loading);
  if (stopped()) co_return std::nullopt;
  if (!grid) {
    QCoro::Task<> offering = offerElevationAroundTarget(target);
    co_await std::move(offering);
    co_return std::nullopt;
  }
  auto dem = std::make_shared<const ElevationValueGrid>(std::move(*grid));
  std::shared_ptr<const common::ElevationGrid> finderDem = dem;

  const std::optional<double> ground = map::sceneGroundElevation().value();
  if (!targetAtGround && ground && std::isfinite(*ground)) {
    if (const auto terrainHere = dem->elevationAt(target.latitude, target.longitude)) {
      // The scene's ground can lie above the terrain model, which makes the target rise farther
      // than its own height. With ground at 120 m, a height of 30 m and a model value of 100 m,
      // the rise is 50 m. That exceeds 30 + 1, so a wider area is worked out; a difference of up
      // to one metre is ignored.
      const double rise = *ground + targetHeight - *terrainHere;
      if (rise > targetRise + 1) {
        const DemAreaRequest wider = demAreaRequest(target, areaEye, maxAltitude, rise);
        // The first consent covered the smaller area, so more tiles have to be confirmed again.
        if (wider.tileCount() > area.tileCount()) {
          QCoro::Task<bool> again = confirmElevationDownload(wider);
          if (!co_await std::move(again) || stopped()) co_return std::nullopt;
          logAlign("widening to " + std::to_string(wider.tileCount()) + " tiles (rise " +
                   std::to_string(static_cast<long long>(std::llround(rise))) + " m over the DEM)");
        }
        // The loaded grid ends at the old reach: a farther one loads again.
        if (wider.farReach > area.farReach) {
          QCoro::Task<std::optional<ElevationValueGrid>> reloading = loadArea(wider);
          std::optional<ElevationValueGrid> widened = co_await std::move(reloading);
          if (stopped()) co_return std::nullopt;
          // If the wider load brings nothing, the grid already loaded stays in use.
          if (widened) dem = std::make_shared<const ElevationValueGrid>(std::move(*widened));
        }
        area = wider;
      }
    }
    // Must follow the widening, so that it wraps the grid finally chosen and not the one it
    // replaced.
    finderDem = std::make_shared<const TargetGroundTerrain>(dem, target, *ground);
  }
  co_return AlignTerrain{dem, area, std::move(finderDem)};
}

// Prepares a search for dates: it needs a camera pin and a target, computes the sight line between
// them, trims the altitude window to the terrain horizon and passes the result to the sky search.
// The run covers this preparation only.
QCoro::Task<> AlignmentTab::findAlignmentDates() {
  FinishedNotice notice;
  QPointer<AlignmentTab> self(this);
  if (tab_.running || !adoptScenePinAsTarget()) co_return;
  const auto camera = map::cameraPinLocation().value();
  if (!camera) {
    showMessage(alignText(this, "align_snack_choose_camera"));
    co_return;
  }
  const auto pin = map::scenePinLocation().value();
  if (!pin) {
    showMessage(alignText(this, "align_snack_drop_scene_pin"));
    co_return;
  }
  const common::GeoPoint target = alignmentState().targetPoint.value_or(*pin);
  QCoro::Task<std::optional<double>> resolving = resolveAlignmentTargetHeight(target);
  const std::optional<double> height = co_await std::move(resolving);
  if (!self || !self->isVisible() || !height || tab_.running) co_return;
  const bool targetAtGround = !(*height > 0) && !std::isnan(*height);
  const auto body = effectiveDatesBody();
  if (!body) co_return;

  auto token = std::make_shared<AlignmentRunToken>();
  tab_.runToken = token;
  tab_.running = true;
  rebuild();
  const auto stopped = [self, token] { return !self || self->isRunCancelled(token); };
  const QString label = *body == AlignDatesBody::sun    ? alignText(this, "align_word_sun")
                        : *body == AlignDatesBody::moon ? alignText(this, "align_word_moon")
                                                        : alignText(this, alignDatesBodyInfo(*body).labelKey);
  try {
    // No source of the comet list is built into this application: the list
    // counts as one that could not be fetched.
    if (*body == AlignDatesBody::comets) {
      showMessage(alignText(this, "align_snack_no_comets"));
      // Early exits inside the try block throw this instead of returning, so that control still
      // reaches finishAlignmentRun at the end.
      throw AlignmentCancelledError();
    }
    SightLineQuery query;
    query.camera = *camera;
    query.target = target;
    query.cameraHeight = map::cameraEyeElevation();
    query.cameraGround = map::cameraGroundElevation();
    query.targetHeight = targetAtGround ? 0.0 : *height;
    QCoro::Task<SightLineOutcome> computing = computeSightLine(query);
    const SightLineOutcome outcome = co_await std::move(computing);
    if (stopped()) throw AlignmentCancelledError();
    const std::optional<AlignSightLine>& line = outcome.line;
    if (!line) {
      logAlign("no elevation between the camera and the target");
      // The outcome names the points that had no ground elevation, so the dialog can list just the
      // tiles under them.
      QCoro::Task<std::vector<std::string>> listing = tilesLackingElevation(outcome.groundless);
      std::vector<std::string> missing = co_await std::move(listing);
      if (stopped()) throw AlignmentCancelledError();
      platform::runDetached(offerWayPastMissingElevation(this, MissingElevationAt::sightLine, std::move(missing)));
      throw AlignmentCancelledError();
    }
    // Set only once a sight line exists, and kept even if the search then stops because the
    // terrain hides the line.
    common::context::setPlanningLocation(*camera);
    const AlignmentState& state = alignmentState();
    // The window is centred on the sight line's altitude. A setting of zero or less is replaced by
    // 0.05 degrees, so the window never closes to a single angle.
    AltitudeWindow window{line->elevation, state.elWindowDeg > 0 ? state.elWindowDeg : kSmallestWindow};
    const double halfWidth = state.azWindowDeg > 0 ? state.azWindowDeg : kSmallestWindow;
    const auto& services = alignmentServicesPort.get();
    if (services.terrainHorizonToward) {
      QCoro::Task<std::optional<double>> looking =
          services.terrainHorizonToward(*camera, map::cameraEyeElevation(), line->bearing, kHorizonReach);
      const std::optional<double> horizon = co_await std::move(looking);
      if (stopped()) throw AlignmentCancelledError();
      // With no horizon found, the window stays as it was. Otherwise only the part above the
      // horizon is searched, and an empty result means the whole window is hidden.
      if (horizon) {
        const std::optional<AltitudeWindow> clear = windowAboveHorizon(window, *horizon);
        if (!clear) {
          showMessage(alignText(this, "align_snack_behind_terrain",
                                common::l10n::MessageArguments{{"body", label.toStdString()}}));
          throw AlignmentCancelledError();
        }
        window = *clear;
      }
    }
    if (!services.startDatesSearch) {
      showMessage(alignText(this, "home_not_available"));
      throw AlignmentCancelledError();
    }
    logAlign("date search: azimuth " + std::to_string(line->bearing) + ", altitude " + std::to_string(window.altitude));
    // Not awaited: the search goes on by itself once handed over. The altitude comes from the
    // window, since trimming can have moved its centre away from the sight line.
    services.startDatesSearch(*body, *camera, line->bearing, window.altitude, halfWidth, window.halfHeight);
  } catch (const AlignmentCancelledError&) {
    // Said already, or stopped by the user.
  } catch (const std::exception& error) {
    logAlign(std::string("date search failed: ") + error.what());
    if (self && self->isVisible() && !token->cancelled()) {
      showMessage(alignText(this, "align_snack_date_search_failed",
                            common::l10n::MessageArguments{{"error", std::string(error.what())}}));
    }
  }
  if (self && self->isVisible()) finishAlignmentRun(token);
}

// Moves the map only if none of the hits can be seen. The loop returns at the first visible one
// and otherwise collects the greatest distance, which sets the zoom around the target.
void AlignmentTab::frameAlignmentHits(const common::GeoPoint& target, const std::vector<AlignmentHit>& hits) {
  const QWidget* view = window();
  const double width = view->width();
  const double height = view->height();
  // The part covered from below does not count as visible: a height of 900 with an inset of 300
  // leaves 600. The clamp gives 0 when the inset exceeds the height.
  const double visibleHeight = std::clamp(height - map::homeMapObstructions().bottomInset().value(), 0.0, height);
  double farthest = 0;
  for (const AlignmentHit& hit : hits) {
    if (!isVisible()) return;
    const auto point = map::homeMapCamera().projectLatLngOnCamera(hit.spot, width, height);
    // A spot the camera cannot project, or projects to a value that is not finite, counts as out
    // of view.
    if (point && std::isfinite(point->x) && std::isfinite(point->y) && point->x >= 0 && point->x <= width &&
        point->y >= 0 && point->y <= visibleHeight) {
      return;
    }
    // A NaN distance is carried through to the end: std::max returns its first argument when the
    // comparison with NaN fails, so later hits do not replace it.
    farthest = std::isnan(hit.distance) ? hit.distance : std::max(farthest, hit.distance);
  }
  map::homeMapCamera().moveCamera({.target = target, .zoom = zoomShowingDistance(target.latitude, farthest)});
}

}  // namespace orvane::planning
