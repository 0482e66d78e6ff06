/*
 * Runs the card through three flows: checking that the image is published, getting the animation's
 * frames, and stepping through them on a timer. The coroutines hold the state while they wait and
 * look at shown_ before they apply their results. Visible changes end in rebuild(), which calls
 * the card's redraw callback. While there are frames, frameIndex_ stays within them.
 */
#include "weather/space_weather/huxt_forecast_state.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"

namespace orvane::weather {

std::shared_ptr<HuxtForecastState> HuxtForecastState::create(std::function<std::string(common::FetchOutcome)> describe) {
  return std::shared_ptr<HuxtForecastState>(new HuxtForecastState(std::move(describe)));
}

HuxtForecastState::HuxtForecastState(std::function<std::string(common::FetchOutcome)> describe)
    : describe_(std::move(describe)) {}

// Defined here because the header only declares QTimer, and the unique_ptr needs the full type to
// delete it.
HuxtForecastState::~HuxtForecastState() = default;

bool HuxtForecastState::playbackTimerRunning() const { return timer_ && timer_->isActive(); }

CachedUrlImage HuxtForecastState::forecastImage() const {
  return CachedUrlImage{.url = huxtForecastImageUrl(), .revision = reloadCounter_, .maxAge = base::Duration::hours(1)};
}

void HuxtForecastState::rebuild() const {
  if (onRebuild_) onRebuild_();
}

void HuxtForecastState::cancelTimer() { timer_.reset(); }

void HuxtForecastState::start() {
  shown_ = true;
  if (checkedOnce_) return;
  checkedOnce_ = true;
  const std::weak_ptr<HuxtForecastState> weak = weak_from_this();
  // The listener holds a weak pointer, as a shared one would keep the state alive for as long as
  // the callback is registered.
  connectivityListener_ = map::networkRestoredSignal().addListener([weak] {
    if (const auto self = weak.lock(); self && self->shown_) platform::runDetached(self->probeHuxtForecast());
  });
  platform::runDetached(probeHuxtForecast());
}

void HuxtForecastState::dispose() {
  shown_ = false;
  cancelTimer();
  playing_ = false;
  connectivityListener_.remove();
}

QCoro::Task<> HuxtForecastState::probeHuxtForecast() {
  if (!shown_) co_return;
  // Holds the state while the request is out, so that a late answer finds it.
  const auto self = shared_from_this();
  probing_ = true;
  rebuild();
  std::optional<common::FetchOutcome> failure;
  try {
    const platform::HttpResponse head = co_await platform::HttpClient().send(
        platform::HttpRequest{.method = "HEAD", .url = huxtForecastImageUrl(), .timeout = kProbeLimit});
    // Only 200 counts as published: 404 becomes notFound, any other status such as 503 becomes
    // server, and a thrown error brings its own outcome.
    available_ = head.status == 200;
    if (!available_) failure = head.status == 404 ? common::FetchOutcome::notFound : common::FetchOutcome::server;
  } catch (...) {
    available_ = false;
    failure = common::fetchOutcomeOfError(std::current_exception());
  }
  if (failure) issues_.addIssueError(describe_(*failure));
  if (!shown_) co_return;
  probing_ = false;
  rebuild();
}

QCoro::Task<> HuxtForecastState::refreshHuxtCard() {
  const auto self = shared_from_this();
  // Frames go from memory and then from disk, so the next play cannot show the old animation.
  dropHuxtFrames();
  co_await clearHuxtFrameCache();
  refreshing_ = true;
  ++reloadCounter_;
  rebuild();
  // Emptied before the check, so that a failure the check finds stays listed.
  issues_.clearIssueLog();
  co_await probeHuxtForecast();
  if (!shown_) co_return;
  refreshing_ = false;
  rebuild();
}

QCoro::Task<> HuxtForecastState::playOrExtractHuxtFrames() {
  // A second press while frames are being cut is ignored.
  if (extracting_) co_return;
  if (!frames_.empty()) {
    toggleHuxtPlayback();
    co_return;
  }
  const auto self = shared_from_this();
  extracting_ = true;
  progress_ = 0;
  rebuild();
  const std::weak_ptr<HuxtForecastState> weak = weak_from_this();
  std::optional<HuxtFrameList> loaded;
  std::optional<common::FetchOutcome> failure;
  try {
    loaded = co_await loadHuxtFrames([weak](int done, int) {
      const auto alive = weak.lock();
      if (!alive || !alive->shown_) return;
      alive->progress_ = done;
      alive->rebuild();
    });
  } catch (...) {
    failure = common::fetchOutcomeOfError(std::current_exception());
  }
  if (!shown_) co_return;
  // A load that ends without an error can still bring no frames, which counts as bad data. Without
  // a failure `loaded` is set, so it can be read here.
  if (!failure && loaded->empty()) failure = common::FetchOutcome::badData;
  if (failure) {
    issues_.addIssueWarning(describe_(*failure));
    if (onFramesUnavailable_) onFramesUnavailable_();
    extracting_ = false;
    rebuild();
    co_return;
  }
  frames_ = std::move(*loaded);
  frameIndex_ = 0;
  extracting_ = false;
  rebuild();
  // This starts playback: it needs frames_ to be filled, and playing_ is still false because it
  // cannot be switched on without frames.
  toggleHuxtPlayback();
}

void HuxtForecastState::toggleHuxtPlayback() {
  if (frames_.empty()) return;
  playing_ = !playing_;
  rebuild();
  // Each switch drops the old timer, so resuming waits a full interval before the next frame.
  cancelTimer();
  if (playing_) {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(kPlaybackIntervalMs);
    // The plain `this` is enough, as the timer belongs to this state and is destroyed with it.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { advancePlayback(); });
    timer_->start();
  }
}

void HuxtForecastState::advancePlayback() {
  if (!shown_ || frames_.empty()) return;
  // Wraps at the end: with 40 frames, index 39 is followed by 0.
  frameIndex_ = (frameIndex_ + 1) % static_cast<int>(frames_.size());
  rebuild();
}

void HuxtForecastState::dropHuxtFrames() {
  cancelTimer();
  playing_ = false;
  frames_.clear();
  frameIndex_ = 0;
  rebuild();
}

void HuxtForecastState::scrubHuxtFrames(double value) {
  if (frames_.empty()) return;
  if (playing_) toggleHuxtPlayback();
  const double last = static_cast<double>(frames_.size() - 1);
  // With 40 frames, 12.6 gives 13, 99 gives 39 and NaN gives 0. The clamp comes before the cast,
  // since converting a double outside int's range is undefined.
  frameIndex_ = static_cast<int>(std::clamp(std::isfinite(value) ? std::round(value) : 0.0, 0.0, last));
  rebuild();
}

void HuxtForecastState::applyPlayerIndex(std::optional<int> index) {
  if (!index || !shown_ || frames_.empty()) return;
  // The given index is limited to the frames held now: with 40 frames, 45 becomes 39.
  frameIndex_ = std::clamp(*index, 0, static_cast<int>(frames_.size()) - 1);
  rebuild();
}

}  // namespace orvane::weather
