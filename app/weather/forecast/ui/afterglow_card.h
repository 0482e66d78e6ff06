#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <string>

#include "common/l10n/app_localizations.h"
#include "weather/forecast/afterglow_outlook.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/ui/forecast_card_frame.h"

namespace orvane::weather {

// The afterglow card keeps one row per coming sunrise or sunset, in time order.
using AfterglowCardState = ForecastCardState<AfterglowRow>;

// The afterglow load: the forecast of the planning place, then its next four
// sunrises and sunsets rated along their sight lines.
QCoro::Task<> loadAfterglowCard(AfterglowCardState& state, ForecastCardServices services, bool force);

// "high", "fair", "low" for a good, fair, poor chance.
std::string afterglowChanceLabel(const common::AppLocalizations& messages, Verdict chance);

// A small rounded chip: a check mark in the good status colour when `ok`,
// else a minus sign in dim text, then the text in dim text.
QWidget* buildIngredientChip(QWidget* parent, bool ok, const QString& text);

// One event's row: the day, the event and its time, the chance badge (which
// opens the cloud cross-section), then the confidence and ingredient chips;
// the highlighted row is tinted with its chance's colour.
QWidget* buildAfterglowDayRow(QWidget* parent, const AfterglowRow& row, bool highlighted, const base::DateTime& now);

// "Afterglow Chance": the coming sunrises and sunsets rated for clouds lit
// red from below the horizon.
class AfterglowCard : public ForecastCardView {
 public:
  explicit AfterglowCard(QWidget* parent = nullptr);
  AfterglowCard(ForecastCardServices services, QWidget* parent = nullptr);

  AfterglowCardState& state() { return state_; }
  QCoro::Task<> reload(bool force);

 protected:
  QWidget* buildCard() override;
  void startLoad() override;

 private:
  AfterglowCardState state_;
  ForecastCardServices services_;
};

}  // namespace orvane::weather
