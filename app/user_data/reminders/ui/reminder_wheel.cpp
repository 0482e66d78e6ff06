/*
 * Builds a list widget that serves as a picker wheel, and the padded number rows to fill it. The
 * start row is selected before the change signal is connected, so the initial selection is not
 * reported to onChange.
 */
#include "user_data/reminders/ui/reminder_wheel.h"

#include <QTimer>

namespace orvane::user_data {

ReminderWheel::ReminderWheel(const QStringList& rows, int start, std::function<void(int row)> onChange,
                             QWidget* parent)
    : QListWidget(parent) {
  addItems(rows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  for (int row = 0; row < count(); ++row) item(row)->setTextAlignment(Qt::AlignCenter);
  if (start >= 0 && start < count()) {
    setCurrentRow(start);
    // Centred once the wheel has its height.
    QTimer::singleShot(0, this, [this] { scrollToItem(currentItem(), QAbstractItemView::PositionAtCenter); });
  }
  connect(this, &QListWidget::currentRowChanged, this, [onChange = std::move(onChange)](int row) {
    // Qt reports row -1 when no row is current any more; that is not a choice and is dropped.
    if (row >= 0 && onChange) onChange(row);
  });
}

// A count of 60 gives 00 to 59, and 99 with fromOne gives 01 to 99. Padding never shortens, so 100
// would keep three digits.
QStringList twoDigitRows(int count, bool fromOne) {
  QStringList rows;
  for (int i = 0; i < count; ++i) rows << QString::number(fromOne ? i + 1 : i).rightJustified(2, '0');
  return rows;
}

}  // namespace orvane::user_data
