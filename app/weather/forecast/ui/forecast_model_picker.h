#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "weather/forecast/core/model_run_meta.h"

namespace orvane::common::inline widgets {
class ChoiceListView;
}

namespace orvane::weather {

// The content of the forecast-model sheet: the "Forecast model" header, the
// hint on choosing a model, and one row per model of the model table, the
// choice at opening marked. Choosing a row closes the sheet, applies and
// stores a changed model, then runs `onModelChanged`. The rows of the models
// with a metadata document show the freshness of the model's last run once
// its run times are read, and nothing under the label until then.
class ForecastModelPicker : public QWidget {
 public:
  ForecastModelPicker(std::optional<std::string> selected, std::function<void()> onModelChanged,
                      QWidget* parent = nullptr);

  common::ChoiceListView* list() const { return list_; }
  // Chooses the row as a tap would.
  void choose(int row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showFreshness(int row, const std::optional<ModelRunInfo>& info);

  std::function<void()> onModelChanged_;
  common::ChoiceListView* list_ = nullptr;
  bool freshnessRequested_ = false;
};

// Opens the picker from `context` in the application's bottom sheet, at most
// 0.7 of the window's height; completes when it closes.
QCoro::Task<> openWeatherModelPicker(const QWidget* context, std::function<void()> onModelChanged);

}  // namespace orvane::weather
