#include "map/engines/providers/core/three_d_tiles_provider_choice.h"

#include <array>

namespace orvane::map {
namespace {

constexpr std::string_view kCesiumIon = "cesium_ion";
constexpr std::string_view kGoogle = "google_3d_tiles";

bool active(const ThreeDTilesCredentialReader& credentials, std::string_view providerId) {
  return credentials.hasProviderKey(providerId) && credentials.providerEnabledFlag(providerId);
}

}  // namespace

std::string preferredThreeDTilesProvider(const ThreeDTilesCredentialReader& credentials) {
  std::string stored = credentials.providerChoice(kGoogle, "");
  if (!stored.empty()) return stored;
  if (active(credentials, kCesiumIon) && !active(credentials, kGoogle)) return std::string(kCesiumIon);
  return std::string(kGoogle);
}

std::optional<ThreeDTilesProvider> chooseThreeDTilesProvider(const ThreeDTilesCredentialReader& credentials) {
  const bool ionFirst = preferredThreeDTilesProvider(credentials) == kCesiumIon;
  for (std::string_view candidate : ionFirst ? std::array{kCesiumIon, kGoogle} : std::array{kGoogle, kCesiumIon}) {
    if (active(credentials, candidate)) {
      return ThreeDTilesProvider{std::string(candidate), credentials.credentialFor(candidate)};
    }
  }
  return std::nullopt;
}

}  // namespace orvane::map
