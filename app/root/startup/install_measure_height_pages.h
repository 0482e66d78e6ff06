#pragma once

namespace orvane::root {

// The pages of the measure tools' height-from-angle and height-from-shadow
// cards, and the aim source that follows the 3D view's direction.
void installMeasureHeightPages();

}  // namespace orvane::root
