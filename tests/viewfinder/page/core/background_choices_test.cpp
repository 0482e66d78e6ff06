#include "viewfinder/page/core/background_choices.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

using enum ViewfinderBackground;
using Subtitle = std::optional<std::string>;

TEST(BackgroundChoices, WithoutACameraPositionOnlyTheTerrainAndTheCamera) {
  const std::vector<BackgroundChoice> expected{
      {synthetic, "vr_background_synthetic", std::nullopt},
      {camera, "vr_background_camera", "vr_background_camera_none"},
  };
  EXPECT_EQ(backgroundChoices({.hasCameraPosition = false, .streetViewKey = ProviderKeyState::keyMissing}), expected);
}

TEST(BackgroundChoices, AtACameraPositionAllFiveInTheirOrderWithTheirSubtitles) {
  const struct {
    const char* name;
    BackgroundChoiceInput input;
    Subtitle camera, tiles;
    std::string streetViewLabel;
    Subtitle streetView;
  } cases[] = {
      {"usable keys, camera connected",
       {.hasCameraPosition = true, .cameraConnected = true},
       std::nullopt, std::nullopt, "text_streetview", std::nullopt},
      {"keys switched off, no camera",
       {.hasCameraPosition = true, .streetViewKey = ProviderKeyState::keyOff, .threeDTilesKey = ProviderKeyState::keyOff},
       "vr_background_camera_none", "vr_background_key_off", "cred_svc_google_streetview_name", "vr_background_key_off"},
      {"keys missing",
       {.hasCameraPosition = true,
        .cameraConnected = true,
        .streetViewKey = ProviderKeyState::keyMissing,
        .threeDTilesKey = ProviderKeyState::keyMissing,
        .threeDTilesViaCesiumIon = true},
       std::nullopt, "vr_background_key_none", "cred_svc_google_streetview_name", "vr_background_key_none"},
      {"tiles served by Cesium ion",
       {.hasCameraPosition = true, .cameraConnected = true, .threeDTilesViaCesiumIon = true},
       std::nullopt, "vr_background_via_cesium_ion", "text_streetview", std::nullopt},
      {"providers unsupported here",
       {.hasCameraPosition = true,
        .cameraConnected = true,
        .streetViewKey = ProviderKeyState::unsupported,
        .threeDTilesKey = ProviderKeyState::unsupported},
       std::nullopt, std::nullopt, "cred_svc_google_streetview_name", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::vector<BackgroundChoice> expected{
        {synthetic, "vr_background_synthetic", std::nullopt},
        {picture, "vr_background_photo", std::nullopt},
        {camera, "vr_background_camera", c.camera},
        {google3dTiles, "text_google_3d_tiles", c.tiles},
        {streetView, c.streetViewLabel, c.streetView},
    };
    EXPECT_EQ(backgroundChoices(c.input), expected) << c.name;
  }
}

TEST(BackgroundChoices, ValuesAreTheBackgroundsIndices) {
  const std::vector<BackgroundChoice> choices = backgroundChoices({.hasCameraPosition = true});
  std::vector<int> values;
  for (const BackgroundChoice& choice : choices) values.push_back(backgroundChoiceValue(choice.background));
  EXPECT_EQ(values, (std::vector<int>{0, 2, 4, 3, 1}));
  for (int value = 0; value < 5; ++value) EXPECT_EQ(backgroundChoiceValue(*backgroundOfChoiceValue(value)), value);
  EXPECT_EQ(backgroundOfChoiceValue(-1), std::nullopt);
  EXPECT_EQ(backgroundOfChoiceValue(5), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
