#pragma once

namespace orvane::root {

// The feedback composer where the home shell opens it: the desktop menu's
// community and feedback entries and the time row's time-zone report. The
// shell may not include the community area's ui/; this edge is the root's.
void connectCommunityToHome();

}  // namespace orvane::root
