#pragma once

namespace orvane::root {

// The landmark plan list's openers (the ephemeris page's button and the home
// menu's), the preview's overlays and the reminders of saved landmark shots.
void installLandmarkPlans();

}  // namespace orvane::root
