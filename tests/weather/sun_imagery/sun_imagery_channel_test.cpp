#include "weather/sun_imagery/sun_imagery_channel.h"

#include <gtest/gtest.h>

#include "l10n/generated/cards_locales.h"

namespace orvane::weather {
namespace {

TEST(GongHalphaChannels, FieldsAndDescriptions) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  const auto german = l10n::cards::makeLocaleMessages("de");

  const SunImageryChannel& plain = gongHalphaChannel();
  EXPECT_EQ(&plain, &gongHalphaChannel());
  EXPECT_TRUE(plain.latestUrl.ends_with("/HA/hav/"));
  EXPECT_EQ(plain.label, "H-alpha");
  EXPECT_EQ(plain.shownLabel(*english), "H-alpha");
  EXPECT_EQ(plain.sdoCode, "GONGHA");
  EXPECT_FALSE(plain.helioviewerSourceId);
  EXPECT_EQ(plain.helioviewerScale, 0);
  EXPECT_TRUE(plain.isGongHalpha);
  EXPECT_FALSE(plain.tinted);
  EXPECT_EQ(plain.description(*english), "Hydrogen-alpha — the chromosphere (filaments, prominences, flares).");

  const SunImageryChannel& colour = gongHalphaColorChannel();
  EXPECT_EQ(colour.latestUrl, plain.latestUrl);
  EXPECT_EQ(colour.label, "H-alpha (Colorized)");
  EXPECT_EQ(colour.sdoCode, "GONGHACOLOR");
  EXPECT_TRUE(colour.isGongHalpha);
  EXPECT_FALSE(colour.tinted);
  EXPECT_EQ(colour.description(*english),
            "Hydrogen-alpha, tinted orange — the chromosphere (filaments, prominences, flares).");
  EXPECT_NE(colour.description(*german), colour.description(*english));
}

}  // namespace
}  // namespace orvane::weather
