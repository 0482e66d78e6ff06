/*
 * Holds the chosen forecast model in one process-wide notifier and keeps it in step with the
 * preferences. Restoring fills the notifier from the stored id, setting changes the notifier first
 * and then the store, and the picker row goes through the setter. Standard exceptions from the
 * store are logged and do not reach the caller.
 */
#include "weather/forecast/weather_model_choice.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"

namespace orvane::weather {

// Allocated once and never deleted, so the reference stays valid even while other statics are
// destroyed at exit.
platform::ValueNotifier<std::optional<std::string>>& weatherModelChoice() {
  static auto* model = new platform::ValueNotifier<std::optional<std::string>>();
  return *model;
}

QCoro::Task<> setWeatherModel(std::optional<std::string> modelId) {
  if (modelId == weatherModelChoice().value()) co_return;
  weatherModelChoice().setValue(modelId);
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    if (modelId) {
      preferences.setString(kWeatherModelIdKey, *modelId);
    } else {
      preferences.remove(kWeatherModelIdKey);
    }
  } catch (const std::exception& error) {
    // The choice in memory stands until the next start.
    platform::logLine(std::string("weather model: storing the choice failed: ") + error.what());
  }
}

void restoreWeatherModelChoice() {
  try {
    platform::Preferences& preferences = platform::Preferences::instance();
    const std::optional<std::string> stored = preferences.getString(kWeatherModelIdKey);
    if (stored == "apple_weather") {
      preferences.remove(kWeatherModelIdKey);
      weatherModelChoice().setValue(std::nullopt);
      return;
    }
    if (!stored || stored->empty() || *stored == "__best_match__") {
      weatherModelChoice().setValue(std::nullopt);
      return;
    }
    weatherModelChoice().setValue(*stored);
  } catch (const std::exception& error) {
    platform::logLine(std::string("weather model: reading the stored choice failed: ") + error.what());
  }
}

QCoro::Task<> chooseWeatherModelRow(QWidget* sheetContent, std::optional<std::string> modelId,
                                    std::function<void()> chosen) {
  // The sheet is closed first and sheetContent is not touched again, since popping may destroy it;
  // modelId and chosen live in the coroutine as by-value parameters.
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(sheetContent)) navigator->pop();
  co_await setWeatherModel(std::move(modelId));
  if (chosen) chosen();
}

}  // namespace orvane::weather
