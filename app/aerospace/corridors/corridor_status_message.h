#pragma once

#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"

namespace orvane::aerospace {

// The message the corridor views show for a status word of the controller
// (corridorStatusMessageKey): the general error text for a word without a
// message of its own.
std::string corridorStatusMessage(const common::AppLocalizations& messages, std::string_view status);

}  // namespace orvane::aerospace
