#include "common/l10n/feature_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <cmath>
#include <optional>
#include <string>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;

std::shared_ptr<const AppLocalizations> cards(std::string_view localeName) {
  return root::lookupCardMessages(parseLocaleName(localeName));
}

TEST(FeatureTextsTest, ChineseLocalesOfEitherScriptGetTheChineseTexts) {
  for (const char* locale : {"zh", "zh_Hant"}) {
    const auto messages = cards(locale);
    EXPECT_TRUE(isChineseMessages(*messages)) << locale;
    EXPECT_EQ(weatherHistoryLoadingText(*messages), "正在加载历史天气数据…") << locale;
    EXPECT_EQ(minMaxPercentSuffix(*messages, 12, 80), " · 最低 12% · 最高 80%") << locale;
  }
  for (const char* locale : {"en", "ja", "ko", "de"}) {
    const auto messages = cards(locale);
    EXPECT_FALSE(isChineseMessages(*messages)) << locale;
    EXPECT_EQ(weatherHistoryLoadingText(*messages), "Loading historical weather data…") << locale;
    EXPECT_EQ(minMaxPercentSuffix(*messages, 0, 100), " · min 0% · max 100%") << locale;
  }
}

TEST(FeatureTextsTest, CompassPointsTakeTheRemainderPositive) {
  const auto en = cards("en");
  const auto zh = cards("zh");
  const struct {
    double degrees;
    const char* english;
    const char* chinese;
  } cases[] = {
      {0, "N", "北"},    {350, "N", "北"},    {-10, "N", "北"},   {22.5, "NE", "东北"}, {22.4, "N", "北"},
      {90, "E", "东"},   {135, "SE", "东南"}, {180, "S", "南"},   {225, "SW", "西南"},  {-90, "W", "西"},
      {315, "NW", "西北"}, {337.5, "N", "北"}, {720 + 45, "NE", "东北"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compassPointShort(*en, c.degrees), c.english) << c.degrees;
    EXPECT_EQ(compassPointShort(*zh, c.degrees), c.chinese) << c.degrees;
  }
}

TEST(FeatureTextsTest, AlertRangeIsCompactOrTheWholeRange) {
  const auto en = cards("en");
  EXPECT_EQ(alertRangeLabel(*en, Duration()), "All");
  EXPECT_EQ(alertRangeLabel(*en, Duration::minutes(90)), "1h 30m");
  EXPECT_EQ(alertRangeLabel(*en, Duration::days(3)), "3d");
  EXPECT_EQ(alertRangeLabel(*cards("zh"), Duration::minutes(90)), "1时30分");
  EXPECT_EQ(alertRangeLabel(*cards("de"), Duration()), "Alle");
}

TEST(FeatureTextsTest, PreferredCountryFollowsTheLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh", "China"},     {"zh_Hant", "China"}, {"ja", "Japan"},        {"de", "Germany"},
      {"fr", "France"},    {"es", "Spain"},      {"th", "Thailand"},     {"ko", "United States"},
      {"en", "United States"}, {"pt", "United States"},
  };
  for (const auto& [locale, country] : cases) EXPECT_EQ(preferredCountryName(*cards(locale)), country) << locale;
}

TEST(FeatureTextsTest, IntervalLabelIsFastestAtZeroAndBelow) {
  const auto en = cards("en");
  EXPECT_EQ(intervalLabel(*en, 0), "Fastest");
  EXPECT_EQ(intervalLabel(*en, -1), "Fastest");
  EXPECT_EQ(intervalLabel(*en, 2.5), "2.5s");
  EXPECT_EQ(intervalLabel(*en, 2), "2s");
  EXPECT_EQ(intervalLabel(*en, 90), "1m 30s");
  EXPECT_EQ(intervalLabel(*en, std::nan("")), "—");
  EXPECT_EQ(intervalLabel(*cards("zh"), 2.5), "2.5秒");
  EXPECT_EQ(intervalLabel(*cards("fr"), 0), "Le plus rapide");
}

TEST(FeatureTextsTest, PlanetNamesFollowTheMessageLanguageAndScript) {
  EXPECT_EQ(planetNameInMessageLocale(*cards("en"), "Jupiter"), "Jupiter");
  EXPECT_EQ(planetNameInMessageLocale(*cards("zh"), "Sun"), "太阳");
  EXPECT_EQ(planetNameInMessageLocale(*cards("de"), "Ceres"), "Ceres") << "bodies without a row stay as given";
  EXPECT_EQ(planetNameInMessageLocale(*cards("zh_Hant"), "Sun"), "太陽") << "the traditional script's row";
}

TEST(FeatureTextsTest, CountdownEndsAsPassedAtNow) {
  const auto en = cards("en");
  const DateTime now = DateTime::utc(2026, 3, 1, 12);
  EXPECT_EQ(countdownLabel(*en, now, now), "passed");
  EXPECT_EQ(countdownLabel(*en, now.subtract(Duration::minutes(1)), now), "passed");
  EXPECT_EQ(countdownLabel(*en, now.add(Duration::minutes(75)), now), "1h 15m");
  EXPECT_EQ(countdownLabel(*cards("ru"), now, now), "прошло");
  // Against the network-corrected clock, an instant a day ahead is still ahead.
  EXPECT_EQ(countdownLabel(*en, DateTime::now().toUtc().add(Duration::minutes(24 * 60 + 30))), "1d");
}

TEST(FeatureTextsTest, ResultCountsFollowTheLanguagesPluralRules) {
  const auto es = cards("es");
  EXPECT_EQ(es->formatMessage("translation_editor_results", {{"count", std::int64_t{1}}}), "1 texto");
  EXPECT_EQ(es->formatMessage("translation_editor_results", {{"count", std::int64_t{3}}}), "3 textos");
  EXPECT_EQ(cards("en")->formatMessage("translation_editor_results", {{"count", std::int64_t{1}}}), "1 string");
}

}  // namespace
}  // namespace orvane::common
