/*
 * Stacks the model chip and, when it applies, the cloud agreement chip in one column, parented to
 * the given widget.
 */
#include "weather/forecast/ui/weather_model_bar.h"

#include <QVBoxLayout>

#include "common/widgets/cards/card_controls.h"
#include "weather/forecast/core/cloud_agreement.h"
#include "weather/forecast/ui/weather_model_chip.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

QWidget* buildWeatherModelBar(QWidget* parent, const std::optional<PointForecast>& forecast, const base::DateTime& from,
                              std::function<void()> onModelChanged) {
  auto* row = new QWidget(parent);
  row->setObjectName("weatherModelBar");
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(buildWeatherModelChip(row, std::move(onModelChanged)), 0, Qt::AlignLeft);
  // The agreement compares several models, so it is computed only while no single model is chosen.
  // Both conditions are read once; a later change needs the bar built again.
  if (forecast && !weatherModelChoice().value()) {
    column->addWidget(new CloudAgreementChip(computeCloudAgreement(*forecast, from), row), 0, Qt::AlignLeft);
  }
  return row;
}

}  // namespace orvane::weather
