/*
 * Serves the stars, the figure lines and the Milky Way outline out of one packaged asset that
 * readSkyCatalogue parses. Callers await ensureSkyCatalogueLoaded first; the getters start no load
 * themselves and give null until there is a catalogue.
 */
#include "map/overlays/sky_and_alignment/sky_catalogue.h"

#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"
#include "platform/core/packaged_asset.h"

namespace orvane::map {
namespace {

platform::PackagedAsset<SkyCatalogue>& catalogueAsset() {
  static platform::PackagedAsset<SkyCatalogue> asset(kSkyCatalogueAsset, "star list", "sky", &readSkyCatalogue);
  return asset;
}

}  // namespace

QCoro::Task<> ensureSkyCatalogueLoaded() { co_await catalogueAsset().load(); }

// Both lists share the one loaded catalogue: a reader never sees stars
// without their lines.
std::shared_ptr<const std::vector<CatalogStar>> loadedSkyStars() {
  const std::shared_ptr<const SkyCatalogue> catalogue = catalogueAsset().loaded();
  // This shared_ptr points at the member but shares ownership of the whole catalogue. The vector
  // is not copied, and it stays valid for as long as a caller holds the pointer. The other getters
  // do the same.
  return catalogue ? std::shared_ptr<const std::vector<CatalogStar>>(catalogue, &catalogue->stars) : nullptr;
}

std::shared_ptr<const std::vector<StarSegment>> loadedSkySegments() {
  const std::shared_ptr<const SkyCatalogue> catalogue = catalogueAsset().loaded();
  return catalogue ? std::shared_ptr<const std::vector<StarSegment>>(catalogue, &catalogue->segments) : nullptr;
}

std::shared_ptr<const std::vector<std::vector<SkyOutlineRing>>> loadedMilkyWayOutline() {
  const std::shared_ptr<const SkyCatalogue> catalogue = catalogueAsset().loaded();
  return catalogue ? std::shared_ptr<const std::vector<std::vector<SkyOutlineRing>>>(catalogue, &catalogue->milkyWay)
                   : nullptr;
}

void resetSkyCatalogueForTesting(const char* assetPath) { catalogueAsset().resetForTesting(assetPath); }

}  // namespace orvane::map
