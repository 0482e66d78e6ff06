/*
 * Lets the user pick a new key-frame time in the display zone, as a coroutine that waits for a
 * date picker, if needed, and then a time picker. The pickers come in as functions, so the flow
 * does not depend on the dialogs.
 */
#include "planning/ephemeris/key_frame_pick.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/dialogs/time_of_day_picker.h"

namespace orvane::planning {
namespace {

QDate displayDateOf(const base::DateTime& instant) {
  const base::DateTime clock = common::displayClockAt(platform::toSelectedTimeZone(instant));
  return QDate(static_cast<int>(clock.year()), clock.month(), clock.day());
}

}  // namespace

KeyFramePickers keyFramePickersOver(const QWidget* context) {
  QPointer<const QWidget> guard(context);
  KeyFramePickers pickers;
  pickers.pickDate = [guard](QDate initial, QDate first, QDate last) {
    return common::widgets::showDatePickerDialog(guard, initial, first, last);
  };
  pickers.pickTime = [guard](QTime initial) { return common::widgets::showTimeOfDayPicker(guard, initial); };
  return pickers;
}

QCoro::Task<base::DateTime> pickKeyFrameTime(QPointer<QWidget> sheet, base::DateTime keyFrame,
                                             std::optional<base::DateTime> windowStart,
                                             std::optional<base::Duration> windowLength, KeyFramePickers pickers) {
  const base::DateTime clock = common::displayClockAt(platform::toSelectedTimeZone(keyFrame));
  QDate date(static_cast<int>(clock.year()), clock.month(), clock.day());
  if (windowStart && windowLength) {
    const QDate first = displayDateOf(*windowStart);
    // A window from 22:00 lasting 8 hours ends on the next date, so the date is asked; one from
    // 10:00 lasting 8 hours stays within a day and goes straight to the time.
    const QDate last = displayDateOf(windowStart->add(*windowLength));
    if (last > first) {
      auto asked = pickers.pickDate(date, first, last);
      const std::optional<QDate> picked = co_await std::move(asked);
      // The sheet may have been destroyed while the picker was open, so its pointer is tested
      // after each wait.
      if (!picked || !sheet) co_return keyFrame;
      date = *picked;
    }
  }
  auto asked = pickers.pickTime(QTime(clock.hour(), clock.minute()));
  const std::optional<QTime> time = co_await std::move(asked);
  if (!time || !sheet) co_return keyFrame;
  // Seconds and smaller parts become zero: picking 21:14 for a key frame at 21:14:37 gives
  // 21:14:00.
  co_return platform::toSelectedTimeZoneWallClock(
      base::WallClock{date.year(), date.month(), date.day(), time->hour(), time->minute(), 0, 0, 0});
}

}  // namespace orvane::planning
