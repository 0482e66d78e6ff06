/*
 * Checks the two ways to pick a plan priority from 0 to 3: a row of three stars that reports
 * presses through a callback, and a sheet whose task answers with the picked row. Labels and
 * colours are compared with planPriorityLabel and planPriorityColor, which get a table of their
 * own, including values out of range. Each view is built under the fixture's home, and settle()
 * has to run before its state is read or a press is sent.
 */
#include <QLabel>
#include <QToolButton>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/plan_priority_pickers.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;
using platform::ui::Theme;
using testing::ViewTest;

class PlanPriorityPickersTest : public ViewTest {};

TEST_F(PlanPriorityPickersTest, StarsSetClearAndLightUpToThePriority) {
  struct Case {
    int current;
    int pressed;
    int expected;
  };
  // Pressing the star of the current priority clears it to 0, and any other star sets its own
  // number. Pressing 1 at priority 2 therefore gives 1 and does not clear.
  for (const Case& c : {Case{2, 2, 0}, Case{2, 3, 3}, Case{2, 1, 1}, Case{0, 1, 1}, Case{3, 3, 0}}) {
    std::vector<int> changes;
    auto* stars = new PlanPriorityStars(c.current, [&changes](int p) { changes.push_back(p); }, home);
    stars->show();
    settle();
    stars->star(c.pressed)->click();
    EXPECT_EQ(changes, std::vector<int>{c.expected}) << c.current << " press " << c.pressed;
    // Removed before changes goes out of scope, since the callback refers to it.
    delete stars;
  }

  auto* stars = new PlanPriorityStars(2, {}, home);
  stars->resize(400, 60);
  stars->show();
  settle();
  // Adding 0.5 before the cast rounds to the nearest pixel instead of cutting off.
  const int body = static_cast<int>(Theme::of(stars).textSize(1.85) + 0.5);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(stars->star(n)->property("filled").toBool(), n <= 2) << n;
    EXPECT_EQ(stars->star(n)->toolTip(), planPriorityLabel(stars, n));
    EXPECT_EQ(stars->star(n)->iconSize(), QSize(body, body));
  }
  EXPECT_EQ(stars->label()->text(), planPriorityLabel(stars, 2));
  EXPECT_EQ(stars->label()->font(), Theme::of(stars).font(0.72));

  // Priority 0: every star empty, the label "No Priority" in the secondary colour.
  stars->setPriority(0);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(stars->star(n)->property("filled").toBool());
  EXPECT_EQ(stars->label()->text(), planPriorityLabel(stars, 0));
  EXPECT_TRUE(stars->label()->styleSheet().contains(Theme::of(stars).colors().dimText.name(QColor::HexArgb)));
  stars->grab().save(QStringLiteral("plan_priority_stars_empty.png"));
}

TEST_F(PlanPriorityPickersTest, LabelsAndColoursByPriority) {
  const auto& colors = Theme::of(home).colors();
  struct Case {
    int priority;
    const char* key;
    QColor colour;
  };
  // Outside 1 to 3 the label falls back to none at both ends, but the colour does not: -1 is dim
  // like 0, while 4 keeps the colour of 3.
  for (const Case& c : {Case{-1, "plan_priority_none", colors.dimText}, Case{0, "plan_priority_none", colors.dimText},
                        Case{1, "plan_priority_1", colors.dimText}, Case{2, "plan_priority_2", colors.statusCaution},
                        Case{3, "plan_priority_3", colors.statusGood}, Case{4, "plan_priority_none", colors.statusGood}}) {
    EXPECT_EQ(planPriorityLabel(home, c.priority), viewMessage(home, c.key)) << c.priority;
    EXPECT_EQ(planPriorityColor(home, c.priority), c.colour) << c.priority;
  }
}

TEST_F(PlanPriorityPickersTest, TheSheetListsTopToNoneAndAnswersThePickedRow) {
  for (int picked : {3, 2, 0}) {
    // The task stays open while the sheet is up. It is run to its answer only after a row is
    // clicked, or the test would wait for a pick that never comes.
    auto task = showPlanPriorityList(home, 2);
    settle();
    auto* list = window->findChild<PlanPriorityList*>("planPriorityList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 4U);
    EXPECT_EQ(list->title()->text(), viewMessage(home, "plan_priority"));
    for (std::size_t i = 0; i < 4; ++i) {
      const PlanPriorityRow* row = list->rows()[i];
      // Rows run from 3 down to 0, so index i holds priority 3 - i, and the click below finds its
      // row the same way.
      EXPECT_EQ(row->priority(), 3 - static_cast<int>(i));
      EXPECT_EQ(row->selected(), row->priority() == 2);
      EXPECT_EQ(row->check()->isVisible(), row->selected());
      EXPECT_EQ(row->label()->text(), planPriorityLabel(home, row->priority()));
      EXPECT_EQ(row->label()->font().weight(), row->selected() ? QFont::DemiBold : QFont::Normal);
    }
    if (picked == 3) list->grab().save(QStringLiteral("plan_priority_list.png"));
    click(list->rows()[static_cast<std::size_t>(3 - picked)]);
    settle();
    // Picking "none" answers 0, a real value, which must stay distinct from the empty optional of
    // a dismissed sheet.
    EXPECT_EQ(runTask(std::move(task)), std::optional<int>(picked));
  }
  // (Picking 2, the current one, answered it unchanged.) Dismissing answers nothing.
  auto task = showPlanPriorityList(home, 2);
  settle();
  // Closes the sheet without handing over a value.
  navigator->pop();
  settle();
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
