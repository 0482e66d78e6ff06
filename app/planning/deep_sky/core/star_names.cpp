/*
 * Derives a star's table key from its name and passes it to the sky-name functions. A name without
 * a key comes back unchanged, whatever the locale is.
 */
#include "planning/deep_sky/core/star_names.h"

#include "common/sky/core/star_name_key.h"

namespace orvane::planning {

std::string starDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view name) {
  const std::optional<std::string> key = common::starNameKey(name);
  return key ? constellationTitleWithTranslation(locale, *key, name) : std::string(name);
}

std::string localisedStarName(const std::optional<SkyNameLocale>& locale, std::string_view name) {
  const std::optional<std::string> key = common::starNameKey(name);
  return key ? localizedSkyName(locale, *key, name) : std::string(name);
}

}  // namespace orvane::planning
