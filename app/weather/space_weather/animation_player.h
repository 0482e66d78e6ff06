#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"
#include "weather/space_weather/core/animation_frames.h"
#include "weather/space_weather/core/animation_product.h"
#include "weather/space_weather/space_weather_card_cycle.h"
#include "weather/space_weather/space_weather_card_state.h"

class QTimer;

namespace orvane::weather {

// What tells the two animation player cards apart.
struct AnimationPlayerVariant {
  std::string titleKey{};
  std::string infoKey{};
  std::string sourceKey{};               // the footer's source line
  bool hasModelSource = false;           // the model source button; frames of the product
  std::optional<std::string> framesPath{};  // a fixed frame list (else the product's)
  base::Duration staleAfter{};
  std::string precachePrefix{};
  // A load clears the issues and stops playback first (else only the refresh
  // button clears the issues and playback goes on).
  bool loadClearsAndStops = false;
  // A successful empty list replaces the frames (else the previous ones stay).
  bool emptyReplacesFrames = false;
};

// The SWPC model animation card ("sw_model_animation").
const AnimationPlayerVariant& modelAnimationVariant();
// The WSA-Enlil solar wind forecast card ("sw_forecast").
const AnimationPlayerVariant& solarWindForecastVariant();

// The state of one animation player card: its frames, the frame shown and
// playback beside the status and steps every space-weather card has. Made
// with the card, start()ed when first shown, dispose()d when it leaves;
// answers that end after dispose change nothing. Used on the UI loop.
class AnimationPlayer : public SpaceWeatherCardState {
 public:
  static constexpr std::size_t kMaxFrames = 96;
  static constexpr int kPlaybackIntervalMs = 140;

  using Clock = std::function<base::DateTime()>;

  static std::shared_ptr<AnimationPlayer> create(AnimationPlayerVariant variant, SpaceWeatherCardTexts texts,
                                                 Clock now = &base::DateTime::now);
  ~AnimationPlayer() override;

  const AnimationPlayerVariant& variant() const { return variant_; }
  const std::vector<AnimationFrame>& frames() const { return frames_; }
  const AnimationProduct& product() const { return product_; }
  int index() const { return index_; }
  int nowIndex() const { return nowIndex_; }
  bool playing() const { return playing_; }
  bool playbackTimerRunning() const;
  base::DateTime now() const { return now_(); }
  // Whether `frame` lies after the current time.
  bool isForecast(const AnimationFrame& frame) const;
  // The frame list fetched: the fixed one, else the product's.
  std::string framesUrl() const;

  // Follows, once the planning context is installed, the planning clock;
  // then starts as every card does, following the connectivity counter.
  void start();
  // Stops playback's timer and the listeners.
  void dispose() override;

  // One load of the frame list; never throws, failures end in the issues.
  // The refresh button empties the issues first unless every load does.
  QCoro::Task<> load() override;

  void toggleFramePlayback();
  void stopFramePlayback();
  // The slider: stops playback, shows frame round(value) and sets the
  // planning time to its time.
  void scrubToFrame(double value);
  // The planning clock changed: a paused player moves to the frame nearest
  // the chosen planning time.
  void followPlanningTime();
  // The model source sheet's choice: another product stops playback and loads.
  void selectAnimationProduct(const AnimationProduct& product);
  // The index the full-screen viewer closed with (none: it gave none).
  void applyViewerIndex(std::optional<int> index);
  // One tick of the playback timer.
  void advancePlayback();

 private:
  AnimationPlayer(AnimationPlayerVariant variant, SpaceWeatherCardTexts texts, Clock now);
  void cancelTimer();

  AnimationPlayerVariant variant_;
  SpaceWeatherCardTexts texts_;
  Clock now_;
  std::vector<AnimationFrame> frames_;
  AnimationProduct product_;
  int index_ = 0;
  int nowIndex_ = 0;
  bool playing_ = false;
  std::unique_ptr<QTimer> timer_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::weather
