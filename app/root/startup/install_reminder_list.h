#pragma once

namespace orvane::root {

// Keeps the reminders: the plans' reminder hooks (list, adding, removing,
// switching off, saving, the notification id counter, the permission) and
// the home page's loading of the stored reminders go to the reminder
// service; the application leaving the foreground saves them. Keeps the
// other members of the ports as they were filled.
void installReminderList();

}  // namespace orvane::root
