#pragma once

#include <optional>
#include <string_view>

namespace orvane::home {

// Whether a provider's key lets a feature run: `none` when it is usable,
// `keyOff` when a key is stored but switched off, `keyMissing` without a key,
// `unsupported` when the provider cannot serve the feature at all.
enum class ProviderKeyStatus { none, keyOff, keyMissing, unsupported };

// The status from what the credentials store holds for a provider: an active
// key, else a switched-off one, else none.
ProviderKeyStatus providerKeyStatusFrom(bool keyActive, bool hasKey);

// The scene backgrounds the viewfinder can be opened with from the menu.
enum class ViewfinderBackground { streetView, picture, google3dTiles };

// The provider ids of the credentials store that these backgrounds use.
inline constexpr std::string_view kStreetViewProvider = "google_streetview";
inline constexpr std::string_view kGoogle3dTilesProvider = "google_3d_tiles";
inline constexpr std::string_view kCesiumIonProvider = "cesium_ion";

// The key status of a background: street view takes the street-view key's;
// 3D tiles take the Google 3D tiles key's, except that, when that is not
// usable, a usable Cesium ion key gives `none` and a switched-off one
// `keyOff`; a picture needs no key.
ProviderKeyStatus viewfinderBackgroundKeyStatus(ViewfinderBackground background, ProviderKeyStatus streetView,
                                                ProviderKeyStatus google3dTiles, ProviderKeyStatus cesiumIon);

// The provider whose credentials page opens when the background's key is off
// or missing; none for the picture background.
std::optional<std::string_view> viewfinderBackgroundProvider(ViewfinderBackground background);

// Whether the credentials page opens instead of the viewfinder.
inline bool needsProviderCredentials(ProviderKeyStatus status) {
  return status == ProviderKeyStatus::keyOff || status == ProviderKeyStatus::keyMissing;
}

}  // namespace orvane::home
