#include "root/startup/install_sky_objects.h"

#include "home/search/sky_objects/ports.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "map/pins/home_map_pin_settings.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/built_in_comets.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/app_root.h"
#include "weather/bodies/core/small_body_position.h"

namespace orvane::root {
namespace {

bool homePageShown() {
  AppRoot* root = AppRoot::current();
  if (!root) return false;
  const platform::ui::Route* route = root->navigator().currentRoute();
  return route && route->name() == AppRoot::kHomeRoute;
}

QCoro::Task<> aimSharedCamera(double azimuth, double altitude) {
  co_await map::homeMapPinSettings().aimCameraAt(azimuth, altitude);
}

// A comet the search found, as the comet views take it.
planning::CometEntry cometEntryOf(const home::CometSearchRecord& comet) {
  const home::CometElementRecord& r = comet.record;
  planning::CometOrbitalElements elements;
  elements.orbit = {.perihelionTime = r.perihelionTimeJd,
                    .perihelionDistance = r.perihelionDistanceAu,
                    .eccentricity = r.eccentricity,
                    .argumentOfPerihelion = r.perihelionArgumentDeg,
                    .ascendingNode = r.nodeDeg,
                    .inclination = r.inclinationDeg};
  elements.m1 = comet.m1;
  elements.k1 = comet.k1;
  elements.fullName = comet.fullName;
  return planning::cometEntryFromElements(elements);
}

// A found comet becomes the comet the sky views and the date-time panel follow.
void selectFoundComet(const home::CometSearchRecord& comet) {
  planning::selectedComet().setValue(cometEntryOf(comet));
  planning::cometSelection().setValue(true);
}

std::optional<common::SkyDirection> foundCometDirection(const home::CometSearchRecord& comet,
                                                        const base::DateTime& time, double latitude,
                                                        double longitude) {
  const std::optional<planning::CometSkyState> sky = planning::minorBodyHorizontalPosition(
      cometEntryOf(comet), platform::toSelectedTimeZone(time), latitude, longitude);
  if (!sky) return std::nullopt;
  return common::SkyDirection{.azimuth = sky->azimuth, .altitude = sky->altitude};
}

std::optional<home::EquatorialPosition> foundAsteroidPosition(const home::SmallBodyElements& asteroid,
                                                              const base::DateTime& time) {
  const weather::SmallBodyPosition position = weather::computeSmallBodyPosition(asteroid, time);
  return home::EquatorialPosition{.raDeg = position.rightAscension, .decDeg = position.declination};
}

}  // namespace

void installSkyObjectSearchPorts() {
  home::skyHitSelectionPort.fill(home::SkyHitSelectionPort{
      .homePageShown = homePageShown,
      .homePageRoute = [] { return std::string(AppRoot::kHomeRoute); },
      .selectAsteroid = {},
      .selectComet = selectFoundComet,
      .showStarsAndConstellations = {},
      .sunMoonOverlayOff = {},
      .toggleSunMoonOverlay = {},
      .showSkyObjectOnMap = [](const home::SkyObjectEntry& entry) -> QCoro::Task<> {
        // The viewfinder layers read right ascension in hours.
        home::SkyObjectEntry inHours = entry;
        inHours.ra /= 15.0;
        co_await map::revealSkyObjectInViewfinder(inHours);
      },
      .aimViewfinderAt = aimSharedCamera,
      .aimCameraAt = aimSharedCamera,
      .selectMeteorShower = {},
      .requestEphemerisFocus = {},
      .smallBodyPositions = {.asteroid = foundAsteroidPosition, .comet = foundCometDirection},
  });
}

}  // namespace orvane::root
