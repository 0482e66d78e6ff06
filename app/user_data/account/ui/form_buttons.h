#pragma once

#include <QPushButton>
#include <QWidget>
#include <QString>
#include <string_view>

namespace orvane::user_data {

// The buttons of the account forms.

// The full-width accent button (at least 48 high, radius 12); while busy it
// shows an 18-pixel spinner in place of its label and takes no taps.
QPushButton* primaryFormButton(const QString& label, const char* objectName);
void setPrimaryFormButtonBusy(QPushButton* button, bool busy);
bool isPrimaryFormButtonBusy(const QPushButton* button);

// A flat text button in the accent colour, with an optional icon by its
// Material name.
QPushButton* textFormButton(const QString& label, const char* objectName, std::string_view icon = {});

// A button of the provider sign-in and account setup pages: filled in the
// accent colour (at least 44 high) or flat accent text (at least 36 high),
// dimmed while disabled.
QPushButton* providerPageButton(const QString& text, const QWidget* themed, bool filled, const char* objectName);

}  // namespace orvane::user_data
