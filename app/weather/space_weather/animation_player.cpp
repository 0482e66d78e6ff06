#include "weather/space_weather/animation_player.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "weather/space_weather/animation_frame_source.h"

namespace orvane::weather {

const AnimationPlayerVariant& modelAnimationVariant() {
  static const AnimationPlayerVariant variant{.titleKey = "title_swpc_model_animation",
                                              .infoKey = "info_swpc_model_animation_body",
                                              .sourceKey = "text_noaa_swpc",
                                              .hasModelSource = true,
                                              .staleAfter = base::Duration::hours(24),
                                              .precachePrefix = "precache swpc model frame failed: ",
                                              .loadClearsAndStops = true,
                                              .emptyReplacesFrames = true};
  return variant;
}

const AnimationPlayerVariant& solarWindForecastVariant() {
  static const AnimationPlayerVariant variant{.titleKey = "title_sw_forecast",
                                              .infoKey = "info_sw_forecast_body",
                                              .sourceKey = "sw_enlil_attribution",
                                              .framesPath = kEnlilFramesPath,
                                              .staleAfter = base::Duration::hours(12),
                                              .precachePrefix = "precache enlil frame failed: "};
  return variant;
}

std::shared_ptr<AnimationPlayer> AnimationPlayer::create(AnimationPlayerVariant variant, SpaceWeatherCardTexts texts,
                                                         Clock now) {
  return std::shared_ptr<AnimationPlayer>(new AnimationPlayer(std::move(variant), std::move(texts), std::move(now)));
}

AnimationPlayer::AnimationPlayer(AnimationPlayerVariant variant, SpaceWeatherCardTexts texts, Clock now)
    : variant_(std::move(variant)),
      texts_(std::move(texts)),
      now_(std::move(now)),
      product_(defaultAnimationProduct()) {}

AnimationPlayer::~AnimationPlayer() = default;

bool AnimationPlayer::playbackTimerRunning() const { return timer_ && timer_->isActive(); }

bool AnimationPlayer::isForecast(const AnimationFrame& frame) const {
  return frame.time.microsecondsSinceEpoch() > now_().microsecondsSinceEpoch();
}

std::string AnimationPlayer::framesUrl() const {
  return animationFramesUrl(variant_.framesPath ? *variant_.framesPath : product_.framesPath);
}

void AnimationPlayer::rebuild() const {
  if (onRebuild_) onRebuild_();
}

void AnimationPlayer::cancelTimer() { timer_.reset(); }

void AnimationPlayer::start() {
  shown_ = true;
  const std::weak_ptr<AnimationPlayer> weak = weak_from_this();
  connectivityListener_ = map::networkRestoredSignal().addListener([weak] {
    if (const auto self = weak.lock(); self && self->shown_) platform::runDetached(self->load());
  });
  if (common::isHomeScreenStateCreated()) {
    clockListener_ = common::PlanningContext::instance().clock().addListener([weak] {
      if (const auto self = weak.lock()) self->followPlanningTime();
    });
  }
  platform::runDetached(load());
}

void AnimationPlayer::dispose() {
  shown_ = false;
  cancelTimer();
  clockListener_.remove();
  connectivityListener_.remove();
}

QCoro::Task<> AnimationPlayer::load() {
  if (!shown_) co_return;
  // Holds the state while the fetch is out, so that a late answer finds it.
  const auto self = shared_from_this();
  loading_ = true;
  if (variant_.loadClearsAndStops) {
    issues_.clearIssueLog();
    playing_ = false;
  }
  rebuild();
  if (variant_.loadClearsAndStops) cancelTimer();
  common::FetchResult<std::vector<AnimationFrame>> answer = co_await fetchAnimationFrames(framesUrl());
  if (!shown_) co_return;
  const bool failed = answer.outcome.has_value() || !answer.value;
  if (failed) issues_.addIssueError(texts_.outcome(answer.outcome.value_or(common::FetchOutcome::unknown)));
  savedAt_ = !failed && answer.fromCache ? answer.fetchedAt : std::nullopt;
  if (!failed && answer.fromCache) issues_.addIssueWarning(texts_.outcome(common::FetchOutcome::offline));
  if (!failed && (variant_.emptyReplacesFrames || !answer.value->empty())) frames_ = std::move(*answer.value);
  if (frames_.size() > kMaxFrames) frames_.erase(frames_.begin(), frames_.end() - kMaxFrames);
  nowIndex_ = static_cast<int>(nearestFrameIndex(frames_, now_()));
  index_ = nowIndex_;
  loading_ = false;
  warning_.reset();
  if (!failed && !answer.fromCache) {
    const FeedWarningRule rule{.source = "NOAA", .staleAfter = variant_.staleAfter, .warnsWhenEmpty = true};
    const std::optional<base::DateTime> newest =
        frames_.empty() ? std::nullopt : std::optional<base::DateTime>(frames_.back().time);
    warning_ = feedWarningFor(newest, rule, texts_, now_());
    if (warning_) issues_.addIssueWarning(*warning_);
  }
  rebuild();
  const std::weak_ptr<AnimationPlayer> weak = weak_from_this();
  platform::runDetached(precacheFrames(
      [weak] {
        const auto alive = weak.lock();
        return alive && alive->shown_;
      },
      frames_, variant_.precachePrefix));
}

QCoro::Task<> AnimationPlayer::refresh() {
  const auto self = shared_from_this();
  refreshing_ = true;
  if (!variant_.loadClearsAndStops) issues_.clearIssueLog();
  rebuild();
  co_await load();
  if (!shown_) co_return;
  refreshing_ = false;
  rebuild();
}

void AnimationPlayer::toggleFramePlayback() {
  if (frames_.empty()) return;
  playing_ = !playing_;
  cancelTimer();
  if (playing_) {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(kPlaybackIntervalMs);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { advancePlayback(); });
    timer_->start();
  }
  rebuild();
}

void AnimationPlayer::advancePlayback() {
  if (!shown_ || frames_.empty()) return;
  index_ = (index_ + 1) % static_cast<int>(frames_.size());
  rebuild();
}

void AnimationPlayer::stopFramePlayback() {
  if (!playing_ && !timer_) return;
  cancelTimer();
  playing_ = false;
  rebuild();
}

void AnimationPlayer::scrubToFrame(double value) {
  if (frames_.empty()) return;
  if (playing_) toggleFramePlayback();
  const double last = static_cast<double>(frames_.size() - 1);
  index_ = static_cast<int>(std::clamp(std::isfinite(value) ? std::round(value) : 0.0, 0.0, last));
  rebuild();
  if (common::isHomeScreenStateCreated()) {
    common::setPlanningTime(frames_[static_cast<std::size_t>(index_)].time.toLocal(), false);
  }
}

void AnimationPlayer::followPlanningTime() {
  if (playing_ || frames_.empty() || !shown_) return;
  const std::optional<base::DateTime>& planned = common::PlanningContext::instance().clock().pinnedTime();
  if (!planned) return;
  const int nearest = static_cast<int>(nearestFrameIndex(frames_, *planned));
  if (nearest == index_) return;
  // A frame sharing the nearest frame's time (a scrub to the later of two) stays.
  const auto distance = [&](int i) {
    return std::llabs(frames_[static_cast<std::size_t>(i)].time.microsecondsSinceEpoch() -
                      planned->microsecondsSinceEpoch());
  };
  if (index_ >= 0 && index_ < static_cast<int>(frames_.size()) && distance(index_) == distance(nearest)) return;
  index_ = nearest;
  rebuild();
}

void AnimationPlayer::selectAnimationProduct(const AnimationProduct& product) {
  if (product.id == product_.id) return;
  stopFramePlayback();
  product_ = product;
  rebuild();
  platform::runDetached(load());
}

void AnimationPlayer::applyViewerIndex(std::optional<int> index) {
  if (!index || !shown_ || frames_.empty()) return;
  index_ = std::clamp(*index, 0, static_cast<int>(frames_.size()) - 1);
  rebuild();
}

}  // namespace orvane::weather
