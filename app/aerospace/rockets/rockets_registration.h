#pragma once

namespace orvane::aerospace {

// Registers the launch list's actions and heading adjuster and the launch
// detail's photo card hooks. Part of registerAerospaceModule().
void registerRockets();

}  // namespace orvane::aerospace
