#pragma once

namespace orvane::root {

// The map's views where the viewfinder shows them: the camera pin's height
// editor in the viewfinder's camera height sheet.
void connectMapToViewfinder();

}  // namespace orvane::root
