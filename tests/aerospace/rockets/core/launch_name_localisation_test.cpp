#include "aerospace/rockets/core/launch_name_localisation.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(LaunchNames, OtherLanguagesKeepTheEnglish) {
  for (const char* locale : {"en", "en-US", "de_DE", "ja"}) {
    EXPECT_EQ(localizeVehicleName(locale, "Long March 5"), "Long March 5") << locale;
    EXPECT_EQ(localizeMissionWord(locale, "Test Flight"), "Test Flight") << locale;
  }
}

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
  EXPECT_EQ(localizeVehicleName("zh", "Long March " + digits), "长征 " + digits);
}

TEST(LaunchNames, NumeralAndLetterTablesWhole) {
  const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};
  for (int n = 1; n <= 11; ++n) {
    EXPECT_EQ(localizeVehicleName("zh", "Long March " + std::to_string(n)), std::string("长征") + numerals[n - 1] + "号");
  }
  const char* letters[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(localizeVehicleName("zh", std::string("Long March 4") + static_cast<char>('A' + i)),
              std::string("长征四号") + letters[i]);
  }
}

TEST(LaunchNames, VehicleTableWhole) {
  const std::vector<std::tuple<const char*, const char*, const char*>> rows{
      {"Long March", "长征", "長征"}, {"Zhuque", "朱雀", "朱雀"},         {"Tianlong", "天龙", "天龍"},
      {"Ceres", "谷神星", "穀神星"},  {"Kuaizhou", "快舟", "快舟"},       {"Jielong", "捷龙", "捷龍"},
      {"Gravity", "引力", "引力"},    {"Smart Dragon", "捷龙", "捷龍"},   {"Lijian", "力箭", "力箭"},
      {"Hyperbola", "双曲线", "雙曲線"}, {"Kinetica", "力箭", "力箭"}};
  for (const auto& [english, simplified, traditional] : rows) {
    EXPECT_EQ(localizeVehicleName("zh-Hans", std::string(english) + "-X"), std::string(simplified) + "-X");
    EXPECT_EQ(localizeVehicleName("zh-Hant", std::string(english) + " X"), std::string(traditional) + " X");
  }
  EXPECT_EQ(localizeVehicleName("zh", "Kuaizhou-1A"), "快舟-1A");
  EXPECT_EQ(localizeVehicleName("zh", "Smart Dragon 3"), "捷龙 3");
  EXPECT_EQ(localizeVehicleName("zh", "Smart Dragonfly"), "Smart Dragonfly");
  EXPECT_EQ(localizeVehicleName("zh", "Falcon 9"), "Falcon 9");
}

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
  EXPECT_FALSE(launchSiteMatches("Jiuquan Satellite Launch Center 2", "Jiuquan Satellite Launch Center"));
  EXPECT_TRUE(isChineseLaunch("Xichang Satellite Launch Center"));
  EXPECT_TRUE(isChineseLaunch("Somewhere, China"));
  EXPECT_FALSE(isChineseLaunch("Cape Canaveral, FL, USA"));
  EXPECT_EQ(localizeLaunchTitle("zh-CN", "Long March 2F | Shenzhou 18", "Jiuquan Satellite Launch Center, People's Republic of China"),
            "长征二号己 | Shenzhou 18");
  EXPECT_EQ(localizeLaunchTitle("zh-CN", "Kuaizhou-1A | Unknown Payload", "Jiuquan Satellite Launch Center"),
            "快舟-1A | 未知载荷");
  EXPECT_EQ(localizeLaunchTitle("zh-CN", "Long March 5 | Test Flight", "Cape Canaveral, FL, USA"),
            "Long March 5 | Test Flight");
}

}  // namespace
}  // namespace orvane::aerospace
