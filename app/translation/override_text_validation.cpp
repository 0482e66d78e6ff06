#include "translation/override_text_validation.h"

#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <vector>

#include "l10n/generated/cards_messages.h"
#include "translation/core/message_placeholders.h"

namespace orvane::translation {
namespace {

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Whether ICU parses `text` as a message for `locale` and formats it with
// every name set to 2.
bool formatsAsMessage(std::string_view text, std::string_view locale, const std::vector<std::string>& names) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::MessageFormat format(unicode(text), icu::Locale(std::string(locale).c_str()), status);
  if (U_FAILURE(status)) return false;
  std::vector<icu::UnicodeString> argumentNames;
  std::vector<icu::Formattable> arguments;
  for (const std::string& name : names) {
    argumentNames.push_back(unicode(name));
    arguments.emplace_back(static_cast<int32_t>(2));
  }
  icu::UnicodeString out;
  format.format(argumentNames.data(), arguments.data(), static_cast<int32_t>(arguments.size()), out, status);
  return U_SUCCESS(status);
}

}  // namespace

std::optional<std::string> validateOverrideText(const common::AppLocalizations& messages, std::string_view englishText,
                                                std::string_view text, std::string_view locale) {
  const std::vector<std::string> english = messagePlaceholders(englishText);
  const l10n::cards::Messages texts(messages);
  if (!keepsPlaceholders(english, messagePlaceholders(text))) {
    return texts.translationEditorKeepPlaceholders(bracedPlaceholderList(english));
  }
  if (!formatsAsMessage(text, locale, english)) return texts.translationEditorFormatError();
  return std::nullopt;
}

}  // namespace orvane::translation
