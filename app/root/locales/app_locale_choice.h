#pragma once

#include <optional>

#include "common/l10n/message_lookup.h"

namespace orvane::root {

// Makes `locale` (one of the application locales, or none for the system's
// language) the interface language: stores the time of the change under
// "app_locale_updated_at" (milliseconds since the epoch) and then the choice
// under "app_locale" (its underscore text, "" for none), and only when both
// are stored sets chosenLocaleNotifier, which switches the interface. A store
// that fails leaves the interface as it is, with a log line.
void applyAppLocale(const std::optional<common::LocaleParts>& locale);

}  // namespace orvane::root
