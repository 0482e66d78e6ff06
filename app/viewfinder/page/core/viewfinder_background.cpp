/*
 * Ties each background to its stored name and to the provider key it depends on. One table serves
 * both name directions, so a name written by the first lookup is read back by the second. A
 * background's key state is picked from states the caller has already worked out, and the 3D tiles
 * merge two of them. Nothing here keeps state or reads the credentials itself.
 */
#include "viewfinder/page/core/viewfinder_background.h"

#include <array>
#include <utility>

namespace orvane::viewfinder {

namespace {

// Names are persisted, so changing a string makes values stored under the old one unreadable. A
// new background needs a row here and a larger array size.
constexpr std::array<std::pair<ViewfinderBackground, std::string_view>, 5> kNames{{
    {ViewfinderBackground::synthetic, "synthetic"},
    {ViewfinderBackground::streetView, "streetView"},
    {ViewfinderBackground::picture, "picture"},
    {ViewfinderBackground::google3dTiles, "google3dTiles"},
    {ViewfinderBackground::camera, "camera"},
}};

}  // namespace

std::string_view viewfinderBackgroundName(ViewfinderBackground background) {
  for (const auto& [value, name] : kNames) {
    if (value == background) return name;
  }
  // A value without a row takes the first row's name, so "synthetic" has to stay in front.
  return kNames.front().second;
}

std::optional<ViewfinderBackground> viewfinderBackgroundFromName(std::string_view name) {
  for (const auto& [value, stored] : kNames) {
    if (stored == name) return value;
  }
  return std::nullopt;
}

ProviderKeyState providerKeyStateFrom(bool keyActive, bool hasKey) {
  if (keyActive) return ProviderKeyState::none;
  return hasKey ? ProviderKeyState::keyOff : ProviderKeyState::keyMissing;
}

// The order of the tests is the rule: either usable key wins, then a switched-off Cesium ion key
// outranks the Google state. Google keyMissing with Cesium keyOff gives keyOff; Google unsupported
// with Cesium keyMissing stays unsupported.
ProviderKeyState threeDTilesKeyState(ProviderKeyState google3dTiles, ProviderKeyState cesiumIon) {
  if (google3dTiles == ProviderKeyState::none) return ProviderKeyState::none;
  if (cesiumIon == ProviderKeyState::none) return ProviderKeyState::none;
  if (cesiumIon == ProviderKeyState::keyOff) return ProviderKeyState::keyOff;
  return google3dTiles;
}

ProviderKeyState viewfinderBackgroundKeyState(ViewfinderBackground background, ProviderKeyState streetView,
                                              ProviderKeyState google3dTiles, ProviderKeyState cesiumIon) {
  switch (background) {
    case ViewfinderBackground::streetView:
      return streetView;
    case ViewfinderBackground::google3dTiles:
      return threeDTilesKeyState(google3dTiles, cesiumIon);
    case ViewfinderBackground::synthetic:
    case ViewfinderBackground::picture:
    case ViewfinderBackground::camera:
      return ProviderKeyState::none;
  }
  return ProviderKeyState::none;
}

std::optional<std::string_view> viewfinderBackgroundProvider(ViewfinderBackground background) {
  switch (background) {
    case ViewfinderBackground::streetView:
      return kStreetViewProvider;
    case ViewfinderBackground::google3dTiles:
      return kGoogle3dTilesProvider;
    case ViewfinderBackground::synthetic:
    case ViewfinderBackground::picture:
    case ViewfinderBackground::camera:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace orvane::viewfinder
