#include "root/startup/planning_to_weather.h"

#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "weather/bodies/ports.h"

namespace orvane::root {

void connectPlanningToWeather() {
  weather::bodiesSkyNamesPort.fill({
      .localizedSkyName =
          [](const QObject* view, const std::string& key, const std::string& fallback) {
            return planning::localizedSkyName(planning::skyNameLocaleOf(view), key, fallback);
          },
  });
}

}  // namespace orvane::root
