#include "weather/space_weather/animation_product_label.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

// The label under the messages of `localeName`, as a view of that locale reads it.
std::string labelIn(const char* localeName, const AnimationProduct& product) {
  QWidget view;
  const auto parts = common::parseLocaleName(localeName);
  common::LocalizationScope::provide(&view, root::lookupCardMessages(parts), root::lookupAppLocalizations(parts));
  return productLabel(product, &view);
}

TEST(AnimationProductLabelTest, ChineseOfEitherScriptGetsTheChineseLabel) {
  const AnimationProduct product{.id = "enlil", .chineseLabel = "太阳风模型", .label = "WSA-Enlil solar wind"};
  EXPECT_EQ(labelIn("zh", product), "太阳风模型");
  EXPECT_EQ(labelIn("zh_Hant", product), "太阳风模型");
  for (const char* locale : {"en", "ja", "ko", "he", "th"}) EXPECT_EQ(labelIn(locale, product), product.label) << locale;
}

TEST(AnimationProductLabelTest, EqualLabelsReadTheSameEverywhere) {
  const AnimationProduct product{.id = "lasco_c2", .chineseLabel = "LASCO C2", .label = "LASCO C2"};
  for (const char* locale : {"en", "zh", "zh_Hant", "de"}) EXPECT_EQ(labelIn(locale, product), "LASCO C2") << locale;
}

TEST(AnimationProductLabelTest, TheNatecDifferenceReadsInChineseOnlyUnderChinese) {
  const AnimationProduct& natecDiff = modelAnimationProducts().at(4);
  for (const char* locale : {"zh", "zh_Hant", "zh_TW"}) EXPECT_EQ(labelIn(locale, natecDiff), "NATEC 差值") << locale;
  for (const char* locale : {"en", "de", "ja"}) EXPECT_EQ(labelIn(locale, natecDiff), "NATEC Diff") << locale;
}

}  // namespace
}  // namespace orvane::weather
