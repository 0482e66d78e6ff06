#pragma once

namespace orvane::root {

// The measure tool's photo services: picking a photo into the application's
// photo folder and finding a stored one by name.
void installMeasurePhotoServices();

}  // namespace orvane::root
