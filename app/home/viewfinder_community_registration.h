#pragma once

namespace orvane::home {

// Gives the viewfinder the shell's shutter flash for the AR view's photo,
// the aurora records its overlays draw and the date-time panel over its
// terrain scene, and the community area the application's update check for
// a tapped update notice.
void registerViewfinderAndCommunityServices();

}  // namespace orvane::home
