#pragma once

#include <optional>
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

// What an option's subtitle tells: nothing, that no camera is connected, that
// the provider's key is switched off or missing, that the provider cannot be
// used here (no subtitle either), or that the 3D tiles come from Cesium ion.
enum class BackgroundChoiceNote { none, cameraNotConnected, keyOff, keyMissing, keyUnsupported, viaCesiumIon };

// One option of the list: the background (its index is the option's value),
// which names its label, and the note that names its subtitle. Every option
// can be chosen; a subtitle only warns.
struct BackgroundChoice {
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  BackgroundChoiceNote note = BackgroundChoiceNote::none;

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

// The note of a provider's key state: switched off, missing or unsupported;
// none for a usable key.
BackgroundChoiceNote providerKeyNote(ProviderKeyState state);

// Whether the option names the service rather than the view: street view
// without a usable key names the service whose key it needs.
bool backgroundChoiceNamesService(const BackgroundChoice& choice);

// Whether the note is shown as a subtitle (all but none and keyUnsupported).
bool backgroundChoiceHasSubtitle(const BackgroundChoice& choice);

}  // namespace orvane::viewfinder
