#include "root/startup/install_sky_objects.h"

#include <algorithm>

#include "common/format/body_names.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/sky_names_locale.h"
#include "home/search/sky_objects/ports.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "map/pins/home_map_pin_settings.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/comets_meteors/built_in_comet_parse.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/built_in_comets.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/deep_sky/core/deep_sky_localized_name.h"
#include "planning/deep_sky/core/deep_sky_names.h"
#include "planning/deep_sky/ports.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/app_root.h"
#include "weather/bodies/core/small_body_position.h"
#include "weather/bodies/small_body_catalogue_loader.h"

namespace orvane::root {
namespace {

home::SkySearchNames appSkySearchNames() {
  home::SkySearchNames names;
  names.planetDisplayName = [](std::string_view locale, std::string_view englishName) {
    return common::format::localizedBodyName(common::format::FormatContext{.localeName = std::string(locale)},
                                             englishName);
  };
  names.milkyWayCoreLabel = [](std::string_view locale) {
    return common::format::milkyWayCoreLabel(common::format::FormatContext{.localeName = std::string(locale)});
  };
  names.meteorShowerName = [](const home::MeteorShower& shower, std::string_view nameKey) {
    return planning::meteorShowerName(shower.code, nameKey);
  };
  names.meteorNameLocaleKey = [](std::string_view locale) {
    if (common::skyNamesLocale(locale) == "zh_Hant") return std::string("zh_Hant");
    std::string key(locale);
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
  };
  names.deepSkyLocalizedName = [](std::string_view locale, const home::DeepSkyObject& object) {
    if (!planning::deepSkyNameKey(object)) return std::optional<std::string>();
    const common::LocaleParts parts = common::parseLocaleName(locale);
    return planning::deepSkyLocalizedName(
        planning::SkyNameLocale{parts.language, parts.script.value_or(""), parts.region.value_or("")}, object);
  };
  return names;
}

bool homePageShown() {
  AppRoot* root = AppRoot::current();
  if (!root) return false;
  const platform::ui::Route* route = root->navigator().currentRoute();
  return route && route->name() == AppRoot::kHomeRoute;
}

QCoro::Task<> aimSharedCamera(double azimuth, double altitude) {
  co_await map::homeMapPinSettings().aimCameraAt(azimuth, altitude);
}

// The comets of the shipped elements table as the search lists them.
QCoro::Task<std::vector<home::CometElementRecord>> loadBuiltInCometElements() {
  const std::vector<planning::CometEntry> comets = co_await planning::loadBuiltInComets();
  std::vector<home::CometElementRecord> records;
  records.reserve(comets.size());
  for (const planning::CometEntry& comet : comets) {
    const astro::OrbitalElements& orbit = comet.elements->orbit;
    records.push_back({.fullName = comet.fullName,
                       .perihelionTimeJd = orbit.perihelionTime,
                       .eccentricity = orbit.eccentricity,
                       .perihelionDistanceAu = orbit.perihelionDistance,
                       .inclinationDeg = orbit.inclination,
                       .nodeDeg = orbit.ascendingNode,
                       .perihelionArgumentDeg = orbit.argumentOfPerihelion,
                       .m1 = comet.elements->m1,
                       .k1 = comet.elements->k1});
  }
  co_return records;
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

// The asteroids of the packaged small-body catalogue, for the search to find.
QCoro::Task<std::vector<home::SmallBodyElements>> loadSearchAsteroids() {
  const std::shared_ptr<const weather::SmallBodyCatalogue> catalogue = co_await weather::loadSmallBodyCatalogue();
  co_return catalogue->objects;
}

std::optional<home::EquatorialPosition> foundAsteroidPosition(const home::SmallBodyElements& asteroid,
                                                              const base::DateTime& time) {
  const weather::SmallBodyPosition position = weather::computeSmallBodyPosition(asteroid, time);
  return home::EquatorialPosition{.raDeg = position.rightAscension, .decDeg = position.declination};
}

}  // namespace

void installSkyObjectSearchPorts() {
  home::skyObjectSearchCataloguePort.fill(home::SkyObjectSearchCataloguePort{
      .loadDeepSkyCatalogue = {},
      .loadAsteroidCatalogue = loadSearchAsteroids,
      .loadCometElements = loadBuiltInCometElements,
      .names = appSkySearchNames,
  });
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
  planning::deepSkyCameraPort.fill(planning::DeepSkyCameraPort{
      .aimCameraAt = [](double azimuth, double altitude) {
        platform::runDetached(aimSharedCamera(azimuth, altitude));
      },
  });
  planning::deepSkyCameraPort.fill(planning::DeepSkyCameraPort{
      .aimCameraAt = [](double azimuth, double altitude) {
        platform::runDetached(aimSharedCamera(azimuth, altitude));
      },
  });
}

}  // namespace orvane::root
