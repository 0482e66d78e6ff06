#pragma once

namespace orvane::root {

// The account page where the feedback flow asks the user to sign in: it
// floats over the screen it is opened from. The page is a view of the user
// data area and the floating frame the map's, which the community area may
// not include; this edge is the root's.
void connectUserDataToCommunity();

}  // namespace orvane::root
