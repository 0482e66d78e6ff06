/*
 * Pins how English launch texts turn into Chinese ones. The locale decides first: a non-Chinese
 * one returns the text unchanged, and a Chinese one selects the simplified or the traditional
 * column. Vehicle names go through a rule for numbered Long March rockets and then a table of name
 * prefixes, while missions, orbits, providers and statuses must match a table entry as a whole.
 * Launch titles join the vehicle and mission steps, but only for a launch site recognised as
 * Chinese. Several tests repeat the complete tables, so a changed entry must be changed here too.
 */
#include "aerospace/rockets/core/launch_name_localisation.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

// Locales are tried with both separators and without a region, since none of these forms may
// trigger a translation.
TEST(LaunchNames, OtherLanguagesKeepTheEnglish) {
  for (const char* locale : {"en", "en-US", "de_DE", "ja"}) {
    EXPECT_EQ(localizeVehicleName(locale, "Long March 5"), "Long March 5") << locale;
    EXPECT_EQ(localizeMissionWord(locale, "Test Flight"), "Test Flight") << locale;
  }
}

// A number from 1 to 11 becomes a Chinese numeral plus 号, and a letter from A to H directly after
// it becomes the matching ordinal sign. Whatever follows is copied. "3B-E" thus gives 三号, then 乙,
// then the untouched "-E".
TEST(LaunchNames, LongMarchRule) {
  EXPECT_EQ(localizeVehicleName("zh-TW", "Long March 5"), "長征五號");
  EXPECT_EQ(localizeVehicleName("zh-CN", "Long March 5"), "长征五号");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 2C"), "长征二号丙");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 3B-E"), "长征三号乙-E");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 7A"), "长征七号甲");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 2F"), "长征二号己");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 11H"), "长征十一号辛");
  // Above 11 the name table applies and keeps the number.
  EXPECT_EQ(localizeVehicleName("zh", "Long March 12"), "长征 12");
  EXPECT_EQ(localizeVehicleName("zh_HK", "Long March 12"), "長征 12");
}

TEST(LaunchNames, LongMarchEdgesAndLongNames) {
  EXPECT_EQ(localizeVehicleName("zh", "Long March 05"), "长征五号");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 2I"), "长征二号I");
  EXPECT_EQ(localizeVehicleName("zh", "Long March 0"), "长征 0");
  EXPECT_EQ(localizeVehicleName("zh", "Long March X"), "长征 X");
  // A long name from the feed is read without running out of stack.
  const std::string tail(300000, 'x');
  EXPECT_EQ(localizeVehicleName("zh", "Long March 5B" + tail), "长征五号乙" + tail);
  const std::string digits(300000, '7');
  // No built-in integer type can hold this many digits, so the value must count as out of range
  // and not wrap round into 1 to 11. The digits then survive unchanged through the name table.
  EXPECT_EQ(localizeVehicleName("zh", "Long March " + digits), "长征 " + digits);
}

TEST(LaunchNames, NumeralAndLetterTablesWhole) {
  const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};
  for (int n = 1; n <= 11; ++n) {
    // The array starts at 0 and the rocket numbers at 1, hence n - 1.
    EXPECT_EQ(localizeVehicleName("zh", "Long March " + std::to_string(n)), std::string("长征") + numerals[n - 1] + "号");
  }
  const char* letters[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"};
  for (int i = 0; i < 8; ++i) {
    // Adding an int to a char gives an int, so the cast is needed to append a letter.
    EXPECT_EQ(localizeVehicleName("zh", std::string("Long March 4") + static_cast<char>('A' + i)),
              std::string("长征四号") + letters[i]);
  }
}

TEST(LaunchNames, VehicleTableWhole) {
  // Each row holds the English, simplified and traditional text. Two English names may share one
  // Chinese name, as Jielong and Smart Dragon do, so the table can't be read backwards.
  const std::vector<std::tuple<const char*, const char*, const char*>> rows{
      {"Long March", "长征", "長征"}, {"Zhuque", "朱雀", "朱雀"},         {"Tianlong", "天龙", "天龍"},
      {"Ceres", "谷神星", "穀神星"},  {"Kuaizhou", "快舟", "快舟"},       {"Jielong", "捷龙", "捷龍"},
      {"Gravity", "引力", "引力"},    {"Smart Dragon", "捷龙", "捷龍"},   {"Lijian", "力箭", "力箭"},
      {"Hyperbola", "双曲线", "雙曲線"}, {"Kinetica", "力箭", "力箭"}};
  for (const auto& [english, simplified, traditional] : rows) {
    // A hyphen and a space both end the table name, and the separator is kept with the rest of the
    // text.
    EXPECT_EQ(localizeVehicleName("zh-Hans", std::string(english) + "-X"), std::string(simplified) + "-X");
    EXPECT_EQ(localizeVehicleName("zh-Hant", std::string(english) + " X"), std::string(traditional) + " X");
  }
  EXPECT_EQ(localizeVehicleName("zh", "Kuaizhou-1A"), "快舟-1A");
  EXPECT_EQ(localizeVehicleName("zh", "Smart Dragon 3"), "捷龙 3");
  // The match has to stop at a word boundary. Here a letter follows "Smart Dragon", so the name is
  // a different one and stays English.
  EXPECT_EQ(localizeVehicleName("zh", "Smart Dragonfly"), "Smart Dragonfly");
  EXPECT_EQ(localizeVehicleName("zh", "Falcon 9"), "Falcon 9");
}

// Unlike vehicle names, mission texts have no prefix rule: "Test Flight 2" stays English although
// it begins with a table entry.
TEST(LaunchNames, MissionWordsWholeTextsOnly) {
  const std::vector<std::tuple<const char*, const char*, const char*>> rows{
      {"Unknown Payload", "未知载荷", "未知酬載"},
      {"Unknown Mission", "未知任务", "未知任務"},
      {"Test Flight", "试飞", "試飛"},
      {"Maiden Flight", "首飞", "首飛"}};
  for (const auto& [english, simplified, traditional] : rows) {
    EXPECT_EQ(localizeMissionWord("zh-CN", english), simplified);
    EXPECT_EQ(localizeMissionWord("zh-MO", english), traditional);
  }
  EXPECT_EQ(localizeMissionWord("zh", "Test Flight 2"), "Test Flight 2");
}

// The script tag Hant or a region such as TW or HK selects the traditional column. An encoding
// suffix like ".UTF-8" must not hide the region.
TEST(LaunchNames, TraditionalScriptOrCountry) {
  EXPECT_TRUE(usesTraditionalChinese("zh-Hant"));
  EXPECT_TRUE(usesTraditionalChinese("zh_TW.UTF-8"));
  EXPECT_TRUE(usesTraditionalChinese("zh-HK"));
  EXPECT_TRUE(usesTraditionalChinese("zh-Hans-HK"));  // the country still says traditional
  EXPECT_FALSE(usesTraditionalChinese("zh-CN"));
  EXPECT_FALSE(usesTraditionalChinese("zh-SG"));
  EXPECT_FALSE(usesTraditionalChinese("zh-TP"));  // withdrawn code of Timor-Leste
}

TEST(LaunchSites, ChineseLaunchesAndTitles) {
  EXPECT_TRUE(launchSiteMatches("Jiuquan Satellite Launch Center", "Jiuquan Satellite Launch Center"));
  EXPECT_TRUE(launchSiteMatches("Jiuquan Satellite Launch Center, People's Republic of China",
                                "Jiuquan Satellite Launch Center"));
  // After the centre's name the text has to end or go on with a comma. A space and a number make
  // it another place.
  EXPECT_FALSE(launchSiteMatches("Jiuquan Satellite Launch Center 2", "Jiuquan Satellite Launch Center"));
  EXPECT_TRUE(isChineseLaunchSite("Xichang Satellite Launch Center"));
  EXPECT_TRUE(isChineseLaunchSite("Somewhere, China"));
  EXPECT_FALSE(isChineseLaunchSite("Cape Canaveral, FL, USA"));
  // The title is split at " | ". The vehicle half is translated, while "Shenzhou 18" has no entry
  // in the mission table and is kept.
  EXPECT_EQ(localizeLaunchTitle("zh-CN", "Long March 2F | Shenzhou 18", "Jiuquan Satellite Launch Center, People's Republic of China"),
            "长征二号己 | Shenzhou 18");
  EXPECT_EQ(localizeLaunchTitle("zh-CN", "Kuaizhou-1A | Unknown Payload", "Jiuquan Satellite Launch Center"),
            "快舟-1A | 未知载荷");
  // Both halves could be translated, but the launch site isn't Chinese, so the title is left
  // whole.
  EXPECT_EQ(localizeLaunchTitle("zh-CN", "Long March 5 | Test Flight", "Cape Canaveral, FL, USA"),
            "Long March 5 | Test Flight");
}


using Row = std::tuple<const char*, const char*, const char*>;

// A site counts as Chinese for either of two reasons: its location ends in the country after a
// comma, or it starts with a known centre. "Haiyang Oriental Spaceport, Yellow Sea" passes by the
// second alone.
TEST(LaunchSites, SiteTestBySuffixAndCentre) {
  const char* prc = "Jiuquan Satellite Launch Center, People's Republic of China";
  EXPECT_TRUE(isChineseLaunchSite(prc));
  EXPECT_TRUE(isChineseLaunchSite("Wenchang Spacecraft Launch Site"));
  EXPECT_TRUE(isChineseLaunchSite("Haiyang Oriental Spaceport, Yellow Sea"));
  EXPECT_TRUE(isChineseLaunchSite("Anywhere, People's Republic of China"));
  EXPECT_FALSE(isChineseLaunchSite(""));  // no location
  // The word alone, or a word that merely contains it, is no suffix.
  EXPECT_FALSE(isChineseLaunchSite("China"));
  EXPECT_FALSE(isChineseLaunchSite(", Chinatown"));
  EXPECT_FALSE(isChineseLaunchSite("Indochina"));
  // The suffix includes its comma and space, and nothing needs to stand before it.
  EXPECT_TRUE(isChineseLaunchSite(", China"));
}

// The site test and the locale must both agree before a title changes. "2F/G" shows the Long March
// rule inside a title: 2 and F are converted and "/G" is copied.
TEST(LaunchSites, TitleRuleForSiteAndLocale) {
  const char* jiuquan = "Jiuquan Satellite Launch Center, People's Republic of China";
  // The crew mission keeps its name; the vehicle is translated.
  EXPECT_EQ(localizeLaunchTitle("zh", "Long March 2F/G | Shenzhou 21", jiuquan), "长征二号己/G | Shenzhou 21");
  EXPECT_EQ(localizeLaunchTitle("zh_Hant", "Long March 2F/G | Shenzhou 21", jiuquan), "長征二號己/G | Shenzhou 21");
  for (const char* locale : {"en", "fr", "fr_FR"}) {
    EXPECT_EQ(localizeLaunchTitle(locale, "Long March 2F/G | Shenzhou 21", jiuquan), "Long March 2F/G | Shenzhou 21");
  }
  // Without " | " the whole title is a vehicle name.
  EXPECT_EQ(localizeLaunchTitle("zh", "Long March 5", jiuquan), "长征五号");
  // The rest after the first bar is one mission text.
  EXPECT_EQ(localizeLaunchTitle("zh", "Ceres-1 | Test Flight | B", jiuquan), "谷神星-1 | Test Flight | B");
}

// One traditional mark is enough: "zh-Hant-CN" is traditional by its script despite the region. A
// bare "zh" falls back to simplified.
TEST(LaunchSites, LocaleScriptChoice) {
  for (const char* locale : {"zh_TW", "zh-HK", "zh_Hant", "zh-Hant-CN"}) EXPECT_TRUE(usesTraditionalChinese(locale)) << locale;
  for (const char* locale : {"zh_CN", "zh", "zh_Hans"}) EXPECT_FALSE(usesTraditionalChinese(locale)) << locale;
}

TEST(LaunchTexts, CentreTableWhole) {
  const std::vector<Row> rows{
      {"Jiuquan Satellite Launch Center", "酒泉卫星发射中心", "酒泉衛星發射中心"},
      {"Taiyuan Satellite Launch Center", "太原卫星发射中心", "太原衛星發射中心"},
      {"Xichang Satellite Launch Center", "西昌卫星发射中心", "西昌衛星發射中心"},
      {"Wenchang Space Launch Site", "文昌航天发射场", "文昌航天發射場"},
      {"Wenchang Satellite Launch Center", "文昌卫星发射中心", "文昌衛星發射中心"},
      {"Hainan Commercial Space Launch Site", "海南商业航天发射场", "海南商業航太發射場"},
      {"Haiyang Oriental Spaceport", "海阳东方航天港", "海陽東方航天港"},
      {"Wenchang Spacecraft Launch Site", "文昌航天发射场", "文昌航天發射場"}};
  for (const auto& [english, simplified, traditional] : rows) {
    EXPECT_TRUE(isChineseLaunchSite(english)) << english;
    EXPECT_EQ(localizeLaunchCentre("zh", english), simplified);
    EXPECT_EQ(localizeLaunchCentre("zh_TW", english), traditional);
    // Both English spellings of the country give the same short Chinese name, and the ASCII comma
    // and space become one full-width comma.
    EXPECT_EQ(localizeLaunchCentre("zh", std::string(english) + ", People's Republic of China"),
              std::string(simplified) + "，中国");
    EXPECT_EQ(localizeLaunchCentre("zh_Hant", std::string(english) + ", China"), std::string(traditional) + "，中國");
    EXPECT_EQ(localizeLaunchCentre("en", english), english);
  }
  // Another rest stays as it is; an unknown place is unchanged.
  EXPECT_EQ(localizeLaunchCentre("zh", "Haiyang Oriental Spaceport, Yellow Sea"), "海阳东方航天港, Yellow Sea");
  EXPECT_EQ(localizeLaunchCentre("zh", "Kennedy Space Center, FL, USA"), "Kennedy Space Center, FL, USA");
}

TEST(LaunchTexts, OrbitProviderAndStatusTablesWhole) {
  const std::vector<Row> orbits{{"Low Zuzur Orbit", "近地轨道", "近地軌道"},
                                {"Medium Zuzur Orbit", "中地球轨道", "中地球軌道"},
                                {"Geostationary Orbit", "地球静止轨道", "地球靜止軌道"},
                                {"Geostationary Transfer Orbit", "地球同步转移轨道", "地球同步轉移軌道"},
                                {"Sun-Synchronous Orbit", "太阳同步轨道", "太陽同步軌道"},
                                {"Polar Orbit", "极地轨道", "極地軌道"},
                                {"Lunar Orbit", "月球轨道", "月球軌道"},
                                {"Unknown", "未知", "未知"}};
  const std::vector<Row> providers{
      {"LandSpace", "蓝箭航天", "藍箭航天"},
      {"Galactic Energy", "星河动力", "星河動力"},
      {"Space Pioneer", "天兵科技", "天兵科技"},
      {"i-Space", "星际荣耀", "星際榮耀"},
      {"CAS Space", "中科宇航", "中科宇航"},
      {"China Aerospace Science and Technology Corporation", "中国航天科技集团", "中國航天科技集團"},
      {"China Aerospace Science and Industry Corporation", "中国航天科工集团", "中國航天科工集團"}};
  // "Hold" and "Launch Hold" are separate entries with one translation, because matching whole
  // texts would otherwise miss the shorter form.
  const std::vector<Row> statuses{{"Go for Launch", "准许发射", "准許發射"},   {"To Be Confirmed", "待确认", "待確認"},
                                  {"To Be Determined", "待定", "待定"},       {"Launch Successful", "发射成功", "發射成功"},
                                  {"Launch Failure", "发射失败", "發射失敗"}, {"In Flight", "飞行中", "飛行中"},
                                  {"Hold", "暂停发射", "暫停發射"},           {"Launch Hold", "暂停发射", "暫停發射"},
                                  {"Partial Failure", "部分失败", "部分失敗"}};
  // The three translators share one signature, so a function pointer lets the same checks run over
  // each table.
  const auto check = [](const std::vector<Row>& rows, std::string (*translate)(std::string_view, std::string_view)) {
    for (const auto& [english, simplified, traditional] : rows) {
      EXPECT_EQ(translate("zh_CN", english), simplified);
      EXPECT_EQ(translate("zh_HK", english), traditional);
      EXPECT_EQ(translate("ja", english), english);
    }
    // Whole texts, case-sensitive.
    EXPECT_EQ(translate("zh", std::string(std::get<0>(rows[0])) + " "), std::string(std::get<0>(rows[0])) + " ");
  };
  check(orbits, &localizeOrbitName);
  check(providers, &localizeProviderName);
  check(statuses, &localizeLaunchStatus);
  EXPECT_EQ(localizeLaunchStatus("zh", "hold"), "hold");
}

// The pad's number may carry one capital letter. "Launch Area" puts it after the Chinese word, as
// in 发射区94, while both "Complex" forms put it in front with 号, as in 43号发射区.
TEST(LaunchTexts, PadPatterns) {
  const std::vector<Row> rows{{"Launch Area 94", "发射区94", "發射區94"},
                              {"Space Launch Complex 43", "43号发射区", "43號發射區"},
                              {"Launch Complex 9A", "9A号发射区", "9A號發射區"},
                              {"Launch Area 3B", "发射区3B", "發射區3B"}};
  for (const auto& [english, simplified, traditional] : rows) {
    EXPECT_EQ(localizePadName("zh", english), simplified);
    EXPECT_EQ(localizePadName("zh_Hant", english), traditional);
    EXPECT_EQ(localizePadName("de", english), english);
  }
  // Each text breaks the pattern in one way: an abbreviation, no number, a small letter, two
  // letters, a letter without digits, "Space" before "Area", or a trailing space.
  for (const char* unchanged : {"LC-39A", "Launch Complex", "Launch Complex 9a", "Launch Complex 9AB", "Launch Area X",
                                "Space Launch Area 2", "Launch Complex 12 "}) {
    EXPECT_EQ(localizePadName("zh", unchanged), unchanged);
  }
}

}  // namespace
}  // namespace orvane::aerospace
