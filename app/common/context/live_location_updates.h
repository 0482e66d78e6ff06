#pragma once

namespace orvane::common::inline context {

// Counts the views that want live device position updates while they are
// shown (the my-location panel): each retain is matched by one release. The
// first retain resumes the location service's updates when they were paused.
void retainLocationUpdates();
void releaseLocationUpdates();
int locationUpdateUsers();

}  // namespace orvane::common::context
