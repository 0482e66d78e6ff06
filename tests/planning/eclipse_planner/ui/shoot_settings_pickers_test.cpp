/*
 * Checks the pickers for interval, brackets, exposure priorities and compensation, along with the
 * setters and text formatting behind them. Most picker tests set a starting value, open the sheet,
 * read the rows and the selected index, click a row and then look at what was stored. The exposure
 * settings are one object shared by the whole process, so tests reset them to keep one from
 * leaking into the next. The compensation test stores its value in a controller of its own
 * instead.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "planning/eclipse_planner/shoot_interval_settings.h"
#include "planning/eclipse_planner/exposure_ramp_controller.h"
#include "planning/eclipse_planner/ui/compensation_picker.h"
#include "planning/eclipse_planner/ui/expose_for_sheet.h"
#include "planning/exposure/timelapse/ui/exposure_priorities_sheet.h"

namespace orvane::planning {
namespace {

using P = common::TimelapseExposurePriority;

// Saves the widget as it looks now, so it has to be called before a row is chosen and the sheet
// goes away.
void keepLook(QWidget* widget, const char* name) {
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

// Wraps the view fixture with a reset of the shared settings on both sides of a test, and adds
// helpers to find the open list and to click one of its rows.
class ShootSettingsPickersTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::exposureSettings().resetForTesting();
  }
  void TearDown() override {
    // Closes whatever a test left open, one route at a time down to the home page, while the
    // window and navigator still exist. Settling after each pop lets that sheet finish closing
    // before the next one goes.
    while (navigator->routes().size() > 1) {
      navigator->pop();
      settle();
    }
    common::exposureSettings().resetForTesting();
    ViewTest::TearDown();
  }
  // Settles first so that a sheet just asked for is built. The last match is taken, and the result
  // is null when there is no list, so callers assert on it.
  common::ChoiceListView* openedList() {
    settle();
    const auto lists = window->findChildren<common::ChoiceListView*>("choices");
    return lists.isEmpty() ? nullptr : lists.back();
  }
  void chooseRow(common::ChoiceListView* list, int index) {
    // rowTop() counts from the start of the content, while the click needs viewport coordinates,
    // so the scroll offset is taken off. A row at 400 with height 50 in a list scrolled by 300 is
    // clicked at 400 + 25 - 300 = 125.
    const QPoint at(list->viewport()->width() / 2,
                    list->rowTop(index) + list->rowHeight(index) / 2 - list->scrollOffset());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    settle();
  }
};

TEST(FormatInterval, SecondsMinutesAndCompactDurations) {
  EXPECT_EQ(formatInterval("en", 5), "5s");
  EXPECT_EQ(formatInterval("en", 0.5), "0.5s");
  EXPECT_EQ(formatInterval("en", 90), "1m 30s");
  EXPECT_EQ(formatInterval("en", 60), "1m");
  EXPECT_EQ(formatInterval("en", 3600), "1h");
  // Minutes with seconds are used for whole seconds, as with 90 above. 90.5 has a fraction and
  // becomes plain minutes instead: 90.5 / 60 = 1.50833…
  EXPECT_EQ(formatInterval("en", 90.5), "1.5083333333333333m");
  EXPECT_EQ(formatInterval("zh", 5), "5秒");
  // Below a minute a fraction stays in seconds.
  EXPECT_EQ(formatInterval("en", 59.5), "59.5s");
}

TEST(IntervalSetter, NotAPositiveTimeStoresFiveSeconds) {
  common::exposureSettings().resetForTesting();
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    // Storing 12 first makes each pass prove its own fallback; otherwise the 5 left by the pass
    // before would satisfy the check.
    setIntervalSeconds(12);
    setIntervalSeconds(bad);
    EXPECT_EQ(common::exposureSettings().genericInterval.value(), 5) << bad;
  }
}

TEST_F(ShootSettingsPickersTest, IntervalPickerOffersTheWindowDefaultAndOpensOnTheLargestWhenNotOffered) {
  setIntervalSeconds(13);
  double picked = 0;
  // The 12.0 is the window's default interval and shows up as the row at index 9, while the stored
  // 13 has no row.
  showIntervalPicker(home, 12.0, [&](double s) { picked = s; });
  common::ChoiceListView* list = openedList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 24);
  EXPECT_EQ(list->row(9).label, "12s");
  EXPECT_EQ(list->selectedIndex(), 23);  // 13 s is not offered: 3600 s
  EXPECT_EQ(list->row(23).label, "1h");
  keepLook(window.get(), "interval_picker");
  chooseRow(list, 9);
  // The choice reaches both the callback and the stored setting.
  EXPECT_EQ(picked, 12);
  EXPECT_EQ(common::exposureSettings().genericInterval.value(), 12);
}

TEST_F(ShootSettingsPickersTest, BracketPickerOffThenFiveLeavesBracketsOnWithFive) {
  common::setBracketsOn(true);
  common::setBracketShots(3);
  showBracketPicker(home);
  common::ChoiceListView* list = openedList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 4);
  // Row 0 is off and row 1 is three shots, matching the stored count.
  EXPECT_EQ(list->selectedIndex(), 1);
  // The labels carry message keys and arguments such as n=5, so these checks do not hang on
  // translated wording.
  EXPECT_TRUE(list->row(0).label.contains("schedule_shoot_bracket_off"));
  EXPECT_TRUE(list->row(2).label.contains("n=5"));
  EXPECT_TRUE(list->row(0).subtitle.contains("exposure_guide_bracket_reference_note"));
  EXPECT_TRUE(list->row(3).subtitle.contains("exposure_guide_bracket_note"));
  keepLook(window.get(), "bracket_picker");
  // Turning brackets off clears the flag and leaves the count alone. On reopening, the flag
  // decides the selected row: index 0, although 3 shots are still stored.
  chooseRow(list, 0);
  EXPECT_FALSE(common::exposureSettings().bracketsOn.value());
  EXPECT_EQ(common::exposureSettings().bracketShots.value(), 3);  // kept
  showBracketPicker(home);
  list = openedList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->selectedIndex(), 0);  // brackets off
  chooseRow(list, 2);
  EXPECT_TRUE(common::exposureSettings().bracketsOn.value());
  EXPECT_EQ(common::exposureSettings().bracketShots.value(), 5);
}

TEST_F(ShootSettingsPickersTest, ExposeForTextListsTheStoredPrioritiesInOrder) {
  // The moon is passed first, yet sky comes first in the text: the order is that of the set, not
  // that of the call.
  common::setExposurePriorities({P::moon, P::skyAndClouds});
  const std::string text = exposeForText(*common::appLocalizationsOf(home));
  // rfind() with position 0 can match at the very start alone, so this is a starts-with check.
  EXPECT_EQ(text.rfind("schedule_ae_expose_for: ", 0), 0u) << text;
  const auto sky = text.find("sky"), moon = text.find("moon");
  ASSERT_NE(sky, std::string::npos);
  ASSERT_NE(moon, std::string::npos);
  EXPECT_LT(sky, moon);
  EXPECT_NE(text.find(" · "), std::string::npos);
}

TEST_F(ShootSettingsPickersTest, StoredPrioritiesAndTheirSubjects) {
  using S = common::ExposureSubject;
  struct Case {
    common::ExposurePrioritySet in;
    common::ExposurePrioritySet stored;
    common::ExposureSubjectSet subjects;
  };
  // An empty set falls back to sky and clouds. Foreground detail and silhouette exclude each
  // other, and foreground detail is the one kept. Sun and moon may stand together, and each brings
  // its own subject.
  for (const Case& c : {Case{{}, {P::skyAndClouds}, {S::background}},
                        Case{{P::foregroundDetail, P::silhouette}, {P::foregroundDetail}, {S::background}},
                        Case{{P::starsAndMilkyWay}, {P::starsAndMilkyWay}, {S::milkyWay}},
                        Case{{P::sun, P::moon}, {P::sun, P::moon}, {S::sun, S::moon}}}) {
    common::setExposurePriorities(c.in);
    EXPECT_EQ(common::exposureSettings().exposurePriorities.value(), c.stored);
    EXPECT_EQ(common::exposureSettings().selectedSubjects.value(), c.subjects);
  }
}

TEST_F(ShootSettingsPickersTest, ExposeForSheetKeepsForegroundAndSilhouetteApart) {
  std::set<P> answered;
  // The sheet is built straight onto the home widget without a route, so it stays in place after
  // Done and can still be read. The true asks for the note, which the plain sheet at the end does
  // without.
  auto* sheet = dynamic_cast<ExposurePrioritiesSheet*>(
      buildExposeForSheet(home, {P::foregroundDetail}, true, [&](const std::set<P>& s) { answered = s; }, home));
  ASSERT_NE(sheet, nullptr);
  sheet->resize(420, 640);
  sheet->show();
  ASSERT_NE(sheet->findChild<QLabel*>("prioritiesNote"), nullptr);
  // Ticking one of the pair unticks the other, in both directions.
  sheet->checkBox(P::silhouette)->click();
  EXPECT_FALSE(sheet->checkBox(P::foregroundDetail)->isChecked());
  EXPECT_EQ(sheet->chosen(), std::set<P>{P::silhouette});
  sheet->checkBox(P::foregroundDetail)->click();
  EXPECT_EQ(sheet->chosen(), std::set<P>{P::foregroundDetail});
  keepLook(sheet, "expose_for_sheet");
  sheet->checkBox(P::foregroundDetail)->click();
  EXPECT_FALSE(sheet->doneButton()->isEnabled());  // empty selection
  sheet->checkBox(P::moon)->click();
  // Done hands over the final set, with nothing left of the boxes ticked and cleared before.
  sheet->doneButton()->click();
  EXPECT_EQ(answered, std::set<P>{P::moon});
  auto* plain = dynamic_cast<ExposurePrioritiesSheet*>(buildExposeForSheet(home, {P::sun}, false, {}, home));
  EXPECT_EQ(plain->findChild<QLabel*>("prioritiesNote"), nullptr);
}

TEST_F(ShootSettingsPickersTest, CompensationPickerOpensOnTheNearestThirdAndStoresTheChoice) {
  ExposureRampController ramp;
  ramp.setCompensation(2.5);  // set elsewhere; the controller keeps it
  // Reads the controller afresh on each call, so the second opening starts from the value set in
  // between.
  const auto open = [&] {
    showCompensationPicker(home, ramp.compensationEv(), [&](double ev) { ramp.setCompensation(ev); });
    return openedList();
  };
  common::ChoiceListView* list = open();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 13);
  const char* labels[] = {"−2 EV", "−1⅔ EV", "−1⅓ EV", "−1 EV", "−⅔ EV", "−⅓ EV", "±0 EV",
                          "+⅓ EV", "+⅔ EV",  "+1 EV",  "+1⅓ EV", "+1⅔ EV", "+2 EV"};
  // Row i stands for (i - 6) / 3 EV: row 0 is -2, row 6 is 0 and row 7 is +⅓.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(list->row(i).label, QString::fromUtf8(labels[i])) << i;
  EXPECT_EQ(list->selectedIndex(), 12);  // 2.5 selects +2
  keepLook(window.get(), "compensation_picker");
  chooseRow(list, 7);
  EXPECT_DOUBLE_EQ(ramp.compensationEv(), 1.0 / 3);
  ramp.setCompensation(0.2);
  list = open();
  ASSERT_NE(list, nullptr);
  // 0.2 is about 0.13 away from ⅓ but 0.2 away from 0, so the third is nearer.
  EXPECT_EQ(list->selectedIndex(), 7);  // 0.2 selects +⅓
}

}  // namespace
}  // namespace orvane::planning
