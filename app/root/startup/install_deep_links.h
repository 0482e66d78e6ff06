#pragma once

namespace orvane::root {

// What incoming links need above the map: file links go to the file import
// of the home page. Plan links and planning-link reading stay unavailable
// until their subsystems fill them.
void installDeepLinkPorts();

}  // namespace orvane::root
