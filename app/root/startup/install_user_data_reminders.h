#pragma once

namespace orvane::root {

// Fills the reminder slots: the reminder clock reads the planning time, the
// reminder list stores itself in the preferences, the event finder answers
// from the sun-event timeline, texts away from a view come in the interface
// language; the home page loads the stored reminders and the id counter; the
// plan rows, the plan-shot sheet, the sky cards and the day event list open
// the reminder editors; the plan notice host is created (idle on this
// desktop); leaving the foreground saves the reminders.
void installReminderHooks();

}  // namespace orvane::root
