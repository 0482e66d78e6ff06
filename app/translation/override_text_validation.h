#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"

namespace orvane::translation {

// What is wrong with `text` as the user's version of a message whose English
// text is `englishText`, in the cards messages `messages`; none when it can be
// saved. The placeholders (messagePlaceholders) must be those of the English
// text, else translation_editor_keep_placeholders names them; then the text
// must format as an ICU message for `locale` with every placeholder set to 2,
// else translation_editor_format_error.
std::optional<std::string> validateOverrideText(const common::AppLocalizations& messages, std::string_view englishText,
                                                std::string_view text, std::string_view locale);

}  // namespace orvane::translation
