/*
 * Finds the nearest messages above a view and splits their locale name into the parts the sky-name
 * table takes.
 */
#include "planning/deep_sky/ui/sky_name_locale_of.h"

#include "common/l10n/message_lookup.h"

namespace orvane::planning {

std::optional<SkyNameLocale> skyNameLocaleOf(const QObject* view) {
  const auto messages = common::LocalizationScope::nearest(view);
  if (!messages || !messages->cards()) return std::nullopt;
  const common::LocaleParts parts = common::parseLocaleName(messages->cards()->localeName());
  // A missing script or region becomes an empty string.
  return SkyNameLocale{parts.language, parts.script.value_or(""), parts.region.value_or("")};
}

}  // namespace orvane::planning
