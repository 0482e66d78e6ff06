/*
 * Checks that the range control's menu and label follow one shared chart span: triggering a menu
 * action writes the span, and the label is read back from the control after each choice.
 */
#include "weather/tides/ui/tide_range_control.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "weather/tides/tide_chart_span.h"
#include "weather/tides/ui/tide_search_view_support.h"

namespace orvane::weather {
namespace {

TEST(TideRangeControlTest, TheMenuIsTitledAndEachSpanSetsTheSharedRange) {
  // The shared range is 1 day until a choice is made (this executable sets it nowhere else).
  EXPECT_EQ(tideChartSpan().value().inDays(), 1);
  tidetest::EnglishWindow english;
  TideRangeControl control(&english.window);
  EXPECT_EQ(control.label(), QStringLiteral("1d"));
  QMenu menu;
  control.fillMenu(menu);
  const QList<QAction*> actions = menu.actions();
  // The title, a separator and four spans; the indexes in the table below start at 2 for that
  // reason.
  ASSERT_EQ(actions.size(), 6);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("Forecast range"));
  EXPECT_FALSE(actions[0]->isEnabled()) << "the title is no choice";
  EXPECT_TRUE(actions[1]->isSeparator());
  const struct {
    int action;
    const char* label;
    int days;
  } choices[] = {{2, "1d", 1}, {3, "3d", 3}, {4, "7d", 7}, {5, "16d", 16}};
  for (const auto& c : choices) {
    EXPECT_EQ(actions[c.action]->text(), QString::fromLatin1(c.label));
    actions[c.action]->trigger();
    EXPECT_EQ(tideChartSpan().value().inDays(), c.days) << c.label;
    EXPECT_EQ(control.label(), QString::fromLatin1(c.label));
  }
  // The last choice left 16 days in the process-wide span, and the check at the top expects 1.
  tideChartSpan().setValue(base::Duration::days(1));
}

}  // namespace
}  // namespace orvane::weather
