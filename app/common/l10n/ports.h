#pragma once

#include <functional>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/state/core/port_registry.h"

namespace orvane::common::inline l10n {

// The generated message catalogues, which the application root owns with the
// locale resolution.
struct L10nCataloguesPort {
  // The generated cards messages for a locale; throws for a locale outside
  // the application's locales.
  std::function<std::shared_ptr<const AppLocalizations>(const LocaleParts&)> resolveCardsLocale{};
};
inline Port<L10nCataloguesPort> l10nCataloguesPort{"common/l10n/L10nCataloguesPort", PortNeed::required};

}  // namespace orvane::common::l10n
