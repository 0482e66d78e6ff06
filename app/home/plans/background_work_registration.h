#pragma once

namespace orvane::home {

// Gives the home plan strip the background work centre and its strip: the
// running activities of the strip's owners replace the plan pill while they
// run.
// Part of registerHomeModule().
void registerBackgroundWork();

}  // namespace orvane::home
