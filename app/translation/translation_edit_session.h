#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_override_store.h"

namespace orvane::translation {

// The user's selected rewrites of one language, gathered for one submission
// as a translation suggestion.
struct TranslationEditSession {
  std::string locale;        // the edited locale ("de", "zh_Hant")
  std::string languageName;  // the language's own name, as the interface shows it
  std::vector<common::MessageOverrideEntry> changes;  // in the order of the My Changes list
  std::map<std::string, std::string, std::less<>> englishById;  // English text by "namespace:key"
};

// "translation_" + locale + ".json".
std::string translationSessionFileName(const TranslationEditSession& session);

// The attachment: UTF-8 JSON, two spaces per level, members in this order:
// {"locale": ..., "changes": [{"id", "english", "before", "after"}, ...]}.
// "english" is empty for an id without an English text.
std::string translationSessionJson(const TranslationEditSession& session);

// The readable form that fills the feedback message: the title
// (translation_editor_submission_title of `cardsMessages`), then for each
// change after an empty line: the id, "EN: " and the English text, "− " and
// the text before, "+ " and the text after, each on its own line.
std::string translationSessionText(const TranslationEditSession& session, const common::AppLocalizations& cardsMessages);

}  // namespace orvane::translation
