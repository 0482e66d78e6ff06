/*
 * Ties each space-weather card key to a factory for its widget, by assigning a lambda to what
 * featureCardPageFactory() gives for that key. No widget is built here: one comes into being when
 * its factory is called, and each call makes a new one. The lambdas pass no parent, so the raw
 * pointer is the caller's to place or delete.
 */
#include "weather/space_weather/space_weather_registration.h"

#include "common/widgets/cards/feature_card_pages.h"
#include "weather/space_weather/ui/animation_player_card.h"
#include "weather/space_weather/ui/geomagnetic_forecast_card_view.h"
#include "weather/space_weather/ui/geomagnetic_index_card.h"
#include "weather/space_weather/ui/huxt_forecast_card.h"
#include "weather/space_weather/ui/kp_outlook_card_view.h"
#include "weather/space_weather/ui/noaa_scales_card.h"
#include "weather/space_weather/ui/solar_wind_card_view.h"
#include "weather/space_weather/ui/space_weather_alerts_card.h"

namespace orvane::weather {

void registerSpaceWeather() {
  using common::widgets::featureCardPageFactory;
  featureCardPageFactory("solar_wind") = [] { return new SolarWindCardView(); };
  featureCardPageFactory("sw_model_animation") = [] { return new ModelAnimationViewer(); };
  featureCardPageFactory("sw_forecast") = [] { return new SolarWindForecastViewer(); };
  featureCardPageFactory("huxt_forecast") = [] { return new HuxtForecastCard(); };
  featureCardPageFactory("kp_forecast") = [] { return new GeomagneticForecastCardView(); };
  // Keys and class names do not always match: "kp_long_term" opens KpOutlookCardView and
  // "hp30_nowcast" opens GfzIndexCard.
  featureCardPageFactory("kp_long_term") = [] { return new KpOutlookCardView(); };
  featureCardPageFactory("dst_index") = [] { return new DstIndexCard(); };
  featureCardPageFactory("hp30_nowcast") = [] { return new GfzIndexCard(); };
  featureCardPageFactory("noaa_scales") = [] { return new NoaaScalesCard(); };
  featureCardPageFactory("swpc_alerts") = [] { return new SpaceWeatherAlertsCard(); };
}

}  // namespace orvane::weather
