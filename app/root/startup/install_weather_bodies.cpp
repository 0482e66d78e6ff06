/*
 * Registers the asteroid catalogue's page factory and lends the weather bodies the deep-sky
 * module's name lookup.
 */
#include "root/startup/install_weather_bodies.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "weather/bodies/ports.h"
#include "weather/bodies/ui/asteroid_catalog_view.h"

namespace orvane::root {

void installWeatherBodies() {
  home::featureCardPageFactory("asteroid_catalog") = [] { return new weather::AsteroidCatalogView(true); };
  weather::bodiesSkyNamesPort.fill({
      .localizedSkyName =
          [](const QObject* view, const std::string& key, const std::string& fallback) {
            // The locale is taken from the asking view at each call, so a name follows that view's
            // language.
            return planning::localizedSkyName(planning::skyNameLocaleOf(view), key, fallback);
          },
  });
}

}  // namespace orvane::root
