#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "common/net/fetch_outcome.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "common/net/issue_log.h"
#include "weather/aurora/core/aurora_frame.h"
#include "weather/aurora/core/aurora_point_forecast.h"

namespace orvane::weather {

// Where the aurora card's data comes from: the aurora data fetches and the
// card picture cache, unless a test gives others.
struct AuroraCardSources {
  std::function<QCoro::Task<common::SourceResult<common::Fetched<AuroraPointForecast>>>(double latitude,
                                                                                        double longitude)>
      pointForecast;
  std::function<QCoro::Task<common::SourceResult<common::Fetched<std::vector<AuroraFrame>>>>(bool northern)> frames;
  std::function<QCoro::Task<common::SourceResult<double>>()> currentKp;
  std::function<QCoro::Task<common::SourceResult<common::Fetched<std::vector<AuroraFrame>>>>(
      bool northern, base::DateTime from, base::DateTime to)>
      archiveRange;
  std::function<QCoro::Task<common::SourceResult<AuroraArchiveSnapshot>>(bool northern, base::DateTime time,
                                                                         double latitude, double longitude)>
      snapshot;
  // Loads a picture into the card picture cache (identity 0, any age).
  std::function<QCoro::Task<QImage>(std::string url)> preloadImage;
};

// The aurora data fetches and CachedUrlImage.
AuroraCardSources defaultAuroraCardSources();

// The interval of the history animation's frames.
inline constexpr int kAuroraPlaybackIntervalMs = 120;

// The state of one aurora card. The card owns it and hands its operations a
// weak reference: an operation that finds it gone after a wait drops its
// result ("the card is gone"). Used on the UI thread.
struct AuroraCardState {
  std::optional<AuroraPointForecast> livePoint{};
  std::optional<double> currentKp{};
  bool loading = true;
  bool refreshing = false;
  // In the shown picture's identity, so that a refresh fetches it anew.
  std::int64_t refreshCount = 0;
  std::vector<AuroraFrame> liveFrames{};
  // The history animation's frames; empty: the animation is off.
  std::vector<AuroraFrame> historyFrames{};
  std::size_t frameIndex = 0;
  bool playing = false;
  bool historyLoading = false;
  std::size_t framesPreloaded = 0;
  std::size_t framesToPreload = 0;
  std::int64_t historyGeneration = 0;
  std::unique_ptr<QTimer> playbackTimer{};
  std::optional<AuroraFrame> snapshotFrame{};
  std::optional<AuroraPointForecast> snapshotPoint{};
  bool snapshotLoading = false;
  std::int64_t snapshotGeneration = 0;
  common::IssueLog issues{};
  // The fetch time of a reading that came stale from the card cache.
  std::optional<base::DateTime> cachedAt{};
  std::optional<std::string> staleWarning{};
  bool showNorth = true;
  bool hemisphereChosen = false;
  double loadedLatitude = 0;
  double loadedLongitude = 0;

  AuroraCardSources sources = defaultAuroraCardSources();
  // The card's messages; set by the card before any operation runs.
  std::shared_ptr<const common::AppLocalizations> messages{};
  // Rebuilds the card's view after a change.
  std::function<void()> rebuild{};
  // Shows a short message (a snack bar) above the card.
  std::function<void(std::string text)> showMessage{};

  void changed() const {
    if (rebuild) rebuild();
  }
  // snapshotPoint while a snapshot is shown, else livePoint.
  const std::optional<AuroraPointForecast>& shownPoint() const;
  // The picture shown: the snapshot's, the history frame at frameIndex
  // (clamped), the newest live frame, or none.
  std::optional<AuroraFrame> shownFrame() const;
  // No snapshot and no history frames.
  bool isLive() const { return !snapshotFrame && historyFrames.empty(); }
  // The messages; throws std::logic_error while they are not set.
  const common::AppLocalizations& texts() const;
  // The localised text of a failed fetch.
  std::string outcomeText(common::FetchOutcome outcome) const;
};

using AuroraCardHandle = std::weak_ptr<AuroraCardState>;

// The card's (re)load: the planning place, the reading there, the frames of
// the hemisphere and the Kp, fetched together. A failed reading keeps the
// previous one (the same for the Kp and the frames); a reading observed more
// than 3 hours ago, fresh from the network, sets the stale-feed warning.
QCoro::Task<> loadAuroraCard(AuroraCardHandle handle);

// The refresh button: ignored while a refresh runs; clears the issues and
// loads with a new picture identity.
QCoro::Task<> refreshAuroraCard(AuroraCardHandle handle);

// The N and S chips: the other hemisphere's frames, back to the live picture;
// from then on the hemisphere no longer follows the place.
QCoro::Task<> selectAuroraHemisphere(AuroraCardHandle handle, bool north);

// Listener of the planning place: reloads unless the place moved less than
// 25 km from the one of the last load and a reading exists (a last load at
// latitude exactly 0 always reloads).
void onAuroraPlaceChanged(AuroraCardHandle handle);

// Adds the outcome's text to the issues, as a warning or an error; nothing
// for a success.
void reportAuroraFetchOutcome(AuroraCardState& state, std::optional<common::FetchOutcome> outcome, bool asWarning);

// The outcome of a result's error; none for a value.
template <typename T>
std::optional<common::FetchOutcome> auroraFailureOutcome(const common::SourceResult<T>& result) {
  if (result) return std::nullopt;
  return result.error().outcome();
}

}  // namespace orvane::weather
