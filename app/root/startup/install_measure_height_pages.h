#pragma once

namespace orvane::root {

// The pages of the measure tools' height-from-angle and height-from-shadow cards.
void installMeasureHeightPages();

}  // namespace orvane::root
