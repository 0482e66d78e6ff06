#pragma once

#include <QString>
#include <string_view>

#include "common/l10n/app_localizations.h"

class QObject;

namespace orvane::map {

// The text of a message of either catalogue ("viviz" first, then "cards")
// provided above `context`. Throws std::logic_error without a provider and
// std::out_of_range for a key neither catalogue has.
QString selectionText(const QObject* context, std::string_view key);
// The same with its placeholders filled.
QString selectionText(const QObject* context, std::string_view key, const common::MessageArguments& arguments);

}  // namespace orvane::map
