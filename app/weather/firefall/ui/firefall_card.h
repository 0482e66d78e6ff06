#pragma once

#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/firefall/firefall_forecast_state.h"

class QVBoxLayout;

namespace orvane::weather {

// The firefall card's body for `state`, in a rounded card: the header (fire
// icon, "title_firefall", the refresh button, busy while a load runs, and
// the info button), the place line, then the forecast's content, or the
// failure's text, or "firefall_loading" until a forecast is there; at the
// bottom the data-source status line with the saved-data badge when a saved
// forecast stands in.
QWidget* buildFirefallCard(const std::shared_ptr<FirefallForecastState>& state, QWidget* context);

// The front page's firefall card. It loads when first shown and reloads,
// bypassing the cache, each time the network comes back; the reload goes
// with the card. Its state goes with it.
class FirefallCard : public QWidget {
 public:
  explicit FirefallCard(QWidget* parent = nullptr);
  ~FirefallCard() override;

  const std::shared_ptr<FirefallForecastState>& state() const { return state_; }
  // Builds the card again from its state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<FirefallForecastState> state_ = std::make_shared<FirefallForecastState>();
  QVBoxLayout* layout_ = nullptr;
  platform::ListenerHandle refreshListener_;
  bool started_ = false;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
