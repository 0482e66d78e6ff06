#pragma once

#include <QWidget>
#include <functional>

#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/space_weather/solar_wind_card.h"

namespace orvane::weather {

class SolarWindModeToggle;

// The solar wind card ("title_solar_wind"): a header with the refresh and
// information buttons; the window pill and the observed / propagated switch;
// a spinner while the first load runs, the charts once there are data, else
// the unavailable text; and the data-status footer with the card's issues and
// the saved-data badge. Starts when first shown and disposes its state when
// it goes.
class SolarWindCardView : public QWidget {
 public:
  // `triggers` none: the app's connectivity and minute counters; `now` gives
  // the time the feed's age is measured against.
  explicit SolarWindCardView(std::optional<SpaceWeatherCardTriggers> triggers = std::nullopt,
                             std::function<base::DateTime()> now = [] { return base::DateTime::now(); },
                             QWidget* parent = nullptr);
  ~SolarWindCardView() override;

  const SolarWindCardHandle& state() const { return state_; }
  // Builds the header, body and footer again from the state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildControls();
  QWidget* buildBody();

  SpaceWeatherCardTriggers triggers_;
  SolarWindCardHandle state_;
  QWidget* column_ = nullptr;
  QWidget* headerSlot_ = nullptr;
  QWidget* bodySlot_ = nullptr;
  QWidget* footerSlot_ = nullptr;
  SolarWindModeToggle* toggle_ = nullptr;
  bool started_ = false;
  platform::ListenerHandle windowPillListener_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
