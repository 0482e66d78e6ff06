/*
 * Supplies the search's catalogue port with loaders for the packaged deep-sky objects, asteroids
 * and comets, and with the app's name functions. Registering stores only functions; the catalogues
 * are read when a loader is called. Each loader awaits the owning module's catalogue and returns a
 * separate list in the form the search takes. The finders kept for the whole process read this
 * port when they are made, so registration has to come before the first search session.
 */
#include "home/search/sky_objects/sky_object_search_registration.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/format/body_names.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/sky_names_locale.h"
#include "home/search/sky_objects/ports.h"
#include "planning/comets_meteors/built_in_comet_parse.h"
#include "planning/comets_meteors/core/built_in_comets.h"
#include "planning/deep_sky/core/deep_sky_localized_name.h"
#include "planning/deep_sky/core/deep_sky_names.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "weather/bodies/small_body_catalogue_loader.h"

namespace orvane::home {
namespace {

// Sets only the name functions the app has a source for here. The members left empty answer with
// the fallbacks in SkySearchNames.
SkySearchNames appSkySearchNames() {
  SkySearchNames names;
  names.planetDisplayName = [](std::string_view locale, std::string_view englishName) {
    return common::format::localizedBodyName(common::format::FormatContext{.localeName = std::string(locale)},
                                             englishName);
  };
  names.milkyWayCoreLabel = [](std::string_view locale) {
    return common::format::milkyWayCoreLabel(common::format::FormatContext{.localeName = std::string(locale)});
  };
  names.meteorShowerName = [](const MeteorShower& shower, std::string_view nameKey) {
    return planning::meteorShowerName(shower.code, nameKey);
  };
  names.meteorNameLocaleKey = [](std::string_view locale) {
    // Chinese locales that resolve to the traditional script share one key. Others keep their own
    // identifier with hyphens turned into underscores, so "de-DE" and "de_DE" both give "de_DE".
    if (common::skyNamesLocale(locale) == "zh_Hant") return std::string("zh_Hant");
    std::string key(locale);
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
  };
  names.deepSkyLocalizedName = [](std::string_view locale, const DeepSkyObject& object) {
    // An object without a name key has no translation to look up, so the answer is none before the
    // locale is even parsed.
    if (!planning::deepSkyNameKey(object)) return std::optional<std::string>();
    const common::LocaleParts parts = common::parseLocaleName(locale);
    // A script or region that the locale does not state is passed as an empty string.
    return planning::deepSkyLocalizedName(
        planning::SkyNameLocale{parts.language, parts.script.value_or(""), parts.region.value_or("")}, object);
  };
  return names;
}

// The comets of the shipped elements table as the search lists them.
QCoro::Task<std::vector<CometElementRecord>> loadBuiltInCometElements() {
  const std::vector<planning::CometEntry> comets = co_await planning::loadBuiltInComets();
  std::vector<CometElementRecord> records;
  records.reserve(comets.size());
  for (const planning::CometEntry& comet : comets) {
    // Relies on each comet of the built-in list having its elements set, since they are
    // dereferenced without a test.
    const astro::OrbitalElements& orbit = comet.elements->orbit;
    // Designated initialisers must follow the order in which CometElementRecord declares its
    // members; reordering them does not compile.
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

// The objects of the packaged deep-sky catalogue, for the search to find.
QCoro::Task<std::vector<DeepSkyObject>> loadSearchDeepSky() {
  const std::shared_ptr<const planning::DeepSkyCatalogue> catalogue = co_await planning::loadDeepSkyCatalogue();
  // Returning a const lvalue makes the task copy the list. The catalogue is shared, so moving its
  // objects out would empty it for its other users.
  co_return std::as_const(catalogue->objects);
}

// The asteroids of the packaged small-body catalogue, for the search to find.
QCoro::Task<std::vector<SmallBodyElements>> loadSearchAsteroids() {
  const std::shared_ptr<const weather::SmallBodyCatalogue> catalogue = co_await weather::loadSmallBodyCatalogue();
  co_return std::as_const(catalogue->objects);
}

}  // namespace

void registerSkyObjectSearchCatalogue() {
  // Replaces the port's contents in one step, unlike the selection port, which is extended.
  skyObjectSearchCataloguePort.fill(SkyObjectSearchCataloguePort{
      .loadDeepSkyCatalogue = loadSearchDeepSky,
      .loadAsteroidCatalogue = loadSearchAsteroids,
      .loadCometElements = loadBuiltInCometElements,
      .names = appSkySearchNames,
  });
}

}  // namespace orvane::home
