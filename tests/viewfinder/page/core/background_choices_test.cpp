/*
 * Checks which backgrounds the viewfinder offers, in what order and with which note. The camera
 * position decides the length of the list, and the key states and camera connection set the notes.
 * From a choice's note and background follow its subtitle and whether it names its service. Each
 * background also maps to an integer value and back, for use by a selection control.
 */
#include "viewfinder/page/core/background_choices.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

using enum ViewfinderBackground;
using enum BackgroundChoiceNote;

TEST(BackgroundChoices, WithoutACameraPositionOnlyTheTerrainAndTheCamera) {
  // Street view is left out with its missing key unmentioned: without a position, the key state
  // plays no part.
  const std::vector<BackgroundChoice> expected{
      {synthetic, none},
      {camera, cameraNotConnected},
  };
  EXPECT_EQ(backgroundChoices({.hasCameraPosition = false, .streetViewKey = ProviderKeyState::keyMissing}), expected);
}

TEST(BackgroundChoices, AtACameraPositionAllFiveInTheirOrderWithTheirSubtitles) {
  // Each row gives the notes expected for the three backgrounds that can carry one; the terrain
  // and the picture have none in any row. Fields not named in an input keep their defaults, which
  // count as usable keys and no Cesium ion. In the "keys missing" row the missing key takes
  // precedence over the note about Cesium ion.
  const struct {
    const char* name;
    BackgroundChoiceInput input;
    BackgroundChoiceNote camera, tiles, streetView;
    bool streetViewNamesService;
  } cases[] = {
      {"usable keys, camera connected",
       {.hasCameraPosition = true, .cameraConnected = true},
       none, none, none, false},
      {"keys switched off, no camera",
       {.hasCameraPosition = true, .streetViewKey = ProviderKeyState::keyOff, .threeDTilesKey = ProviderKeyState::keyOff},
       cameraNotConnected, keyOff, keyOff, true},
      {"keys missing",
       {.hasCameraPosition = true,
        .cameraConnected = true,
        .streetViewKey = ProviderKeyState::keyMissing,
        .threeDTilesKey = ProviderKeyState::keyMissing,
        .threeDTilesViaCesiumIon = true},
       none, keyMissing, keyMissing, true},
      {"tiles served by Cesium ion",
       {.hasCameraPosition = true, .cameraConnected = true, .threeDTilesViaCesiumIon = true},
       none, viaCesiumIon, none, false},
      {"providers unsupported here",
       {.hasCameraPosition = true,
        .cameraConnected = true,
        .streetViewKey = ProviderKeyState::unsupported,
        .threeDTilesKey = ProviderKeyState::unsupported},
       none, keyUnsupported, keyUnsupported, true},
  };
  for (const auto& c : cases) {
    const std::vector<BackgroundChoice> expected{
        {synthetic, none}, {picture, none}, {camera, c.camera}, {google3dTiles, c.tiles}, {streetView, c.streetView},
    };
    const std::vector<BackgroundChoice> choices = backgroundChoices(c.input);
    EXPECT_EQ(choices, expected) << c.name;
    // Street view is last in the list, so back() picks it. It names its service as soon as its key
    // is anything but usable.
    EXPECT_EQ(backgroundChoiceNamesService(choices.back()), c.streetViewNamesService) << c.name;
  }
}

TEST(BackgroundChoices, OnlyAWarningNoteIsASubtitleAndOnlyStreetViewNamesItsService) {
  // Subtitle and service name are independent: an unsupported key gives no subtitle on either
  // background, yet street view still names its service.
  const struct {
    BackgroundChoice choice;
    bool subtitle, namesService;
  } cases[] = {
      {{synthetic, none}, false, false},
      {{camera, cameraNotConnected}, true, false},
      {{google3dTiles, keyOff}, true, false},
      {{google3dTiles, keyMissing}, true, false},
      {{google3dTiles, keyUnsupported}, false, false},
      {{google3dTiles, viaCesiumIon}, true, false},
      {{streetView, none}, false, false},
      {{streetView, keyMissing}, true, true},
      {{streetView, keyUnsupported}, false, true},
  };
  for (const auto& c : cases) {
    // The note is a scoped enum and has no stream output of its own, so its number is printed.
    EXPECT_EQ(backgroundChoiceHasSubtitle(c.choice), c.subtitle) << static_cast<int>(c.choice.note);
    EXPECT_EQ(backgroundChoiceNamesService(c.choice), c.namesService) << static_cast<int>(c.choice.note);
  }
}

TEST(BackgroundChoices, ValuesAreTheBackgroundsIndices) {
  const std::vector<BackgroundChoice> choices = backgroundChoices({.hasCameraPosition = true});
  std::vector<int> values;
  for (const BackgroundChoice& choice : choices) values.push_back(backgroundChoiceValue(choice.background));
  // The values follow the enum, not the position in the list: the picture is second but has value
  // 2, and street view is last with value 1. Treating a row number as a value would select the
  // wrong background.
  EXPECT_EQ(values, (std::vector<int>{0, 2, 4, 3, 1}));
  // Values 0 to 4 are all valid, so the result can be dereferenced; -1 and 5, just outside, give
  // none.
  for (int value = 0; value < 5; ++value) EXPECT_EQ(backgroundChoiceValue(*backgroundOfChoiceValue(value)), value);
  EXPECT_EQ(backgroundOfChoiceValue(-1), std::nullopt);
  EXPECT_EQ(backgroundOfChoiceValue(5), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
