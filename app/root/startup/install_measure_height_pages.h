#pragma once

namespace orvane::root {

// The pages of the measure tools' height-from-shadow card.
void installMeasureHeightPages();

}  // namespace orvane::root
