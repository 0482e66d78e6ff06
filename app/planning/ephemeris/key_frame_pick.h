#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QPointer>
#include <QTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"

namespace orvane::planning {

// The pickers the key-frame sheet's "Pick a time…" row shows: a date picker
// (initial, first, last date) and a time picker; each completes with none
// when dismissed.
struct KeyFramePickers {
  std::function<QCoro::Task<std::optional<QDate>>(QDate initial, QDate first, QDate last)> pickDate{};
  std::function<QCoro::Task<std::optional<QTime>>(QTime initial)> pickTime{};
};
// The application's date and time pickers over `context`.
KeyFramePickers keyFramePickersOver(const QWidget* context);

// The time picked for a shoot tool's key frame: a date within the tool's
// window when the window spans several days of the display zone (none
// asked within a single day), then a time of day; the picked date and time
// are read as a wall clock of the display zone. The key frame unchanged when
// a picker is dismissed or the sheet went meanwhile.
QCoro::Task<base::DateTime> pickKeyFrameTime(QPointer<QWidget> sheet, base::DateTime keyFrame,
                                             std::optional<base::DateTime> windowStart,
                                             std::optional<base::Duration> windowLength, KeyFramePickers pickers);

}  // namespace orvane::planning
