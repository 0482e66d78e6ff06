#pragma once

namespace orvane::root {

// The ephemeris page's button that opens the landmark plan list, a view of
// user_data, whose ui/ a feature area's code may not include; this edge is
// the root's.
void connectUserDataToPlanning();

}  // namespace orvane::root
