/*
 * Runs the pickers as coroutines and reports through a callback. Both functions work on the local
 * date, share one window and look at a guarded pointer after each await, because the widget may be
 * destroyed while a dialog is open.
 */
#include "planning/exposure/ui/tool_page_choosers.h"

#include <QPointer>
#include <QWidget>

#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/dialogs/time_of_day_picker.h"

namespace orvane::planning {

namespace {

// Converts before reading the fields, as the day can differ: 23:30 UTC is already the next day at
// UTC+2.
QDate localDateOf(const base::DateTime& time) {
  const base::DateTime local = time.toLocal();
  return QDate(static_cast<int>(local.year()), local.month(), local.day());
}

}  // namespace

// Only the year counts: any day of 2024 gives 2019-01-01 to 2029-01-01.
FiveYearDateWindow fiveYearDateWindow(QDate around) {
  return {QDate(around.year() - 5, 1, 1), QDate(around.year() + 5, 1, 1)};
}

QCoro::Task<> pickDateWithinFiveYears(const QWidget* context, base::DateTime current,
                                      std::function<void(base::DateTime)> onPicked) {
  const QPointer<const QWidget> guard(context);
  const QDate initial = localDateOf(current);
  const FiveYearDateWindow window = fiveYearDateWindow(initial);
  const std::optional<QDate> picked = co_await common::showDatePickerDialog(context, initial, window.first, window.last);
  if (!picked || !guard) co_return;
  onPicked(base::DateTime::local(picked->year(), picked->month(), picked->day()));
}

QCoro::Task<> pickDateAndTimeWithinFiveYears(const QWidget* context, base::DateTime current,
                                             std::function<void(base::DateTime)> onPicked) {
  const QPointer<const QWidget> guard(context);
  const base::DateTime local = current.toLocal();
  const QDate initial = localDateOf(local);
  const FiveYearDateWindow window = fiveYearDateWindow(initial);
  const std::optional<QDate> date = co_await common::showDatePickerDialog(context, initial, window.first, window.last);
  if (!date || !guard) co_return;
  // Nothing has been reported yet, so cancelling here discards the date picked above as well.
  const std::optional<QTime> time = co_await common::showTimeOfDayPicker(guard, QTime(local.hour(), local.minute()));
  if (!time || !guard) co_return;
  onPicked(base::DateTime::local(date->year(), date->month(), date->day(), time->hour(), time->minute()));
}

}  // namespace orvane::planning
