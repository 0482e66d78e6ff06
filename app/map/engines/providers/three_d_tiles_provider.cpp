/*
 * Connects the 3D-tiles provider choice to the credentials store by wrapping four store queries as
 * callbacks.
 */
#include "map/engines/providers/three_d_tiles_provider.h"

#include "map/engines/providers/provider_credentials_store.h"

namespace orvane::map {

// The callbacks keep a reference, so `store` must outlive the reader. Each call asks the store
// anew, and a reader kept for longer sees later changes of keys and choices.
ThreeDTilesCredentialReader threeDTilesCredentialsOf(const ProviderCredentialsStore& store) {
  return {.providerChoice = [&store](std::string_view category,
                                     std::string_view fallback) { return store.providerChoice(category, fallback); },
          .hasProviderKey = [&store](std::string_view id) { return store.hasProviderKey(id); },
          .providerEnabledFlag = [&store](std::string_view id) { return store.providerEnabledFlag(id); },
          .credentialFor = [&store](std::string_view id) { return store.credentialFor(id); }};
}

std::optional<ThreeDTilesProvider> chooseThreeDTilesProvider() {
  return chooseThreeDTilesProvider(threeDTilesCredentialsOf(ProviderCredentialsStore::instance()));
}

bool isThreeDTilesAvailable() { return chooseThreeDTilesProvider().has_value(); }

}  // namespace orvane::map
