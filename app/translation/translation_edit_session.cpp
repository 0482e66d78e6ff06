/*
 * Renders a session of rewrites in two forms, a JSON document and a readable text. Both walk the
 * changes in their given order, build the id from namespace and key, and look the English text up
 * by that id.
 */
#include "translation/translation_edit_session.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "l10n/generated/cards_messages.h"
#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {
namespace {

// An id missing from the map gives an empty text, so a change is still written when its English
// text is unknown.
std::string englishOf(const TranslationEditSession& session, const std::string& id) {
  const auto found = session.englishById.find(id);
  return found == session.englishById.end() ? std::string() : found->second;
}

}  // namespace

std::string translationSessionFileName(const TranslationEditSession& session) {
  return "translation_" + session.locale + ".json";
}

std::string translationSessionJson(const TranslationEditSession& session) {
  // ordered_json keeps members as inserted; the plain json type would sort them by name.
  nlohmann::ordered_json changes = nlohmann::ordered_json::array();
  for (const common::MessageOverrideEntry& change : session.changes) {
    const std::string id = translationTextId(change.messageNamespace, change.key);
    changes.push_back(nlohmann::ordered_json{
        {"id", id}, {"english", englishOf(session, id)}, {"before", change.original}, {"after", change.text}});
  }
  const nlohmann::ordered_json document{{"locale", session.locale}, {"changes", std::move(changes)}};
  // dump throws when a text is not valid UTF-8.
  return document.dump(2);
}

std::string translationSessionText(const TranslationEditSession& session,
                                   const common::AppLocalizations& cardsMessages) {
  std::string text = l10n::cards::Messages(cardsMessages)
                         .translationEditorSubmissionTitle(session.languageName,
                                                           static_cast<std::int64_t>(session.changes.size()));
  for (const common::MessageOverrideEntry& change : session.changes) {
    const std::string id = translationTextId(change.messageNamespace, change.key);
    text += "\n\n" + id + "\nEN: " + englishOf(session, id) + "\n\u2212 " + change.original + "\n+ " + change.text + "\n";
  }
  return text;
}

}  // namespace orvane::translation
