// The map type names and the themed road-map style the Google page gets.
#include "map/engines/themed_google_map_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvane::map {
namespace {

using common::Brightness;
using common::ThemePalette;
using common::ThemePreset;

// For satellite and hybrid the road labels alone decide the name: with them both give "hybrid",
// without them both give "satellite". The standard type stays "roadmap" either way.
TEST(GoogleMapTypeName, FollowsTheTypeAndTheRoadLabels) {
  const struct {
    HomeMapType type;
    bool roads;
    const char* name;
  } cases[] = {
      {HomeMapType::standard, true, "roadmap"},   {HomeMapType::standard, false, "roadmap"},
      {HomeMapType::terrain, true, "terrain"},    {HomeMapType::satellite, true, "hybrid"},
      {HomeMapType::satellite, false, "satellite"}, {HomeMapType::hybrid, true, "hybrid"},
      {HomeMapType::hybrid, false, "satellite"},
  };
  for (const auto& c : cases) EXPECT_EQ(googleMapTypeName(c.type, c.roads), c.name) << c.name;
}

// A fixed light or dark appearance keeps the given palette if it already has that brightness, and
// otherwise swaps in one set preset: daylight for light, auroraTeal for dark. Automatic keeps
// whatever it is given.
TEST(MapStylePalette, TakesThePresetOfTheWantedBrightness) {
  const ThemePalette& dark = common::builtInPalette(ThemePreset::nebulaViolet);
  const ThemePalette& light = common::builtInPalette(ThemePreset::paperWarm);
  // The cases below mean something only if the two presets really differ in brightness, so this is
  // settled first.
  ASSERT_EQ(dark.brightness, Brightness::dark);
  ASSERT_EQ(light.brightness, Brightness::light);
  EXPECT_EQ(mapStylePalette(HomeMapAppearance::light, dark), common::builtInPalette(ThemePreset::daylight));
  EXPECT_EQ(mapStylePalette(HomeMapAppearance::dark, light), common::builtInPalette(ThemePreset::auroraTeal));
  EXPECT_EQ(mapStylePalette(HomeMapAppearance::automatic, dark), dark);
  EXPECT_EQ(mapStylePalette(HomeMapAppearance::automatic, light), light);
  EXPECT_EQ(mapStylePalette(HomeMapAppearance::dark, dark), dark);
}

// The other map types get no value at all, rather than an empty style.
TEST(ThemedGoogleMapStyle, OnlyTheRoadMapIsThemed) {
  const ThemePalette& palette = common::builtInPalette(ThemePreset::auroraTeal);
  for (HomeMapType type : {HomeMapType::terrain, HomeMapType::satellite, HomeMapType::hybrid}) {
    EXPECT_FALSE(themedGoogleMapStyle(type, HomeMapAppearance::automatic, palette).has_value());
  }
  EXPECT_TRUE(themedGoogleMapStyle(HomeMapType::standard, HomeMapAppearance::automatic, palette).has_value());
}

// mix(a, b, t) per channel of 8-bit colours, as the style's colour text.
std::string mixed(common::ArgbColor a, common::ArgbColor b, double t) {
  // Mixes on a 0 to 1 scale and rounds only at the end, since rounding earlier could shift a
  // channel by one. For x 0, y 255 and t 0.54 the result is 137.7, rounded to 138, which is
  // written as 8a.
  const auto channel = [t](int x, int y) {
    return static_cast<int>(std::lround((x / 255.0 * (1 - t) + y / 255.0 * t) * 255.0));
  };
  // Eight characters hold the "#", six hex digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
  return text;
}

// Runs once with a dark and once with a light preset, as several mixes use other weights or other
// colours depending on brightness. The appearance is automatic, so the palette passed in is the
// one the style is made from.
TEST(ThemedGoogleMapStyle, EighteenRulesInOrderWithThePaletteMixes) {
  for (ThemePreset preset : {ThemePreset::auroraTeal, ThemePreset::daylight}) {
    const ThemePalette& p = common::builtInPalette(preset);
    const bool dark = p.brightness == Brightness::dark;
    const auto text = themedGoogleMapStyle(HomeMapType::standard, HomeMapAppearance::automatic, p);
    ASSERT_TRUE(text);
    // The ordered form keeps the keys as they were written. A plain nlohmann::json object sorts
    // them, and begin() would then say nothing about which key came first.
    const nlohmann::ordered_json style = nlohmann::ordered_json::parse(*text);
    ASSERT_EQ(style.size(), 18u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(style[i].contains("featureType")) << "rule " << i + 1 << " has no feature type key at all";
      EXPECT_EQ(style[i].begin().key(), "elementType");
    }
    EXPECT_EQ(style[3].begin().key(), "featureType");
    EXPECT_EQ(style[3]["featureType"], "administrative");
    EXPECT_EQ(style[17]["featureType"], "water");
    EXPECT_EQ(style[17]["elementType"], "labels.text.stroke");
    // Reads the colour from the first styler of a rule. Indexes count from 0, so index 17 is the
    // last of the 18 rules.
    const auto colour = [&](int rule) { return style[rule]["stylers"][0]["color"].get<std::string>(); };
    // The weight is the share of the second colour: a dark base takes 54 % of the surface colour,
    // a light one 42 %.
    EXPECT_EQ(colour(0), dark ? mixed(p.background, p.surface, 0.54) : mixed(p.background, p.surface, 0.42));
    EXPECT_EQ(colour(2), colour(0)) << "the label stroke is the base";
    EXPECT_EQ(colour(1), googleColourText(dark ? p.text : p.dimText));
    EXPECT_EQ(colour(3), googleColourText(p.border));
    EXPECT_EQ(colour(15), dark ? mixed(p.background, p.moon, 0.2) : mixed(p.moon, p.surface, 0.74));
    // The stroke around the water labels has the same colour as rule index 15, just as the general
    // label stroke repeats the base.
    EXPECT_EQ(colour(17), colour(15));
    EXPECT_EQ(colour(5), mixed(p.dimText, p.accent, 0.2));
  }
}

TEST(GoogleColourText, DropsAlphaAndPadsWithZeros) {
  // 0x80010203 has alpha 80 and the channels 01, 02 and 03. The alpha is left out, and each
  // channel keeps its leading zero, so the text has six digits.
  EXPECT_EQ(googleColourText(common::ArgbColor{0x80010203u}), "#010203");
  EXPECT_EQ(googleColourText(common::ArgbColor{0xFFFFFFFFu}), "#ffffff");
}

}  // namespace
}  // namespace orvane::map
