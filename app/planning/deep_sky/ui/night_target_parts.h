#pragma once

#include <QString>
#include <functional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "platform/ui/theme.h"

class QWidget;

namespace orvane::planning {

// The small pieces the night deep-sky page is built from.

// A summary chip: a 13-unit icon, 3 units of space and the text at 0.6 × the
// base size, weight 600, both in the chip's colour (read from the theme).
QWidget* summaryChip(const std::string& icon, const QString& text,
                     std::function<QColor(const platform::ui::ThemeColors&)> colour, QWidget* parent = nullptr);

// A message in the text colour inside a full-width surface-alt frame with a
// 1-unit border, corners 8 and padding 12.
QWidget* nightMessageBox(const QString& text, QWidget* parent = nullptr);

// An 18-unit accent progress ring (stroke 2), 10 units of space and
// "Loading deep-sky catalog..." in the text colour.
QWidget* catalogueLoadingLine(const common::AppLocalizations& messages, QWidget* parent = nullptr);

// "Could not load the deep-sky catalog." in the bad-status colour.
QWidget* catalogueLoadFailedLine(const common::AppLocalizations& messages, QWidget* parent = nullptr);

}  // namespace orvane::planning
