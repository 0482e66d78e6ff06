#pragma once

#include <QListWidget>
#include <QStringList>

#include <functional>

namespace orvane::user_data {

// One scroll wheel of an editor page: its rows, the selected one centred;
// each change of the selection is reported at once.
class ReminderWheel : public QListWidget {
 public:
  // `start` may be -1 (no row selected until the first move).
  ReminderWheel(const QStringList& rows, int start, std::function<void(int row)> onChange, QWidget* parent = nullptr);
};

// Rows "00".."count-1" ("01".."99" with `fromOne`), two digits each.
QStringList twoDigitRows(int count, bool fromOne = false);

}  // namespace orvane::user_data
