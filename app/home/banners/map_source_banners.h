#pragma once

namespace orvane::home {

// The home banners the map's engines post and take away: Google's own map
// refused or unreachable, its China stand-in, the Kakao key rejected or out
// of quota; the Google tile host decision for the Google engine's substitute
// styles; and the engines' other ties to the shell (provider credentials,
// usage counts, the tap on a point of the Korea map). The live web views'
// crash-report key is the root's, which adds it to what it finds.
void registerMapSourceBanners();

}  // namespace orvane::home
