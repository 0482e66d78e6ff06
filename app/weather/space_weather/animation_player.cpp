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
    : SpaceWeatherCardState(/*clearsIssuesOnRefresh=*/!variant.loadClearsAndStops),
      variant_(std::move(variant)),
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

void AnimationPlayer::cancelTimer() { timer_.reset(); }

void AnimationPlayer::start() {
  if (common::isHomeScreenStateCreated()) {
    const std::weak_ptr<AnimationPlayer> weak = std::static_pointer_cast<AnimationPlayer>(shared_from_this());
    clockListener_ = common::PlanningContext::instance().clock().addListener([weak] {
      if (const auto self = weak.lock()) self->followPlanningTime();
    });
  }
  platform::runDetached(SpaceWeatherCardState::start({.connectivityRestored = &map::networkRestoredSignal()}));
}

void AnimationPlayer::dispose() {
  SpaceWeatherCardState::dispose();
  cancelTimer();
  clockListener_.remove();
}

QCoro::Task<> AnimationPlayer::load() {
  if (!shown_) co_return;
  // Holds the state while the fetch is out, so that a late answer finds it.
  const auto self = std::static_pointer_cast<AnimationPlayer>(shared_from_this());
  loading_ = true;
  if (variant_.loadClearsAndStops) {
    issues_.clearIssueLog();
    playing_ = false;
  }
  rebuild();
  if (variant_.loadClearsAndStops) cancelTimer();
  common::SourceResult<common::Fetched<std::vector<AnimationFrame>>> answer =
      co_await fetchAnimationFrames(framesUrl());
  if (!shown_) co_return;
  const bool failed = !answer.ok();
  const bool fromCache = noteAnswerStatus(answer, texts_.outcome);
  if (!failed && (variant_.emptyReplacesFrames || !answer->value.empty())) frames_ = std::move(answer->value);
  if (frames_.size() > kMaxFrames) frames_.erase(frames_.begin(), frames_.end() - kMaxFrames);
  nowIndex_ = static_cast<int>(nearestFrameIndex(frames_, now_()));
  index_ = nowIndex_;
  std::optional<std::string> warning;
  if (!failed && !fromCache) {
    const FeedWarningRule rule{.source = "NOAA", .staleAfter = variant_.staleAfter, .warnsWhenEmpty = true};
    const std::optional<base::DateTime> newest =
        frames_.empty() ? std::nullopt : std::optional<base::DateTime>(frames_.back().time);
    warning = feedWarningFor(newest, rule, texts_, now_());
  }
  finishAddingLoad(std::move(warning));
  const std::weak_ptr<AnimationPlayer> weak = self;
  platform::runDetached(precacheFrames(
      [weak] {
        const auto alive = weak.lock();
        return alive && alive->shown_;
      },
      frames_, variant_.precachePrefix));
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
