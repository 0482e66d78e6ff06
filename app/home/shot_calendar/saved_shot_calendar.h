#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "base/duration.h"

class QWidget;

namespace orvane::home {

// After a shot was saved with its reminder button: the calendar target
// sheet, then the shot (the planning time and place, the active plan) put
// where the user chose, with the given leads.
QCoro::Task<> addSavedShotToCalendar(const QWidget* context, std::string title, std::vector<base::Duration> leads);

// Local notifications for shot reminders: on a desktop with a system tray the
// application keeps them itself and shows them as tray messages; elsewhere
// scheduling answers "not available". Fills the plans' notification hook.
void installShotCalendar();

}  // namespace orvane::home
