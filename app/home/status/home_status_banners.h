#pragma once

#include <qcoro/qcorotask.h>

#include <string_view>

#include "home/banners/home_banner.h"

namespace orvane::home {

// The home banners that say why the map may be empty: "offline" while the
// device has no network, and "google_tiles" while it is online but Google's
// tile servers do not answer and a Google raster style is shown.

// The Google raster styles among the home map styles, by member name.
bool isGoogleRasterStyle(std::string_view styleName);

// Keeps both banners in step with their conditions for the rest of the run:
// follows the online flag and the map's tile inputs, then syncs both once.
// Only the first call acts.
void startHomeStatusBanners();
// Stops following the conditions, so that the next start follows them again
// (tests start the banners on inputs of their own).
void resetHomeStatusBannersForTesting();

// Removes the "offline" banner when online; posts it when offline and it is
// not posted.
void syncOfflineBanner();

// Posts the "google_tiles" banner when online, the engine is Google's, the
// style is a Google raster style and the tiles are unreachable; removes it
// otherwise.
void syncGoogleTilesBanner();

// The "offline" banner, in its form after a failed retry when `retryFailed`.
home::HomeBanner offlineBanner(bool retryFailed);

// The retry of the "offline" banner: checks the connection; online, runs the
// map's reconnection steps and uploads the pending user data (completing when
// that run has ended), else posts the banner again in its failed-retry form
// while it is still shown.
QCoro::Task<> retryOffline();

// The "google_tiles" banner.
home::HomeBanner googleTilesBanner();

// Cancels the pending tile retries, clears the failure counts and reloads
// every overlay that fetched tiles.
void resetTileRetries();

// The retry of the "google_tiles" banner: resets the tile retries, decides
// again where Google tiles come from, refreshes the Google overlays and
// resets the retries again.
QCoro::Task<> retryGoogleTiles();

}  // namespace orvane::home
