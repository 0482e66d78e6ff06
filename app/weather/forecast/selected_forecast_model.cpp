/*
 * Keeps one process-wide notifier, heap-allocated and never deleted, so references stay valid
 * through exit.
 */
#include "weather/forecast/selected_forecast_model.h"

namespace orvane::weather {

platform::ValueNotifier<std::optional<std::string>>& selectedForecastModel() {
  static auto* model = new platform::ValueNotifier<std::optional<std::string>>();
  return *model;
}

}  // namespace orvane::weather
