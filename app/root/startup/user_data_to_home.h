#pragma once

namespace orvane::root {

// The home menu's user data pages (the plan library, the marker lists, the
// landmark plans) and the home page's reminders (loading the stored ones,
// switching off lapsed ones, the reminders sheet). They are views of
// user_data, whose ui/ the shell may not include; this edge is the root's.
// Runs after the home menu's own fill, which sets the whole port.
void connectUserDataToHome();

}  // namespace orvane::root
