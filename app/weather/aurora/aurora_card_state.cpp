/*
 * Runs one aurora card: it loads the reading, the frames and the Kp through the state's source
 * functions and picks which picture and reading the view gets. Each coroutine locks the weak
 * handle, drops its strong reference before it waits and locks again afterwards, so a card closed
 * meanwhile is freed and the late result dropped. A refresh wraps the full load, a hemisphere
 * change fetches the frames alone, and a move of the planning place starts a detached load.
 * Failures go to the issue log, whose texts need the messages to be set first.
 */
#include "weather/aurora/aurora_card_state.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/context/planning_place.h"
#include "common/geo/geodesy.h"
#include "common/l10n/locale_helpers.h"
#include "platform/core/async.h"
#include "weather/aurora/aurora_history_animation.h"

namespace orvane::weather {
namespace {

// A reading older than this, fresh from the network, means NOAA's feed stalled.
constexpr base::Duration kStaleFeedAge = base::Duration::hours(3);
// A planning place moved by less than this keeps the reading.
constexpr double kReloadDistanceKm = 25;

}  // namespace

// The choice hangs on snapshotFrame, as in shownFrame, so the reading and the picture come from
// the same source. The reference points into the state and must not outlive it.
const std::optional<AuroraPointForecast>& AuroraCardState::shownPoint() const {
  return snapshotFrame ? snapshotPoint : livePoint;
}

// Clamping keeps an index left over from a longer history in range: with 5 frames, index 7 shows
// frame 4. The emptiness test must come first, since size() - 1 wraps around at zero.
std::optional<AuroraFrame> AuroraCardState::shownFrame() const {
  if (snapshotFrame) return snapshotFrame;
  if (!historyFrames.empty()) return historyFrames[std::min(frameIndex, historyFrames.size() - 1)];
  if (!liveFrames.empty()) return liveFrames.back();
  return std::nullopt;
}

const common::AppLocalizations& AuroraCardState::texts() const {
  if (!messages) throw std::logic_error("the aurora card's messages are not set");
  return *messages;
}

std::string AuroraCardState::outcomeText(common::FetchOutcome outcome) const {
  const common::AppLocalizations& lookup = texts();
  return common::describeFetchOutcome([&lookup](std::string_view key) { return lookup.message(key); }, outcome);
}

void reportAuroraFetchOutcome(AuroraCardState& state, std::optional<common::FetchOutcome> outcome, bool asWarning) {
  if (!outcome) return;
  std::string text = state.outcomeText(*outcome);
  if (asWarning) {
    state.issues.addIssueWarning(std::move(text));
  } else {
    state.issues.addIssueError(std::move(text));
  }
}

QCoro::Task<> loadAuroraCard(AuroraCardHandle handle) {
  std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state) co_return;
  const double latitude = common::currentLatitude();
  const double longitude = common::currentLongitude();
  state->loadedLatitude = latitude;
  state->loadedLongitude = longitude;
  // Until a chip was used the hemisphere follows the place; the equator counts as north.
  if (!state->hemisphereChosen) state->showNorth = latitude >= 0;
  clearAuroraHistory(*state);
  clearAuroraSnapshot(*state);
  state->loading = true;
  state->changed();

  // Copied into the coroutine, because the state may be destroyed while the requests run.
  const AuroraCardSources sources = state->sources;
  const bool north = state->showNorth;
  state.reset();
  // The three requests run together: each task starts when it is made.
  QCoro::Task<common::SourceResult<common::Fetched<AuroraPointForecast>>> pointTask =
      sources.pointForecast(latitude, longitude);
  QCoro::Task<common::SourceResult<common::Fetched<std::vector<AuroraFrame>>>> framesTask = sources.frames(north);
  QCoro::Task<common::SourceResult<double>> kpTask = sources.currentKp();
  // Waiting in turn costs only as long as the slowest request: 2 s, 5 s and 1 s end after about 5
  // s.
  common::SourceResult<common::Fetched<AuroraPointForecast>> point = co_await std::move(pointTask);
  common::SourceResult<common::Fetched<std::vector<AuroraFrame>>> frames = co_await std::move(framesTask);
  common::SourceResult<double> kp = co_await std::move(kpTask);

  state = handle.lock();
  if (!state) co_return;
  reportAuroraFetchOutcome(*state, auroraFailureOutcome(point), false);
  reportAuroraFetchOutcome(*state, auroraFailureOutcome(frames), true);
  state->cachedAt.reset();
  if (point && point->fromCache) {
    state->cachedAt = point->fetchedAt;
    state->issues.addIssueWarning(state->outcomeText(common::FetchOutcome::offline));
  }

  state->staleWarning.reset();
  // A cached reading already got the offline warning above, so only a network one is judged by
  // age. Exactly 3 hours passes; 3 hours and a minute warns.
  if (point && !point->fromCache) {
    const base::Duration age = base::DateTime::now().difference(point->value.observedAt);
    if (age > kStaleFeedAge) {
      const common::AppLocalizations& lookup = state->texts();
      state->staleWarning = lookup.formatMessage(
          "card_feed_stale_warning",
          {{"source", std::string("NOAA")}, {"elapsed", common::formatCompactDuration(age, lookup.localeName())}});
      state->issues.addIssueWarning(*state->staleWarning);
    }
  }
  if (point) state->livePoint = std::move(point->value);
  if (kp) state->currentKp = *kp;
  // An empty list counts like a failure here, and the previous frames stay.
  if (frames && !frames->value.empty()) state->liveFrames = std::move(frames->value);
  state->loading = false;
  state->changed();
}

QCoro::Task<> refreshAuroraCard(AuroraCardHandle handle) {
  std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state || state->refreshing) co_return;
  state->issues.clearIssueLog();
  state->refreshing = true;
  // Raised before changed(), so the rebuild already asks for the picture under its new identity.
  ++state->refreshCount;
  state->changed();
  state.reset();
  co_await loadAuroraCard(handle);
  state = handle.lock();
  if (!state) co_return;
  state->refreshing = false;
  state->changed();
}

QCoro::Task<> selectAuroraHemisphere(AuroraCardHandle handle, bool north) {
  std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state || state->showNorth == north) co_return;
  state->hemisphereChosen = true;
  clearAuroraHistory(*state);
  clearAuroraSnapshot(*state);
  state->showNorth = north;
  state->changed();
  const AuroraCardSources sources = state->sources;
  state.reset();
  common::SourceResult<common::Fetched<std::vector<AuroraFrame>>> frames = co_await sources.frames(north);
  state = handle.lock();
  if (!state) co_return;
  reportAuroraFetchOutcome(*state, auroraFailureOutcome(frames), true);
  // Unlike a reload, a failure empties the list: the old frames show the other hemisphere.
  state->liveFrames = frames ? std::move(frames->value) : std::vector<AuroraFrame>{};
  state->changed();
}

void onAuroraPlaceChanged(AuroraCardHandle handle) {
  const std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state) return;
  const double latitude = common::currentLatitude();
  const double longitude = common::currentLongitude();
  // Without a reading any move reloads, which gives a failed load another try. With one, a move of
  // 10 km returns here, while one of exactly 25 km reloads.
  if (state->loadedLatitude != 0 && state->livePoint &&
      common::greatCircleDistanceKm(state->loadedLatitude, state->loadedLongitude, latitude, longitude) <
          kReloadDistanceKm) {
    return;
  }
  platform::runDetached(loadAuroraCard(handle));
}

}  // namespace orvane::weather
