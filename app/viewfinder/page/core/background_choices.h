#pragma once

#include <optional>
#include <string>
#include <vector>

#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::viewfinder {

// What the background choice list depends on: whether the page stands at a
// camera position (the picture, 3D tiles and street view need one), whether a
// camera is connected, the key states of street view and of the 3D tiles
// (threeDTilesKeyState), and whether the chosen 3D tiles provider is Cesium ion.
struct BackgroundChoiceInput {
  bool hasCameraPosition = false;
  bool cameraConnected = false;
  ProviderKeyState streetViewKey = ProviderKeyState::none;
  ProviderKeyState threeDTilesKey = ProviderKeyState::none;
  bool threeDTilesViaCesiumIon = false;
};

// One option of the list: the background (its index is the option's value),
// the message key of its label and of its subtitle, if any. Every option can
// be chosen; a subtitle only warns.
struct BackgroundChoice {
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  std::string labelKey;
  std::optional<std::string> subtitleKey;

  bool operator==(const BackgroundChoice&) const = default;
};

// The options in the order shown: the terrain scene, the picture, the
// connected camera, the 3D tiles and street view, the picture and the two
// online views only at a camera position.
std::vector<BackgroundChoice> backgroundChoices(const BackgroundChoiceInput& input);

// The value of a background in the choice list, and the background of a value
// (none outside the list's range).
int backgroundChoiceValue(ViewfinderBackground background);
std::optional<ViewfinderBackground> backgroundOfChoiceValue(int value);

// The subtitle that tells why a key stops a background: switched off or
// missing; none for a usable or unsupported provider.
std::optional<std::string> providerKeySubtitleKey(ProviderKeyState state);

}  // namespace orvane::viewfinder
