/*
 * Drives the lens sheet, its focal-length picker and the popup that makes its picker late, as live
 * widgets in a window that provides the messages. Clicks and entry text go in; results come back
 * through callbacks that are logged or counted, so checks cover what was reported and how often.
 * The picker holds its length in millimetres, while the rows, the entry text and the field's
 * bounds are views of it, some written as angles on a 36 × 24 mm sensor.
 */
#include "viewfinder/overlays/ui/viewfinder_lens_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/unit_value_field.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/text_controller.h"
#include "viewfinder/overlays/ui/focal_length_picker.h"
#include "viewfinder/overlays/ui/projection_toggle.h"

namespace orvane::viewfinder {
namespace {

// Hosts one sheet whose three callbacks write to a single log, so a test can also check the order
// between them.
class ViewfinderLensSheetTest : public ::testing::Test {
 protected:
  ViewfinderLensSheetTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(420, 640);
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
  }

  // Call once per test: a second call would add another sheet beside the first and lose the
  // pointer to it. Lengths are logged rounded with lround, so 85.4 becomes "focal 85"; compare
  // currentMm() where the fraction matters.
  ViewfinderLensSheet* open(double focal, bool fisheye) {
    sheet = new ViewfinderLensSheet({.focalLengthMm = focal,
                                     .fisheye = fisheye,
                                     .onFocalLength = [this](double mm) { calls.push_back("focal " + std::to_string(std::lround(mm))); },
                                     .onProjection = [this](bool f) { calls.push_back(f ? "fisheye" : "rectilinear"); },
                                     .onDone = [this] { calls.push_back("done"); }},
                                    &window);
    window.layout()->addWidget(sheet);
    window.show();
    QApplication::processEvents();
    return sheet;
  }
  static QString rowLabel(const QWidget* row) { return row->accessibleName(); }
  // Clicks the toggle's segment of `fisheye`.
  void tapSegment(bool fisheye) {
    ProjectionToggle* toggle = sheet->toggle();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentRect(fisheye).center().toPoint());
    QApplication::processEvents();
  }
  // Setting the text already reports a valid length. Applying it afterwards must not report it
  // again, as the single "focal 85" for a typed 85.4 shows.
  static void type(FocalLengthPicker* picker, const QString& text) {
    picker->entry()->controller().setText(text);
    picker->entry()->applyUnitValue();
  }

  QWidget window;
  ViewfinderLensSheet* sheet = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ViewfinderLensSheetTest, ListsTheStandardFocalLengthsAndAnchorsAtTheNearest) {
  // The position in this table is the row index that other tests use: 22 is 35 mm, 26 is 50, 37 is
  // 85, 43 is 135, 72 is 2000 and 73 is 3000.
  const double standard[] = {8,   9,   10,  11,  12,  13,  14,  15,  16,  17,   18,   20,   21,   23,   24,
                             25,  26,  27,  28,  30,  32,  33,  35,  38,  40,   45,   50,   55,   56,   58,
                             60,  63,  64,  65,  70,  75,  80,  85,  90,  100,  105,  110,  120,  135,  140,
                             150, 160, 180, 200, 210, 230, 240, 250, 280, 300,  350,  400,  420,  450,  500,
                             560, 600, 700, 800, 840, 900, 1000, 1120, 1200, 1400, 1600, 1800, 2000, 3000};
  open(22, false);
  FocalLengthPicker* picker = sheet->picker();
  ASSERT_EQ(picker->rows().size(), std::size(standard));
  for (std::size_t i = 0; i < std::size(standard); ++i) {
    EXPECT_EQ(rowLabel(picker->rows()[i]), QString::number(standard[i]) + " mm") << i;
  }
  // 21 and 23 are as near to 22; the earlier one anchors the list.
  EXPECT_EQ(picker->anchorMm(), 21);
  ASSERT_NE(picker->anchorRow(), nullptr);
  EXPECT_EQ(rowLabel(picker->anchorRow()), "21 mm");
  // 22 rounds to no listed length, so no row is marked.
  for (const QWidget* row : picker->rows()) EXPECT_TRUE(row->isEnabled());
  EXPECT_EQ(sheet->toggle()->label(false), "Rectilinear");
  EXPECT_EQ(sheet->toggle()->label(true), "Fisheye");
}

TEST_F(ViewfinderLensSheetTest, TheListOpensScrolledToItsAnchor) {
  open(400, false);
  FocalLengthPicker* picker = sheet->picker();
  EXPECT_GT(picker->list()->verticalScrollBar()->value(), 0);
  const QRect shown = picker->list()->viewport()->rect();
  // The row's origin is mapped into viewport coordinates, which already include the scroll offset,
  // so both rectangles share one origin and contains() means fully visible.
  const QRect anchor(picker->anchorRow()->mapTo(picker->list()->viewport(), QPoint(0, 0)), picker->anchorRow()->size());
  EXPECT_TRUE(shown.contains(anchor)) << anchor.y();
}

TEST_F(ViewfinderLensSheetTest, ATappedRowReportsItsLengthThenDone) {
  open(50, false);
  FocalLengthPicker* picker = sheet->picker();
  QWidget* row85 = picker->rows()[37];
  ASSERT_EQ(rowLabel(row85), "85 mm");
  picker->list()->ensureWidgetVisible(row85);
  QTest::mouseClick(row85, Qt::LeftButton);
  // The length comes before done, so a listener that closes the sheet on done already has the new
  // value.
  EXPECT_EQ(calls, (std::vector<std::string>{"focal 85", "done"}));
}

TEST_F(ViewfinderLensSheetTest, TypedValuesOutsideTheLimitsOrUnchangedAreIgnored) {
  open(50, false);
  FocalLengthPicker* picker = sheet->picker();
  // 7 and 3001 fall just outside the list's ends of 8 and 3000, 50 equals the current value, and
  // abc is no number; each is dropped without a report.
  type(picker, "7");
  type(picker, "50");
  type(picker, "3001");
  type(picker, "abc");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(picker->currentMm(), 50);
  type(picker, "85.4");
  EXPECT_EQ(calls, (std::vector<std::string>{"focal 85"}));
  EXPECT_DOUBLE_EQ(picker->currentMm(), 85.4);
}

TEST_F(ViewfinderLensSheetTest, ALanguageSwitchRenamesTheUnitsAndWritesTheCurrentValueAgain) {
  open(50, false);
  FocalLengthPicker* picker = sheet->picker();
  // Goes through entry() on each call because a language switch rebuilds the entry; a stored
  // pointer to it or its chips would refer to the old one.
  const auto chipLabels = [&] {
    std::vector<QString> labels;
    for (std::size_t i = 0; i < picker->entry()->chips()->count(); ++i) {
      labels.push_back(picker->entry()->chips()->chip(i)->accessibleName());
    }
    return labels;
  };
  ASSERT_EQ(chipLabels(), (std::vector<QString>{"Focal Length", "Horizontal", "Vertical", "Diagonal"}));
  // Typed text takes effect as it is typed; a new language writes the current value again.
  picker->entry()->controller().setText("77");
  EXPECT_EQ(calls, (std::vector<std::string>{"focal 77"}));
  // 7 is below the minimum, so it stays in the field while the current length remains 77. Text and
  // value now differ, and finding 77 after the switch proves that the text was written from the
  // value.
  picker->entry()->controller().setText("7");
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("ja"),
                                     l10n::viviz::makeLocaleMessages("ja"));
  QApplication::processEvents();
  EXPECT_EQ(chipLabels(), (std::vector<QString>{"焦点距離", "水平", "垂直", "対角"}));
  EXPECT_EQ(picker->entry()->controller().text(), "77");

  // In an angle mode the value is written in that mode, which is no new entry:
  // 77 mm across 36 mm sees 2 atan(18 / 77) = 26.3°.
  picker->entry()->selectUnit(1);
  EXPECT_EQ(picker->entry()->controller().text(), "26.3");
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("fr"),
                                     l10n::viviz::makeLocaleMessages("fr"));
  QApplication::processEvents();
  EXPECT_EQ(picker->entry()->unitIndex(), 1);
  EXPECT_EQ(picker->entry()->controller().text(), "26.3");
  EXPECT_EQ(chipLabels().front(), "Focale");
  // The exact 77 shows that the rounded text was not read back: 26.3° would give 18 / tan(13.15°),
  // about 77.05 mm.
  EXPECT_EQ(picker->currentMm(), 77);
  // The rebuilt entry still applies to the picker.
  picker->entry()->selectUnit(0);
  type(picker, "85");
  EXPECT_EQ(calls, (std::vector<std::string>{"focal 77", "focal 85"}));
}

// The picker alone, as the focal-length popup of other pages shows it.
class FocalLengthPickerTest : public ::testing::Test {
 protected:
  FocalLengthPickerTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
  }
  // Replaces onChanged and onDone in the given parameters with the recorders, so setting them in a
  // test has no effect. The size matters because the body's height decides whether the entry
  // scrolls with the rows.
  FocalLengthPicker* open(FocalLengthPickerParams params, QSize size = {420, 640}) {
    params.onChanged = [this](double mm) { changes.push_back(mm); };
    params.onDone = [this] { ++closes; };
    picker = new FocalLengthPicker(std::move(params), &window);
    window.layout()->addWidget(picker);
    window.resize(size);
    window.show();
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so compiles
    // only in functions returning void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    return picker;
  }
  void typeText(const QString& text) { picker->entry()->controller().setText(text); }

  QWidget window;
  FocalLengthPicker* picker = nullptr;
  std::vector<double> changes;
  int closes = 0;
};

TEST_F(FocalLengthPickerTest, TypedTextOutsideTheLensOrUnreadableChangesNothing) {
  open({.valueMm = 50, .minimumMm = 24, .maximumMm = 200});
  // With limits of 24 to 200, 500 is too long and 0 and 20 are too short; the lone point and the
  // empty text hold no number. Rewriting the field here would disturb a half-typed entry, such as
  // the 20 on the way to 200.
  for (const QString& text : {QString("500"), QString("0"), QString("."), QString(), QString("20")}) {
    typeText(text);
    EXPECT_EQ(picker->entry()->controller().text(), text) << "the text stays as typed";
  }
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(picker->currentMm(), 50);
  typeText("135");
  EXPECT_EQ(changes, std::vector<double>{135});
  EXPECT_TRUE(picker->rows()[43]->isEnabled()) << "135 mm";
}

TEST_F(FocalLengthPickerTest, AnglesTypedInTheHorizontalModeAreFocalLengthsAcrossTheSensorWidth) {
  open({.valueMm = 50, .minimumMm = 8, .maximumMm = 3000});
  picker->entry()->selectUnit(1);
  EXPECT_TRUE(changes.empty()) << "the mode's own text is no entry";
  // 180° would need a focal length of zero, and 179.9° gives 18 / tan(89.95°), about 0.016 mm, far
  // below the 8 mm minimum.
  for (const char* text : {"180", "179.9"}) typeText(text);
  EXPECT_TRUE(changes.empty());
  // 90° across 36 mm: 18 / tan(45°) = 18 mm.
  typeText("90");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0], 18, 1e-9);
  // Back in millimetres the field shows the value: 18.
  picker->entry()->selectUnit(0);
  EXPECT_EQ(picker->entry()->controller().text(), "18");
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(FocalLengthPickerTest, EachModeBoundsTheFieldByTheLensRange) {
  open({.valueMm = 35, .minimumMm = 24, .maximumMm = 70});
  const auto bounds = [this] {
    const common::NumberFieldParams& field = picker->entry()->field()->params();
    return std::pair(field.min, field.max);
  };
  EXPECT_EQ(bounds(), std::pair(24.0, 70.0));
  picker->entry()->selectUnit(1);
  // The ends swap, as the longest lens sees the narrowest angle, and both round inward to a tenth:
  // 70 mm sees 28.84°, raised to 28.9, and 24 mm sees 73.74°, lowered to 73.7. Rounding outward
  // would admit 28.8°, which is about 70.1 mm and beyond the lens.
  EXPECT_NEAR(bounds().first, 28.9, 1e-9);
  EXPECT_NEAR(bounds().second, 73.7, 1e-9);
  // 35 mm across 36 mm: 2 atan(18 / 35) = 54.43°.
  EXPECT_EQ(picker->entry()->controller().text(), "54.4");
  picker->entry()->selectUnit(0);
  EXPECT_EQ(bounds(), std::pair(24.0, 70.0));
}

TEST_F(FocalLengthPickerTest, RowsShowTheirAnglesAndTheListOpensWithTheNearestInItsMiddle) {
  open({.valueMm = 52, .minimumMm = 8, .maximumMm = 3000});
  EXPECT_EQ(picker->anchorMm(), 50);
  QWidget* row = picker->anchorRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->accessibleName(), "50 mm");
  // 50 mm on 36 × 24 mm: 39.6° across, 27° up.
  EXPECT_EQ(row->accessibleDescription(), "39.6° × 27°");
  EXPECT_EQ(picker->rows()[22]->accessibleDescription(), "54.4° × 37.8°") << "35 mm";
  // Small angles keep three decimals: 2 atan(18 / 3000) is 0.6875°, written 0.688, where a single
  // decimal would leave 0.7.
  EXPECT_EQ(picker->rows()[73]->accessibleDescription(), "0.688° × 0.458°") << "3000 mm";
  // Polls because the scroll to the anchor may settle after the first layout; one pixel of slack
  // covers the halving of odd heights.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const int middle = row->mapTo(picker->list()->viewport(), row->rect().center()).y();
        return std::abs(middle - picker->list()->viewport()->height() / 2) <= 1;
      },
      5000));
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_focal_length_picker.png");
  // The close button closes; a tapped row reports, then closes.
  QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_EQ(changes, std::vector<double>{50});
  EXPECT_EQ(closes, 2);
}

// The entry changes its place with the body's height: up to kTallBody it sits inside the scrolled
// widget, above that it stands outside the list.
TEST_F(FocalLengthPickerTest, AShortBodyScrollsTheEntryWithTheRowsAndADisabledOneIsFaded) {
  open({.valueMm = 50}, {420, 360});
  EXPECT_LE(picker->body()->height(), FocalLengthPicker::kTallBody);
  EXPECT_TRUE(picker->entryScrolls());
  EXPECT_TRUE(picker->list()->widget()->isAncestorOf(picker->entry()));
  window.resize(420, 700);
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker->body()->height() > FocalLengthPicker::kTallBody; }, 5000));
  EXPECT_FALSE(picker->entryScrolls());
  EXPECT_FALSE(picker->list()->isAncestorOf(picker->entry()));
  EXPECT_TRUE(picker->entry()->isVisible());
  // Deleting the first picker takes it out of the window and its layout, so the second open()
  // again has the window to itself.
  delete picker;

  open({.valueMm = 50, .enabled = false});
  auto* fade = dynamic_cast<QGraphicsOpacityEffect*>(picker->body()->graphicsEffect());
  ASSERT_NE(fade, nullptr);
  EXPECT_DOUBLE_EQ(fade->opacity(), 0.4);
  EXPECT_FALSE(picker->body()->isEnabled());
  // Disabling a widget stops user input but not setText(), so the picker itself has to ignore the
  // text.
  typeText("85");
  EXPECT_TRUE(changes.empty());
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_focal_length_picker_disabled.png");
}

TEST_F(ViewfinderLensSheetTest, RowsOutsideThePickersLimitsCannotBeTapped) {
  int changes = 0;
  // A stack object with a parent: it is destroyed ahead of the fixture's window and detaches
  // itself, so the window does not delete it again. The fixture's own sheet stays null here.
  FocalLengthPicker picker(
      {.valueMm = 50, .minimumMm = 10, .maximumMm = 2000, .onChanged = [&](double) { ++changes; }}, &window);
  ASSERT_EQ(rowLabel(picker.rows()[0]), "8 mm");
  EXPECT_FALSE(picker.rows()[0]->isEnabled());
  EXPECT_FALSE(picker.rows()[1]->isEnabled()) << "9 mm";
  EXPECT_TRUE(picker.rows()[2]->isEnabled()) << "10 mm, the minimum";
  EXPECT_TRUE(picker.rows()[72]->isEnabled()) << "2000 mm, the maximum";
  EXPECT_FALSE(picker.rows()[73]->isEnabled()) << "3000 mm";
  window.show();
  // Qt discards mouse presses on a disabled widget, so disabling the row is what blocks the
  // choice.
  QTest::mouseClick(picker.rows()[0], Qt::LeftButton);
  EXPECT_EQ(changes, 0);
}

TEST_F(ViewfinderLensSheetTest, TurningTheFisheyeOnDisablesTheChoiceAndReportsOnce) {
  open(50, false);
  tapSegment(false);
  EXPECT_TRUE(calls.empty()) << "the selected segment reports nothing";
  // The entry is being typed in when the projection changes.
  QLineEdit* typing = sheet->picker()->entry()->findChild<QLineEdit*>();
  ASSERT_NE(typing, nullptr);
  typing->setFocus();
  // Focus arrives only once the window is active, which the window system decides, so this waits
  // instead of checking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return typing->hasFocus(); }, 2000));
  tapSegment(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"fisheye"}));
  EXPECT_TRUE(sheet->fisheye());
  EXPECT_TRUE(sheet->toggle()->fisheyeShown());
  EXPECT_FALSE(typing->hasFocus());
  FocalLengthPicker* picker = sheet->picker();
  EXPECT_FALSE(picker->choiceEnabled());
  EXPECT_FALSE(picker->entry()->isEnabled());
  for (const QWidget* row : picker->rows()) EXPECT_FALSE(row->isEnabled());
  // Neither text set on the disabled entry nor a tap on the segment already selected adds to the
  // log.
  type(picker, "85");
  tapSegment(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"fisheye"}));
  tapSegment(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"fisheye", "rectilinear"}));
  EXPECT_TRUE(sheet->picker()->rows()[26]->isEnabled());
}

// Saves a picture of each projection, which nothing here compares; the one check confirms that the
// tap switched the sheet for the second.
TEST_F(ViewfinderLensSheetTest, Picture) {
  open(35, false);
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_lens_sheet.png");
  tapSegment(true);
  window.grab().save(common::testing::snapshotDir() + "/viewfinder_lens_sheet_fisheye.png");
  EXPECT_TRUE(sheet->fisheye());
}

}  // namespace
}  // namespace orvane::viewfinder

namespace orvane::viewfinder {
namespace {

// The shared focal-length popup makes its panel before it parents it: the
// picker is made once the box stands under the app's messages.
// The pickers among a view's descendants (the picker has no meta-object of its own).
std::vector<FocalLengthPicker*> pickersIn(const QWidget* view) {
  std::vector<FocalLengthPicker*> found;
  for (QWidget* child : view->findChildren<QWidget*>()) {
    if (auto* picker = dynamic_cast<FocalLengthPicker*>(child)) found.push_back(picker);
  }
  return found;
}

TEST(DeferredFocalLengthPickerTest, ThePickerIsMadeOnceTheBoxStandsUnderTheMessages) {
  // Declared ahead of the window, so the vector that the callback refers to outlives the widgets
  // holding that callback.
  std::vector<double> chosen;
  QWidget* box = deferredFocalLengthPicker({.valueMm = 85, .onChanged = [&](double mm) { chosen.push_back(mm); }});
  EXPECT_TRUE(pickersIn(box).empty());
  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* column = new QVBoxLayout(&window);
  // Adding the box to the window's layout also makes the window its parent, which puts it below
  // the provided messages and hands over ownership.
  column->addWidget(box);
  window.resize(360, 520);
  window.show();
  QApplication::processEvents();
  ASSERT_EQ(pickersIn(box).size(), 1u);
  FocalLengthPicker* picker = pickersIn(box).front();
  EXPECT_EQ(picker->currentMm(), 85);
  picker->applyTyped(135);
  EXPECT_EQ(chosen, std::vector<double>{135});
  // Shown again: still the one picker.
  window.hide();
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(pickersIn(box).size(), 1u);
}

}  // namespace
}  // namespace orvane::viewfinder
