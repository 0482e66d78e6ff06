#include "root/startup/app_modules.h"

#include "aerospace/aerospace_module.h"
#include "planning/planning_module.h"
#include "root/startup/aerospace_to_home.h"
#include "root/startup/aerospace_to_map.h"
#include "root/startup/aerospace_to_viewfinder.h"
#include "root/startup/home_to_aerospace.h"
#include "root/startup/home_to_planning.h"
#include "root/startup/planning_to_aerospace.h"
#include "root/startup/planning_to_home.h"
#include "root/startup/planning_to_viewfinder.h"
#include "root/startup/planning_to_weather.h"
#include "root/startup/user_data_to_weather.h"
#include "root/startup/viewfinder_to_aerospace.h"
#include "root/startup/viewfinder_to_planning.h"
#include "root/startup/weather_to_aerospace.h"
#include "root/startup/weather_to_home.h"
#include "root/startup/weather_to_planning.h"
#include "root/startup/weather_to_viewfinder.h"
#include "weather/weather_module.h"

namespace orvane::root {

void registerAppModules() {
  // Level 5, features.
  planning::registerPlanningModule();
  weather::registerWeatherModule();
  aerospace::registerAerospaceModule();
  // The edges, by provider. Each fills its own ports, adds to a builder
  // chain whose links answer disjoint keys, or adds a member to a port whose
  // other fillers keep what they find there, so their order is free.
  connectAerospaceToHome();
  connectAerospaceToMap();
  connectAerospaceToViewfinder();
  connectHomeToAerospace();
  connectHomeToPlanning();
  connectPlanningToAerospace();
  connectPlanningToHome();
  connectPlanningToViewfinder();
  connectPlanningToWeather();
  connectUserDataToWeather();
  connectViewfinderToAerospace();
  connectViewfinderToPlanning();
  connectWeatherToAerospace();
  connectWeatherToHome();
  connectWeatherToPlanning();
  connectWeatherToViewfinder();
}

}  // namespace orvane::root
