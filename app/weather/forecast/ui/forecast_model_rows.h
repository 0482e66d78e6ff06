#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "weather/forecast/core/forecast_model_summary.h"

namespace orvane::weather {

// The verdict line of a model: the verdict word (weather_verdict_good, _fair,
// _poor, or "—"), the mean value in whole percent and the best run's length
// in the message locale: "GO · 12% · 2h 30m".
std::string forecastModelVerdictLine(const common::AppLocalizations& messages, const ForecastModelSummary& summary);

// The per-model rows of the forecast card: a "Model" header, with the note
// "* = Best match (auto)" when a model agrees with the best match within five
// points; then a card for each summary in list order, bordered in its verdict
// colour: a dot and the model's short label (with "*" when it agrees), its
// verdict line, and below the chart of its best run (46 high).
class ForecastModelRows : public QWidget {
 public:
  ForecastModelRows(const common::AppLocalizations& messages, std::vector<ForecastModelSummary> summaries,
                    QWidget* parent = nullptr);

  const std::vector<ForecastModelSummary>& summaries() const { return summaries_; }

 private:
  std::vector<ForecastModelSummary> summaries_;
};

}  // namespace orvane::weather
