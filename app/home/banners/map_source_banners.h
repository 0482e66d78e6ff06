#pragma once

#include "home/banners/home_banner.h"
#include "map/surface/ports.h"

namespace orvane::home {

// The home banners the map's engines post and take away: Google's own map
// refused or unreachable, its China stand-in, the Kakao key rejected or out
// of quota; the Google tile host decision for the Google engine's substitute
// styles; and the engines' other ties to the shell (provider credentials,
// usage counts, the tap on a point of the Korea map). The live web views'
// crash-report key is the root's, which adds it to what it finds.
void registerMapSourceBanners();

// The banner of a map source that is not responding: its message, a retry
// through the notice that posted it, and the way to the layers sheet.
HomeBanner buildMapSourceBanner(map::MapSourceBannerRequest request);
// The layers' ties to the shell: the map source banner, the feature anchors
// of the rows and the service-provider page. Part of registerMapSourceBanners().
void fillMapLayersShell();

}  // namespace orvane::home
