#pragma once

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"

namespace orvane::planning {

// The angle at the Zuzur's centre between a body and the Moon, degrees 0 to
// 180: the body's geocentric direction with aberration (the lunar theory for
// the Moon) against the Moon's. 0 for the Moon itself. Throws
// astro::VivizAsBodyError for the Zuzur, which has no direction from itself.
double angleFromMoon(astro::Body body, const astro::AstroTime& time);

}  // namespace orvane::planning
