#pragma once

#include <optional>
#include <string_view>

namespace orvane::viewfinder {

// What lies behind the viewfinder's overlays; the order is fixed, since a
// choice list passes the index as its value.
enum class ViewfinderBackground { synthetic, streetView, picture, google3dTiles, camera };

// The name under which a background is stored and logged ("synthetic",
// "streetView", "picture", "google3dTiles", "camera").
std::string_view viewfinderBackgroundName(ViewfinderBackground background);

// The background of a stored name; none for a name that names none.
std::optional<ViewfinderBackground> viewfinderBackgroundFromName(std::string_view name);

// Whether a provider's key lets a background run: `none` when it is usable,
// `keyOff` when a key is stored but switched off, `keyMissing` without a key,
// `unsupported` when the provider cannot serve the background at all.
enum class ProviderKeyState { none, keyOff, keyMissing, unsupported };

// The state from what the credentials store holds for a provider: an active
// key, else a switched-off one, else none.
ProviderKeyState providerKeyStateFrom(bool keyActive, bool hasKey);

// The provider ids of the credentials store that the backgrounds use.
inline constexpr std::string_view kStreetViewProvider = "google_streetview";
inline constexpr std::string_view kGoogle3dTilesProvider = "google_3d_tiles";
inline constexpr std::string_view kCesiumIonProvider = "cesium_ion";

// The key state of the 3D tiles: the Google 3D tiles key's when usable;
// otherwise Cesium ion serves the same tiles, so a usable Cesium ion key gives
// `none` and a switched-off one `keyOff`; else the Google key's state.
ProviderKeyState threeDTilesKeyState(ProviderKeyState google3dTiles, ProviderKeyState cesiumIon);

// The key state of a background: street view takes the street-view key's, 3D
// tiles threeDTilesKeyState; the others need no key.
ProviderKeyState viewfinderBackgroundKeyState(ViewfinderBackground background, ProviderKeyState streetView,
                                              ProviderKeyState google3dTiles, ProviderKeyState cesiumIon);

// The provider whose credentials page opens when the background's key is off
// or missing; none for the backgrounds without a key.
std::optional<std::string_view> viewfinderBackgroundProvider(ViewfinderBackground background);

// Whether the credentials page opens instead of the background.
inline bool needsProviderCredentials(ProviderKeyState state) {
  return state == ProviderKeyState::keyOff || state == ProviderKeyState::keyMissing;
}

}  // namespace orvane::viewfinder
