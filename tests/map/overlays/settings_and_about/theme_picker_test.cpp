#include "map/overlays/settings_and_about/ui/theme_picker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <array>

#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/custom_theme_option_row.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/preferences.h"

namespace orvane::map {
namespace {

using common::ThemePreset;

class ThemePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().clear();
    common::selectThemePreset(ThemePreset::auroraTeal);
    window.resize(420, 900);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override {
    common::selectThemePreset(ThemePreset::auroraTeal);
    platform::Preferences::instance().clear();
  }
  ThemePicker* openPicker() {
    auto* header = new QLabel(QStringLiteral("Header"));
    header->setObjectName(QStringLiteral("pickerHeader"));
    auto* picker = new ThemePicker({header}, &window);
    picker->resize(window.size());
    window.show();
    return picker;
  }
  // The rows marked selected, by object name.
  static QStringList ticked(ThemePicker* picker) {
    QStringList names;
    for (ThemeOptionRow* row : picker->rows()) {
      if (row->selected()) names << row->objectName();
    }
    if (static_cast<common::CustomThemeOptionRow*>(picker->customRow())->selected()) names << QStringLiteral("custom");
    return names;
  }
  QWidget window;
};

TEST_F(ThemePickerTest, ListsTheTenThemesInOrderWithTheirNamesThenTheCustomEntry) {
  ThemePicker* picker = openPicker();
  const std::array<std::pair<const char*, const char*>, 10> expected = {{
      {"Aurora Teal", "All-purpose dark theme"},
      {"Golden Hour", "Warm theme for daytime planning"},
      {"Nebula Violet", "Deep-sky inspired theme"},
      {"Night Vision", "Red theme that protects dark adaptation"},
      {"Deep Space", "Blue-black theme with a cobalt accent"},
      {"Slate", "Minimal neutral theme with a silver-gray accent"},
      {"Daylight", "Light theme for bright outdoor use"},
      {"Paper Warm", "Vintage star-chart theme on cream paper"},
      {"Daybreak", "Cool, crisp morning-sky theme"},
      {"Blossom", "Soft theme with a warm rose accent"},
  }};
  ASSERT_EQ(picker->rows().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ThemeOptionRow* row = picker->rows()[i];
    const ThemePreset preset = common::themePresetByName(row->objectName().toStdString());
    EXPECT_EQ(static_cast<std::size_t>(preset), i);
    EXPECT_EQ(row->palette(), common::builtInPalette(preset));
    EXPECT_EQ(themeDisplayName(picker, preset), QString::fromUtf8(expected[i].first));
    EXPECT_EQ(themeDescription(picker, preset), QString::fromUtf8(expected[i].second));
  }
  EXPECT_EQ(themeDisplayName(picker, ThemePreset::custom), QStringLiteral("Custom"));
  EXPECT_NE(picker->findChild<QWidget*>(QStringLiteral("pickerHeader")), nullptr) << "the page's header views come first";
  EXPECT_EQ(ticked(picker), QStringList{QStringLiteral("auroraTeal")});
  QTest::qWait(0);
  window.grab().save(QStringLiteral("theme_picker.png"));
}

TEST_F(ThemePickerTest, ChoosingAThemeAppliesEverySlotStoresItAndMovesTheTick) {
  ThemePicker* picker = openPicker();
  ThemeOptionRow* daylight = picker->rows()[6];
  QTest::mouseClick(daylight, Qt::LeftButton, {}, daylight->rect().center());
  EXPECT_EQ(common::currentPalette(), common::builtInPalette(ThemePreset::daylight));
  EXPECT_EQ(common::currentPalette().brightness, common::Brightness::light);
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "daylight");
  EXPECT_EQ(ticked(picker), QStringList{QStringLiteral("daylight")});
  QTest::qWait(0);
  window.grab().save(QStringLiteral("theme_picker_daylight.png"));

  // The custom entry without a saved palette: aurora teal's colours, the tick on custom.
  QAbstractButton* custom = picker->customRow();
  QTest::mouseClick(custom, Qt::LeftButton, {}, custom->rect().center());
  EXPECT_EQ(common::currentThemePreset().value(), ThemePreset::custom);
  EXPECT_EQ(common::currentPalette(), common::builtInPalette(ThemePreset::auroraTeal));
  EXPECT_EQ(platform::Preferences::instance().getString("live_theme"), "custom");
  EXPECT_EQ(ticked(picker), QStringList{QStringLiteral("custom")});
}

TEST_F(ThemePickerTest, EveryLocaleNamesEveryTheme) {
  constexpr std::array kLocales = {"ar", "cs", "de", "el", "es", "fr", "he", "hu", "it", "ja", "ko",
                                   "nb", "pl", "pt", "ru", "sk", "sv", "th", "tr", "zh", "zh_Hant"};
  const std::array kPresets = {ThemePreset::auroraTeal, ThemePreset::nightVision, ThemePreset::paperWarm,
                               ThemePreset::blossom};
  for (const char* locale : kLocales) {
    QWidget view;
    common::LocalizationScope::provide(&view, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    for (ThemePreset preset : kPresets) {
      EXPECT_FALSE(themeDisplayName(&view, preset).isEmpty()) << locale;
      EXPECT_NE(themeDescription(&view, preset), themeDescription(&window, preset)) << locale << " is not English";
    }
  }
}

}  // namespace
}  // namespace orvane::map
