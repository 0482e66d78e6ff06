// The texts and icons of the viewfinder's controls: every label in English,
// every Material icon a glyph of the icon font.

#include "viewfinder/page/viewfinder_control_labels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/material_icons.h"
#include "viewfinder/page/core/control_rail_rules.h"
#include "viewfinder/page/core/viewfinder_controls.h"

namespace orvane::viewfinder {
namespace {

// Both message tables are built anew for each test and handed on by reference, because a label may
// come from either of them: controlLabel, controlGroupLabel and terrainModeLabel take the pair,
// while the background choice functions take viviz alone.
class ViewfinderControlLabelsTest : public ::testing::Test {
 protected:
  std::shared_ptr<const common::AppLocalizations> cards = l10n::cards::makeLocaleMessages("en");
  std::shared_ptr<const common::AppLocalizations> viviz = l10n::viviz::makeLocaleMessages("en");
};

TEST_F(ViewfinderControlLabelsTest, EveryControlHasItsEnglishLabel) {
  // The last row, cityBuildings, expects an empty text: it stands for an id that gets no label,
  // and it is the one row the size check further down adds to the catalogue's count.
  const std::pair<std::string_view, std::string_view> labels[] = {
      {"background", "Background"},
      {"terrainMode", "Terrain"},
      {"elevationSource", "Elevation source"},
      {"farTerrain", "Far terrain"},
      {"onlineBuildingModels", "Online building models"},
      {"myBuildingModels", "My building models"},
      {"osm", "OSM buildings"},
      {"modelEdges", "Draw edges"},
      {"peaks", "Peak names"},
      {"sunMoonTrack", "Sun & Moon paths"},
      {"sunMoonSweep", "Sun & Moon Sweep"},
      {"sceneDot", "Show scene dot"},
      {"sunImage", "Sun image"},
      {"meteorSim", "Meteor simulation"},
      {"hideDaylight", "Hide Daylight"},
      {"skyColors", "Realistic sky and cloud colors"},
      {"poleGuide", "Celestial Pole Guide"},
      {"play", "Play"},
      {"sharpen", "Sharpen terrain"},
      {"search", "Sky Search"},
      {"aimScene", "Aim at scene"},
      {"skyDrag", "Drag Sky"},
      {"cameraHeight", "Camera Height"},
      {"dofBokeh", "DOF bokeh"},
      {"panoramaSimulation", "Panorama simulation"},
      {"aerialSimulation", "Aerial simulation"},
      {"dofDetails", "DOF details"},
      {"exposurePreview", "Exposure preview"},
      {"exposureDetails", "Exposure details"},
      {"capture", "Photo capture"},
      {"fullscreen", "Full screen"},
      {"rotationMode", "Orientation"},
      {"cityBuildings", ""},
  };
  // The streamed id names the failing row, since all the rows share this one expectation.
  for (const auto& [id, english] : labels) {
    EXPECT_EQ(controlLabel(*cards, *viviz, id), english) << id;
  }
  // The table has 33 rows for 32 catalogue ids plus cityBuildings. A control added to the
  // catalogue without a row here fails this line, though only the number is compared, not the
  // names.
  EXPECT_EQ(std::size(labels), viewfinderControlIds().size() + 1);

  EXPECT_EQ(controlGroupLabel(*cards, *viviz, kGroupBackground), "Background");
  EXPECT_EQ(controlGroupLabel(*cards, *viviz, kGroupSunMoon), "Sun & Moon");
  EXPECT_EQ(controlGroupLabel(*cards, *viviz, kGroupTerrain), "Terrain");
  EXPECT_EQ(controlGroupLabel(*cards, *viviz, kGroupMapObjects), "Map objects");
  EXPECT_EQ(controlGroupLabel(*cards, *viviz, kGroupControls), "Controls");
  // Passed as plain text and not as one of the constants, this name comes back just as it was
  // given.
  EXPECT_EQ(controlGroupLabel(*cards, *viviz, "Lights"), "Lights");

  std::vector<std::string> options;
  // The labels are collected in the order of terrainModeOptions(), so the comparison fixes the
  // order of the choices as well as their words.
  for (const int mode : terrainModeOptions()) options.push_back(terrainModeLabel(*cards, *viviz, mode));
  EXPECT_EQ(options, (std::vector<std::string>{"Off", "Flat surface", "Terrain relief", "Satellite imagery"}));
  // A mode with no label gives an empty string, neither a fallback name nor an error.
  EXPECT_EQ(terrainModeLabel(*cards, *viviz, 7), "");
}

TEST_F(ViewfinderControlLabelsTest, BackgroundChoicesAndEntriesHaveTheirEnglishTexts) {
  // A choice is a background plus a note, and the note can change the title too: streetView reads
  // "Streetview" with no note but "Google Streetview" with keyOff or keyMissing. A missing
  // subtitle is nullopt, not an empty string, as the keyUnsupported row shows.
  const struct {
    BackgroundChoice choice;
    std::string label;
    std::optional<std::string> subtitle;
  } choices[] = {
      {{ViewfinderBackground::synthetic, BackgroundChoiceNote::none}, "3D terrain", std::nullopt},
      {{ViewfinderBackground::picture, BackgroundChoiceNote::none}, "Picture VR", std::nullopt},
      {{ViewfinderBackground::camera, BackgroundChoiceNote::cameraNotConnected}, "Camera Diru View",
       "Connect a camera first"},
      {{ViewfinderBackground::google3dTiles, BackgroundChoiceNote::viaCesiumIon}, "Google 3D Tiles", "Via Cesium ion"},
      {{ViewfinderBackground::google3dTiles, BackgroundChoiceNote::keyUnsupported}, "Google 3D Tiles", std::nullopt},
      {{ViewfinderBackground::streetView, BackgroundChoiceNote::none}, "Streetview", std::nullopt},
      {{ViewfinderBackground::streetView, BackgroundChoiceNote::keyOff}, "Google Streetview",
       "Key is switched off — tap to turn it on"},
      {{ViewfinderBackground::streetView, BackgroundChoiceNote::keyMissing}, "Google Streetview",
       "No key yet — tap to add one"},
  };
  for (const auto& c : choices) {
    EXPECT_EQ(backgroundChoiceLabel(*viviz, c.choice), c.label) << c.label;
    EXPECT_EQ(backgroundChoiceSubtitle(*viviz, c.choice), c.subtitle) << c.label;
  }
  // Without a note to go by, the background alone gives the short name, the same as the choice
  // with BackgroundChoiceNote::none.
  EXPECT_EQ(backgroundLabel(*viviz, ViewfinderBackground::streetView), "Streetview");

  const std::pair<BackgroundEntryKind, std::string_view> entries[] = {
      {BackgroundEntryKind::background, "Background"},
      {BackgroundEntryKind::terrainLight, "Terrain light"},
      {BackgroundEntryKind::skyMask, "Sky mask"},
      {BackgroundEntryKind::cancelCalibration, "Cancel"},
      {BackgroundEntryKind::finishCalibration, "Done"},
  };
  for (const auto& [kind, english] : entries) EXPECT_EQ(backgroundEntryLabel(*cards, *viviz, kind), english);
  // These kinds only have to have some text, so their wording can change without touching this
  // test. The cast to int prints the kind on failure.
  for (const BackgroundEntryKind kind : {BackgroundEntryKind::modelOverlay, BackgroundEntryKind::streetViewPin,
                                         BackgroundEntryKind::recalibrate, BackgroundEntryKind::calibrationGhost,
                                         BackgroundEntryKind::calibrationLevel}) {
    EXPECT_FALSE(backgroundEntryLabel(*cards, *viviz, kind).empty()) << static_cast<int>(kind);
  }
}

TEST_F(ViewfinderControlLabelsTest, EveryMaterialIconOfTheCatalogueResolves) {
  int glyphs = 0;
  for (const std::string_view id : viewfinderControlIds()) {
    // One flag feeds both state arguments, so each id is tried with both off and with both on; an
    // icon for a mixed state is not looked at here.
    for (const bool flag : {false, true}) {
      const ControlIcon icon = controlIcon(id, flag, flag);
      // An icon is either a drawn glyph or a named Material icon. With a glyph the name must be
      // empty, and there is nothing to look up in the font, so the loop moves on.
      if (icon.glyph != ControlGlyph::none) {
        EXPECT_TRUE(icon.materialName.empty()) << id;
        // Only the pass with the flag off counts, otherwise an id with a glyph in both states
        // would be counted twice and the total would be 8 instead of 4.
        glyphs += flag ? 0 : 1;
        continue;
      }
      EXPECT_TRUE(platform::ui::materialIconCodepoint(icon.materialName).has_value())
          << id << ": " << std::string(icon.materialName);
    }
  }
  EXPECT_EQ(glyphs, 4);  // pole guide, focus target, camera height, drone
  // An id outside the catalogue still gets a Material name that the font can draw, so a button
  // never ends up with an unresolvable icon.
  EXPECT_TRUE(platform::ui::materialIconCodepoint(controlIcon("unknown", false, false).materialName));
}

}  // namespace
}  // namespace orvane::viewfinder
