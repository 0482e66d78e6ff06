/*
 * Turns deep-sky catalogue objects into the entries a picker shows. loadAlignDeepSkyChoices waits
 * for the catalogue and maps its objects, in catalogue order, through alignDeepSkyChoice.
 */
#include "planning/alignment/alignment_deep_sky_choices.h"

#include <memory>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_names.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"

namespace orvane::planning {

AlignDeepSkyChoice alignDeepSkyChoice(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object) {
  AlignDeepSkyChoice choice{.object = object,
                            .designation = deepSkyDesignation(object),
                            .commonName = deepSkyCommonName(object),
                            .displayTitle = deepSkyDisplayTitle(locale, object)};
  deepSkyNameVariants(object, [&](std::string_view name) {
    choice.nameVariants.emplace_back(name);
    return true;
  });
  // The id is tried first, then the aliases in order until one has a well-known name; an object
  // without aliases depends on its id alone.
  choice.wellKnown = hasWellKnownName(object.id);
  for (const std::string& alias : object.aliases) {
    if (choice.wellKnown) break;
    choice.wellKnown = hasWellKnownName(alias);
  }
  return choice;
}

QCoro::Task<std::vector<AlignDeepSkyChoice>> loadAlignDeepSkyChoices(std::optional<SkyNameLocale> locale) {
  // The local shared pointer keeps the catalogue alive while the loop reads references into it.
  const std::shared_ptr<const DeepSkyCatalogue> catalogue = co_await loadDeepSkyCatalogue();
  std::vector<AlignDeepSkyChoice> choices;
  choices.reserve(catalogue->objects.size());
  for (const common::DeepSkyObject& object : catalogue->objects) choices.push_back(alignDeepSkyChoice(locale, object));
  co_return choices;
}

}  // namespace orvane::planning
