#include "common/l10n/view_message.h"

#include <stdexcept>

#include "common/l10n/message_lookup.h"

namespace orvane::common::inline l10n {

QString viewMessage(const QObject* context, std::string_view key, const MessageArguments& arguments) {
  auto text = [&](const AppLocalizations& messages) {
    return arguments.empty() ? messages.message(key) : messages.formatMessage(key, arguments);
  };
  try {
    return QString::fromStdString(text(*appLocalizationsOf(context)));
  } catch (const std::out_of_range&) {
    return QString::fromStdString(text(*appMessagesOf(context)));
  }
}

}  // namespace orvane::common::l10n
