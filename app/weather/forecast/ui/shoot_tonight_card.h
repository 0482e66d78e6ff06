#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include "platform/core/listener_handle.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/ui/forecast_card_frame.h"

namespace orvane::weather {

// "Shoot Tonight": whether and when the coming night from the planning time
// is clear and dark. A new planning time builds the card again without a load.
class ShootTonightCard : public ForecastCardView {
 public:
  explicit ShootTonightCard(QWidget* parent = nullptr);
  ShootTonightCard(ForecastCardServices services, QWidget* parent = nullptr);

  ShootTonightCardState& state() { return state_; }

 protected:
  QWidget* buildCard() override;
  void startLoad() override;

 private:
  ShootTonightCardState state_;
  ForecastCardServices services_;
};

}  // namespace orvane::weather
