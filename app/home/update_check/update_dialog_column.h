#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace orvane::home {

// Lays out an update dialog's page on the theme's surface: a column holding
// the bold title (1.3 times the font size) and the wrapping message (object
// name `messageName`), to which the caller adds its buttons.
QVBoxLayout* buildUpdateDialogColumn(QWidget* page, const QWidget* context, const QString& title,
                                     const QString& message, const QString& messageName);

}  // namespace orvane::home
