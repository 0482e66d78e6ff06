#include "viewfinder/page/core/background_choices.h"

namespace orvane::viewfinder {

std::optional<std::string> providerKeySubtitleKey(ProviderKeyState state) {
  switch (state) {
    case ProviderKeyState::keyOff:
      return "vr_background_key_off";
    case ProviderKeyState::keyMissing:
      return "vr_background_key_none";
    case ProviderKeyState::none:
    case ProviderKeyState::unsupported:
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<BackgroundChoice> backgroundChoices(const BackgroundChoiceInput& input) {
  std::vector<BackgroundChoice> choices;
  choices.push_back({ViewfinderBackground::synthetic, "vr_background_synthetic", std::nullopt});
  if (input.hasCameraPosition) choices.push_back({ViewfinderBackground::picture, "vr_background_photo", std::nullopt});
  choices.push_back({ViewfinderBackground::camera, "vr_background_camera",
                     input.cameraConnected ? std::nullopt : std::optional<std::string>("vr_background_camera_none")});
  if (!input.hasCameraPosition) return choices;

  std::optional<std::string> tilesSubtitle = providerKeySubtitleKey(input.threeDTilesKey);
  if (input.threeDTilesKey == ProviderKeyState::none && input.threeDTilesViaCesiumIon) {
    tilesSubtitle = "vr_background_via_cesium_ion";
  }
  choices.push_back({ViewfinderBackground::google3dTiles, "text_google_3d_tiles", tilesSubtitle});
  // Without a usable key the option names the service whose key it needs.
  choices.push_back({ViewfinderBackground::streetView,
                     input.streetViewKey == ProviderKeyState::none ? "text_streetview" : "cred_svc_google_streetview_name",
                     providerKeySubtitleKey(input.streetViewKey)});
  return choices;
}

int backgroundChoiceValue(ViewfinderBackground background) { return static_cast<int>(background); }

std::optional<ViewfinderBackground> backgroundOfChoiceValue(int value) {
  if (value < backgroundChoiceValue(ViewfinderBackground::synthetic) ||
      value > backgroundChoiceValue(ViewfinderBackground::camera)) {
    return std::nullopt;
  }
  return static_cast<ViewfinderBackground>(value);
}

}  // namespace orvane::viewfinder
