#pragma once

namespace orvane::viewfinder {

class ViewfinderPage;

// The page's cloud data as a background activity of the viewfinder group
// ("vr-clouds:<n>:forecast"): shown while the page, active and not sky-only,
// draws the forecast clouds over a scene it has shown or over another
// background, in the state of the sky weather's load (loading, loaded,
// loaded without clouds, failed); ended a few seconds after it settles and
// removed when the clouds are no longer drawn or the page goes.
void installCloudDataActivity(ViewfinderPage& page);

}  // namespace orvane::viewfinder
