#include "user_data/account_page/core/email_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

// The application's locales in their list order (a few of the 22 suffice).
const std::vector<EmailLanguage> kSupported = {
    {"ar", "ar", "العربية"}, {"de", "de", "Deutsch"}, {"en", "en", "English"}, {"he", "he", "עברית"},
    {"pt", "pt", "Português"}, {"zh", "zh", "简体中文"}, {"zh_Hant", "zh", "繁體中文"},
};

TEST(EmailLanguageTest, TheDefaultFollowsTheDeviceLocale) {
  struct Case {
    DeviceLocale device;
    std::string expected;
  };
  const Case cases[] = {
      {{"de", "de"}, "de"},
      {{"de_AT", "de"}, "de"},                 // by language when the full form is not listed
      {{"zh_Hant", "zh"}, "zh_Hant"},          // exact form
      {{"zh_Hant_TW", "zh"}, "zh"},            // any other Chinese form is the first Chinese entry
      {{"zh_Hans_CN", "zh"}, "zh"},
      {{"iw_IL", "he"}, "he"},                 // the deprecated code arrives canonical
      {{"nl_NL", "nl"}, "ar"},                 // unsupported: the list's head, not English
      {{"", ""}, "ar"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultEmailLanguage(c.device, kSupported), c.expected) << c.device.tag;
  }
  EXPECT_EQ(defaultEmailLanguage({"de", "de"}, {}), "");
}

TEST(EmailLanguageTest, AStoredLanguageStandsOnlyWhenItIsSupported) {
  const DeviceLocale dutch{"nl_NL", "nl"};
  EXPECT_EQ(resolveEmailLanguage(std::string("zh_Hant"), dutch, kSupported), "zh_Hant");
  EXPECT_EQ(resolveEmailLanguage(std::string("pt"), dutch, kSupported), "pt");
  for (const std::optional<std::string>& stored : {std::optional<std::string>(), std::optional<std::string>("nl"),
                                                  std::optional<std::string>("zh-Hant"),
                                                  std::optional<std::string>("")}) {
    EXPECT_EQ(resolveEmailLanguage(stored, dutch, kSupported), "ar") << stored.value_or("<none>");
  }
  EXPECT_EQ(resolveEmailLanguage(std::string("fr"), {"en_GB", "en"}, kSupported), "en");
}

}  // namespace
}  // namespace orvane::user_data
