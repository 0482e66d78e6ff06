#pragma once

namespace orvane::root {

// What incoming links need above the map: file links go to the file import
// of the home page, planning links are read by the app link parser.
void installDeepLinkPorts();

}  // namespace orvane::root
