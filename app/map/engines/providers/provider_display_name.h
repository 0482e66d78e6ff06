#pragma once

#include <string>

#include "l10n/generated/viviz_messages.h"
#include "map/engines/providers/core/provider_catalogue.h"

namespace orvane::map {

// The provider's name in the messages' language; the catalogue's English
// name for a provider without a message of its own.
std::string providerDisplayName(const l10n::viviz::Messages& messages, const ProviderServiceDefinition& provider);

}  // namespace orvane::map
