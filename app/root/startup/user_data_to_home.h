#pragma once

namespace orvane::root {

// The home menu's user data pages (the plan library, the marker lists, the
// landmark plans), the home page's reminders (loading the stored ones,
// switching off lapsed ones, the reminders sheet) and the recording pill or
// panel over the home map while a track is recorded. They are views of
// user_data, whose ui/ the shell may not include; this edge is the root's.
void connectUserDataToHome();

}  // namespace orvane::root
