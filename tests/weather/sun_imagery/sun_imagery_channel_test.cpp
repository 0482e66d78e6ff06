#include "weather/sun_imagery/sun_imagery_channel.h"

#include <gtest/gtest.h>

#include "l10n/generated/cards_locales.h"
#include "platform/core/preferences.h"

namespace orvane::weather {
namespace {

TEST(GongHalphaChannels, FieldsAndDescriptions) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  const auto german = l10n::cards::makeLocaleMessages("de");

  const SunImageryChannel& plain = gongHalphaChannel();
  EXPECT_EQ(&plain, &gongHalphaChannel());
  EXPECT_EQ(plain.latestUrl, "https://gong2.nso.edu/HA/hav/");
  EXPECT_EQ(plain.label, "H-alpha");
  EXPECT_EQ(channelDisplayLabel(plain, *english), "H-alpha");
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

TEST(GongHalphaChannels, TheImageServerIsASetting) {
  auto& preferences = platform::Preferences::instance();
  const struct {
    std::optional<std::string> host;
    std::string directory;
  } cases[] = {
      {std::nullopt, "https://gong2.nso.edu/HA/hav/"},
      {"  ", "https://gong2.nso.edu/HA/hav/"},
      {"gong.mirror.example", "https://gong.mirror.example/HA/hav/"},
      {" gong.mirror.example\n", "https://gong.mirror.example/HA/hav/"},
      {"http://127.0.0.1:8080/mirror/", "http://127.0.0.1:8080/mirror/HA/hav/"},
  };
  for (const auto& c : cases) {
    if (c.host) {
      preferences.setString(kGongHostKey, *c.host);
    } else {
      preferences.remove(kGongHostKey);
    }
    EXPECT_EQ(gongHalphaDirectory(), c.directory) << c.host.value_or("(unset)");
  }
  preferences.remove(kGongHostKey);
}

TEST(SunImageryChannels, TimelapseSourceAndLabel) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  SunImageryChannel channel;
  channel.label = "Plain";
  EXPECT_FALSE(hasTimelapseSource(channel));
  EXPECT_EQ(channelDisplayLabel(channel, *english), "Plain");
  channel.labelText = [](const common::AppLocalizations&) { return std::optional<std::string>(); };
  EXPECT_EQ(channelDisplayLabel(channel, *english), "Plain") << "a label function that gives nothing";
  channel.labelText = [](const common::AppLocalizations&) { return std::optional<std::string>("Taches"); };
  EXPECT_EQ(channelDisplayLabel(channel, *english), "Taches");

  const auto withSdo = [] {
    SunImageryChannel c;
    c.sdoCode = "0171";
    return c;
  }();
  const auto withHelioviewer = [] {
    SunImageryChannel c;
    c.helioviewerSourceId = 4;
    return c;
  }();
  EXPECT_TRUE(hasTimelapseSource(withSdo));
  EXPECT_TRUE(hasTimelapseSource(withHelioviewer));
  EXPECT_TRUE(hasTimelapseSource(gongHalphaChannel()));
}

}  // namespace
}  // namespace orvane::weather
