#pragma once

#include <string>
#include <string_view>

class QObject;

#include "l10n/generated/viviz_messages.h"
#include "map/engines/providers/core/provider_catalogue.h"

namespace orvane::map {

// The provider's name in the messages' language; the catalogue's English
// name for a provider without a message of its own.
std::string providerDisplayName(const l10n::viviz::Messages& messages, const ProviderServiceDefinition& provider);
// The same by id; the id itself for a provider the catalogue does not hold.
std::string providerDisplayName(const l10n::viviz::Messages& messages, std::string_view providerId);
// The same in the language of `context`'s messages.
std::string providerDisplayName(const QObject* context, std::string_view providerId);

}  // namespace orvane::map
