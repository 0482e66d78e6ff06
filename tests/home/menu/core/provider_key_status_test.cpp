/*
 * Checks which key state stands between the user and a viewfinder background. Two flags about a
 * key become a state, the background decides whose state counts, and that state decides whether
 * the credentials are needed. The state none means that nothing stands in the way.
 */
#include "home/menu/core/provider_key_status.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using enum ProviderKeyStatus;

TEST(ProviderKeyStatus, FromTheStoredKey) {
  EXPECT_EQ(providerKeyStatusFrom(true, true), none);
  // The first flag is off in both of these cases, so the second alone tells a key that is there
  // but off from a missing one.
  EXPECT_EQ(providerKeyStatusFrom(false, true), keyOff);
  EXPECT_EQ(providerKeyStatusFrom(false, false), keyMissing);
}

// Street view depends on its own key alone, the 3D tiles on Google and Cesium, the picture on no
// key. One usable key is enough for the tiles. With neither usable, keyOff on either side outranks
// keyMissing, and an unsupported Google state outranks a missing Cesium key.
TEST(ProviderKeyStatus, ViewfinderBackgrounds) {
  const struct {
    ViewfinderBackground background;
    ProviderKeyStatus streetView, google, cesium, expected;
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
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewfinderBackgroundKeyStatus(c.background, c.streetView, c.google, c.cesium), c.expected)
        << static_cast<int>(c.background) << " " << static_cast<int>(c.google) << " " << static_cast<int>(c.cesium);
  }
}

TEST(ProviderKeyStatus, OnlyAnOffOrMissingKeyOpensTheCredentials) {
  EXPECT_TRUE(needsProviderCredentials(keyOff));
  EXPECT_TRUE(needsProviderCredentials(keyMissing));
  EXPECT_FALSE(needsProviderCredentials(none));
  // An unsupported state differs from none, yet it does not lead to the credentials either.
  EXPECT_FALSE(needsProviderCredentials(unsupported));
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::streetView), "google_streetview");
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::google3dTiles), "google_3d_tiles");
  EXPECT_EQ(viewfinderBackgroundProvider(ViewfinderBackground::picture), std::nullopt);
}

}  // namespace
}  // namespace orvane::home
