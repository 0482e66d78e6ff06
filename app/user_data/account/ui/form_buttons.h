#pragma once

#include <QPushButton>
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

}  // namespace orvane::user_data
