#pragma once

namespace orvane::root {

// The home map shows the recording pill or panel while a track is recorded.
// The shell may not include user_data's ui/; this edge is the root's.
void connectUserDataToHome();

}  // namespace orvane::root
