/*
 * Pins the wording of meteor speeds, brightness classes, Moon conditions and names for given
 * message sets. The functions under test take the localized messages as an argument, so a test
 * picks a language by passing another set rather than by changing a global locale. Speeds are
 * rounded for display, whereas the class labels depend on exact limits.
 */
#include "planning/meteors/meteor_texts.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

std::shared_ptr<const common::AppLocalizations> cards(std::string_view locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

TEST(MeteorTextsTest, SpeedInKilometresPerSecondOrThousandsOfMilesPerHour) {
  const auto en = cards("en");
  EXPECT_EQ(meteorSpeedText(*en, 59, common::UnitSystem::metric), "59km/s");
  EXPECT_EQ(meteorSpeedText(*en, 70.6, common::UnitSystem::metric), "71km/s");
  // 59 km/s × 3600 / 1.609344 is about 131,981 miles per hour, which rounds to 132 thousand.
  EXPECT_EQ(meteorSpeedText(*en, 59, common::UnitSystem::us), "132k mph");  // 131.98
  EXPECT_EQ(meteorSpeedText(*en, 20, common::UnitSystem::us), "45k mph");   // 44.74
  EXPECT_EQ(meteorSpeedText(*en, 71, common::UnitSystem::us), "159k mph");  // 158.82
  EXPECT_EQ(meteorSpeedText(*en, 71, common::UnitSystem::metric), "71km/s");
  EXPECT_EQ(meteorSpeedText(*cards("zh"), 59, common::UnitSystem::metric), "59公里/秒");
}

TEST(MeteorTextsTest, ClassesReadTheirMessages) {
  const auto en = cards("en");
  // Slow includes 35 and fast starts at 60, so 35.1 and 59.9 must both be medium; rounding before
  // the comparison would move them into the wrong class.
  const struct {
    double velocity;
    const char* label;
  } speeds[] = {{35, "slow meteors"},  {35.1, "medium speed"}, {36, "medium speed"},
                {59.9, "medium speed"}, {60, "fast meteors"},  {71, "fast meteors"}};
  for (const auto& c : speeds) {
    EXPECT_EQ(meteorSpeedLabel(*en, MeteorShowerRecord{.velocity = c.velocity}), c.label) << c.velocity;
  }
  // Both outer classes include their limit: 2.2 is still bright-rich and 2.8 already
  // faint-dominated, with 2.21 and 2.79 just inside the middle.
  const struct {
    double r;
    const char* label;
  } populations[] = {{2.1, "bright-rich"},      {2.2, "bright-rich"},      {2.21, "mixed brightness"},
                     {2.5, "mixed brightness"}, {2.79, "mixed brightness"}, {2.8, "faint-dominated"}};
  for (const auto& c : populations) {
    // The record sets just the field under test and leaves the rest at their defaults, so the
    // label can depend on nothing else that varies here.
    EXPECT_EQ(meteorPopulationLabel(*en, MeteorShowerRecord{.populationIndex = c.r}), c.label) << c.r;
  }
  EXPECT_EQ(moonConditionText(*en, MoonCondition::dark), "Dark sky");
  EXPECT_EQ(moonConditionText(*en, MoonCondition::some), "Some moonlight");
  EXPECT_EQ(moonConditionText(*en, MoonCondition::washed), "Moon washes it out");
}

TEST(MeteorTextsTest, ShowerNameInTheLanguageOfTheMessages) {
  // Relies on the Quadrantids being the first entry of the table; a new order would break these
  // expectations.
  const MeteorShowerRecord& quadrantids = meteorShowerTable().front();
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("en")), "Quadrantids");
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("de")), "Quadrantiden");
  // Traditional and simplified Chinese have separate names, so the script part of the locale has
  // to count.
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("zh_Hant")), "象限儀座流星雨");
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("zh")), "象限仪座流星雨");
}

TEST(MeteorTextsTest, ParentBodyInChineseOnlyForChineseMessages) {
  const MeteorShowerRecord shower{.parentEnglish = "1P/Halley", .parentChinese = "哈雷彗星"};
  EXPECT_EQ(meteorParentName(shower, *cards("zh")), "哈雷彗星");
  EXPECT_EQ(meteorParentName(shower, *cards("zh_Hant")), "哈雷彗星");
  // Japanese messages get the English name, so the Chinese one must not be chosen for East Asian
  // languages in general.
  EXPECT_EQ(meteorParentName(shower, *cards("ja")), "1P/Halley");
  EXPECT_EQ(meteorParentName(shower, *cards("en")), "1P/Halley");
}

}  // namespace
}  // namespace orvane::planning
