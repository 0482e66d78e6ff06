#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/tile_source_catalogue.h"

namespace orvane::map {

class HomeMapItems;

// The tile overlays the Google engine shows of the substitute style, in the
// order added (imagery before labels), and what they were built from.
struct GoogleTileOverlayState {
  std::vector<std::string> ids;
  std::string signature;
};
GoogleTileOverlayState& googleTileOverlayState();

// What identifies the overlays of a style: for a Google style its host, mirror
// and language, for a keyed style the user's key, else "" (also for none).
std::string googleOverlaySignatureFor(std::optional<HomeMapStyle> style, const TileCatalogueInputs& inputs);

// Removes the overlays put before and, while the Google engine shows a
// substitute style that is not a China provider style, puts the new ones:
// for the two Google satellite styles the imagery "google_satellite_imagery"
// (z -10) and, with the roads toggle on, the labels "google_labels" (z -8);
// for another style "url_source_" + its id from the catalogue (z -10).
void refreshGoogleTileOverlays(HomeMapItems& items, const TileCatalogueInputs& inputs);
void refreshGoogleTileOverlays();

// Whether the home map's overlay `id` is one of the Google engine's
// substitute overlays (a raster map drawing the substitute as its base style
// leaves them out).
bool isGoogleSubstituteOverlay(const std::string& id);

// The user's provider keys or flags changed: a raster style that is no longer
// usable is replaced, a substitute style whose key is gone is cleared, and the
// overlays are rebuilt when what they were built from changed.
void onProviderCredentialsChanged();

}  // namespace orvane::map
