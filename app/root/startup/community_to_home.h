#pragma once

namespace orvane::root {

// The community area's push notices where the home page taps them: a
// feedback reply opens its post, an update notice the update. The pages
// are the community area's views, which the shell may not include; this
// edge is the root's.
void connectCommunityToHome();

}  // namespace orvane::root
