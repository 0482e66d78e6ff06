#pragma once

#include <QString>
#include <string_view>

#include "common/l10n/app_localizations.h"

class QObject;

namespace orvane::common::inline l10n {

// The text of message `key` for the view `context`: looked up in the cards
// messages and then in the application's own, as shared elements are used by
// both. Throws std::out_of_range when neither has the key.
QString viewMessage(const QObject* context, std::string_view key, const MessageArguments& arguments = {});

}  // namespace orvane::common::l10n
