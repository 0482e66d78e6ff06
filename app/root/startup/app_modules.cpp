#include "root/startup/app_modules.h"

#include "planning/planning_module.h"
#include "root/startup/home_to_planning.h"
#include "root/startup/planning_to_home.h"
#include "root/startup/planning_to_viewfinder.h"
#include "root/startup/planning_to_weather.h"
#include "root/startup/user_data_to_weather.h"
#include "root/startup/weather_to_home.h"
#include "root/startup/viewfinder_to_planning.h"
#include "root/startup/weather_to_planning.h"
#include "root/startup/weather_to_viewfinder.h"
#include "weather/weather_module.h"

namespace orvane::root {

void registerAppModules() {
  // Level 5, features.
  planning::registerPlanningModule();
  weather::registerWeatherModule();
  // The edges, by provider. Each fills its own ports or adds to a builder
  // chain whose links answer disjoint keys, so their order is free.
  connectHomeToPlanning();
  connectPlanningToHome();
  connectPlanningToViewfinder();
  connectPlanningToWeather();
  connectUserDataToWeather();
  connectViewfinderToPlanning();
  connectWeatherToHome();
  connectWeatherToPlanning();
  connectWeatherToViewfinder();
}

}  // namespace orvane::root
