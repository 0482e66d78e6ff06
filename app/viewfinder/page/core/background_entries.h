#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/viewfinder_background.h"

namespace orvane::viewfinder {

// The page values the "Background" group of the rail reads.
struct BackgroundControlsInput {
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  bool terrainShown = true;
  bool terrainLightingOn = true;
  bool threeDTilesSkyMaskOn = true;
  bool threeDTilesModelOverlayOn = false;
  bool hasCameraPosition = false;
  // A 3D tiles provider is chosen (its key is usable).
  bool threeDTilesUsable = false;
  // The user pinned the "background" control to the rail.
  bool backgroundPinned = false;
  bool pictureIsPanorama = false;
  bool pictureCalibrating = false;
  bool calibrationGhostOn = false;
  bool calibrationLevelOn = false;
  // Street view or the picture is showing.
  bool backgroundViewActive = false;
  std::optional<common::GeoPoint> streetViewPosition;
  // The home map's camera pin.
  std::optional<common::GeoPoint> cameraPin;
};

// The entries of the group, each with the action of the same name.
enum class BackgroundEntryKind {
  background,           // the background choice
  terrainLight,         // toggleTerrainLighting
  skyMask,              // toggleThreeDTilesSkyMask
  modelOverlay,         // toggleThreeDTilesModelOverlay
  streetViewPin,        // setStreetViewAsCameraPin
  recalibrate,          // startPictureCalibration
  calibrationGhost,     // toggleCalibrationGhost
  calibrationLevel,     // toggleCalibrationLevel
  cancelCalibration,    // cancelPictureCalibration
  finishCalibration,    // finishPictureCalibration
};

// The picture an entry shows: an icon, or one of the two glyphs drawn here.
enum class BackgroundEntryIcon { image, brightness, terrain, layers, cameraPinGlyph, edit, levelGlyph, close, check };

// One button of the group: its kind (which names its tooltip label), its
// picture, and whether its switch is on (drawn in the accent colour).
struct BackgroundEntry {
  BackgroundEntryKind kind = BackgroundEntryKind::background;
  BackgroundEntryIcon icon = BackgroundEntryIcon::image;
  bool on = false;

  bool operator==(const BackgroundEntry&) const = default;
};

// How the group shows: the rail's single "background" button, a toolbar of
// the background's quick switches, or the flat picture's calibration toolbar.
enum class BackgroundPanelKind { singleButton, backgroundToolbar, calibrationToolbar };

struct BackgroundPanel {
  BackgroundPanelKind kind = BackgroundPanelKind::singleButton;
  std::vector<BackgroundEntry> entries;

  bool operator==(const BackgroundPanel&) const = default;
};

// Whether the background is a flat (not 360-degree) picture.
bool isFlatPictureBackground(const BackgroundControlsInput& input);

// Whether the street view can be made the camera pin: it is showing, its
// position is known, and there is no camera pin or it stands more than 1 m
// (geodesic) from the street view.
bool isStreetViewPinOffered(const BackgroundControlsInput& input);

// Where the home map shows the street-view marker: at the street view while
// it can be made the camera pin, else nowhere.
std::optional<common::GeoPoint> streetViewMarkerPosition(const BackgroundControlsInput& input);

// The quick switches of the background, after the "Background" entry:
// "Terrain light" over the shown terrain or usable 3D tiles, "Sky mask" over
// usable 3D tiles while "background" is pinned, the 3D model overlay over
// usable 3D tiles, and the street-view pin. A flat picture gives the
// calibration entries instead.
std::vector<BackgroundEntry> backgroundEntries(const BackgroundControlsInput& input);

// The calibration toolbar: "Background", then "Recalibrate" when not
// calibrating, else the terrain ghost, the level guide, cancel and done.
std::vector<BackgroundEntry> pictureCalibrationEntries(const BackgroundControlsInput& input);

// The group: the calibration toolbar for a flat picture; the quick switches
// when any switch beyond "Background" is offered; else the single button.
BackgroundPanel backgroundPanelEntries(const BackgroundControlsInput& input);

}  // namespace orvane::viewfinder
