#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"
#include "platform/core/listener_handle.h"
#include "weather/cards/cached_network_image.h"
#include "weather/space_weather/huxt_frames.h"

class QTimer;

namespace orvane::weather {

// The state of the HUXt forecast card: whether the daily dashboard image is
// published, the frames cut from the animation and their playback. Made with
// the card, start()ed when first shown, dispose()d when it leaves; answers
// that end after dispose change nothing. Used on the UI loop.
class HuxtForecastState : public std::enable_shared_from_this<HuxtForecastState> {
 public:
  static constexpr int kPlaybackIntervalMs = 140;
  static constexpr std::chrono::milliseconds kProbeLimit{15000};

  // `describe` gives the user text of a failure's outcome.
  static std::shared_ptr<HuxtForecastState> create(std::function<std::string(common::FetchOutcome)> describe);
  ~HuxtForecastState();
  HuxtForecastState(const HuxtForecastState&) = delete;
  HuxtForecastState& operator=(const HuxtForecastState&) = delete;

  bool probing() const { return probing_; }
  bool available() const { return available_; }
  bool refreshing() const { return refreshing_; }
  std::int64_t reloadCounter() const { return reloadCounter_; }
  common::IssueLog& issues() { return issues_; }
  const HuxtFrameList& frames() const { return frames_; }
  int frameIndex() const { return frameIndex_; }
  bool playing() const { return playing_; }
  bool extracting() const { return extracting_; }
  int progress() const { return progress_; }
  bool shown() const { return shown_; }
  bool checkedOnce() const { return checkedOnce_; }
  bool playbackTimerRunning() const;
  // The dashboard image, read again after each refresh (its revision).
  CachedUrlImage forecastImage() const;

  // Called after every change the card redraws for.
  void setOnRebuild(std::function<void()> onRebuild) { onRebuild_ = std::move(onRebuild); }
  // Called when a frame load gave no frames, to tell the user.
  void setOnFramesUnavailable(std::function<void()> onUnavailable) { onFramesUnavailable_ = std::move(onUnavailable); }

  // Follows the connectivity counter and, the first time only, checks the image.
  void start();
  // Stops playback's timer and the listener.
  void dispose();

  // The availability check: a HEAD of the image; never throws, failures end
  // in the issues as errors.
  QCoro::Task<> probeHuxtForecast();
  // The refresh button: drops the frames, deletes the frame cache, reads the
  // image again and checks it.
  QCoro::Task<> refreshHuxtCard();
  // The play button without frames: cuts them, then plays; with frames it
  // toggles playback. Failures end in the issues as warnings.
  QCoro::Task<> playOrExtractHuxtFrames();
  void toggleHuxtPlayback();
  // The close button on the frames: back to the still image.
  void dropHuxtFrames();
  // The slider: pauses, then shows frame round(value).
  void scrubHuxtFrames(double value);
  // The index the full-screen player closed with (none: it gave none).
  void applyPlayerIndex(std::optional<int> index);
  // One tick of the playback timer.
  void advancePlayback();

 private:
  explicit HuxtForecastState(std::function<std::string(common::FetchOutcome)> describe);
  void rebuild() const;
  void cancelTimer();

  std::function<std::string(common::FetchOutcome)> describe_;
  bool probing_ = true;
  bool available_ = false;
  bool refreshing_ = false;
  std::int64_t reloadCounter_ = 0;
  common::IssueLog issues_;
  HuxtFrameList frames_;
  int frameIndex_ = 0;
  bool playing_ = false;
  bool extracting_ = false;
  int progress_ = 0;
  bool checkedOnce_ = false;
  bool shown_ = false;
  std::unique_ptr<QTimer> timer_;
  std::function<void()> onRebuild_;
  std::function<void()> onFramesUnavailable_;
  platform::ListenerHandle connectivityListener_;
};

}  // namespace orvane::weather
