#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"

namespace orvane::common::inline l10n {

// Stands in for a generated message object while the override store holds
// texts for its namespace and locale: every message is the user's text when
// there is a pending one, else the wrapped object's.
class MessageOverrideFacade final : public AppLocalizations {
 public:
  // `messages` must not be a facade itself.
  explicit MessageOverrideFacade(std::shared_ptr<const AppLocalizations> messages);

  std::string_view messageNamespace() const override { return messages_->messageNamespace(); }
  // The wrapped object's locale name in canonical form ("zh_Hant", "pt_BR").
  std::string localeName() const override { return localeName_; }
  // The user's text for `key`, else the wrapped object's.
  std::string message(std::string_view key) const override;
  // The user's text for `key` with the arguments filled in (formatOverrideText),
  // else the wrapped object's formatted message.
  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override;
  bool isOverrideFacade() const override { return true; }

  // The override store's text for `key` in this namespace and locale, or none.
  std::optional<std::string> messageOverride(std::string_view key) const;

  const std::shared_ptr<const AppLocalizations>& wrapped() const { return messages_; }

 private:
  std::string localeName_;
  std::shared_ptr<const AppLocalizations> messages_;
};

// The platform's canonical form of a locale name: an underscore between the
// parts, script and region in their usual case ("zh-hant" -> "zh_Hant").
std::string canonicalLocaleName(std::string_view localeName);

// The message object to hand out for `messages`: itself when it is a facade or
// when the override store has no entry for its namespace and locale; otherwise
// a new facade over it.
std::shared_ptr<const AppLocalizations> wrapMessagesWithOverrides(std::shared_ptr<const AppLocalizations> messages);

}  // namespace orvane::common::l10n
