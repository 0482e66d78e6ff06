/*
 * Drives a pill made of two chevron buttons around a label button and checks which presses reach
 * the owner, which colours the chevrons paint and how the pill is sized. Each test describes the
 * pill through a ResultStepperPillState, then reads the child buttons back. Two tests also hand
 * over a later state with setState(), once from outside and once from inside a running callback.
 * The callbacks capture locals by reference, so those locals are declared before the widget that
 * holds the callbacks and outlive it.
 */
#include "common/widgets/controls/result_stepper_pill.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "common/widgets/controls/hold_repeat_button.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// One tally per callback. stateCounting() captures it by reference, so it must outlive each pill
// that holds such a state.
struct Counts {
  int previous = 0, next = 0, labelTaps = 0;
};

// Starts with stepping back forbidden and stepping forward allowed, so one pill shows both an
// enabled and a disabled chevron. A test that needs another mix changes the returned state before
// handing it over.
ResultStepperPillState stateCounting(Counts& counts, QString label) {
  return {.label = std::move(label),
          .previousTooltip = QStringLiteral("Previous spot"),
          .nextTooltip = QStringLiteral("Next spot"),
          .canGoPrevious = false,
          .canGoNext = true,
          .onPrevious = [&counts] { ++counts.previous; },
          .onNext = [&counts] { ++counts.next; },
          .onLabelTap = [&counts] { ++counts.labelTaps; }};
}

// The colour of the most opaque pixel of an icon.
QColor inkOf(const QIcon& icon, QIcon::Mode mode) {
  // The mode matters: a disabled button draws another rendering of its icon than an enabled one.
  // The loops use the size of the image they get and not 26, since a pixmap may come back in
  // another size.
  const QImage image = icon.pixmap(26, mode).toImage();
  QColor ink(Qt::transparent);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Antialiased edge pixels have a lower alpha and lose to the solid stroke. The strict
      // comparison keeps the first of equally opaque pixels, and an icon without ink returns the
      // transparent start colour.
      if (image.pixelColor(x, y).alpha() > ink.alpha()) ink = image.pixelColor(x, y);
    }
  }
  return ink;
}

TEST(ResultStepperPill, StepsOnlyWhereAllowedAndTheLabelTapRuns) {
  Counts counts;
  QWidget window;
  // The window owns the pill, and it is declared after the counts, so the pill is gone before they
  // are.
  auto* pill = new ResultStepperPill(stateCounting(counts, QStringLiteral("12 results")), &window);
  window.resize(400, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(pill->labelButton()->text(), QStringLiteral("12 results"));
  EXPECT_EQ(pill->previousButton()->toolTip(), QStringLiteral("Previous spot"));
  EXPECT_EQ(pill->nextButton()->toolTip(), QStringLiteral("Next spot"));
  // With a least height of 44, the outline's 2 pixels make this 46, while the chevrons inside stay
  // 44 high.
  EXPECT_EQ(pill->height(), ResultStepperPill::kMinHeight + 2) << "44 high plus the outline";
  EXPECT_EQ(pill->previousButton()->size(), QSize(44, 44));
  EXPECT_EQ(pill->labelButton()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(pill->previousButton()->isEnabled());
  // Read through the pill itself, so the expected colours come from the theme that applies to it.
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(pill).colors();
  EXPECT_EQ(inkOf(pill->nextButton()->icon(), QIcon::Normal).rgb(), colors.accent.rgb()) << "a chevron that can step";
  const QColor dimmed = inkOf(pill->previousButton()->icon(), QIcon::Disabled);
  // Stored premultiplied, a colour at 45 % keeps its channels to within a step or two.
  EXPECT_NEAR(dimmed.red(), colors.dimText.red(), 3);
  EXPECT_NEAR(dimmed.green(), colors.dimText.green(), 3);
  EXPECT_NEAR(dimmed.blue(), colors.dimText.blue(), 3);
  // An 8-bit alpha cannot hold 0.45 exactly: 0.45 * 255 = 114.75, and the nearest step, 115, reads
  // back as about 0.451. Hence the tolerance.
  EXPECT_NEAR(dimmed.alphaF(), 0.45, 0.01);
  QTest::mouseClick(pill->previousButton(), Qt::LeftButton);
  QTest::mouseClick(pill->nextButton(), Qt::LeftButton);
  QTest::mouseClick(pill->labelButton(), Qt::LeftButton);
  EXPECT_EQ(counts.previous, 0) << "a disabled chevron does nothing";
  EXPECT_EQ(counts.next, 1) << "a press runs the action once";
  EXPECT_EQ(counts.labelTaps, 1);

  // Held, the next chevron runs again every 500 ms.
  QTest::mousePress(pill->nextButton(), Qt::LeftButton);
  // The press alone takes the count from 1 to 2, before any release or waiting: the action runs
  // when the button goes down.
  EXPECT_EQ(counts.next, 2);
  // Waiting runs the event loop, which the repeat needs to fire. The 2000 ms are only an upper
  // limit, and the wait ends as soon as the third run is counted.
  EXPECT_TRUE(QTest::qWaitFor([&] { return counts.next >= 3; }, 2000));
  QTest::mouseRelease(pill->nextButton(), Qt::LeftButton);
  EXPECT_FALSE(pill->nextButton()->isRepeating()) << "releasing stops the repeat";
  EXPECT_TRUE(pill->grab().save(testing::snapshotDir() + "/result_stepper_pill.png"));
}

// Each callback first replaces the state that contains it and then still reads its captured label.
// That works only if the pill keeps the running callback alive until it returns, for instance by
// calling a copy.
TEST(ResultStepperPill, AnOwnerThatAnswersAStepWithANewStateKeepsRunningItsCallback) {
  // The usual owner: a step moves its index and hands the pill a new state,
  // which replaces the callback that is running.
  std::vector<QString> shown;
  // Null until the first state has been built, because the pill's constructor needs that state.
  // The callbacks capture this variable by reference and read it only when clicked, by which time
  // it is set.
  ResultStepperPill* pill = nullptr;
  // Declared apart from its assignment so that the lambda can refer to it: each state's callbacks
  // build the next state by calling stateAt again.
  std::function<ResultStepperPillState(int)> stateAt;
  stateAt = [&](int index) {
    const QString label = QStringLiteral("%1 of 9 results, long enough to live on the heap").arg(index + 1);
    return ResultStepperPillState{.label = label,
                                  .canGoPrevious = index > 0,
                                  .canGoNext = index < 8,
                                  .onPrevious = [&, index, label] {
                                    // The order is the point of the test: setState() comes first,
                                    // so the label pushed afterwards is read from a callback whose
                                    // state has already been replaced.
                                    pill->setState(stateAt(index - 1));
                                    shown.push_back(label);
                                  },
                                  .onNext = [&, index, label] {
                                    pill->setState(stateAt(index + 1));
                                    shown.push_back(label);
                                  },
                                  .onLabelTap = [&, index, label] {
                                    pill->setState(stateAt(index));
                                    shown.push_back(label);
                                  }};
  };
  QWidget window;
  pill = new ResultStepperPill(stateAt(0), &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The index goes 0, 1, 2 and back to 1, and the label tap then sets 1 again. Each callback
  // records the label it was built with, so the list reads 1, 2, 3, 2 of 9: entry [2] comes from
  // the press on previous at index 2, and the pill ends on 2 of 9.
  QTest::mouseClick(pill->nextButton(), Qt::LeftButton);
  QTest::mouseClick(pill->nextButton(), Qt::LeftButton);
  QTest::mouseClick(pill->previousButton(), Qt::LeftButton);
  QTest::mouseClick(pill->labelButton(), Qt::LeftButton);
  EXPECT_EQ(pill->labelButton()->text(), QStringLiteral("2 of 9 results, long enough to live on the heap"));
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2], QStringLiteral("3 of 9 results, long enough to live on the heap"));
}

TEST(ResultStepperPill, ALongLabelShrinksToFitInsteadOfWidening) {
  Counts counts;
  ResultStepperPill pill(stateCounting(counts, QStringLiteral("3")));
  EXPECT_EQ(pill.labelButton()->width(), 68) << "a short label keeps the least width";
  // Remembered to show that setState() updates the existing buttons. An owner may therefore keep a
  // button pointer across a change of state.
  QAbstractButton* before = pill.nextButton();
  ResultStepperPillState longer = stateCounting(counts, QStringLiteral("1234 / 5678"));
  longer.canGoPrevious = true;
  pill.setState(std::move(longer));
  EXPECT_EQ(pill.nextButton(), before) << "a newer state is shown in place";
  EXPECT_TRUE(pill.previousButton()->isEnabled());
  EXPECT_LE(pill.labelButton()->width(), 120);
  EXPECT_GE(pill.labelButton()->width(), 68);
  // The label is at most 120 wide, of which 18 are not available to the text. That leaves 102
  // pixels, plus one of tolerance for fractional font metrics, so a text too wide for that must
  // get a smaller font.
  EXPECT_LE(QFontMetricsF(pill.labelButton()->font()).horizontalAdvance(QStringLiteral("1234 / 5678")), 120 - 18 + 1);
  EXPECT_EQ(pill.height(), ResultStepperPill::kMinHeight + 2) << "one line: it does not wrap";
  EXPECT_TRUE(pill.grab().save(testing::snapshotDir() + "/result_stepper_pill_long.png"));
}

TEST(ResultStepperPill, ALargeTextScaleMakesThePillAndItsChevronsTaller) {
  Counts counts;
  QWidget root;
  // Provided before the pill is created under root, so the scale is already there when the pill is
  // built.
  platform::ui::provideScope(&root, std::make_shared<TextScale>(TextScale{2.5}));
  auto* pill = new ResultStepperPill(stateCounting(counts, QStringLiteral("3 / 7")), &root);
  const double line = QFontMetricsF(pill->labelButton()->font()).height();
  // Without this guard the test could pass for the wrong reason: if 1.7 lines came to 44 or less,
  // the least height would decide and the scale would go unchecked.
  ASSERT_GT(1.7 * line, 44);
  // Rounded up so that no part of the line is lost: a line height of 30.4 gives 51.68 and so 52
  // pixels.
  EXPECT_EQ(pill->previousButton()->height(), static_cast<int>(std::ceil(1.7 * line)));
  EXPECT_EQ(pill->nextButton()->height(), pill->previousButton()->height());
  for (QAbstractButton* chevron : {static_cast<QAbstractButton*>(pill->previousButton()),
                                   static_cast<QAbstractButton*>(pill->nextButton())}) {
    EXPECT_EQ(chevron->width(), 44) << "the areas grow in height only";
    EXPECT_EQ(chevron->iconSize(), QSize(26, 26));
  }
  EXPECT_EQ(pill->labelButton()->height(), pill->previousButton()->height());
  EXPECT_TRUE(pill->grab().save(testing::snapshotDir() + "/result_stepper_pill_large_text.png"));
}

}  // namespace
}  // namespace orvane::common::widgets
