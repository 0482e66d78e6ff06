#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "weather/space_weather/animation_player.h"

class QSlider;

namespace orvane::weather {

// The card of an SWPC animation: the header with the refresh and information
// buttons, the model source button (model card), the warning line, then a
// spinner while the first list loads, the player (frame image with its
// full-screen button, play button and slider, the frame's time with
// "Measured" or "Forecast"), or the unavailable caption; and the source
// footer with the card's issues. Its state is made when it is first shown
// and disposed with it.
class AnimationPlayerCard : public QWidget {
  Q_OBJECT

 public:
  AnimationPlayerCard(AnimationPlayerVariant variant, AnimationPlayer::Clock now = &base::DateTime::now,
                      QWidget* parent = nullptr);
  ~AnimationPlayerCard() override;

  // None before the card was first shown.
  const std::shared_ptr<AnimationPlayer>& state() const { return state_; }
  // Builds the card again from the state.
  void rebuild();
  // The full-screen button: opens the viewer and takes back its frame.
  void openFullScreenFrames();
  // The model source button: the sheet of the 55 products.
  void showModelSourcePicker();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildPlayer();

  AnimationPlayerVariant variant_;
  AnimationPlayer::Clock now_;
  std::shared_ptr<AnimationPlayer> state_;
  QWidget* content_ = nullptr;
  // The frame image shown last, kept on screen while the next one loads.
  QImage lastImage_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

// The SWPC model animation card ("sw_model_animation").
class ModelAnimationViewer : public AnimationPlayerCard {
  Q_OBJECT

 public:
  explicit ModelAnimationViewer(AnimationPlayer::Clock now = &base::DateTime::now, QWidget* parent = nullptr)
      : AnimationPlayerCard(modelAnimationVariant(), std::move(now), parent) {}
};

// The WSA-Enlil solar wind forecast card ("sw_forecast").
class SolarWindForecastViewer : public AnimationPlayerCard {
  Q_OBJECT

 public:
  explicit SolarWindForecastViewer(AnimationPlayer::Clock now = &base::DateTime::now, QWidget* parent = nullptr)
      : AnimationPlayerCard(solarWindForecastVariant(), std::move(now), parent) {}
};

}  // namespace orvane::weather
