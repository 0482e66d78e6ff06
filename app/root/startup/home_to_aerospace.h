#pragma once

namespace orvane::root {

// The satellite views ask whether the home page exists. Home is the shell,
// which aerospace may not include; this edge is the root's.
void connectHomeToAerospace();

}  // namespace orvane::root
