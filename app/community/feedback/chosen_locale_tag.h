#pragma once

#include <optional>
#include <string>

#include "common/l10n/message_lookup.h"

namespace orvane::community {

// The language tag of a chosen locale, parts joined by "-" ("zh-Hant"), or
// "en" when none is chosen.
std::string chosenLocaleTag(const std::optional<common::LocaleParts>& chosen);

}  // namespace orvane::community
