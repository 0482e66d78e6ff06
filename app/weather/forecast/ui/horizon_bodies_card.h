#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QWidget>
#include <string>

#include "common/l10n/app_localizations.h"
#include "platform/ui/theme.h"
#include "weather/forecast/horizon_bodies_load.h"
#include "weather/forecast/ui/forecast_card_frame.h"

namespace orvane::weather {

// "Visible", "May be blocked" or "Blocked" for a good, fair or poor verdict.
std::string horizonVerdictLabel(const common::AppLocalizations& messages, Verdict verdict);

// The colour of the elevation a disk must climb to clear the cloud: the bad
// status colour from 2 degrees, the caution colour from 0.5, else the good one.
QColor clearanceColour(const platform::ui::ThemeColors& colors, double clearAltitude);

// How high the disk must climb: from 0.05 degrees an arrow to a top line and
// "Min elevation 1.3° to clear cloud", below it a check mark and "Disk
// clears right at the horizon", at most two lines, in clearanceColour.
QWidget* buildClearanceChip(QWidget* parent, const HorizonEventOutlook& row);

// One rise or set: the body's icon, the day and event over its clock time,
// the verdict chip (which opens the cloud cross-section when the row has
// one); the azimuth with its compass point and the sight-line cloud; then
// the model-agreement chip (when the hour has a spread) and the clearance chip.
QWidget* buildHorizonRowTile(QWidget* parent, const HorizonEventOutlook& row, const base::DateTime& now);

// "Horizon Sun & Moon": whether the coming rises and sets of the Sun and the
// Moon will show the low disk or lose it in low cloud, fog or haze.
class HorizonBodiesCard : public ForecastCardView {
 public:
  explicit HorizonBodiesCard(QWidget* parent = nullptr);
  HorizonBodiesCard(ForecastCardServices services, QWidget* parent = nullptr);

  HorizonBodiesCardState& state() { return state_; }
  QCoro::Task<> reload(bool force);

 protected:
  QWidget* buildCard() override;
  void startLoad() override;

 private:
  HorizonBodiesCardState state_;
  ForecastCardServices services_;
};

}  // namespace orvane::weather
