// The shared replay-span chip: its five choices as written in a locale, the
// label that follows the span wherever it is set, and the picker it opens.
#include "common/widgets/controls/animation_span_selector.h"

#include <gtest/gtest.h>

#include "common/context/animation_span.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using testing::ViewTest;

// The replay span is shared by the whole process, so a value left by one test would be seen by the
// next. TearDown therefore puts back 24 hours, the value that the first test expects at the start.
class AnimationSpanSelectorTest : public ViewTest {
 protected:
  void TearDown() override {
    animationSpan().setValue(base::Duration::hours(24));
    ViewTest::TearDown();
  }
};

TEST_F(AnimationSpanSelectorTest, TheFiveSpansReadInHoursBelowTwoDaysElseInDays) {
  // Both lists are matched by position with animationSpanChoices(), so a new or moved choice needs
  // the same change here.
  const char* english[] = {"8h", "24h", "2d", "4d", "7d"};
  const char* chinese[] = {"8时", "24时", "2天", "4天", "7天"};
  for (std::size_t i = 0; i < animationSpanChoices().size(); ++i) {
    EXPECT_EQ(animationSpanLabel(animationSpanChoices()[i], "en"), english[i]) << i;
    EXPECT_EQ(animationSpanLabel(animationSpanChoices()[i], "zh"), chinese[i]) << i;
  }
  EXPECT_EQ(animationSpanLabel(base::Duration::hours(8), "zh_Hant"), "8時");
  EXPECT_EQ(animationSpan().value(), base::Duration::hours(24)) << "24 hours at start";
}

TEST_F(AnimationSpanSelectorTest, TheChipFollowsTheSpanAndItsPickerSetsIt) {
  auto* selector = new AnimationSpanSelector(home);
  selector->show();
  settle();
  EXPECT_EQ(selector->pill()->params().label, QStringLiteral("24h"));
  // There is no settle() before the next check, so the label has to change within setValue itself.
  animationSpan().setValue(base::Duration::days(2));
  EXPECT_EQ(selector->pill()->params().label, QStringLiteral("2d")) << "a span set elsewhere shows at once";

  click(selector->pill());
  settle();
  auto* list = window->findChild<ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  // Row 4 is read and clicked below, so the test stops here if the list is shorter.
  ASSERT_EQ(list->rowCount(), 5);
  EXPECT_EQ(list->row(4).label, QStringLiteral("7d"));
  // Aims at the middle of the last row in viewport coordinates: half the width across, and the
  // row's top plus half its height down.
  click(list->viewport(), QPoint(list->viewport()->width() / 2, list->rowTop(4) + list->rowHeight(4) / 2));
  settle();
  EXPECT_EQ(animationSpan().value(), base::Duration::days(7));
  EXPECT_EQ(selector->pill()->params().label, QStringLiteral("7d"));
}

}  // namespace
}  // namespace orvane::common
