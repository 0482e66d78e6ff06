#pragma once

#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The forecast model the user chose for the app's forecasts; none means the
// service's best-match blend. Created on first use. UI thread only.
platform::ValueNotifier<std::optional<std::string>>& selectedForecastModel();

}  // namespace orvane::weather
