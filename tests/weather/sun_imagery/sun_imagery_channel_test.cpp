/*
 * Checks the channels behind the sun imagery page: the two H-alpha factory channels, the image
 * addresses built from the host settings, the label fallbacks and the full list in page order. The
 * host settings live in the process-wide Preferences instance, so the tests that write them remove
 * them again before they end, and the checks for default addresses rely on those keys being unset.
 * Texts are compared through English and German message sets that are built directly, without a
 * window or page.
 */
#include "weather/sun_imagery/sun_imagery_channel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "l10n/generated/cards_locales.h"
#include "platform/core/preferences.h"
#include "weather/sun_imagery/sun_imagery_services.h"

namespace orvane::weather {
namespace {

// The two factory channels share one image address and differ in label, code and description,
// while tinted is false for both. The H-alpha rows in the page's own list carry other values: no
// code, and tinted true on the colorized one.
TEST(GongHalphaChannels, FieldsAndDescriptions) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  const auto german = l10n::cards::makeLocaleMessages("de");

  const SunImageryChannel plain = gongHalphaChannel();
  EXPECT_EQ(plain.latestUrl, "https://gong2.nso.edu/HA/hav/");
  EXPECT_EQ(plain.label, "H-alpha");
  EXPECT_EQ(channelDisplayLabel(plain, *english), "H-alpha");
  EXPECT_EQ(plain.sdoCode, "GONGHA");
  EXPECT_FALSE(plain.helioviewerSourceId);
  EXPECT_EQ(plain.helioviewerScale, 0);
  EXPECT_TRUE(plain.isGongHalpha);
  EXPECT_FALSE(plain.tinted);
  EXPECT_EQ(plain.description(*english), "Hydrogen-alpha — the chromosphere (filaments, prominences, flares).");

  const SunImageryChannel colour = gongHalphaTintedChannel();
  EXPECT_EQ(colour.latestUrl, plain.latestUrl);
  EXPECT_EQ(colour.label, "H-alpha (Colorized)");
  EXPECT_EQ(colour.sdoCode, "GONGHACOLOR");
  EXPECT_TRUE(colour.isGongHalpha);
  EXPECT_FALSE(colour.tinted);
  EXPECT_EQ(colour.description(*english),
            "Hydrogen-alpha, tinted orange — the chromosphere (filaments, prominences, flares).");
  // Only a difference is required, so the German wording may change, but falling back to the
  // English text fails here.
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
      // This case runs first, so removing the key also clears a value that an earlier test in the
      // same process may have left.
      preferences.remove(kGongHostKey);
    }
    EXPECT_EQ(gongHalphaDirectory(), c.directory) << c.host.value_or("(unset)");
    EXPECT_EQ(gongHalphaChannel().latestUrl, c.directory) << "the channel follows the setting at once";
  }
  // The checks above are EXPECT, which carries on after a failure, so this cleanup is reached even
  // when a case fails.
  preferences.remove(kGongHostKey);
}

// The page's list follows the image servers' settings whenever it is asked
// for, not only as they stood the first time.
TEST(SunImageryChannels, TheListFollowsTheServerSettings) {
  auto& preferences = platform::Preferences::instance();
  preferences.remove(kSdoHostKey);
  EXPECT_EQ(sunImageryChannels().front().latestUrl, "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_HMIIC.jpg");
  preferences.setString(kSdoHostKey, "http://127.0.0.1:8080/sdo");
  preferences.setString(kGongHostKey, "gong.mirror.example");
  // The SDO host has a path but no closing slash, and exactly one slash still joins it to assets.
  EXPECT_EQ(sunImageryChannels().front().latestUrl, "http://127.0.0.1:8080/sdo/assets/img/latest/latest_1024_HMIIC.jpg");
  EXPECT_EQ(sunImageryChannels()[1].latestUrl, "https://gong.mirror.example/HA/hav/");
  preferences.remove(kSdoHostKey);
  preferences.remove(kGongHostKey);
  EXPECT_EQ(sunImageryChannels()[1].latestUrl, "https://gong2.nso.edu/HA/hav/");
}

// A label function wins over the fixed label only when it returns a value; with no function, or
// one that returns nullopt, the fixed label is shown. A default-built channel has no time-lapse
// source.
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

  // Each of these channels sets a single source field, which proves that either one is enough
  // without the other.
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

TEST(SunImageryChannels, TheElevenChannelsOfThePage) {
  const auto english = l10n::cards::makeLocaleMessages("en");
  const auto german = l10n::cards::makeLocaleMessages("de");
  // One expected channel. An empty sdoCode or helioviewer means the channel must not have that
  // source, and scale is nonzero only on the two rows with a Helioviewer id.
  struct Row {
    const char* label;
    const char* shown;
    const char* latestUrl;
    std::optional<std::string> sdoCode;
    std::optional<int> helioviewer;
    double scale;
    bool gong;
    bool tinted;
    const char* description;
  };
  // The order matters: rows are matched to the page's channels by index, not by label.
  const Row rows[] = {
      {"Sunspots", "Sunspots", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_HMIIC.jpg", "HMIIC", {}, 0,
       false, false, "White-light view — dark sunspots mark magnetically active regions."},
      {"H-alpha", "H-alpha", "https://gong2.nso.edu/HA/hav/", {}, {}, 0, true, false,
       "Hydrogen-alpha (GONG) — the chromosphere: filaments, prominences and flares."},
      {"H-alpha (Colorized)", "H-alpha (Colorized)", "https://gong2.nso.edu/HA/hav/", {}, {}, 0, true, true,
       "Hydrogen-alpha (GONG), tinted orange — the chromosphere: filaments, prominences and flares."},
      {"AIA 304", "AIA 304", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_0304.jpg", "0304", {}, 0, false,
       false, "Extreme-UV (304 Å) — the chromosphere, where flares and prominences erupt."},
      {"AIA 193", "AIA 193", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_0193.jpg", "0193", {}, 0, false,
       false, "Extreme-UV (193 Å) — the hot corona, coronal holes and active loops."},
      {"AIA 171", "AIA 171", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_0171.jpg", "0171", {}, 0, false,
       false, "Extreme-UV (171 Å) — cooler coronal loops arcing over active regions."},
      {"AIA 211", "AIA 211", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_0211.jpg", "0211", {}, 0, false,
       false, "Extreme-UV (211 Å) — hot active-region corona (~2 million K)."},
      {"Intensitygram", "Intensitygram", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_HMIIF.jpg", "HMIIF",
       {}, 0, false, false, "Flattened white-light disk in natural color — sunspots stand out."},
      {"Magnetogram", "Magnetogram", "https://sdo.gsfc.nasa.gov/assets/img/latest/latest_1024_HMIBC.jpg", "HMIBC", {},
       0, false, false, "Magnetogram — black and white mark opposite magnetic polarities."},
      {"LASCO C2", "LASCO C2", "https://soho.nascom.nasa.gov/data/realtime/c2/1024/latest.jpg", {}, 4, 24, false,
       false, "SOHO/LASCO C2 coronagraph — the disk is masked to reveal the inner corona and eruptions."},
      {"LASCO C3", "LASCO C3", "https://soho.nascom.nasa.gov/data/realtime/c3/1024/latest.jpg", {}, 5, 112, false,
       false, "SOHO/LASCO C3 coronagraph — wide-field outer corona; tracks large coronal mass ejections."},
  };
  const std::vector<SunImageryChannel>& channels = sunImageryChannels();
  // Two calls with unchanged settings give the same vector object, not a fresh copy.
  EXPECT_EQ(&channels, &sunImageryChannels());
  // Must stop the test on a mismatch, because the loop runs to channels.size() and a twelfth
  // channel would read past the end of rows.
  ASSERT_EQ(channels.size(), std::size(rows));
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const SunImageryChannel& c = channels[i];
    const Row& row = rows[i];
    SCOPED_TRACE(row.label);
    EXPECT_EQ(c.label, row.label);
    EXPECT_EQ(channelDisplayLabel(c, *english), row.shown);
    EXPECT_EQ(c.latestUrl, row.latestUrl);
    // Two empty optionals compare equal and an empty one never equals a value, so a code that
    // turns up on an H-alpha or LASCO row fails here.
    EXPECT_EQ(c.sdoCode, row.sdoCode);
    EXPECT_EQ(c.helioviewerSourceId, row.helioviewer);
    EXPECT_EQ(c.helioviewerScale, row.scale);
    EXPECT_EQ(c.isGongHalpha, row.gong);
    EXPECT_EQ(c.tinted, row.tinted);
    EXPECT_EQ(c.description(*english), row.description);
    EXPECT_NE(c.description(*german), row.description);
    // Holds for the rows with an SDO code, for the LASCO rows with only a Helioviewer id, and for
    // the H-alpha rows, which have neither.
    EXPECT_TRUE(hasTimelapseSource(c));
  }
  // Three labels are localised.
  EXPECT_EQ(channelDisplayLabel(channels[0], *german), "Sonnenflecken");
  EXPECT_EQ(channelDisplayLabel(channels[8], *german), "Magnetogramm");
  EXPECT_EQ(channelDisplayLabel(channels[4], *german), "AIA 193");
}

}  // namespace
}  // namespace orvane::weather
