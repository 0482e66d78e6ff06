#pragma once

namespace orvane::root {

// Local notifications for shot reminders: on a desktop with a system tray the
// application keeps them itself and shows them as tray messages; elsewhere
// scheduling answers "not available". Fills the plans' notification hook.
void installShotCalendar();

}  // namespace orvane::root
