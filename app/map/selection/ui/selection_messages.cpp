/*
 * Looks a text up in two catalogues in turn, the second only when the first reports the key as
 * unknown.
 */
#include "map/selection/ui/selection_messages.h"

#include <stdexcept>

#include "common/l10n/message_lookup.h"

namespace orvane::map {

// std::out_of_range derives from std::logic_error, so the handler names the narrower type and a
// missing provider still reaches the caller.
QString selectionText(const QObject* context, std::string_view key) {
  try {
    return QString::fromStdString(common::appMessagesOf(context)->message(key));
  } catch (const std::out_of_range&) {
    return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
  }
}

QString selectionText(const QObject* context, std::string_view key, const common::MessageArguments& arguments) {
  try {
    return QString::fromStdString(common::appMessagesOf(context)->formatMessage(key, arguments));
  } catch (const std::out_of_range&) {
    return QString::fromStdString(common::appLocalizationsOf(context)->formatMessage(key, arguments));
  }
}

}  // namespace orvane::map
