#include "planning/deep_sky/ui/sky_name_locale_of.h"

#include "common/l10n/message_lookup.h"

namespace orvane::planning {

std::optional<SkyNameLocale> skyNameLocaleOf(const QObject* view) {
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(view);
  if (!scope || !scope->cards()) return std::nullopt;
  const common::LocaleParts parts = common::parseLocaleName(scope->cards()->localeName());
  return SkyNameLocale{parts.language, parts.script.value_or(""), parts.region.value_or("")};
}

}  // namespace orvane::planning
