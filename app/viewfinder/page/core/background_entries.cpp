/*
 * Decides which background buttons the rail offers and whether they show as a single button, a
 * toolbar of switches or a calibration toolbar. A flat picture is diverted to the calibration
 * entries before anything else is looked at; for other backgrounds the full entry list is built
 * first and then judged for whether it deserves a toolbar. The street-view button and the map
 * marker share one test, so they are offered together. Results depend only on the input.
 */
#include "viewfinder/page/core/background_entries.h"

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {

namespace {

// Closer than this, the street view already stands at the camera pin.
constexpr double kStreetViewPinMetres = 1;

BackgroundEntry backgroundChoiceEntry() {
  return {BackgroundEntryKind::background, BackgroundEntryIcon::image, false};
}

// Choosing 3D tiles is not enough: without a camera position or a usable provider, the sky mask
// and model overlay are withheld, and the light switch with them.
bool threeDTilesShowing(const BackgroundControlsInput& input) {
  return input.background == ViewfinderBackground::google3dTiles && input.hasCameraPosition &&
         input.threeDTilesUsable;
}

}  // namespace

bool isFlatPictureBackground(const BackgroundControlsInput& input) {
  return input.background == ViewfinderBackground::picture && !input.pictureIsPanorama;
}

bool isStreetViewPinOffered(const BackgroundControlsInput& input) {
  if (input.background != ViewfinderBackground::streetView || !input.backgroundViewActive) return false;
  if (!input.streetViewPosition) return false;
  // With no pin to compare against, the offer stands; this also guards the dereference below.
  if (!input.cameraPin) return true;
  // Once the pin sits at the street view's own position the distance is 0 and the offer
  // disappears.
  return common::vincentyInverse(*input.streetViewPosition, *input.cameraPin).distanceMetres > kStreetViewPinMetres;
}

std::optional<common::GeoPoint> streetViewMarkerPosition(const BackgroundControlsInput& input) {
  if (!isStreetViewPinOffered(input)) return std::nullopt;
  return input.streetViewPosition;
}

std::vector<BackgroundEntry> backgroundEntries(const BackgroundControlsInput& input) {
  if (isFlatPictureBackground(input)) return pictureCalibrationEntries(input);
  std::vector<BackgroundEntry> entries{backgroundChoiceEntry()};
  const bool tiles = threeDTilesShowing(input);
  const bool terrain = input.background == ViewfinderBackground::synthetic && input.terrainShown;
  // The two conditions need different backgrounds, so they cannot both hold.
  if (terrain || tiles) {
    entries.push_back(
        {BackgroundEntryKind::terrainLight, BackgroundEntryIcon::brightness, input.terrainLightingOn});
  }
  if (tiles && input.backgroundPinned) {
    entries.push_back(
        {BackgroundEntryKind::skyMask, BackgroundEntryIcon::terrain, input.threeDTilesSkyMaskOn});
  }
  if (tiles) {
    entries.push_back({BackgroundEntryKind::modelOverlay, BackgroundEntryIcon::layers,
                       input.threeDTilesModelOverlayOn});
  }
  if (isStreetViewPinOffered(input)) {
    entries.push_back({BackgroundEntryKind::streetViewPin, BackgroundEntryIcon::cameraPinGlyph, false});
  }
  return entries;
}

std::vector<BackgroundEntry> pictureCalibrationEntries(const BackgroundControlsInput& input) {
  std::vector<BackgroundEntry> entries{backgroundChoiceEntry()};
  // Outside calibration the toolbar has two entries; during it there are five, with cancel before
  // finish.
  if (!input.pictureCalibrating) {
    entries.push_back({BackgroundEntryKind::recalibrate, BackgroundEntryIcon::edit, false});
    return entries;
  }
  entries.push_back(
      {BackgroundEntryKind::calibrationGhost, BackgroundEntryIcon::layers, input.calibrationGhostOn});
  entries.push_back({BackgroundEntryKind::calibrationLevel, BackgroundEntryIcon::levelGlyph,
                     input.calibrationLevelOn});
  entries.push_back({BackgroundEntryKind::cancelCalibration, BackgroundEntryIcon::close, false});
  entries.push_back({BackgroundEntryKind::finishCalibration, BackgroundEntryIcon::check, false});
  return entries;
}

BackgroundPanel backgroundPanelEntries(const BackgroundControlsInput& input) {
  if (isFlatPictureBackground(input)) return {BackgroundPanelKind::calibrationToolbar, pictureCalibrationEntries(input)};
  std::vector<BackgroundEntry> entries = backgroundEntries(input);
  bool toolbar = false;
  // The model overlay is not tested because it comes only with showing tiles, which already add
  // the light switch. A new entry that should bring up the toolbar on its own must be added to
  // this condition.
  for (const BackgroundEntry& entry : entries) {
    toolbar = toolbar || entry.kind == BackgroundEntryKind::terrainLight || entry.kind == BackgroundEntryKind::skyMask ||
              entry.kind == BackgroundEntryKind::streetViewPin;
  }
  // Here the list holds just the choice entry, as with the camera background or hidden terrain.
  if (!toolbar) return {BackgroundPanelKind::singleButton, {backgroundChoiceEntry()}};
  return {BackgroundPanelKind::backgroundToolbar, std::move(entries)};
}

}  // namespace orvane::viewfinder
