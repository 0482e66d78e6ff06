#pragma once

namespace orvane::planning {

// Which of shutter, aperture and ISO a calculator works out from the other two.
enum class ExposureSolveTarget { shutter, aperture, iso };

}  // namespace orvane::planning
