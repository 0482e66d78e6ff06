/*
 * Lays the user's override texts over a wrapped message object. Each read asks the override store
 * first, by namespace, canonical locale and key, and passes to the wrapped object when the store
 * has no pending text. The texts are not copied into the facade, so an existing facade follows
 * later edits in the store.
 */
#include "common/l10n/message_override_facade.h"

#include <unicode/locid.h>

#include <stdexcept>
#include <utility>

#include "common/l10n/format_override_text.h"
#include "common/l10n/message_override_store.h"

namespace orvane::common::inline l10n {

MessageOverrideFacade::MessageOverrideFacade(std::shared_ptr<const AppLocalizations> messages)
    : messages_(std::move(messages)) {
  // Refusing a facade keeps the layering one deep, so the store is asked once for a message.
  if (!messages_ || messages_->isOverrideFacade()) {
    throw std::invalid_argument("an override facade wraps a generated message object");
  }
  localeName_ = canonicalLocaleName(messages_->localeName());
}

std::optional<std::string> MessageOverrideFacade::messageOverride(std::string_view key) const {
  return MessageOverrideStore::instance().overrideTextFor(messageNamespace(), localeName_, key);
}

std::string MessageOverrideFacade::message(std::string_view key) const {
  // The text is returned as written; placeholders are filled in formatMessage alone.
  if (auto text = messageOverride(key)) return *std::move(text);
  return messages_->message(key);
}

std::string MessageOverrideFacade::formatMessage(std::string_view key, const MessageArguments& arguments) const {
  if (const auto text = messageOverride(key)) return formatOverrideText(*text, localeName_, arguments);
  return messages_->formatMessage(key, arguments);
}

std::string canonicalLocaleName(std::string_view localeName) {
  const icu::Locale locale = icu::Locale::createCanonical(std::string(localeName).c_str());
  // A name that ICU cannot represent is kept as given rather than becoming an empty locale.
  if (locale.isBogus()) return std::string(localeName);
  return locale.getName();
}

std::shared_ptr<const AppLocalizations> wrapMessagesWithOverrides(std::shared_ptr<const AppLocalizations> messages) {
  // Needs a non-null object. An object returned unwrapped does not pick up overrides added later;
  // the caller has to call again for that.
  if (messages->isOverrideFacade() ||
      !MessageOverrideStore::instance().hasOverridesFor(messages->messageNamespace(), messages->localeName())) {
    return messages;
  }
  return std::make_shared<MessageOverrideFacade>(std::move(messages));
}

}  // namespace orvane::common::l10n
