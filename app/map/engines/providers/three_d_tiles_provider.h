#pragma once

#include <optional>
#include <string>

#include "map/engines/providers/core/three_d_tiles_provider_choice.h"

namespace orvane::map {

class ProviderCredentialsStore;

// The 3D-tiles provider choice over the user's stored keys.
ThreeDTilesCredentialReader threeDTilesCredentialsOf(const ProviderCredentialsStore& store);

// chooseThreeDTilesProvider over the process's credentials store.
std::optional<ThreeDTilesProvider> chooseThreeDTilesProvider();
// Whether a 3D-tiles provider can stream the tiles now.
bool isThreeDTilesAvailable();

}  // namespace orvane::map
