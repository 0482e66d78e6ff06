/*
 * Checks how a background setting turns into quick-switch entries, into the panel that holds them
 * and into the offer of a street view pin. Two builders make an input that meets the conditions of
 * one background, and the tests then change single fields to show which condition adds or drops an
 * entry. The functions under test take their whole input as one struct, so the tests share nothing
 * but a fixed street view point and can run in any order. Entry lists are compared position by
 * position, so their order counts too.
 */
#include "viewfinder/page/core/background_entries.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"

namespace orvane::viewfinder {
namespace {

using enum BackgroundEntryKind;
using Kinds = std::vector<BackgroundEntryKind>;

// Both the street view inputs and away() start from this point, so the metres passed to away() are
// the distance between pin and street view.
constexpr common::GeoPoint kStreetView{46.5580, 7.8350};

// Drops icon and state but keeps order, so a table row needs to spell out just the kinds.
Kinds kindsOf(const std::vector<BackgroundEntry>& entries) {
  Kinds kinds;
  for (const BackgroundEntry& entry : entries) kinds.push_back(entry.kind);
  return kinds;
}

// Meets the provider and position conditions of the 3D tiles, so a test can take one away and see
// its effect alone. Without the pin the sky mask entry falls out while the model overlay stays.
BackgroundControlsInput tiles(bool pinned) {
  return {.background = ViewfinderBackground::google3dTiles,
          .hasCameraPosition = true,
          .threeDTilesUsable = true,
          .backgroundPinned = pinned};
}

// The view is active and has a position, which leaves the camera pin to decide the outcome;
// nullopt stands for a camera without a pin.
BackgroundControlsInput streetViewAt(std::optional<common::GeoPoint> pin) {
  return {.background = ViewfinderBackground::streetView,
          .backgroundViewActive = true,
          .streetViewPosition = kStreetView,
          .cameraPin = pin};
}

// A point `metres` (on the ellipsoid) north-east of the street view.
common::GeoPoint away(double metres) { return common::destinationPoint(kStreetView, metres, 45); }

TEST(BackgroundEntries, EachBackgroundOffersItsQuickSwitches) {
  // The other fields keep their defaults, as in the "terrain shown" row, so hiding the terrain is
  // what removes the light switch.
  BackgroundControlsInput hiddenTerrain{.terrainShown = false};
  BackgroundControlsInput tilesUnusable = tiles(true);
  tilesUnusable.threeDTilesUsable = false;
  BackgroundControlsInput tilesNoPosition = tiles(true);
  tilesNoPosition.hasCameraPosition = false;
  BackgroundControlsInput panorama{.background = ViewfinderBackground::picture, .pictureIsPanorama = true};
  // With no camera pin the street view pin would be offered, so its absence below comes from the
  // one field changed here.
  BackgroundControlsInput streetViewHidden = streetViewAt(std::nullopt);
  streetViewHidden.backgroundViewActive = false;
  BackgroundControlsInput streetViewUnplaced = streetViewAt(std::nullopt);
  streetViewUnplaced.streetViewPosition = std::nullopt;
  const struct {
    const char* name;
    BackgroundControlsInput input;
    Kinds entries;
    BackgroundPanelKind panel;
  } cases[] = {
      {"terrain shown", {}, {background, terrainLight}, BackgroundPanelKind::backgroundToolbar},
      {"terrain hidden", hiddenTerrain, {background}, BackgroundPanelKind::singleButton},
      {"3D tiles, background pinned", tiles(true), {background, terrainLight, skyMask, modelOverlay},
       BackgroundPanelKind::backgroundToolbar},
      {"3D tiles, background not pinned", tiles(false), {background, terrainLight, modelOverlay},
       BackgroundPanelKind::backgroundToolbar},
      {"3D tiles without a provider", tilesUnusable, {background}, BackgroundPanelKind::singleButton},
      {"3D tiles without a camera position", tilesNoPosition, {background}, BackgroundPanelKind::singleButton},
      {"street view without a pin", streetViewAt(std::nullopt), {background, streetViewPin},
       BackgroundPanelKind::backgroundToolbar},
      {"street view not showing yet", streetViewHidden, {background}, BackgroundPanelKind::singleButton},
      {"street view with no position", streetViewUnplaced, {background}, BackgroundPanelKind::singleButton},
      {"panorama picture", panorama, {background}, BackgroundPanelKind::singleButton},
      {"camera", {.background = ViewfinderBackground::camera}, {background}, BackgroundPanelKind::singleButton},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kindsOf(backgroundEntries(c.input)), c.entries) << c.name;
    const BackgroundPanel panel = backgroundPanelEntries(c.input);
    EXPECT_EQ(panel.kind, c.panel) << c.name;
    // A single button panel carries the background entry alone; a toolbar repeats the list of
    // backgroundEntries in the same order.
    EXPECT_EQ(kindsOf(panel.entries), c.panel == BackgroundPanelKind::singleButton ? Kinds{background} : c.entries)
        << c.name;
  }
}

TEST(BackgroundEntries, SwitchesShowTheirStateLabelsAndIcons) {
  BackgroundControlsInput input = tiles(true);
  // Lighting is off while the other two switches are on, so an entry that read a neighbour's flag
  // would show the wrong state.
  input.terrainLightingOn = false;
  input.threeDTilesSkyMaskOn = true;
  input.threeDTilesModelOverlayOn = true;
  const std::vector<BackgroundEntry> expected{
      {background, BackgroundEntryIcon::image, false},
      {terrainLight, BackgroundEntryIcon::brightness, false},
      {skyMask, BackgroundEntryIcon::terrain, true},
      {modelOverlay, BackgroundEntryIcon::layers, true},
  };
  EXPECT_EQ(backgroundEntries(input), expected);
  // The pin entry follows the background entry, so back() picks it out of the two.
  EXPECT_EQ(backgroundEntries(streetViewAt(std::nullopt)).back(),
            (BackgroundEntry{streetViewPin, BackgroundEntryIcon::cameraPinGlyph, false}));
}

TEST(BackgroundEntries, AFlatPictureBecomesTheCalibrationToolbar) {
  // A flat picture gets the calibration toolbar in both states; the calibrating flag decides
  // whether it holds the single recalibrate entry or the four calibration tools.
  BackgroundControlsInput calibrated{.background = ViewfinderBackground::picture, .pictureCalibrating = false};
  // Ghost on and level off differ on purpose, so a mix-up of the two states would be seen in the
  // list.
  BackgroundControlsInput calibrating{.background = ViewfinderBackground::picture,
                                      .pictureCalibrating = true,
                                      .calibrationGhostOn = true,
                                      .calibrationLevelOn = false};
  EXPECT_TRUE(isFlatPictureBackground(calibrated));
  EXPECT_EQ(backgroundPanelEntries(calibrated),
            (BackgroundPanel{BackgroundPanelKind::calibrationToolbar,
                             {{background, BackgroundEntryIcon::image, false},
                              {recalibrate, BackgroundEntryIcon::edit, false}}}));
  const std::vector<BackgroundEntry> toolbar{
      {background, BackgroundEntryIcon::image, false},
      {calibrationGhost, BackgroundEntryIcon::layers, true},
      {calibrationLevel, BackgroundEntryIcon::levelGlyph, false},
      {cancelCalibration, BackgroundEntryIcon::close, false},
      {finishCalibration, BackgroundEntryIcon::check, false},
  };
  EXPECT_EQ(backgroundPanelEntries(calibrating), (BackgroundPanel{BackgroundPanelKind::calibrationToolbar, toolbar}));
  // During calibration the general list, the panel and the dedicated function must agree,
  // whichever of them a caller asks.
  EXPECT_EQ(backgroundEntries(calibrating), toolbar);
  EXPECT_EQ(pictureCalibrationEntries(calibrating), toolbar);
  EXPECT_FALSE(isFlatPictureBackground({.background = ViewfinderBackground::picture, .pictureIsPanorama = true}));
  EXPECT_FALSE(isFlatPictureBackground({.background = ViewfinderBackground::synthetic}));
}

TEST(StreetViewPin, OfferedAndMarkedOnlyMoreThanAMetreFromTheCameraPin) {
  // The pins at 0.999 m and 1.001 m lie a millimetre either side of the limit, so a small error in
  // the distance would flip a row. With no camera pin there is nothing to be close to, and the pin
  // is offered.
  const struct {
    std::optional<common::GeoPoint> pin;
    bool offered;
  } cases[] = {
      {std::nullopt, true}, {kStreetView, false}, {away(0.8), false}, {away(0.999), false},
      {away(1.001), true}, {away(1.5), true},
  };
  for (const auto& c : cases) {
    const BackgroundControlsInput input = streetViewAt(c.pin);
    // The failure message names the row by its pin latitude, with 0 for no pin.
    EXPECT_EQ(isStreetViewPinOffered(input), c.offered) << (c.pin ? c.pin->latitude : 0);
    // The marker stands at the street view's own position, not at the camera pin, and is present
    // exactly when the pin is offered.
    EXPECT_EQ(streetViewMarkerPosition(input), c.offered ? std::optional(kStreetView) : std::nullopt);
  }
  // A pin 1.5 m away is offered in the table above, so the changed background alone causes the
  // refusal.
  BackgroundControlsInput otherBackground = streetViewAt(away(1.5));
  otherBackground.background = ViewfinderBackground::synthetic;
  EXPECT_FALSE(isStreetViewPinOffered(otherBackground));
  EXPECT_EQ(streetViewMarkerPosition(otherBackground), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
