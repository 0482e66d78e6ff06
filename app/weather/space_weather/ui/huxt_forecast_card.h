#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/widgets/controls/queued_call.h"
#include "weather/space_weather/huxt_forecast_state.h"

class QAbstractButton;

namespace orvane::weather {

// The round button drawn over an image: a white 22 px icon on a black circle
// of 45 % opacity with 7 px padding.
QAbstractButton* buildOverlayIconButton(const char* icon, std::function<void()> action, QWidget* parent);

// The HUXt solar-wind forecast card ("huxt_forecast"): the header with the
// refresh and information buttons; a spinner while the dashboard image is
// checked, the unavailable caption when it is not published, else the image
// (or the frames cut from the animation) with its overlay buttons, the play
// button and the frame slider; and the source footer with the card's issues.
// Its state is made when it is first shown and disposed with it.
class HuxtForecastCard : public QWidget {
  Q_OBJECT

 public:
  explicit HuxtForecastCard(QWidget* parent = nullptr);
  ~HuxtForecastCard() override;

  // None before the card was first shown.
  const std::shared_ptr<HuxtForecastState>& state() const { return state_; }
  // Builds the card again from the state.
  void buildHuxtCard();
  // The full-screen button with frames: opens the player and takes back its frame.
  void openHuxtFramePlayer();
  // The full-screen button without frames.
  void openHuxtImageViewer();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildHuxtImageArea();
  QWidget* buildHuxtControls();

  std::shared_ptr<HuxtForecastState> state_;
  QWidget* content_ = nullptr;
  // The dashboard image of the revision it was read for, kept so that a
  // rebuild shows it at once.
  QImage stillImage_;
  std::optional<std::int64_t> stillRevision_;
  bool stillFailed_ = false;
  common::QueuedCall queuedRebuild_{this, [this] { buildHuxtCard(); }};
};

}  // namespace orvane::weather
