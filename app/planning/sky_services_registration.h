#pragma once

namespace orvane::planning {

// What the shared sky views and formats get from planning: the Moon card's
// crescent visibility and Earth's shadow on the Moon, the date labels' hilal
// days and the alignment targets' peaks. The planning module calls it once.
void registerSkyServices();

}  // namespace orvane::planning
