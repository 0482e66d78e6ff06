#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include "weather/forecast/core/sky_clarity.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/ui/forecast_card_frame.h"

namespace orvane::weather {

using SkyClarityCardState = ForecastCardState<SunsetSightLine>;

// The sky clarity load: the forecast of the planning place and the line of
// sight towards its next sunsets and sunrises as the rows.
QCoro::Task<> loadSkyClarityCard(SkyClarityCardState& state, ForecastCardServices services, bool force);

// "Sky Clarity & Dew": tonight's clear-sky window from now, with its
// transparency, dew and wind rows, the sight lines towards the next sunsets
// and the best nights of the week.
class SkyClarityCard : public ForecastCardView {
 public:
  explicit SkyClarityCard(QWidget* parent = nullptr);
  SkyClarityCard(ForecastCardServices services, QWidget* parent = nullptr);

  SkyClarityCardState& state() { return state_; }
  // The card's load; force bypasses the forecast's reuse.
  QCoro::Task<> reload(bool force);

 protected:
  QWidget* buildCard() override;
  void startLoad() override;

 private:
  SkyClarityCardState state_;
  ForecastCardServices services_;
};

}  // namespace orvane::weather
