#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "map/overlays/sky_and_alignment/core/catalog_star.h"

namespace orvane::map {

// The packaged star list (the 5,044 stars of XHIP to magnitude 6, with the
// constellations' figure lines and the Milky Way's outline; made by
// tools/sky_catalogue/generate.py), loaded once per process and shared by the
// viewfinder's sky, the night-sky views and the sky search.

// The resource path of the packaged list.
inline constexpr const char* kSkyCatalogueAsset = ":/packages/orvane_cards/assets/sky/sky.json";

// Completes once the list is loaded: at once when it already is; otherwise
// every caller waits for the one load started by the first call. A load that
// failed fails every later call with the same error (the list is not read
// again in this process).
QCoro::Task<> ensureSkyCatalogueLoaded();

// The loaded stars and figure lines; null before the load completed.
std::shared_ptr<const std::vector<CatalogStar>> loadedSkyStars();
std::shared_ptr<const std::vector<StarSegment>> loadedSkySegments();
// The Milky Way's outline steps, faintest first; null before the load completed.
std::shared_ptr<const std::vector<std::vector<SkyOutlineRing>>> loadedMilkyWayOutline();

// Reads another resource or file instead of the packaged list and forgets any
// load (tests).
void resetSkyCatalogueForTesting(const char* assetPath = kSkyCatalogueAsset);

}  // namespace orvane::map
