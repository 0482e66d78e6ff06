#pragma once

namespace orvane::root {

// The community list opens a public post, or another member's, over itself
// in the map's floating page frame, a view the community area may not
// include; this edge is the root's.
void connectMapToCommunity();

}  // namespace orvane::root
