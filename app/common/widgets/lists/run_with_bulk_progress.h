#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QString>
#include <qcoro/qcorotask.h>

#include "common/lists/core/bulk_progress.h"
#include "platform/core/value_notifier.h"

class QWidget;

namespace orvane::common::inline widgets {

// Items done and items in all, as a bulk operation reports them.
using BulkProgressValue = std::pair<int, int>;
using BulkProgressState = platform::ValueNotifier<BulkProgressValue>;

// What a bulk operation reports after each item (items done, items in all)
// and awaits: once the operation has held the loop for more than 15 ms the
// report lets pending frames and input run before it resumes.
using ProgressReport = std::function<QCoro::Task<>(int done, int total)>;

// A bulk operation that reports its progress through the function it is given.
using ProgressTask = std::function<QCoro::Task<>(ProgressReport report)>;

// Builds the view shown while a long run goes on, over the run's state.
using BulkProgressViewBuilder = std::function<QWidget*(std::shared_ptr<BulkProgressState> state)>;

// Runs `task` over `itemCount` items, in slices of the loop of at most about
// 15 ms as long as the task awaits its reports. From kBulkProgressMinItems items on, an
// adaptive sheet that only the run closes (BulkProgressDialog titled by
// `itemLabel`, or `view` when given) shows the progress the task reports;
// when the task ends it shows the run complete for 120 ms and closes. A
// failure of the task closes it at once and is passed on.
QCoro::Task<> runWithBulkProgress(const QWidget* context, QString itemLabel, int itemCount, ProgressTask task,
                                  BulkProgressViewBuilder view = {});

}  // namespace orvane::common::widgets
