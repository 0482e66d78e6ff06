#pragma once

#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"

namespace orvane::common::inline l10n {

// Fills `arguments` into a user-edited message text, read as an ICU message
// pattern (simple arguments, plural and select forms) for the locale
// `localeName` ("en", "ru", "zh_Hant"). When the pattern is malformed, names an
// argument that is not given, or gets a value of the wrong kind, it falls back
// to replacing each "{name}" whose name is among the arguments by the
// argument's text form, leaving every other brace as written. Never throws for
// a bad text.
std::string formatOverrideText(std::string_view text, std::string_view localeName, const MessageArguments& arguments);

// The plain text form of an argument: integers in decimal, doubles in their
// shortest form with at least one decimal ("3.0", "2.5"), date-times as
// "2024-05-01 12:00:00.000", a missing value as the empty text.
std::string messageArgumentText(const MessageArgument& argument);

}  // namespace orvane::common::l10n
