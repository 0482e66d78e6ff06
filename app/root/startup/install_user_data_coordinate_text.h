#pragma once

namespace orvane::root {

// The desktop menu's paste reader: a pasted place in any coordinate form
// (parseCoordinateText), a short plus code completed near the map's camera.
void installCoordinateTextReader();

}  // namespace orvane::root
