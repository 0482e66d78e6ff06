/*
 * Drives two labelled inputs with simulated taps, drags and keys: a number field that reports each
 * change as a number or nothing, and a text input that tells only that it changed. When numeric,
 * they start read-only, are armed by a first tap and opened for typing by a second, and can be
 * scrubbed by dragging instead. Each fixture's make activates the window, hooks up the recording
 * callback and places the input on the page; the tests then compare the text with what was
 * recorded.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/controls/tool_text_input.h"
#include "platform/ui/theme.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace testing;

// The window active, so that inputs can take keyboard focus.
void activate(QWidget* window) {
  QApplication::setActiveWindow(window);
  // A failed ASSERT ends only this helper, and the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Opens a field 240 pixels wide on the home page and returns it.
template <typename Input, typename Params>
Input* place(QWidget* page, Params params) {
  auto* input = new Input(std::move(params), page);
  // The width is fixed here, and the scrubbing tests measure their drags as fractions of the
  // field's width.
  input->setGeometry(20, 20, 240, input->sizeHint().height());
  input->show();
  return input;
}

// Two taps on the input: the first arms the field, the second opens typing.
void openForTyping(NumberField* field) {
  QLineEdit* input = field->input();
  const QPointF mid(input->width() / 2.0, input->height() / 2.0);
  testing::click(input, mid);
  testing::click(input, mid);
  ASSERT_TRUE(field->isActive());
}

class BoundNumberFieldTest : public ViewTest {
 protected:
  BoundNumberField* make(BoundNumberFieldParams params) {
    activate(window.get());
    // Replaces an onChanged the caller may have set. Fields made in the same test report into the
    // same list, so a test clears it in between.
    params.onChanged = [this](std::optional<double> v) { reported.push_back(v); };
    return place<BoundNumberField>(home, std::move(params));
  }

  std::vector<std::optional<double>> reported;
};

TEST_F(BoundNumberFieldTest, TypedTextIsReportedAsANumberOrNothing) {
  auto* bound = make({.label = "Distance", .unit = "km", .hint = "0", .step = 0.1});
  EXPECT_TRUE(bound->input()->isReadOnly()) << "typing opens only after the arming tap";
  EXPECT_EQ(bound->presetButton(), nullptr);
  openForTyping(bound->field());
  typeText(bound->input(), "-1.5");
  EXPECT_EQ(bound->input()->text(), "1.5") << "no sign without negative values";
  // One report per key: the minus is dropped and leaves an empty text, then comes 1, then "1."
  // which still reads as 1, then 1.5.
  EXPECT_EQ(reported, (std::vector<std::optional<double>>{std::nullopt, 1.0, 1.0, 1.5}));
  reported.clear();
  typeText(bound->input(), ".");
  EXPECT_EQ(reported, std::vector<std::optional<double>>{std::nullopt}) << "\"1.5.\" is not a number";

  reported.clear();
  auto* signed_ = make({.label = "Offset", .unit = "°", .allowNegative = true});
  openForTyping(signed_->field());
  typeText(signed_->input(), "-3");
  // Here the minus is kept, but alone it is not a number, so the first report is nothing.
  EXPECT_EQ(reported, (std::vector<std::optional<double>>{std::nullopt, -3.0}));
}

TEST_F(BoundNumberFieldTest, ScrubbingWritesTheTextInStepsAndReportsIt) {
  auto* bound = make({.label = "Height", .unit = "m", .initialText = "10", .step = 0.1});
  QLineEdit* input = bound->input();
  const double width = bound->field()->width();
  // A drag across the whole width changes the value by 100.
  press(input, QPointF(20, 10));
  moveTo(input, QPointF(20 + width / 10.0, 10));
  release(input, QPointF(20 + width / 10.0, 10));
  // A tenth of the width adds 10 to the initial 10, written with the one decimal of the step 0.1.
  EXPECT_EQ(input->text(), "20.0");
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), std::optional<double>(20.0));
  EXPECT_FALSE(input->hasFocus());
}

TEST_F(BoundNumberFieldTest, APresetChosenFromTheSheetIsWrittenAndReported) {
  auto* bound = make({.label = "Interval",
                      .unit = "s",
                      .initialText = "3",
                      .step = 0.1,
                      .presets = {0.1, 0.2, 0.5, 1, 2, 5, 10},
                      .presetCurrent = 0.5});
  ASSERT_NE(bound->presetButton(), nullptr);
  openForTyping(bound->field());
  click(bound->presetButton());
  settle();
  EXPECT_FALSE(bound->input()->hasFocus()) << "the sheet takes the keyboard away";
  auto* list = window->findChild<ChoiceListView*>("choices");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 7);
  // rowTop counts from the start of the list's content, so the scroll offset is taken off to get a
  // point in the viewport. Row 4 is the fifth preset, 2.
  const QPoint row(list->viewport()->width() / 2, list->rowTop(4) + list->rowHeight(4) / 2 - list->scrollOffset());
  click(list->viewport(), row);
  settle();
  EXPECT_EQ(bound->input()->text(), "2");
  // Exactly one report: opening the sheet and losing the focus must not report the old text 3.
  EXPECT_EQ(reported, std::vector<std::optional<double>>{2.0});
  EXPECT_EQ(window->findChild<ChoiceListView*>("choices"), nullptr) << "choosing closes the sheet";
}

class ToolTextInputTest : public ViewTest {
 protected:
  ToolTextInput* make(ToolTextInputParams params) {
    activate(window.get());
    params.onChanged = [this] { ++changes; };
    return place<ToolTextInput>(home, std::move(params));
  }

  int changes = 0;
};

TEST_F(ToolTextInputTest, PlainTextIsAnOrdinaryInput) {
  auto* text = make({.label = "Name", .hint = "Unnamed"});
  EXPECT_FALSE(text->input()->isReadOnly());
  EXPECT_EQ(text->field()->cursor().shape(), Qt::ArrowCursor);
  text->input()->setFocus();
  typeText(text->input(), "Ridge 2");
  EXPECT_EQ(text->text(), "Ridge 2") << "letters and spaces are kept";
  // One change for each of the seven characters, the space included.
  EXPECT_EQ(changes, 7);
  EXPECT_FALSE(text->field()->clearButtonVisible()) << "a plain input has no scrub affordances";
}

TEST_F(ToolTextInputTest, NumericTextArmsAndScrubs) {
  auto* text = make({.label = "Elevation", .initialText = "100", .numeric = true});
  QLineEdit* input = text->input();
  EXPECT_TRUE(input->isReadOnly());
  press(input, QPointF(20, 10));
  moveTo(input, QPointF(20 + text->field()->width() / 5.0, 10));
  release(input, QPointF(20 + text->field()->width() / 5.0, 10));
  // A fifth of the width adds 20 to 100; with no step given, the text gets two decimals.
  EXPECT_EQ(input->text(), "120.00");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(input->hasFocus());
  openForTyping(text->field());
  EXPECT_FALSE(input->isReadOnly());
  typeText(input, "x5");
  EXPECT_EQ(input->text(), "120.005") << "numeric input keeps digits only";
  // One change from the drag and two from the keys: the x is kept out of the text but still
  // counted.
  EXPECT_EQ(changes, 3);
}

TEST_F(ToolTextInputTest, Snapshot) {
  auto* bound = new BoundNumberField({.label = "Sensor width", .unit = "mm", .hint = "0", .initialText = "23.5",
                                      .step = 0.1, .presets = {13.2, 23.5, 36}});
  auto* panel = new ToolTextInput({.label = "Title", .hint = "Unnamed", .initialText = "Moonrise over the ridge"});
  auto* numeric = new ToolTextInput({.label = "Elevation (m)", .initialText = "1240", .numeric = true});
  // The inputs on the theme's surface, as the side panels show them.
  auto* page = new QWidget(home);
  page->resize(340, 260);
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(page).colors().surface);
  page->setPalette(palette);
  page->show();
  int y = 20;
  for (QWidget* w : std::vector<QWidget*>{bound, panel, numeric}) {
    w->setParent(page);
    w->setGeometry(20, y, 300, w->sizeHint().height());
    // setParent hides a widget, so it has to be shown again.
    w->show();
    y += w->height() + 16;
  }
  openForTyping(numeric->field());
  // y already includes the 16 px gap after the last input; 4 more make a bottom margin of 20, the
  // same as at the top.
  const QImage image = page->grab(QRect(0, 0, 340, y + 4)).toImage();
  EXPECT_TRUE(image.save(snapshotDir() + "/labelled_inputs.png"));
}

}  // namespace
}  // namespace orvane::common
