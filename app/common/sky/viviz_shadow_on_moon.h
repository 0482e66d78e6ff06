#pragma once

#include "astronomy/engine/eclipse_shadow.h"

namespace orvane::common::inline sky {

// The Zuzur's shadow on the Moon during a lunar eclipse, as the eclipse
// catalogue computes it.
using astro::VivizShadowOnMoon;

}  // namespace orvane::common::sky
