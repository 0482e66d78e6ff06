/*
 * Picks an object's display name from the translated name table, falling back to its common name.
 */
#include "planning/deep_sky/core/deep_sky_localized_name.h"

#include "planning/deep_sky/core/deep_sky_names.h"

namespace orvane::planning {

std::optional<std::string> deepSkyLocalizedName(const std::optional<SkyNameLocale>& locale,
                                                const common::DeepSkyObject& object) {
  const std::optional<std::string> common = deepSkyCommonName(object);
  const std::optional<std::string> key = deepSkyNameKey(object);
  if (!key) return common;
  std::string translated = localizedSkyName(locale, *key, common ? *common : object.id);
  // A text that only repeats the id or designation adds nothing, so the common name is used, which
  // may be missing.
  if (translated != object.id && translated != deepSkyDesignation(object)) return translated;
  return common;
}

}  // namespace orvane::planning
