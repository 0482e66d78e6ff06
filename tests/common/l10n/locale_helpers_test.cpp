#include "common/l10n/locale_helpers.h"

#include <gtest/gtest.h>

#include <QFont>

#include "common/l10n/base_font_size.h"
#include "common/l10n/device_locale.h"
#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

using base::Duration;
using testing::ScopedDefaultLocale;

TEST(LocaleHelpers, CompactDurations) {
  struct Case {
    Duration duration;
    bool showSeconds;
    const char* text;
  };
  const Case cases[] = {
      {Duration::minutes(-5), false, "0s"},    {Duration::seconds(42), false, "42s"},
      {Duration::minutes(60), false, "1h"},    {Duration::minutes(61), false, "1h 1m"},
      {Duration::hours(24), false, "1d"},      {Duration::days(30), false, "1mo"},
      {Duration::days(59), false, "1mo 29d"},  {Duration::seconds(90), false, "1m"},
      {Duration::seconds(90), true, "1m 30s"}, {Duration::seconds(120), true, "2m"},
      {Duration({.days = 3, .hours = 4, .minutes = 59}), false, "3d 4h"},
      {Duration({.hours = 5, .minutes = 20, .seconds = 59}), true, "5h 20m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatCompactDuration(c.duration, "en_US", c.showSeconds), c.text) << c.duration.toString();
  }
  EXPECT_EQ(formatCompactDuration(Duration::minutes(61), "zh_CN"), "1时1分");
  EXPECT_EQ(formatCompactDuration(Duration::days(59), "zh_Hant_TW"), "1月29天");
}

TEST(LocaleHelpers, WindowLabelsReadADayAsTwentyFourHours) {
  const struct {
    Duration window;
    const char* locale;
    const char* text;
  } cases[] = {
      {Duration::hours(2), "en", "2h"},  {Duration::hours(6), "en", "6h"},   {Duration::days(1), "en", "24h"},
      {Duration::days(3), "en", "3d"},   {Duration::days(7), "en", "7d"},    {Duration::hours(25), "en", "1d 1h"},
      {Duration::days(1), "zh", "24时"}, {Duration::days(1), "zh_Hant", "24時"}, {Duration::days(3), "zh", "3天"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatWindowLabel(c.window, c.locale), c.text) << c.window.toString();
}

TEST(LocaleHelpers, UnitWordsByLocale) {
  for (const char* traditional : {"zh_Hant", "zh_TW", "zh_HK", "zh_MO", "zh-Hant-CN"}) {
    EXPECT_EQ(durationUnitLabels(traditional).hour, "時") << traditional;
  }
  for (const char* simplified : {"zh", "zh_CN", "zh_Hans_SG"}) {
    EXPECT_EQ(durationUnitLabels(simplified).hour, "时") << simplified;
    EXPECT_EQ(durationUnitLabels(simplified).separator, "");
  }
  EXPECT_EQ(durationUnitLabels("en_HK").hour, "h");
  EXPECT_EQ(durationUnitLabels("en_HK").separator, " ");
}

TEST(LocaleHelpers, PlatformLanguageTagAndRegion) {
  {
    ScopedDefaultLocale locale("pt_BR");
    EXPECT_EQ(platformLanguageTag(), "pt-BR");
    EXPECT_EQ(common::deviceRegionCode(), "BR");
  }
  {
    ScopedDefaultLocale locale("zh_Hant_TW");
    EXPECT_EQ(platformLanguageTag(), "zh-Hant-TW");
  }
  {
    ScopedDefaultLocale locale("en_US_POSIX");
    EXPECT_EQ(platformLanguageTag(), "en") << "the C locale names no user language";
    EXPECT_EQ(common::deviceRegionCode(), std::nullopt);
  }
  {
    ScopedDefaultLocale locale("de");
    EXPECT_EQ(common::deviceRegionCode(), std::nullopt);
  }
  {
    ScopedDefaultLocale locale("en_ZR");
    EXPECT_EQ(common::deviceRegionCode(), "CD") << "retired codes are read as their successors";
  }
}

TEST(TextSizes, BaseSizeScaleAndEmphasisLine) {
  EXPECT_EQ(baseFontSizeOf(std::nullopt).size, 14);
  EXPECT_EQ(baseFontSizeOf(16.0).size, 16);
  EXPECT_EQ(resolveScaledBodyFontSize(std::nullopt, 1.5).size, 21);
  EXPECT_EQ(scaleTextSize(2, 0.85 * 14), 23.8);
  const QFont font;
  const double small = emphasisLineHeight(font, BaseFontSize{14}, 1);
  const double large = emphasisLineHeight(font, BaseFontSize{28}, 1);
  const double scaled = emphasisLineHeight(font, BaseFontSize{14}, 2);
  EXPECT_GE(small, 1.15 * 14) << "a line is at least as tall as its font size";
  EXPECT_GT(large, 1.8 * small);
  EXPECT_NEAR(scaled, large, 1.0) << "the text scale enlarges like a larger base";
}

}  // namespace
}  // namespace orvane::common
