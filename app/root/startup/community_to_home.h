#pragma once

namespace orvane::root {

// The community area's pages where the home shell opens them: the desktop
// menu's community and feedback entries, the time row's time-zone report,
// and the push notices the home page taps (a feedback reply opens its post,
// an update notice the update). The shell may not include the community
// area's ui/; this edge is the root's.
void connectCommunityToHome();

}  // namespace orvane::root
