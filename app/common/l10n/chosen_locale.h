#pragma once

#include <optional>

#include "common/l10n/message_lookup.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline l10n {

// The interface locale the user chose among the application locales, or none
// for the platform's language. The root view follows it with the messages of
// the new locale; pages that show locale-dependent texts rebuild on it.
platform::ValueNotifier<std::optional<LocaleParts>>& chosenLocaleNotifier();

}  // namespace orvane::common::l10n
