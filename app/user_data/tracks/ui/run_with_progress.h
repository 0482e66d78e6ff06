#pragma once

#include <functional>

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::user_data {

// What a long task reports as it goes: items done, items in all.
using ProgressReport = std::function<void(int done, int total)>;

// A task that reports its progress through the function it is given.
using ProgressTask = std::function<QCoro::Task<>(ProgressReport report)>;

// Up to this many items a task runs without a progress sheet.
inline constexpr int kProgressSheetMinItems = 10;

// Runs `task` over `itemCount` items. From kProgressSheetMinItems items on, a
// progress sheet (object name "progressSheet") over `context` shows the item
// count and word and the progress the task reports; when the task ends the
// sheet shows it complete for 120 ms and closes. A failure of the task closes
// the sheet at once and is passed on.
QCoro::Task<> runWithProgress(const QWidget* context, QString itemWord, int itemCount, ProgressTask task);

}  // namespace orvane::user_data
