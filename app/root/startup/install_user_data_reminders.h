#pragma once

namespace orvane::root {

// The reminder hooks that the composition root answers: the event finder
// answers from the sun-event timeline, texts away from a view come in the
// interface language, the plan notice host is created (idle on this
// desktop), and leaving the foreground saves the reminders. The rest is the
// user data module's (the clock, the store, the plan rows' editors) and the
// home edge's (the home page's reminders).
void installReminderHooks();

}  // namespace orvane::root
