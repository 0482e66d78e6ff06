#include "map/legend/legend_texts.h"

#include <stdexcept>

#include "common/l10n/message_lookup.h"

namespace orvane::map {

QString legendText(const QObject* context, std::string_view key) { return legendText(context, key, {}); }

QString legendText(const QObject* context, std::string_view key, const common::MessageArguments& arguments) {
  const auto read = [&](const common::AppLocalizations& messages) {
    return QString::fromStdString(arguments.empty() ? messages.message(key) : messages.formatMessage(key, arguments));
  };
  const auto viviz = common::appMessagesOf(context);
  try {
    return read(*viviz);
  } catch (const std::out_of_range&) {
    // Not one of the application's own: the shared words live with the cards.
  }
  return read(*common::appLocalizationsOf(context));
}

}  // namespace orvane::map
