#pragma once

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/ui/route.h"

class QWidget;

namespace orvane::user_data {

// The largest size of the reminder list sheet, and the room it leaves to the
// window's edges when the window is smaller (logical pixels).
inline constexpr int kReminderSheetMaxWidth = 760;
inline constexpr int kReminderSheetMaxHeight = 720;
inline constexpr int kReminderSheetWindowMargin = 64;

// The first page of the reminder list sheet: a full-size page route named
// "ReminderList" with the reminder list of the app's store, whose close
// control pops the navigator of `sheetContext` (closing the sheet).
std::unique_ptr<platform::ui::Route> ReminderListRoute(QWidget* sheetContext);

// Shows the reminder list as a dialog-style panel on the root navigator of
// `context`: at most 760 x 720, the window less 64 each way when smaller,
// holding a navigator of its own whose first route is ReminderListRoute, so
// that the editors it opens stay inside it. Completes when it closes.
// Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> showReminderListSheet(QWidget* context);

}  // namespace orvane::user_data
