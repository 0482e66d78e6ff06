#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::map {

// What the 3D-tiles provider choice reads of the user's provider keys.
struct ThreeDTilesCredentialReader {
  // The stored choice of a category, else the fallback.
  std::function<std::string(std::string_view categoryId, std::string_view fallback)> providerChoice;
  std::function<bool(std::string_view providerId)> hasProviderKey;
  std::function<bool(std::string_view providerId)> providerEnabledFlag;
  std::function<std::string(std::string_view providerId)> credentialFor;
};

// The provider that streams the 3D tiles and its key.
struct ThreeDTilesProvider {
  std::string providerId;  // "cesium_ion" or "google_3d_tiles"
  std::string key;

  bool operator==(const ThreeDTilesProvider&) const = default;
};

// The stored choice of the "google_3d_tiles" category; without one,
// "cesium_ion" when only Cesium ion has an active key, else "google_3d_tiles".
std::string preferredThreeDTilesProvider(const ThreeDTilesCredentialReader& credentials);

// The first of the preferred provider and the other one (Google first unless
// "cesium_ion" is preferred) that has a key and is switched on; none when
// neither is.
std::optional<ThreeDTilesProvider> chooseThreeDTilesProvider(const ThreeDTilesCredentialReader& credentials);

}  // namespace orvane::map
