/*
 * Reduces the state of provider keys to one status, and maps each viewfinder background to the
 * provider it depends on.
 */
#include "home/menu/core/provider_key_status.h"

namespace orvane::home {

// An active key settles the matter whatever `hasKey` says.
ProviderKeyStatus providerKeyStatusFrom(bool keyActive, bool hasKey) {
  if (keyActive) return ProviderKeyStatus::none;
  return hasKey ? ProviderKeyStatus::keyOff : ProviderKeyStatus::keyMissing;
}

ProviderKeyStatus viewfinderBackgroundKeyStatus(ViewfinderBackground background, ProviderKeyStatus streetView,
                                                ProviderKeyStatus google3dTiles, ProviderKeyStatus cesiumIon) {
  switch (background) {
    case ViewfinderBackground::streetView:
      return streetView;
    case ViewfinderBackground::google3dTiles:
      if (google3dTiles == ProviderKeyStatus::none) return ProviderKeyStatus::none;
      // Cesium ion serves the same tiles when the Google key cannot.
      if (cesiumIon == ProviderKeyStatus::none) return ProviderKeyStatus::none;
      // Reached only when neither provider can serve the tiles. A key that is switched off on
      // either side is reported before a missing one: Google missing and Cesium off gives keyOff,
      // and missing is the answer only when both are missing.
      if (cesiumIon == ProviderKeyStatus::keyOff) return ProviderKeyStatus::keyOff;
      return google3dTiles;
    case ViewfinderBackground::picture:
      return ProviderKeyStatus::none;
  }
  return ProviderKeyStatus::none;
}

std::optional<std::string_view> viewfinderBackgroundProvider(ViewfinderBackground background) {
  switch (background) {
    case ViewfinderBackground::streetView:
      return kStreetViewProvider;
    case ViewfinderBackground::google3dTiles:
      return kGoogle3dTilesProvider;
    case ViewfinderBackground::picture:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane::home
