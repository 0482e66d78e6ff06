#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/value_notifier.h"

class QWidget;

namespace orvane::weather {

// The preference that keeps the chosen forecast model's id; absent for the
// automatic choice.
inline constexpr const char* kWeatherModelIdKey = "weather_model_id";

// The forecast model the user chose for the app's forecasts ("ecmwf_ifs025");
// none means the automatic choice, the service's best-match blend. Created
// on first use. UI thread only.
platform::ValueNotifier<std::optional<std::string>>& weatherModelChoice();

// Applies the choice at once (its listeners are told) and stores it: "none"
// removes "weather_model_id". The same choice again changes and writes
// nothing; a failing store is logged and the choice stays in force.
QCoro::Task<> setWeatherModel(std::optional<std::string> modelId);

// Start-up: the stored id becomes the choice; "__best_match__", an empty or a
// missing value give none; "apple_weather" gives none and is removed.
void restoreWeatherModelChoice();

// A row of the model picker sheet: closes the sheet `sheetContent` stands in,
// applies the row's model (none: the automatic row), then runs `chosen`.
QCoro::Task<> chooseWeatherModelRow(QWidget* sheetContent, std::optional<std::string> modelId,
                                    std::function<void()> chosen);

}  // namespace orvane::weather
