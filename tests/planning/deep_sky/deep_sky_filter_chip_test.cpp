/*
 * Checks how an object's type decides the wording and colour of its filter advice. The emission
 * type goes through a real chip in German, while the cluster with nebula goes through the free
 * functions in English, so both ways of asking are covered.
 */
#include "planning/deep_sky/ui/deep_sky_filter_chip.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

class DeepSkyFilterChipTest : public common::testing::ViewTest {
 protected:
  // Messages are provided on the window, and a later call changes the language for lookups made
  // after it.
  void useLocale(std::string_view locale) {
    const auto parts = common::parseLocaleName(locale);
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(parts), root::lookupAppLocalizations(parts));
  }
};

TEST_F(DeepSkyFilterChipTest, ShowsTheAdviceOfTheObjectsTypeInTheViewsLanguage) {
  useLocale("de");
  common::DeepSkyObject rosette;
  rosette.type = "EmN";
  auto* chip = DeepSkyFilterChip::forObject(rosette, home);
  EXPECT_EQ(chip->label(), QStringLiteral("Hα / SII Schmalband"));
  EXPECT_EQ(chip->colourRole(), FilterAdviceColour::statusGood);
  auto* label = chip->findChild<common::ThemedText*>("filterAdviceLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color(), platform::ui::Theme::of(chip).colors().statusGood);
  // Only the opening sentence is compared, so the rest of the advice can be reworded without
  // breaking this test.
  EXPECT_TRUE(chip->findChild<common::ThemedText*>("filterAdviceDetail")->text().startsWith("Emissionsobjekt."));

  common::DeepSkyObject clusterWithNebula;
  clusterWithNebula.type = "Cl+N";
  useLocale("en");
  EXPECT_EQ(filterAdviceLabel(home, clusterWithNebula), QStringLiteral("Dual / tri narrowband"));
  EXPECT_EQ(filterAdviceColour(platform::ui::Theme::of(home).colors(), clusterWithNebula),
            platform::ui::Theme::of(home).colors().dimText);
}

}  // namespace
}  // namespace orvane::planning
