#pragma once

namespace orvane::home {

// What the home status banners read of the home map: the choices and the
// Google tile host state they follow, the engine and style in use, and the
// steps that redetect the tile region and reload the tile overlays.
void registerMapStatus();

}  // namespace orvane::home
