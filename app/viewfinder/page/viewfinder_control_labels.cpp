/*
 * Turns control ids, group names, terrain modes and background values into localized display text.
 * Each function wraps the catalogues it needs in message accessors, picks one message by
 * comparison or switch and returns it, keeping nothing between calls. Input without a match gives
 * empty text, except that an unknown group name comes back unchanged and a background choice
 * without a note has no subtitle.
 */
#include "viewfinder/page/viewfinder_control_labels.h"

#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "viewfinder/page/core/control_rail_rules.h"
#include "viewfinder/page/core/viewfinder_controls.h"

namespace orvane::viewfinder {

namespace ids = control_ids;

// Compares the id with one known id after another and returns at the first match, so a new id
// yields empty text until it gets a line here. The cards catalogue supplies only the words for
// background, terrain, play and sky search; the other ids read from viviz.
std::string controlLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                         std::string_view id) {
  const l10n::cards::Messages c(cards);
  const l10n::viviz::Messages v(viviz);
  if (id == ids::kBackground) return c.textBackground();
  if (id == ids::kTerrainMode) return c.textTerrain();
  if (id == ids::kElevationSource) return v.vrElevationSource();
  if (id == ids::kFarTerrain) return v.vrToggleFarTerrain();
  if (id == ids::kOnlineBuildingModels) return v.vrToggleOnlineBuildingModels();
  if (id == ids::kMyBuildingModels) return v.vrToggleMyBuildingModels();
  if (id == ids::kOsm) return v.vrToggleOsmBuildings();
  if (id == ids::kModelEdges) return v.vrToggleModelEdges();
  if (id == ids::kPeaks) return v.vrTogglePeakNames();
  if (id == ids::kSunMoonTrack) return v.vrToggleSunMoonPath();
  if (id == ids::kSunMoonSweep) return v.hmprefsSunMoonSweepOverlay();
  if (id == ids::kSceneDot) return v.vrToggleShowSceneDot();
  if (id == ids::kSunImage) return v.vrSunImage();
  if (id == ids::kMeteorSim) return v.vrMeteorSimulation();
  if (id == ids::kHideDaylight) return v.vrHideDaylight();
  if (id == ids::kSkyColors) return v.vrSkyColors();
  if (id == ids::kPoleGuide) return v.vrPoleGuide();
  if (id == ids::kPlay) return c.textPlay();
  if (id == ids::kSharpen) return v.vrToggleSharpenButton();
  if (id == ids::kSearch) return c.titleSkySearch();
  if (id == ids::kAimScene) return v.vrToggleAimAtScene();
  if (id == ids::kSkyDrag) return v.vrSkyDrag();
  if (id == ids::kCameraHeight) return v.hmselCameraHeight();
  if (id == ids::kDofBokeh) return v.vrDofBokeh();
  if (id == ids::kPanoramaSimulation) return v.vrPanoramaSimulation();
  if (id == ids::kAerialSimulation) return v.vrAerialSimulation();
  if (id == ids::kDofDetails) return v.vrDofDetails();
  if (id == ids::kExposurePreview) return v.vrExposurePreview();
  if (id == ids::kExposureDetails) return v.vrExposureDetails();
  if (id == ids::kCapture) return v.vrTogglePhotoCaptureButton();
  if (id == ids::kFullscreen) return v.vrImmersiveFullscreen();
  if (id == ids::kRotationMode) return v.hmselOrientation();
  return {};
}

// Group names are matched by text. Background and terrain use the same messages as the matching
// controls in controlLabel, so a group and its control read alike.
std::string controlGroupLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                              std::string_view groupName) {
  const l10n::cards::Messages c(cards);
  const l10n::viviz::Messages v(viviz);
  if (groupName == kGroupBackground) return c.textBackground();
  if (groupName == kGroupSunMoon) return c.textSunMoon();
  if (groupName == kGroupTerrain) return c.textTerrain();
  if (groupName == kGroupMapObjects) return v.vrGroupMapObjects();
  if (groupName == kGroupControls) return v.vrGroupControls();
  // The view is copied into an owned string, so the result does not depend on the caller's buffer
  // staying alive.
  return std::string(groupName);
}

// The mode is a plain int, so values outside the four constants can arrive and need the default
// branch: 2 gives the satellite text, 7 gives an empty string.
std::string terrainModeLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz, int mode) {
  const l10n::viviz::Messages v(viviz);
  switch (mode) {
    case kTerrainModeOff:
      // Only this branch needs the shared words, so the cards accessor is built here.
      return l10n::cards::Messages(cards).textOff();
    case kTerrainModeRelief:
      return v.viewfinderTerrainModeTerrainRelief();
    case kTerrainModeSatellite:
      return v.textSatelliteImagery();
    case kTerrainModeFlat:
      return v.viewfinderTerrainModeFlatSurface();
    default:
      return {};
  }
}

std::string backgroundLabel(const common::AppLocalizations& viviz, ViewfinderBackground background) {
  const l10n::viviz::Messages v(viviz);
  switch (background) {
    case ViewfinderBackground::synthetic:
      return v.vrBackgroundSynthetic();
    case ViewfinderBackground::streetView:
      return v.textStreetview();
    case ViewfinderBackground::picture:
      return v.vrBackgroundPhoto();
    case ViewfinderBackground::google3dTiles:
      return v.textGoogle3dTiles();
    case ViewfinderBackground::camera:
      return v.vrBackgroundCamera();
  }
  // Without a default case above, compilers can warn about an enumerator left unhandled; this
  // return covers a value that matches no case.
  return {};
}

std::string backgroundChoiceLabel(const common::AppLocalizations& viviz, const BackgroundChoice& choice) {
  // The service name has to be tried first, because backgroundLabel sees only the background and
  // not the rest of the choice.
  if (backgroundChoiceNamesService(choice)) return l10n::viviz::Messages(viviz).credSvcGoogleStreetviewName();
  return backgroundLabel(viviz, choice.background);
}

std::optional<std::string> backgroundChoiceSubtitle(const common::AppLocalizations& viviz,
                                                    const BackgroundChoice& choice) {
  const l10n::viviz::Messages v(viviz);
  switch (choice.note) {
    case BackgroundChoiceNote::cameraNotConnected:
      return v.vrBackgroundCameraNone();
    case BackgroundChoiceNote::keyOff:
      return v.vrBackgroundKeyOff();
    case BackgroundChoiceNote::keyMissing:
      return v.vrBackgroundKeyNone();
    case BackgroundChoiceNote::viaCesiumIon:
      return v.vrBackgroundViaCesiumIon();
    case BackgroundChoiceNote::none:
    // An unsupported key is treated like no note and gets no subtitle here, unlike a missing or
    // switched-off key, which each have their own text.
    case BackgroundChoiceNote::keyUnsupported:
      return std::nullopt;
  }
  return std::nullopt;
}

// One mapping serves the ordinary and the calibration buttons. Cancel and done take the shared
// cards words, as background does; the other kinds read from viviz.
std::string backgroundEntryLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                                 BackgroundEntryKind kind) {
  const l10n::cards::Messages c(cards);
  const l10n::viviz::Messages v(viviz);
  switch (kind) {
    case BackgroundEntryKind::background:
      return c.textBackground();
    case BackgroundEntryKind::terrainLight:
      return v.vrTerrainLight();
    case BackgroundEntryKind::skyMask:
      return v.vrSkyMask();
    case BackgroundEntryKind::modelOverlay:
      return v.vrG3dModelOverlay();
    case BackgroundEntryKind::streetViewPin:
      return v.vrBackgroundStreetviewSetPin();
    case BackgroundEntryKind::recalibrate:
      return v.vrCalibRecalibrate();
    case BackgroundEntryKind::calibrationGhost:
      return v.vrCalibGhost();
    case BackgroundEntryKind::calibrationLevel:
      return v.vrCalibLevel();
    case BackgroundEntryKind::cancelCalibration:
      return c.actionCancel();
    case BackgroundEntryKind::finishCalibration:
      return c.actionDone();
  }
  return {};
}

}  // namespace orvane::viewfinder
