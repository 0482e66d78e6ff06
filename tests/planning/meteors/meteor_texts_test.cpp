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
  EXPECT_EQ(meteorSpeedText(*en, 59, common::UnitSystem::us), "132k mph");  // 131.98
  EXPECT_EQ(meteorSpeedText(*en, 20, common::UnitSystem::us), "45k mph");   // 44.74
  EXPECT_EQ(meteorSpeedText(*cards("zh"), 59, common::UnitSystem::metric), "59公里/秒");
}

TEST(MeteorTextsTest, ClassesReadTheirMessages) {
  const auto en = cards("en");
  EXPECT_EQ(meteorSpeedClassText(*en, 35), "slow meteors");
  EXPECT_EQ(meteorSpeedClassText(*en, 36), "medium speed");
  EXPECT_EQ(meteorSpeedClassText(*en, 60), "fast meteors");
  EXPECT_EQ(meteorPopulationClassText(*en, 2.2), "bright-rich");
  EXPECT_EQ(meteorPopulationClassText(*en, 2.5), "mixed brightness");
  EXPECT_EQ(meteorPopulationClassText(*en, 2.8), "faint-dominated");
  EXPECT_EQ(moonConditionText(*en, MoonCondition::dark), "Dark sky");
  EXPECT_EQ(moonConditionText(*en, MoonCondition::some), "Some moonlight");
  EXPECT_EQ(moonConditionText(*en, MoonCondition::washed), "Moon washes it out");
}

TEST(MeteorTextsTest, ShowerNameInTheLanguageOfTheMessages) {
  const MeteorShowerRecord& quadrantids = meteorShowerTable().front();
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("en")), "Quadrantids");
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("de")), "Quadrantiden");
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("zh_Hant")), "象限儀座流星雨");
  EXPECT_EQ(meteorShowerName(quadrantids, *cards("zh")), "象限仪座流星雨");
}

TEST(MeteorTextsTest, ParentBodyInChineseOnlyForChineseMessages) {
  const MeteorShowerRecord shower{.parentEnglish = "1P/Halley", .parentChinese = "哈雷彗星"};
  EXPECT_EQ(meteorParentName(shower, *cards("zh")), "哈雷彗星");
  EXPECT_EQ(meteorParentName(shower, *cards("zh_Hant")), "哈雷彗星");
  EXPECT_EQ(meteorParentName(shower, *cards("ja")), "1P/Halley");
  EXPECT_EQ(meteorParentName(shower, *cards("en")), "1P/Halley");
}

}  // namespace
}  // namespace orvane::planning
