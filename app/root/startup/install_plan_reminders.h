#pragma once

namespace orvane::root {

// Gives the plan reminders the messages they write their notices in: the
// interface language's, with the user's edited texts, and the English ones.
// Keeps the other members of the port as they were filled.
void installPlanReminderMessages();

}  // namespace orvane::root
