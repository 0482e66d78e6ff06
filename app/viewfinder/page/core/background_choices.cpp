/*
 * Builds the list of backgrounds to choose from, each with a note, and converts between
 * backgrounds and their integer values. Key states are mapped to notes, and two predicates read
 * the finished note to settle label and subtitle. A missing camera or key changes only a note,
 * whereas a missing camera position removes options.
 */
#include "viewfinder/page/core/background_choices.h"

namespace orvane::viewfinder {

BackgroundChoiceNote providerKeyNote(ProviderKeyState state) {
  switch (state) {
    case ProviderKeyState::keyOff:
      return BackgroundChoiceNote::keyOff;
    case ProviderKeyState::keyMissing:
      return BackgroundChoiceNote::keyMissing;
    case ProviderKeyState::unsupported:
      return BackgroundChoiceNote::keyUnsupported;
    case ProviderKeyState::none:
      return BackgroundChoiceNote::none;
  }
  return BackgroundChoiceNote::none;
}

bool backgroundChoiceNamesService(const BackgroundChoice& choice) {
  // The unsupported note counts here as well, although it gets no subtitle.
  return choice.background == ViewfinderBackground::streetView && choice.note != BackgroundChoiceNote::none;
}

bool backgroundChoiceHasSubtitle(const BackgroundChoice& choice) {
  return choice.note != BackgroundChoiceNote::none && choice.note != BackgroundChoiceNote::keyUnsupported;
}

std::vector<BackgroundChoice> backgroundChoices(const BackgroundChoiceInput& input) {
  std::vector<BackgroundChoice> choices;
  choices.push_back({ViewfinderBackground::synthetic, BackgroundChoiceNote::none});
  if (input.hasCameraPosition) choices.push_back({ViewfinderBackground::picture, BackgroundChoiceNote::none});
  choices.push_back({ViewfinderBackground::camera,
                     input.cameraConnected ? BackgroundChoiceNote::none : BackgroundChoiceNote::cameraNotConnected});
  // Without a position the list ends here with two options, synthetic and camera.
  if (!input.hasCameraPosition) return choices;

  BackgroundChoiceNote tilesNote = providerKeyNote(input.threeDTilesKey);
  // A key problem takes precedence; the Cesium ion note appears only when the key state has
  // nothing to report.
  if (input.threeDTilesKey == ProviderKeyState::none && input.threeDTilesViaCesiumIon) {
    tilesNote = BackgroundChoiceNote::viaCesiumIon;
  }
  choices.push_back({ViewfinderBackground::google3dTiles, tilesNote});
  choices.push_back({ViewfinderBackground::streetView, providerKeyNote(input.streetViewKey)});
  return choices;
}

int backgroundChoiceValue(ViewfinderBackground background) { return static_cast<int>(background); }

std::optional<ViewfinderBackground> backgroundOfChoiceValue(int value) {
  // Checked before the cast. The bounds rely on synthetic having the lowest value and camera the
  // highest; a background added outside them would come back as none.
  if (value < backgroundChoiceValue(ViewfinderBackground::synthetic) ||
      value > backgroundChoiceValue(ViewfinderBackground::camera)) {
    return std::nullopt;
  }
  return static_cast<ViewfinderBackground>(value);
}

}  // namespace orvane::viewfinder
