#pragma once

#include <QString>
#include <string_view>

#include "common/l10n/app_localizations.h"

class QWidget;

namespace orvane::planning {

// The message `key` as the messages above `view` give it: the application's
// own catalogue first, then the cards catalogue (the finder shares the body
// and Moon-phase words with the cards); the key itself when neither has it,
// so a missing text shows plainly.
QString alignText(const QWidget* view, std::string_view key);
QString alignText(const QWidget* view, std::string_view key, const common::l10n::MessageArguments& arguments);

}  // namespace orvane::planning
