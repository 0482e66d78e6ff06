#include "planning/summits/summit_labels.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

std::shared_ptr<const common::AppLocalizations> cards(std::string_view locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

const CloudSeaSummit kHuangshan{.id = "a1",
                              .nameEn = "Mount Huang",
                              .nameZh = "黄山",
                              .countryEn = "China",
                              .countryZh = "中国",
                              .regionEn = "Anhui",
                              .regionZh = "安徽"};

TEST(SummitLabelsTest, ChineseTextsForChineseMessagesOnly) {
  for (const char* locale : {"zh", "zh_Hant"}) {
    const auto messages = cards(locale);
    EXPECT_EQ(summitNameLabel(kHuangshan, *messages), "黄山");
    EXPECT_EQ(summitCountryLabel(kHuangshan, *messages), "中国");
    EXPECT_EQ(summitRegionLabel(kHuangshan, *messages), "安徽");
  }
  for (const char* locale : {"en", "ja", "ko"}) {
    const auto messages = cards(locale);
    EXPECT_EQ(summitNameLabel(kHuangshan, *messages), "Mount Huang");
    EXPECT_EQ(summitCountryLabel(kHuangshan, *messages), "China");
    EXPECT_EQ(summitRegionLabel(kHuangshan, *messages), "Anhui");
  }
}

TEST(SummitLabelsTest, ThePreferredCountryComesFirstKeepingTheOrder) {
  const std::vector<std::string> countries{"Austria", "Japan", "China", "Japan (Hokkaido)", "United States"};
  EXPECT_EQ(preferredCountriesFirst(countries, *cards("ja")),
            (std::vector<std::string>{"Japan", "Japan (Hokkaido)", "Austria", "China", "United States"}));
  EXPECT_EQ(preferredCountriesFirst(countries, *cards("zh_Hant")),
            (std::vector<std::string>{"China", "Austria", "Japan", "Japan (Hokkaido)", "United States"}));
  EXPECT_EQ(preferredCountriesFirst(countries, *cards("ko")),
            (std::vector<std::string>{"United States", "Austria", "Japan", "China", "Japan (Hokkaido)"}));
}

TEST(SummitLabelsTest, CountryOptionsOncePerCountryTheHomeCountryFirst) {
  std::vector<CloudSeaSummit> summits{kHuangshan};
  summits.push_back({.id = "b", .countryEn = "Austria", .countryZh = "奥地利"});
  summits.push_back({.id = "c", .countryEn = "Germany", .countryZh = "德国"});
  summits.push_back({.id = "d", .countryEn = "China", .countryZh = "中国"});
  summits.push_back({.id = "e", .countryEn = "Brazil", .countryZh = "巴西"});
  using Options = std::vector<SummitCountryOption>;
  EXPECT_EQ(summitCountryOptions(summits, *cards("de")),
            (Options{{"Germany", "Germany"}, {"Austria", "Austria"}, {"Brazil", "Brazil"}, {"China", "China"}}))
      << "Germany first in a German UI though Austria sorts before it";
  EXPECT_EQ(summitCountryOptions(summits, *cards("en")),
            (Options{{"Austria", "Austria"}, {"Brazil", "Brazil"}, {"China", "China"}, {"Germany", "Germany"}}));
  const Options chinese = summitCountryOptions(summits, *cards("zh"));
  ASSERT_EQ(chinese.size(), 4u);
  EXPECT_EQ(chinese[0], (SummitCountryOption{"China", "中国"}));
  EXPECT_TRUE(summitCountryOptions({}, *cards("en")).empty());
}

TEST(SummitLabelsTest, TheUnitedStatesLeadAnEnglishListThoughOthersSortBefore) {
  std::vector<CloudSeaSummit> summits;
  summits.push_back({.id = "a", .countryEn = "Switzerland"});
  summits.push_back({.id = "b", .countryEn = "United States"});
  summits.push_back({.id = "c", .countryEn = "Austria"});
  summits.push_back({.id = "d", .countryEn = "United States"});
  using Options = std::vector<SummitCountryOption>;
  EXPECT_EQ(summitCountryOptions(summits, *cards("en")),
            (Options{{"United States", "United States"}, {"Austria", "Austria"}, {"Switzerland", "Switzerland"}}));
  EXPECT_EQ(summitCountryOptions(summits, *cards("de")),
            (Options{{"Austria", "Austria"}, {"Switzerland", "Switzerland"}, {"United States", "United States"}}))
      << "no summit in Germany: simply by name";
}

TEST(SummitLabelsTest, CompareSummitCountriesPutsTheHomeCountryFirstFromEitherSide) {
  const SummitCountryOption home{"Germany", "Germany"};
  const SummitCountryOption austria{"Austria", "Austria"};
  const SummitCountryOption zurich{"Switzerland", "Schweiz"};
  EXPECT_TRUE(compareSummitCountries(home, austria, "Germany"));
  EXPECT_FALSE(compareSummitCountries(austria, home, "Germany"));
  EXPECT_TRUE(compareSummitCountries(austria, zurich, "Germany")) << "then by displayed name";
  EXPECT_FALSE(compareSummitCountries(zurich, austria, "Germany"));
  EXPECT_FALSE(compareSummitCountries(austria, austria, "Germany")) << "a strict order";
  EXPECT_FALSE(compareSummitCountries(home, home, "Germany"));
  // The key decides home, not the displayed name.
  EXPECT_FALSE(compareSummitCountries({"Deutschland", "Germany"}, austria, "Germany"));
}

}  // namespace
}  // namespace orvane::planning
