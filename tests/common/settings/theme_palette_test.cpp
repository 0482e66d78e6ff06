#include "common/settings/theme_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/settings/argb_color_qt.h"

namespace orvane::common {
namespace {

using Json = nlohmann::ordered_json;

constexpr ThemePreset kBuiltIn[] = {ThemePreset::auroraTeal, ThemePreset::goldenHour, ThemePreset::nebulaViolet,
                                    ThemePreset::nightVision, ThemePreset::deepSpace, ThemePreset::slate,
                                    ThemePreset::daylight, ThemePreset::paperWarm, ThemePreset::daybreak,
                                    ThemePreset::blossom};

TEST(ThemePalette, PresetsHoldTheirColours) {
  struct Row {
    ThemePreset preset;
    Brightness brightness;
    std::uint32_t background, text, accent, accentInk, accentSoft, accentBorder, off, guide, guideInk, datePast;
  };
  const std::vector<Row> rows = {
      {ThemePreset::auroraTeal, Brightness::dark, 0xFF121626, 0xFFF3F5FB, 0xFF3FE3B4, 0xFF06251B, 0x263FE3B4,
       0x6B3FE3B4, 0xFF2B3350, 0xFFFFD400, 0xFF2B2300, 0xFFFBB600},
      {ThemePreset::goldenHour, Brightness::dark, 0xFF17130C, 0xFFF6F1E8, 0xFFF2B33C, 0xFF2A1C03, 0x26F2B33C,
       0x6BF2B33C, 0xFF3A2F1A, 0xFF4FD3FF, 0xFF062535, 0xFFFBB600},
      {ThemePreset::nebulaViolet, Brightness::dark, 0xFF141121, 0xFFF2EFFA, 0xFFA98BFF, 0xFF160A30, 0x29A98BFF,
       0x6BA98BFF, 0xFF2E2750, 0xFFFFD400, 0xFF2B2300, 0xFFFBB600},
      {ThemePreset::nightVision, Brightness::dark, 0xFF0A0607, 0xFFE8C9C7, 0xFFFF4A4A, 0xFF1A0202, 0x21FF4A4A,
       0x6BFF4A4A, 0xFF2A1211, 0xFFFFD400, 0xFF2B2300, 0xFFFBB600},
      {ThemePreset::deepSpace, Brightness::dark, 0xFF080B1A, 0xFFEAEEF8, 0xFF3E72F0, 0xFFFFFFFF, 0x2E3E72F0,
       0x803E72F0, 0xFF1D2748, 0xFFFFD400, 0xFF2B2300, 0xFFFBB600},
      {ThemePreset::slate, Brightness::dark, 0xFF0F1318, 0xFFECEEF2, 0xFF8FA6C4, 0xFF0C1117, 0x268FA6C4, 0x6B8FA6C4,
       0xFF262D3A, 0xFFFFD400, 0xFF2B2300, 0xFFFBB600},
      {ThemePreset::daylight, Brightness::light, 0xFFEEF1F6, 0xFF1B2030, 0xFF15C295, 0xFFFFFFFF, 0x2115C295,
       0x7315C295, 0xFFCFD5E2, 0xFFE85D04, 0xFFFFFFFF, 0xFFB45309},
      {ThemePreset::paperWarm, Brightness::light, 0xFFF4EEE1, 0xFF2C2618, 0xFFD9822B, 0xFFFFFFFF, 0x24D9822B,
       0x66D9822B, 0xFFDDD3C0, 0xFF1E5EDB, 0xFFFFFFFF, 0xFFB45309},
      {ThemePreset::daybreak, Brightness::light, 0xFFE9EFF8, 0xFF142039, 0xFF3A6FF0, 0xFFFFFFFF, 0x1F3A6FF0,
       0x6B3A6FF0, 0xFFCDD7E8, 0xFFE85D04, 0xFFFFFFFF, 0xFFB45309},
      {ThemePreset::blossom, Brightness::light, 0xFFF6ECEE, 0xFF2B1B22, 0xFFE85C77, 0xFFFFFFFF, 0x1FE85C77,
       0x6BE85C77, 0xFFE6D6DA, 0xFF1E5EDB, 0xFFFFFFFF, 0xFFB45309},
  };
  for (const Row& r : rows) {
    const ThemePalette& p = builtInPalette(r.preset);
    const std::string name(themePresetName(r.preset));
    EXPECT_EQ(p.preset, r.preset) << name;
    EXPECT_EQ(p.brightness, r.brightness) << name;
    EXPECT_EQ(p.background.value, r.background) << name;
    EXPECT_EQ(p.text.value, r.text) << name;
    EXPECT_EQ(p.accent.value, r.accent) << name;
    EXPECT_EQ(p.accentInk.value, r.accentInk) << name;
    EXPECT_EQ(p.accentSoft.value, r.accentSoft) << name;
    EXPECT_EQ(p.accentBorder.value, r.accentBorder) << name;
    EXPECT_EQ(p.off.value, r.off) << name;
    EXPECT_EQ(p.guide.value, r.guide) << name;
    EXPECT_EQ(p.guideInk.value, r.guideInk) << name;
    EXPECT_EQ(p.datePast.value, r.datePast) << name;
    // The soft and border accents are the accent at lower alphas.
    EXPECT_EQ(p.accentSoft.value & 0xFFFFFF, p.accent.value & 0xFFFFFF) << name;
    EXPECT_EQ(p.accentBorder.value & 0xFFFFFF, p.accent.value & 0xFFFFFF) << name;
    // Sky bodies, traffic and status keep their colours in every preset.
    EXPECT_EQ(p.sun.value, 0xFFFF871Du) << name;
    EXPECT_EQ(p.milkyWay.value, 0xFF74712Du) << name;
    EXPECT_EQ(p.selectionRed.value, 0xFFEA4335u) << name;
  }
  EXPECT_EQ(builtInPalette(ThemePreset::slate).surfaceAlt.value, 0xFF262D3Au);
  EXPECT_EQ(builtInPalette(ThemePreset::paperWarm).surface.value, 0xFFFFFDF7u);
  EXPECT_EQ(builtInPalette(ThemePreset::blossom).dateFuture.value, 0xFF1470C4u);
  EXPECT_EQ(builtInPalette(ThemePreset::nightVision).dateToday.value, 0xFF2ECC71u);
  EXPECT_THROW(builtInPalette(ThemePreset::custom), std::invalid_argument);
}

// The preset table as the palettes are specified: one row per colour that
// differs, one column per preset in the presets' order.
TEST(ThemePalette, EveryPresetHoldsEveryColourOfTheTable) {
  using P = ThemePalette;
  struct KeyRow {
    const char* key;
    ArgbColor P::*color;
    std::array<std::uint32_t, 10> values;
  };
  const std::vector<KeyRow> table = {
      {"background", &P::background, {0xFF121626, 0xFF17130C, 0xFF141121, 0xFF0A0607, 0xFF080B1A, 0xFF0F1318, 0xFFEEF1F6, 0xFFF4EEE1, 0xFFE9EFF8, 0xFFF6ECEE}},
      {"surface", &P::surface, {0xFF1E2438, 0xFF241D12, 0xFF1F1A33, 0xFF160A0B, 0xFF121A33, 0xFF1A1F29, 0xFFFFFFFF, 0xFFFFFDF7, 0xFFFFFFFF, 0xFFFFFFFF}},
      {"surfaceAlt", &P::surfaceAlt, {0xFF28304A, 0xFF332817, 0xFF2B2447, 0xFF21100F, 0xFF1B264A, 0xFF262D3A, 0xFFE6EAF2, 0xFFEBE3D2, 0xFFDCE5F2, 0xFFEFDFE3}},
      {"border", &P::border, {0xFF333B58, 0xFF43361F, 0xFF3A3160, 0xFF3A1614, 0xFF293A66, 0xFF333B49, 0xFFD7DCE7, 0xFFDDD2BC, 0xFFCCD7E9, 0xFFE5D2D7}},
      {"text", &P::text, {0xFFF3F5FB, 0xFFF6F1E8, 0xFFF2EFFA, 0xFFE8C9C7, 0xFFEAEEF8, 0xFFECEEF2, 0xFF1B2030, 0xFF2C2618, 0xFF142039, 0xFF2B1B22}},
      {"dimText", &P::dimText, {0xFF9098B5, 0xFFB7A98C, 0xFFA39BC4, 0xFF9A5E5C, 0xFF8090BC, 0xFF8B93A3, 0xFF6B7488, 0xFF8C8068, 0xFF65789F, 0xFF90757F}},
      {"accent", &P::accent, {0xFF3FE3B4, 0xFFF2B33C, 0xFFA98BFF, 0xFFFF4A4A, 0xFF3E72F0, 0xFF8FA6C4, 0xFF15C295, 0xFFD9822B, 0xFF3A6FF0, 0xFFE85C77}},
      {"accentInk", &P::accentInk, {0xFF06251B, 0xFF2A1C03, 0xFF160A30, 0xFF1A0202, 0xFFFFFFFF, 0xFF0C1117, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
      {"accentSoft", &P::accentSoft, {0x263FE3B4, 0x26F2B33C, 0x29A98BFF, 0x21FF4A4A, 0x2E3E72F0, 0x268FA6C4, 0x2115C295, 0x24D9822B, 0x1F3A6FF0, 0x1FE85C77}},
      {"accentBorder", &P::accentBorder, {0x6B3FE3B4, 0x6BF2B33C, 0x6BA98BFF, 0x6BFF4A4A, 0x803E72F0, 0x6B8FA6C4, 0x7315C295, 0x66D9822B, 0x6B3A6FF0, 0x6BE85C77}},
      {"off", &P::off, {0xFF2B3350, 0xFF3A2F1A, 0xFF2E2750, 0xFF2A1211, 0xFF1D2748, 0xFF262D3A, 0xFFCFD5E2, 0xFFDDD3C0, 0xFFCDD7E8, 0xFFE6D6DA}},
      {"guide", &P::guide, {0xFFFFD400, 0xFF4FD3FF, 0xFFFFD400, 0xFFFFD400, 0xFFFFD400, 0xFFFFD400, 0xFFE85D04, 0xFF1E5EDB, 0xFFE85D04, 0xFF1E5EDB}},
      {"guideInk", &P::guideInk, {0xFF2B2300, 0xFF062535, 0xFF2B2300, 0xFF2B2300, 0xFF2B2300, 0xFF2B2300, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
      {"datePast", &P::datePast, {0xFFFBB600, 0xFFFBB600, 0xFFFBB600, 0xFFFBB600, 0xFFFBB600, 0xFFFBB600, 0xFFB45309, 0xFFB45309, 0xFFB45309, 0xFFB45309}},
      {"dateToday", &P::dateToday, {0xFF2ECC71, 0xFF2ECC71, 0xFF2ECC71, 0xFF2ECC71, 0xFF2ECC71, 0xFF2ECC71, 0xFF15803D, 0xFF15803D, 0xFF15803D, 0xFF15803D}},
      {"dateFuture", &P::dateFuture, {0xFFAAEEFF, 0xFFAAEEFF, 0xFFAAEEFF, 0xFFAAEEFF, 0xFFAAEEFF, 0xFFAAEEFF, 0xFF1470C4, 0xFF1470C4, 0xFF1470C4, 0xFF1470C4}},
  };
  const std::vector<std::pair<ArgbColor P::*, std::uint32_t>> shared = {
      {&P::sun, 0xFFFF871D},          {&P::moon, 0xFF408CFF},         {&P::milkyWayCore, 0xFF2DAA2D},
      {&P::milkyWay, 0xFF74712D},     {&P::satellite, 0xFF49E0FF},    {&P::airplane, 0xFFFFC107},
      {&P::rocket, 0xFFFF6A3D},       {&P::rocketSunlit, 0xFF34C759}, {&P::statusGood, 0xFF4CD964},
      {&P::statusCaution, 0xFFFF9F0A}, {&P::statusBad, 0xFFFF453A},   {&P::selectionRed, 0xFFEA4335}};
  ASSERT_EQ(table.size() + shared.size(), 28u) << "every colour of the palette is in the table";
  for (std::size_t column = 0; column < std::size(kBuiltIn); ++column) {
    const ThemePalette& p = builtInPalette(kBuiltIn[column]);
    const std::string name(themePresetName(kBuiltIn[column]));
    EXPECT_EQ(p.preset, kBuiltIn[column]) << name;
    EXPECT_EQ(p.brightness, column < 6 ? Brightness::dark : Brightness::light) << name;
    for (const KeyRow& row : table) EXPECT_EQ((p.*row.color).value, row.values[column]) << name << " " << row.key;
    for (const auto& [color, value] : shared) EXPECT_EQ((p.*color).value, value) << name;
    // The JSON form names the same colours.
    const Json json = paletteToJson(p);
    for (const KeyRow& row : table) EXPECT_EQ(json[row.key], row.values[column]) << name << " " << row.key;
  }
}

TEST(ThemePalette, PresetsAreStoredByMemberName) {
  for (ThemePreset preset : kBuiltIn) EXPECT_EQ(themePresetByName(themePresetName(preset)), preset);
  EXPECT_EQ(themePresetName(ThemePreset::nebulaViolet), "nebulaViolet");
  EXPECT_EQ(themePresetByName("custom"), ThemePreset::custom);
  EXPECT_EQ(themePresetByName("Blossom"), ThemePreset::auroraTeal);
  EXPECT_EQ(themePresetByName(""), ThemePreset::auroraTeal);
}

TEST(ThemePalette, JsonFormHasTheFixedMembersInOrder) {
  const Json json = paletteToJson(builtInPalette(ThemePreset::daylight));
  ASSERT_EQ(json.size(), 29u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys.front(), "background");
  EXPECT_EQ(keys[11], "brightness");
  EXPECT_EQ(keys.back(), "dateFuture");
  EXPECT_EQ(json["brightness"], 1);
  EXPECT_EQ(json["surface"], 0xFFFFFFFFu);
  EXPECT_FALSE(json.contains("preset"));
  EXPECT_EQ(paletteToPrettyJson(builtInPalette(ThemePreset::daylight)).substr(0, 20), "{\n  \"background\": 42");
}

TEST(ThemePalette, ImportTakesOnlyAcceptableValues) {
  const ThemePalette& base = builtInPalette(ThemePreset::slate);
  struct Case {
    const char* text;
    std::uint32_t accent;
  };
  for (const Case& c : {Case{R"({"accent": "#12ab34"})", 0xFF12AB34}, Case{R"({"accent": "#8012AB34"})", 0x8012AB34},
                        Case{R"({"accent": 0})", 0x00000000}, Case{R"({"accent": 4294967295})", 0xFFFFFFFF},
                        Case{"\xEF\xBB\xBF{\"accent\": \"#12ab34\"}", 0xFF12AB34},
                        Case{R"({"accent": "#12ab34", "unknown": 5, "border": "red"})", 0xFF12AB34}}) {
    const ThemePalette imported = parsePaletteJson(c.text, base);
    EXPECT_EQ(imported.accent.value, c.accent) << c.text;
    EXPECT_EQ(imported.preset, ThemePreset::custom) << c.text;
    EXPECT_EQ(imported.border, base.border) << c.text;
    EXPECT_EQ(imported.brightness, base.brightness) << c.text;
  }

  const ThemePalette light = parsePaletteJson(R"({"brightness": 1})", base);
  EXPECT_EQ(light.brightness, Brightness::light);
  EXPECT_EQ(light.background, base.background) << "every colour of the base is kept";
  EXPECT_EQ(light.datePast, base.datePast);
}

TEST(ThemePalette, ImportFailsWhenNothingIsUsable) {
  const ThemePalette& base = builtInPalette(ThemePreset::auroraTeal);
  struct Case {
    const char* text;
    const char* message;  // null: the JSON decoder's own message
  };
  for (const Case& c : {Case{R"({"accent": "12ab34"})", "No recognised theme values"},
                        Case{R"({"accent": "#12ab3"})", "No recognised theme values"},
                        Case{R"({"accent": 4294967296})", "No recognised theme values"},
                        Case{R"({"accent": -1})", "No recognised theme values"},
                        Case{R"({"accent": 1.5})", "No recognised theme values"},
                        Case{R"({"brightness": 2})", "No recognised theme values"},
                        Case{R"({"brightness": "light"})", "No recognised theme values"},
                        Case{R"({"theme": 1})", "No recognised theme values"},
                        Case{"[1, 2]", "Expected a theme JSON object"}, Case{"\"text\"", "Expected a theme JSON object"},
                        Case{"{\"accent\": ", nullptr}, Case{"", nullptr}}) {
    try {
      parsePaletteJson(c.text, base);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ThemeFormatError& error) {
      if (c.message != nullptr) {
        EXPECT_STREQ(error.what(), c.message) << c.text;
      } else {
        EXPECT_NE(std::string(error.what()).find("parse"), std::string::npos) << error.what();
      }
    }
  }
  // A pasted text nested too deep is refused by the decoder.
  const std::string deep = R"({"accent": "#12ab34", "x": )" + std::string(200, '[') + std::string(200, ']') + "}";
  try {
    parsePaletteJson(deep, base);
    ADD_FAILURE() << "accepted a text nested 200 levels deep";
  } catch (const ThemeFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("nests deeper than 128 levels"), std::string::npos) << error.what();
  }
}

TEST(ThemePalette, ExportedTextImportsToTheSamePalette) {
  for (ThemePreset preset : kBuiltIn) {
    ThemePalette expected = builtInPalette(preset);
    const ThemePalette imported = parsePaletteJson(paletteToPrettyJson(expected), builtInPalette(ThemePreset::slate));
    expected.preset = ThemePreset::custom;
    EXPECT_EQ(imported, expected) << themePresetName(preset);
  }
}

TEST(ThemePalette, PalettesFromStoredJsonFillMissingColours) {
  const ThemePalette dark = themePaletteFromJson(Json{{"accent", 0xFF010203u}});
  EXPECT_EQ(dark.preset, ThemePreset::custom);
  EXPECT_EQ(dark.brightness, Brightness::dark);
  EXPECT_EQ(dark.accent.value, 0xFF010203u);
  EXPECT_EQ(dark.background, builtInPalette(ThemePreset::auroraTeal).background);
  EXPECT_EQ(dark.datePast, builtInPalette(ThemePreset::auroraTeal).datePast);

  const ThemePalette light = themePaletteFromJson(Json{{"brightness", 1}, {"dateToday", 5}});
  EXPECT_EQ(light.brightness, Brightness::light);
  EXPECT_EQ(light.background, builtInPalette(ThemePreset::auroraTeal).background);
  EXPECT_EQ(light.datePast, builtInPalette(ThemePreset::daylight).datePast);
  EXPECT_EQ(light.dateFuture, builtInPalette(ThemePreset::daylight).dateFuture);
  EXPECT_EQ(light.dateToday.value, 5u);

  // Only "brightness": 1: aurora teal throughout but for daylight's three date colours.
  ThemePalette expected = builtInPalette(ThemePreset::auroraTeal);
  expected.preset = ThemePreset::custom;
  expected.brightness = Brightness::light;
  expected.datePast = ArgbColor{0xFFB45309};
  expected.dateToday = ArgbColor{0xFF15803D};
  expected.dateFuture = ArgbColor{0xFF1470C4};
  EXPECT_EQ(themePaletteFromJson(Json{{"brightness", 1}}), expected);
  for (const Json& notLight : {Json(0), Json(2), Json("1"), Json(true)}) {
    EXPECT_EQ(themePaletteFromJson(Json{{"brightness", notLight}}).brightness, Brightness::dark) << notLight.dump();
  }

  const QColor red = toQColor(themePaletteFromJson(Json{{"accent", 4294901760u}}).accent);
  EXPECT_EQ(red, QColor(255, 0, 0, 255)) << "alpha and red 255, green and blue 0";

  EXPECT_THROW(themePaletteFromJson(Json{{"accent", "#FFFFFF"}}), ThemeFormatError);
  EXPECT_THROW(themePaletteFromJson(Json::array()), ThemeFormatError);
}

TEST(ArgbColor, ChannelsOpacityAndQColor) {
  const ArgbColor color{0x80102030};
  EXPECT_EQ(color.alpha(), 0x80);
  EXPECT_EQ(color.red(), 0x10);
  EXPECT_EQ(color.blue(), 0x30);
  EXPECT_EQ(color.withOpacity(0.35).value, 0x59102030u);
  EXPECT_EQ(color.withOpacity(2).alpha(), 0xFF);
  const QColor q = toQColor(color);
  EXPECT_EQ(q.alpha(), 0x80);
  EXPECT_EQ(q.green(), 0x20);
}

}  // namespace
}  // namespace orvane::common
