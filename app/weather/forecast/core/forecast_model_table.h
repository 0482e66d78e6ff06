#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::weather {

// One forecast model the forecast service offers: its id (none for the
// service's own best-match blend) and its display label.
struct ForecastModelRow {
  std::optional<std::string> id;
  std::string label;
};

// The models in the order the model picker lists them.
const std::vector<ForecastModelRow>& forecastModelTable();

// The row of `id`, or none when the table does not know it.
const ForecastModelRow* findForecastModel(std::string_view id);

}  // namespace orvane::weather
