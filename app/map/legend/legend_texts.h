#pragma once

#include <QString>
#include <string_view>

#include "common/l10n/app_localizations.h"

class QObject;

namespace orvane::map {

// A legend text by key from the application's messages, else the cards
// messages (close, distance, rainbow, loading and the other shared words).
QString legendText(const QObject* context, std::string_view key);
QString legendText(const QObject* context, std::string_view key, const common::MessageArguments& arguments);

}  // namespace orvane::map
