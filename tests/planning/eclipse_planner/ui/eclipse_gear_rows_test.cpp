/*
 * Checks the settings rows of the eclipse planner: the stepper for choosing from a list, and the
 * focal length, tracker, bracket and interval controls built on the shared exposure settings. The
 * tests usually store a value, build a row from it, click a part and read the stored value back. A
 * row is built again after a setting changes, so the checks cover what a new row shows and not
 * whether an old one follows. Sheets and popups open on the navigator, and the tests call settle()
 * before they look for the result.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <limits>

#include "common/l10n/view_message.h"
#include "common/widgets/view_test_support.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/focal_length_popup.h"
#include "common/widgets/dialogs/ports.h"
#include "common/widgets/view_test_fixture.h"
#include "planning/eclipse_planner/ui/choice_stepper_row.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_settings_rows.h"
#include "planning/eclipse_planner/ui/shutter_speed_sheet.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

// Where the looks at these screens are kept.
void keepLook(QWidget* widget, const char* name) {
  widget->adjustSize();
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

// The exposure settings are shared by the whole process, so they are reset both before and after
// each test; a value stored in one test would otherwise decide what the rows of the next one show.
class EclipseGearRowsTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::exposureSettings().resetForTesting();
  }
  void TearDown() override {
    // Runs before the base class takes its fixture down, the reverse of the order in SetUp().
    common::exposureSettings().resetForTesting();
    ViewTest::TearDown();
  }
  // Puts the widget under home, which then owns it, and returns it as a T. setParent() hides a
  // widget, so show() has to come after it. The result is null when the builder returned another
  // type, while the widget still stays under home.
  template <typename T>
  T* build(QWidget* widget) {
    widget->setParent(home);
    widget->show();
    return dynamic_cast<T*>(widget);
  }
};

TEST_F(EclipseGearRowsTest, StepperStepsWithinTheListAndReportsTheChoice) {
  struct Case {
    int index;
    int count;
    bool previous;
    bool next;
  };
  // At the first option previous is off, at the last next; a value not in the list has both off.
  for (const Case& c : {Case{0, 3, false, true}, Case{1, 3, true, true}, Case{2, 3, true, false},
                        Case{-1, 3, false, false}, Case{0, 1, false, false}}) {
    SCOPED_TRACE(c.index);
    std::vector<int> reported;
    // The callback writes to a vector that lives for one pass of the loop, so the row is deleted
    // at the end of the same pass.
    ChoiceStepperRow::Inputs inputs{QStringLiteral("Label"), c.index, c.count, QStringLiteral("v"), {},
                                    [&](int i) { reported.push_back(i); }, {}};
    auto* row = build<ChoiceStepperRow>(new ChoiceStepperRow(inputs));
    EXPECT_EQ(row->previousButton()->isEnabled(), c.previous);
    EXPECT_EQ(row->nextButton()->isEnabled(), c.next);
    QTest::mouseClick(row->previousButton(), Qt::LeftButton);
    QTest::mouseClick(row->nextButton(), Qt::LeftButton);
    // The row reports a choice but does not move to it: with index 1 of 3 the two clicks report 0
    // and then 2, both counted from the index passed in. A disabled button reports nothing.
    std::vector<int> expected;
    if (c.previous) expected.push_back(c.index - 1);
    if (c.next) expected.push_back(c.index + 1);
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(row->valueLabel()->text(), "v");
    delete row;
  }
  // −1 + 1 would be 0, a valid index, but a value outside the list has no neighbour, so no step is
  // given.
  EXPECT_EQ(ChoiceStepperRow::steppedIndex(-1, 3, 1), std::nullopt);
  // 2 + 1 = 3 is past the last index of a list of three.
  EXPECT_EQ(ChoiceStepperRow::steppedIndex(2, 3, 1), std::nullopt);
  EXPECT_EQ(ChoiceStepperRow::steppedIndex(2, 3, -1), 1);
}

TEST_F(EclipseGearRowsTest, SubtitleAndValueActionAreOptional) {
  int taps = 0;
  auto* plain = build<ChoiceStepperRow>(makeChoiceStepperRow<int>(
      home, QStringLiteral("L"), 2, {1, 2, 3}, [](const int& v) { return QString::number(v); },
      [](const int&) { return QString(); }, [](const int&) {}));
  EXPECT_EQ(plain->subtitleLabel(), nullptr);  // an empty subtitle shows no second line
  // No action was passed for the value, so this click must simply pass without effect.
  QTest::mouseClick(plain->valueArea(), Qt::LeftButton);
  // The same row with a subtitle and the optional last argument, the action for a tap on the
  // value.
  auto* tapped = build<ChoiceStepperRow>(makeChoiceStepperRow<int>(
      home, QStringLiteral("L"), 2, {1, 2, 3}, [](const int& v) { return QString::number(v); },
      [](const int& v) { return QStringLiteral("sub %1").arg(v); }, [](const int&) {}, [&] { ++taps; }));
  ASSERT_NE(tapped->subtitleLabel(), nullptr);
  EXPECT_EQ(tapped->subtitleLabel()->text(), "sub 2");
  QTest::mouseClick(tapped->valueArea(), Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

TEST_F(EclipseGearRowsTest, FocalLengthShowsTheNearestStandardLength) {
  const std::vector<double>& lengths = common::standardFocalLengths();
  ASSERT_EQ(lengths.size(), 74u);
  // The list is written out in full because rows step through it by position: an entry added or
  // removed changes what the next button stores.
  const std::vector<double> table = {8,   9,   10,  11,  12,  13,  14,  15,  16,  17,   18,   20,   21,   23,   24,
                                     25,  26,  27,  28,  30,  32,  33,  35,  38,  40,   45,   50,   55,   56,   58,
                                     60,  63,  64,  65,  70,  75,  80,  85,  90,  100,  105,  110,  120,  135,  140,
                                     150, 160, 180, 200, 210, 230, 240, 250, 280, 300,  350,  400,  420,  450,  500,
                                     560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};
  EXPECT_EQ(lengths, table);
  struct Case {
    double setting;
    const char* shown;
    bool next;
  };
  // 52 is 2 mm from 50 and 3 mm from 55. 57 is 1 mm from both 56 and 58, and the shorter is shown.
  // 5000 lies past the end, so the last length is shown and next is off.
  for (const Case& c : {Case{52, "50mm", true}, Case{57, "56mm", true}, Case{5000, "3000mm", false}}) {
    SCOPED_TRACE(c.setting);
    common::setFocalLengthMm(c.setting);
    auto* row = build<ChoiceStepperRow>(buildEclipseGearRow(home));
    EXPECT_EQ(row->valueLabel()->text(), c.shown);
    EXPECT_EQ(row->nextButton()->isEnabled(), c.next);
    if (c.setting == 52) keepLook(row, "gear_row_focal_length");
    delete row;
  }
  common::setFocalLengthMm(50);
  auto* row = build<ChoiceStepperRow>(buildEclipseGearRow(home));
  QTest::mouseClick(row->nextButton(), Qt::LeftButton);
  // One step from 50 in the list is 55, and it goes straight into the stored focal length.
  EXPECT_EQ(common::lensFocalLengthMm().value(), 55);
}

TEST_F(EclipseGearRowsTest, TrackerToggleShowsTheLongestStepperOnlyWhileOn) {
  auto* off = build<QWidget>(buildEclipseTrackerToggle(home));
  EXPECT_EQ(off->findChild<ChoiceStepperRow*>(), nullptr);
  keepLook(off, "tracker_toggle_off");
  // The click stores the setting; the stepper is looked for further down, in a toggle built
  // afterwards.
  off->findChild<QCheckBox*>()->click();
  EXPECT_TRUE(common::exposureSettings().trackerInUse.value());
  common::setTrackerLongest(45);
  // Too long a time is held at 30 s, the last standard speed.
  EXPECT_EQ(common::exposureSettings().trackerLongest.value(), 30);
  common::setTrackerLongest(0.7);
  // 0.7 s is not a standard speed, so a standard one is stored in its place.
  EXPECT_EQ(common::exposureSettings().trackerLongest.value(), 0.8);
  // The first bad value finds 0.8 stored, so reading 30 shows that zero falls back to the default
  // instead of leaving the old value.
  for (double bad : {0.0, -2.0, std::numeric_limits<double>::infinity()}) {
    common::setTrackerLongest(bad);
    EXPECT_EQ(common::exposureSettings().trackerLongest.value(), 30) << bad;
  }
  auto* on = build<QWidget>(buildEclipseTrackerToggle(home));
  auto* stepper = on->findChild<ChoiceStepperRow*>(QStringLiteral("trackerLongestStepper"));
  ASSERT_NE(stepper, nullptr);
  EXPECT_EQ(stepper->valueLabel()->text(), "30\"");
  EXPECT_FALSE(stepper->nextButton()->isEnabled());  // 30 s is the last standard speed
  keepLook(on, "tracker_toggle_on");
  QTest::mouseClick(stepper->previousButton(), Qt::LeftButton);
  // The speed before 30 s in the list is 25 s.
  EXPECT_EQ(common::exposureSettings().trackerLongest.value(), 25);
  // Turning the tracker off keeps the stored longest.
  common::setTracker(false);
  EXPECT_EQ(common::exposureSettings().trackerLongest.value(), 25);
}

TEST_F(EclipseGearRowsTest, TrackerValueOpensTheShutterSheetAndStoresTheTappedSpeed) {
  common::setTracker(true);
  auto* toggle = build<QWidget>(buildEclipseTrackerToggle(home));
  auto* stepper = toggle->findChild<ChoiceStepperRow*>(QStringLiteral("trackerLongestStepper"));
  ASSERT_NE(stepper, nullptr);
  QTest::mouseClick(stepper->valueArea(), Qt::LeftButton);
  settle();
  auto* sheet = window->findChild<ShutterSpeedSheet*>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->lines().size(), 61u);
  // The 61 lines have indices 0 to 60, so the tick on the last one stands for the 30 s that a
  // reset leaves stored.
  EXPECT_EQ(sheet->tickedLine(), 60);
  // The first route is the page itself and the second the sheet; a tap on a speed must bring the
  // count back to one.
  EXPECT_EQ(navigator->routes().size(), 2u);
  sheet->lines()[49]->click();  // 2.5 s
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);
  EXPECT_EQ(common::exposureSettings().trackerLongest.value(), 2.5);
}

TEST_F(EclipseGearRowsTest, ShutterSheetTicksOnlyAnExactSpeedAndClosesOnTheDismissSignal) {
  platform::ValueNotifier<int> dismiss{0};
  // The outer optional tells whether the sheet has returned at all, the inner one whether it
  // returned a speed. An empty inner value inside a filled outer one means closed without a
  // choice.
  std::optional<std::optional<double>> answer;
  const auto openSheet = [&](double current) {
    answer.reset();
    // The lambda captures nothing and takes what it needs as parameters: the closure is a
    // temporary that is gone once the coroutine suspends, while parameters live in the coroutine's
    // frame. The answer is passed by reference and must outlive the sheet.
    platform::runDetached([](const QWidget* context, double speed, platform::ValueNotifier<int>* signal,
                             std::optional<std::optional<double>>& out) -> QCoro::Task<> {
      out = co_await showShutterSpeedSheet(context, speed, signal, QStringLiteral("Shutter"));
    }(home, current, &dismiss, answer));
    settle();
    const auto sheets = window->findChildren<ShutterSpeedSheet*>();
    // The last sheet found is taken, and null if none opened, which the callers check before they
    // use it.
    return sheets.isEmpty() ? nullptr : sheets.back();
  };
  ShutterSpeedSheet* sheet = openSheet(0.7);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->tickedLine(), std::nullopt);  // 0.7 s is not a standard speed
  keepLook(window.get(), "shutter_speed_sheet_none_ticked");
  // Changing the value from 0 to 1 is what closes the sheet.
  dismiss.setValue(1);
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, std::nullopt);  // closed by the signal: no speed

  // The notifier still holds 1 from before, yet the sheet stays open: it reacts to a change, not
  // to the value it finds.
  sheet = openSheet(30);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->tickedLine(), 60);
  keepLook(window.get(), "shutter_speed_sheet");
  sheet->lines()[0]->click();
  settle();
  ASSERT_TRUE(answer.has_value());
  // The lines run from the shortest time to the longest, so the first is 1/32000 s and the last 30
  // s.
  EXPECT_EQ(*answer, 1.0 / 32000);
}

TEST_F(EclipseGearRowsTest, BracketPanelShowsItsPartsOnlyWhileBracketsAreOn) {
  auto* off = build<QWidget>(buildEclipseBracketSettings(home));
  EXPECT_EQ(off->findChildren<QCheckBox*>().size(), 1);  // the brackets line only
  EXPECT_EQ(off->findChildren<QToolButton*>().size(), 0);
  EXPECT_EQ(off->findChildren<QPushButton*>().size(), 0);
  // Joins the text of all labels in a panel, so a note can be looked for without knowing which
  // label holds it.
  const auto notes = [](QWidget* panel) {
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>()) texts << label->text();
    return texts.join('\n');
  };
  // The note on the reference is shown even while brackets are off.
  EXPECT_TRUE(notes(off).contains(common::viewMessage(home, "eclipse_exposure_bracket_reference_note")));
  keepLook(off, "bracket_panel_off");
  common::setBracketsOn(true);
  struct Case {
    int count;
    bool minus;
    bool plus;
  };
  // Minus is off at 1 shot and plus at 7; between them both work.
  for (const Case& c : {Case{1, false, true}, Case{3, true, true}, Case{7, true, false}}) {
    SCOPED_TRACE(c.count);
    common::setBracketShots(c.count);
    auto* panel = build<QWidget>(buildEclipseBracketSettings(home));
    const auto buttons = panel->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->isEnabled(), c.minus);
    EXPECT_EQ(buttons[1]->isEnabled(), c.plus);
    if (c.count == 3) {
      // The count goes from 3 to 5, so plus moves by two and keeps it odd, with one frame in the
      // middle.
      buttons[1]->click();
      EXPECT_EQ(common::exposureSettings().bracketShots.value(), 5);
    }
    delete panel;
  }
  // The loop leaves 7 shots stored and brackets on, which is the state this panel and its picture
  // show.
  auto* on = build<QWidget>(buildEclipseBracketSettings(home));
  const auto chips = on->findChildren<QPushButton*>();
  ASSERT_EQ(chips.size(), 2);
  EXPECT_TRUE(chips[0]->isChecked());  // coverage by default
  const QString coverageNote = notes(on);
  keepLook(on, "bracket_panel_on");
  chips[1]->click();
  // The mode is stored as the position of the chip: 1 for the second.
  EXPECT_EQ(common::exposureSettings().bracketMode.value(), 1);
  // Built anew so that both its chips and its note come from the mode just stored.
  auto* precision = build<QWidget>(buildEclipseBracketSettings(home));
  EXPECT_TRUE(precision->findChildren<QPushButton*>()[1]->isChecked());
  EXPECT_NE(notes(precision), coverageNote);
}

TEST_F(EclipseGearRowsTest, TotalityIntervalFallsBackToHalfASecond) {
  for (double bad : {0.0, -3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    // Stores a valid 2 s first, so the 0.5 read afterwards can only come from the fallback and not
    // from the previous pass.
    common::setTotalityInterval(2);
    common::setTotalityInterval(bad);
    EXPECT_EQ(common::exposureSettings().totalityInterval.value(), 0.5) << bad;
  }
  auto* intervals = build<QWidget>(buildEclipseScheduleIntervals(home));
  QStringList texts;
  for (QLabel* label : intervals->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("1 s"));  // the nearest choice to 0.5 s
  keepLook(intervals, "interval_panel");
}

TEST_F(EclipseGearRowsTest, IntervalRowsSnapToTheNearerChoiceByDifference) {
  struct Case {
    double stored;
    const char* shown;
  };
  // 9 s lies as far from 8 s as from 10 s: the shorter wins; just past the middle the longer one.
  for (const Case& c : {Case{9, "8 s"}, Case{9.01, "10 s"}, Case{12.5, "10 s"}, Case{12.6, "15 s"}, Case{45, "30 s"}}) {
    SCOPED_TRACE(c.stored);
    common::setPartialInterval(c.stored);
    auto* intervals = build<QWidget>(buildEclipseScheduleIntervals(home));
    const auto rows = intervals->findChildren<QWidget*>(QStringLiteral("intervalStepperRow"));
    // The first row is the partial interval, which the checks and the click below rely on.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChild<QLabel*>(QStringLiteral("intervalValue"))->text(), QString::fromLatin1(c.shown));
    delete intervals;
  }
  // A step goes to the neighbouring choice of the snapped one and is stored.
  common::setPartialInterval(9);
  auto* intervals = build<QWidget>(buildEclipseScheduleIntervals(home));
  QWidget* plus = intervals->findChildren<QWidget*>(QStringLiteral("intervalStepperRow"))[0]->findChild<QWidget*>(
      QStringLiteral("intervalPlus"));
  ASSERT_NE(plus, nullptr);
  QTest::mouseClick(plus, Qt::LeftButton, {}, plus->rect().center());
  // The stored 9 s is shown as 8 s, so the next choice is 10 s; the step starts from the shown
  // value.
  EXPECT_EQ(common::exposureSettings().partialInterval.value(), 10);
}

TEST_F(EclipseGearRowsTest, FocalLengthValueOpensTheEntryPopupWithoutLimits) {
  // Keeps a copy of the arguments of each panel built, so the test can call their callbacks as the
  // panel would.
  std::vector<common::widgets::FocalLengthPanelArgs> built;
  // Fills the port with a builder that returns a bare widget, which lets the popup open without
  // the real panel.
  common::dialogsViewfinderPort.fill({[&](const common::widgets::FocalLengthPanelArgs& args) -> QWidget* {
    built.push_back(args);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("focalPanel"));
    panel->setMinimumSize(200, 120);
    return panel;
  }});
  common::selectedCameraNotifier().setValue(
      common::CameraSensor{.name = "Test body", .maker = {}, .widthMm = 36, .heightMm = 24, .megapixels = {}});
  common::setFocalLengthMm(135);
  auto* row = build<ChoiceStepperRow>(buildEclipseGearRow(home));
  QTest::mouseClick(row->valueArea(), Qt::LeftButton);
  settle();
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].focalLengthMm, 135);
  EXPECT_EQ(built[0].minimumMm, 0);
  // A minimum of 0 and an infinite maximum mean that the entry has no limits.
  EXPECT_TRUE(std::isinf(built[0].maximumMm));
  built[0].onChanged(137);
  // 137 lies between the standard 135 and 140 and is stored as typed; only the display in the row
  // goes to the nearest standard length.
  EXPECT_EQ(common::lensFocalLengthMm().value(), 137);
  built[0].onClose();
  settle();
  // The builder refers to the local vector, so it must be out of the port before the test returns.
  // The selected camera is shared as well and is put back to none.
  common::dialogsViewfinderPort.clear();
  common::selectedCameraNotifier().setValue(std::nullopt);
  // Without the viewfinder's panel the tap opens nothing.
  auto* plain = build<ChoiceStepperRow>(buildEclipseGearRow(home));
  QTest::mouseClick(plain->valueArea(), Qt::LeftButton);
  settle();
  EXPECT_EQ(built.size(), 1u);
}

}  // namespace
}  // namespace orvane::planning
