/*
 * Holds one packaged catalogue asset and passes load and reset calls on to it.
 */
#include "planning/deep_sky/deep_sky_catalogue_loader.h"

#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "platform/core/packaged_asset.h"

namespace orvane::planning {
namespace {

platform::PackagedAsset<DeepSkyCatalogue, DeepSkyCatalogueError>& catalogueAsset() {
  // Built on the first call and then kept, so loading and resetting act on the same asset and its
  // load state.
  static platform::PackagedAsset<DeepSkyCatalogue, DeepSkyCatalogueError> asset(
      kDeepSkyCatalogueAsset, "deep-sky catalogue", "deep_sky", &parseDeepSkyCatalogue);
  return asset;
}

}  // namespace

QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> loadDeepSkyCatalogue() { return catalogueAsset().load(); }

void resetDeepSkyCatalogueForTesting(const char* assetPath) { catalogueAsset().resetForTesting(assetPath); }

}  // namespace orvane::planning
