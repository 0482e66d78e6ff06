#include "common/settings/theme_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/settings/ports.h"
#include "common/settings/theme_platform.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"

namespace orvane::common {
namespace {

using platform::Preferences;

// Records the bar styles handed to the platform while it lives.
class BarStyleRecorder {
 public:
  BarStyleRecorder() {
    settingsSystemBarsPort.fill({[this](const SystemBarStyle& style) { styles.push_back(style); }});
  }
  ~BarStyleRecorder() { settingsSystemBarsPort.clear(); }
  std::vector<SystemBarStyle> styles;
};

TEST(ThemeState, ApplyingMakesThePaletteCurrentAndBumpsTheRevision) {
  ThemePalette palette = builtInPalette(ThemePreset::goldenHour);
  palette.border = ArgbColor{0xFF102030};
  const auto revision = paletteRevision().value();
  int notified = 0;
  auto listening = paletteRevision().addListener([&] { ++notified; });

  applyThemePalette(palette);
  EXPECT_EQ(paletteRevision().value(), revision + 1);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(currentPalette(), palette);
  EXPECT_EQ(faintBorder().value, 0x59102030u) << "the border at opacity 0.35";
}

TEST(ThemeState, SelectingAPresetAppliesShowsAndStoresIt) {
  BarStyleRecorder bars;
  selectThemePreset(ThemePreset::daylight);
  EXPECT_EQ(currentPalette(), builtInPalette(ThemePreset::daylight));
  EXPECT_EQ(currentThemePreset().value(), ThemePreset::daylight);
  EXPECT_EQ(Preferences::instance().getString("live_theme"), "daylight");
  ASSERT_EQ(bars.styles.size(), 1u);
  EXPECT_EQ(bars.styles[0], (SystemBarStyle{ArgbColor{0xFFEEF1F6}, ArgbColor{0xFFEEF1F6}, Brightness::light,
                                            Brightness::dark, Brightness::dark}));

  selectThemePreset(ThemePreset::deepSpace);
  EXPECT_EQ(bars.styles.back().statusBarIconBrightness, Brightness::light);
  EXPECT_EQ(bars.styles.back().statusBarBrightness, Brightness::dark);
}

TEST(ThemeState, TheCustomPaletteIsKeptStoredAndSelected) {
  ThemePalette edited = builtInPalette(ThemePreset::blossom);
  edited.accent = ArgbColor{0xFF00AA00};
  saveCustomPalette(edited);

  ThemePalette expected = edited;
  expected.preset = ThemePreset::custom;
  ASSERT_TRUE(customPalette());
  EXPECT_EQ(*customPalette(), expected);
  EXPECT_EQ(currentPalette(), expected);
  EXPECT_EQ(currentThemePreset().value(), ThemePreset::custom);
  EXPECT_EQ(Preferences::instance().getString("live_theme"), "custom");
  const auto stored = Preferences::instance().getString("custom_palette");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->find('\n'), std::string::npos) << "stored compact";
  EXPECT_EQ(themePaletteFromJson(nlohmann::ordered_json::parse(*stored)), expected);

  // The next start reads it back.
  applyThemePalette(builtInPalette(ThemePreset::slate));
  loadThemePalette();
  EXPECT_EQ(currentPalette(), expected);
  EXPECT_EQ(currentThemePreset().value(), ThemePreset::custom);
}

TEST(ThemeState, StartUpFallsBackToAuroraTeal) {
  struct Case {
    std::optional<std::string> liveTheme;
    std::optional<std::string> customPalette;
    ThemePreset shown;
    bool hasCustom;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, ThemePreset::auroraTeal, false},
      {"sunsetPink", std::nullopt, ThemePreset::auroraTeal, false},
      {"paperWarm", std::nullopt, ThemePreset::paperWarm, false},
      {"custom", std::nullopt, ThemePreset::custom, false},
      {"custom", "{broken", ThemePreset::custom, false},
      {"custom", R"({"accent": "#FFFFFF"})", ThemePreset::custom, false},
      {"slate", R"({"accent": 255})", ThemePreset::slate, true},
      {"custom", R"([{"accent": 255}])", ThemePreset::custom, false},
  };
  orvane::testing::LogCapture log;
  for (const Case& c : cases) {
    auto& prefs = Preferences::instance();
    prefs.clear();
    if (c.liveTheme) prefs.setString("live_theme", *c.liveTheme);
    if (c.customPalette) prefs.setString("custom_palette", *c.customPalette);
    const auto revision = paletteRevision().value();
    const std::size_t linesBefore = log.lines().size();
    loadThemePalette();
    EXPECT_EQ(currentThemePreset().value(), c.shown) << c.liveTheme.value_or("none");
    EXPECT_EQ(customPalette().has_value(), c.hasCustom) << c.customPalette.value_or("none");
    const ThemePreset palettePreset = c.shown == ThemePreset::custom ? ThemePreset::auroraTeal : c.shown;
    if (!c.hasCustom || c.shown != ThemePreset::custom) {
      EXPECT_EQ(currentPalette(), builtInPalette(palettePreset)) << c.liveTheme.value_or("none");
    }
    EXPECT_EQ(paletteRevision().value(), revision + 1);
    EXPECT_EQ(prefs.getString("live_theme"), c.liveTheme) << "start-up stores nothing";
    // A stored palette that is dropped is said.
    const bool damaged = c.customPalette && !c.hasCustom;
    EXPECT_EQ(log.lines().size() > linesBefore, damaged) << c.customPalette.value_or("none");
  }
}

TEST(ThemeState, DesktopPlatformNames) {
  EXPECT_FALSE(isHarmonyOs());
  EXPECT_EQ(appFontFamily(), "Nunito");
  EXPECT_EQ(hostPlatformName(), "macOS");
  EXPECT_EQ(systemBarStyleFor(builtInPalette(ThemePreset::auroraTeal)).statusBarColor.value, 0xFF121626u);
}

}  // namespace
}  // namespace orvane::common
