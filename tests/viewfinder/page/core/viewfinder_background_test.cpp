/*
 * Follows a provider key from storage to its effect on the viewfinder. Two flags become a
 * ProviderKeyState, the states of three providers are reduced to the one that matters for the
 * chosen background, and that state decides whether the credentials are opened. A separate test
 * ties the background enum to the names it is stored under.
 */
#include "viewfinder/page/core/viewfinder_background.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

using enum ProviderKeyState;

TEST(ProviderKeyState, FromTheStoredKey) {
  // Once the first flag is false, the second tells a key that is there but off from one that is
  // missing.
  EXPECT_EQ(providerKeyStateFrom(true, true), none);
  EXPECT_EQ(providerKeyStateFrom(false, true), keyOff);
  EXPECT_EQ(providerKeyStateFrom(false, false), keyMissing);
}

TEST(ProviderKeyState, ViewfinderBackgrounds) {
  const struct {
    ViewfinderBackground background;
    // For Google 3D tiles one usable key is enough, Google's or Cesium's. Failing that, keyOff on
    // either side outranks keyMissing, and a Google state of unsupported outranks a missing Cesium
    // key. The street view state has no say there: it is none in rows that still expect keyOff.
    ProviderKeyState streetView, google, cesium, expected;
  } cases[] = {
      {ViewfinderBackground::streetView, none, keyMissing, keyMissing, none},
      {ViewfinderBackground::streetView, keyOff, none, none, keyOff},
      {ViewfinderBackground::streetView, keyMissing, none, none, keyMissing},
      {ViewfinderBackground::google3dTiles, keyMissing, none, keyMissing, none},
      // No Google key, but an active Cesium key: straight into the viewfinder.
      {ViewfinderBackground::google3dTiles, keyMissing, keyMissing, none, none},
      {ViewfinderBackground::google3dTiles, none, keyMissing, keyOff, keyOff},
      {ViewfinderBackground::google3dTiles, none, keyOff, keyMissing, keyOff},
      {ViewfinderBackground::google3dTiles, none, keyMissing, keyMissing, keyMissing},
      {ViewfinderBackground::google3dTiles, none, unsupported, keyMissing, unsupported},
      {ViewfinderBackground::picture, keyMissing, keyMissing, keyMissing, none},
      {ViewfinderBackground::synthetic, keyMissing, keyMissing, keyMissing, none},
      {ViewfinderBackground::camera, keyOff, keyOff, keyOff, none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewfinderBackgroundKeyState(c.background, c.streetView, c.google, c.cesium), c.expected)
        << static_cast<int>(c.background) << " " << static_cast<int>(c.google) << " " << static_cast<int>(c.cesium);
  }
}

TEST(ProviderKeyState, OnlyAnOffOrMissingKeyOpensTheCredentials) {
  EXPECT_TRUE(needsProviderCredentials(keyOff));
  EXPECT_TRUE(needsProviderCredentials(keyMissing));
  EXPECT_FALSE(needsProviderCredentials(none));
  EXPECT_FALSE(needsProviderCredentials(unsupported));
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::streetView), "google_streetview");
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::google3dTiles), "google_3d_tiles");
  // These three backgrounds name no provider, in line with the table above, where they give none
  // although no key is usable.
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::picture), std::nullopt);
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::synthetic), std::nullopt);
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::camera), std::nullopt);
}

TEST(ViewfinderBackground, StoredNamesRoundTripInTheirFixedOrder) {
  const std::string_view names[] = {"synthetic", "streetView", "picture", "google3dTiles", "camera"};
  for (int index = 0; index < 5; ++index) {
    // The cast pins the enumerator values 0 to 4, so reordering the backgrounds or inserting one
    // in the middle fails here even if names and values still convert both ways.
    const auto background = static_cast<ViewfinderBackground>(index);
    EXPECT_EQ(viewfinderBackgroundName(background), names[index]);
    EXPECT_EQ(viewfinderBackgroundFromName(names[index]), background);
  }
  // Matching is case sensitive, and an unknown name gives no value instead of falling back to a
  // default background.
  EXPECT_EQ(viewfinderBackgroundFromName("StreetView"), std::nullopt);
  EXPECT_EQ(viewfinderBackgroundFromName(""), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
