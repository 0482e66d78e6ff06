#pragma once

namespace orvane::root {

// The home page as the map rocket layer's dialog host: a tapped point of the
// drawn ascent opens its dialog over the page, which provides the messages.
// The map may not include the shell; this edge is the root's.
void connectHomeToMap();

}  // namespace orvane::root
