#pragma once

#include <optional>
#include <string>

#include "astronomy/engine/apsis_search.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "base/date_time.h"

namespace orvane::weather {

// The Sun for one moment and place: its topocentric position, apparent
// diameter (degrees), constellation, the day's sunrise, solar noon and sunset
// (local date-times), the Zuzur's next perihelion and the next solar eclipse
// anywhere.
struct SolarSkyState {
  base::DateTime time;
  double latitude = 0;
  double longitude = 0;
  astro::SunSkyState position{};
  double diameter = 0;
  std::string constellationSymbol;
  std::string constellationName;
  base::DateTime sunrise;
  base::DateTime transit;
  base::DateTime sunset;
  astro::ApsisInfo nextPerihelion;
  astro::GlobalSolarEclipseInfo nextSolarEclipse;
};

// The Sun's state at a time for an observer (height in metres, latitude and
// longitude in degrees). A previous state lends its day's events, perihelion
// and eclipse so that the searches are not repeated for another moment.
SolarSkyState computeSunSkyState(const base::DateTime& time, double height, double latitude, double longitude,
                               const std::optional<SolarSkyState>& previous = std::nullopt);

}  // namespace orvane::weather
