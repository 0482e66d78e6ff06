#include "weather/bodies/small_body_catalogue_loader.h"

#include "platform/core/packaged_asset.h"

namespace orvane::weather {
namespace {

platform::PackagedAsset<SmallBodyCatalogue, SmallBodyCatalogueError>& catalogueAsset() {
  static platform::PackagedAsset<SmallBodyCatalogue, SmallBodyCatalogueError> asset(
      kSmallBodyCatalogueAsset, "small-body catalogue", "asteroids", &smallBodyCatalogueFromJson);
  return asset;
}

}  // namespace

QCoro::Task<std::shared_ptr<const SmallBodyCatalogue>> loadSmallBodyCatalogue() { return catalogueAsset().load(); }

void resetSmallBodyCatalogueForTesting(const char* assetPath) { catalogueAsset().resetForTesting(assetPath); }

}  // namespace orvane::weather
