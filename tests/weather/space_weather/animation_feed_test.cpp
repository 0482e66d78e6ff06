#include "weather/space_weather/animation_feed.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

// The label under the messages of `localeName`, as a view of that locale reads it.
std::string labelIn(const char* localeName, const AnimationFeed& feed) {
  QWidget view;
  const auto parts = common::parseLocaleName(localeName);
  common::LocalizationScope::provide(&view, root::lookupCardMessages(parts), root::lookupAppLocalizations(parts));
  return feedLabelForLocale(&view, feed);
}

TEST(AnimationFeedTest, ChineseOfEitherScriptGetsTheChineseLabel) {
  const AnimationFeed feed{.id = "enlil", .labelChinese = "太阳风模型", .labelEnglish = "WSA-Enlil solar wind"};
  EXPECT_EQ(labelIn("zh", feed), "太阳风模型");
  EXPECT_EQ(labelIn("zh_Hant", feed), "太阳风模型");
  for (const char* locale : {"en", "ja", "ko", "he", "th"}) EXPECT_EQ(labelIn(locale, feed), feed.labelEnglish) << locale;
}

TEST(AnimationFeedTest, EqualLabelsReadTheSameEverywhere) {
  const AnimationFeed feed{.id = "lasco_c2", .labelChinese = "LASCO C2", .labelEnglish = "LASCO C2"};
  for (const char* locale : {"en", "zh", "zh_Hant", "de"}) EXPECT_EQ(labelIn(locale, feed), "LASCO C2") << locale;
}

}  // namespace
}  // namespace orvane::weather
