/*
 * Drives a NumberField with synthetic presses, moves, clicks, keys and wheel events, and checks
 * the numbers or texts it reports. The fixture's make() puts a field in a 200 pixel window, hands
 * reported numbers back through setValue as an owner would, and logs them in changes and commits.
 * Tests that pass a fieldBuilder and onTextChanged look at text mode, where strings are reported
 * instead. Typing is opened by two taps or through the focus node, and arming runs on the manual
 * clock. The plain TEST cases cover step decimals, input clean-up, decoration and formatting
 * without a shown window.
 */
#include "common/widgets/controls/number_field.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <memory>
#include <vector>

#include "common/widgets/controls/number_input_normalizer.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/focus_node.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/text_controller.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using platform::ui::FocusNode;
using platform::ui::ManualAnimationClock;
using platform::ui::TextController;
using namespace testing;

// A window with one field 200 pixels wide that records what it reports.
class NumberFieldTest : public ::testing::Test {
 protected:
  // Calling this again destroys the earlier window together with its field, so references from the
  // earlier call go stale. changes and commits keep their entries; a test that builds several
  // fields clears them itself when it compares whole lists.
  NumberField& make(NumberFieldParams params) {
    // A test's own onChanged replaces this one, and then neither changes nor setValue is served.
    // onCommitted below is always overwritten, so a handler set in params would be lost.
    if (!params.onChanged) {
      params.onChanged = [this](double v) {
        changes.push_back(v);
        field->setValue(v);
      };
    }
    params.onCommitted = [this](double v) { commits.push_back(v); };
    window = std::make_unique<QWidget>();
    provideTestMessages(window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the field through Qt's parent link, so field is valid only as long as window
    // is.
    field = new NumberField(std::move(params), window.get());
    layout->addWidget(field);
    auto* other = new QLineEdit(window.get());
    layout->addWidget(other);
    // With zero margins the field spans all 200 pixels. The scrub results expected below rest on
    // this: the default range of 100 makes one pixel worth 0.5.
    window->setFixedWidth(200);
    window->show();
    QApplication::setActiveWindow(window.get());
    // Qt gives a widget keyboard focus only in an active window, so the hasFocus checks would fail
    // without this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *field;
  }

  // Members are destroyed in reverse order, which would end changes and commits before window.
  // Resetting the window here means the field's callbacks, which write to those vectors, are gone
  // first.
  void TearDown() override { window.reset(); }

  QLineEdit* input() const { return field->input(); }
  QPointF mid() const { return QPointF(input()->width() / 2.0, input()->height() / 2.0); }

  // A press, moves to each x offset (y offsets alongside) and a release, on the input.
  void drag(QPointF from, const std::vector<QPointF>& offsets) {
    // Each offset counts from the press point, not from the move before it. The release uses the
    // last offset, so the list must not be empty.
    press(input(), from);
    for (const QPointF& d : offsets) moveTo(input(), from + d);
    release(input(), from + offsets.back());
  }

  // Stands in for real time, so a test can let the arm run out with advance() instead of sleeping.
  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  NumberField* field = nullptr;
  // Filled by the default onChanged only, so it stays empty in text mode.
  std::vector<double> changes;
  std::vector<double> commits;
};

// The count is what it takes to write the step itself: 0.05 needs 2 places, 5 needs none. 1e-20
// shows the ceiling, where 15 places are given instead of 20.
TEST(NumberFieldDecimals, FollowTheStep) {
  const std::vector<std::pair<double, int>> cases = {{0.01, 2}, {0.5, 1}, {1, 0},      {5, 0},
                                                     {0.001, 3}, {1e-20, 15}, {0.1, 1}, {0.05, 2}, {0.000001, 6}};
  for (const auto& [step, decimals] : cases) EXPECT_EQ(NumberField::decimalsForStep(step), decimals) << step;
}

TEST(NumberInputNormalizer, WritesFullWidthDigitsAndCommasAsAscii) {
  // The full-width comma becomes a decimal point, not a thousands separator: the result is 12.5,
  // not 125.
  EXPECT_EQ(normalizeNumberInput(QString::fromUtf8("１２，５")), QStringLiteral("12.5"));
  EXPECT_EQ(normalizeNumberInput(QString::fromUtf8("−３。０")), QStringLiteral("-3.0"));
  const TextEditValue plain{QStringLiteral("7.5"), 2};
  // Text that is plain already comes back equal, the cursor at 2 included.
  EXPECT_EQ(numberInputNormalizer({}, plain), plain);
  // Digits only: the sign goes when no negative values are allowed, the cursor follows.
  EXPECT_EQ(applyInputFilters(numericInputFilters(false), {}, {QStringLiteral("-4a2"), 4}),
            (TextEditValue{QStringLiteral("42"), 2}));
  // Here only the letter is dropped, so the cursor moves from 4 to 3; above, the sign went too and
  // it ended at 2.
  EXPECT_EQ(applyInputFilters(numericInputFilters(true), {}, {QStringLiteral("-4a2"), 4}),
            (TextEditValue{QStringLiteral("-42"), 3}));
}

// The value moves by range * dx / width and is then rounded to the step and clamped. A drag that
// starts scrubbing must end in one commit and leave the focus alone.
TEST_F(NumberFieldTest, HorizontalDragScrubsByTheRangeAcrossTheWidth) {
  struct Case {
    const char* name;
    NumberFieldParams params;
    double dx;
    double expected;
  };
  // 100 * 20 / 200 = 10 takes 50 to 60. Without a range, half of 0..10 is 5, and 5 * 20 / 200 =
  // 0.5 gives 5.5. At the minimum, 3 - 50 = -47 is held at 0. For step 4, 26 pixels make 13, and
  // the nearest multiple is 12.
  const std::vector<Case> cases = {
      {"range 100 over 200 px, 20 px right", {.value = 50, .step = 0.01}, 20, 60},
      {"to the left", {.value = 50, .step = 1}, -20, 40},
      {"no range: half of min..max", {.value = 5, .min = 0, .max = 10, .step = 0.01, .scrubRange = std::nullopt}, 20,
       5.5},
      {"clamped at min", {.value = 3, .min = 0, .step = 1}, -100, 0},
      {"rounded to the step", {.value = 0, .step = 4}, 26, 12},
  };
  for (const auto& c : cases) {
    // make() leaves the logs alone, and the size and commit checks below count the reports of one
    // case.
    changes.clear();
    commits.clear();
    make(c.params);
    // The expected values hold for this width only, so a different one stops the test before it
    // can mislead.
    ASSERT_EQ(window->width(), 200);
    drag(QPointF(60, 10), {QPointF(c.dx, 0)});
    ASSERT_FALSE(changes.empty()) << c.name;
    EXPECT_NEAR(changes.back(), c.expected, 1e-9) << c.name;
    // One move gives one report; the release adds a commit but does not repeat the change.
    EXPECT_EQ(changes.size(), 1u) << c.name;
    EXPECT_EQ(commits, std::vector<double>{c.expected}) << c.name;
    EXPECT_FALSE(field->isScrubbing()) << c.name;
    EXPECT_FALSE(input()->hasFocus()) << c.name << ": scrubbing never opens the keyboard";
  }
}

TEST_F(NumberFieldTest, ScrubStepsAccumulateAndWithInfiniteRangeNothingChanges) {
  make({.value = 10, .step = 0.5});
  // Many small moves add up exactly as one long move would.
  press(input(), QPointF(20, 10));
  // Forty moves of one pixel, each worth one step of 0.5, take 10 to 30. Measuring from the press
  // point or carrying the remainder gives this; rounding losses at each move would not.
  for (int x = 21; x <= 60; ++x) moveTo(input(), QPointF(x, 10));
  EXPECT_TRUE(field->isScrubbing());
  release(input(), QPointF(60, 10));
  EXPECT_DOUBLE_EQ(changes.back(), 30.0);
  // A move that leaves the rounded value as it was must not be reported again.
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NE(changes[i], changes[i - 1]);

  changes.clear();
  // With no scrubRange the range comes from min and max, and neither is set here. An endless range
  // gives no usable amount per pixel, so the drag reports nothing.
  make({.value = 10, .step = 1, .scrubRange = std::nullopt});
  drag(QPointF(20, 10), {QPointF(60, 0)});
  EXPECT_TRUE(changes.empty());
}

TEST_F(NumberFieldTest, ADownwardMoveAbandonsThePressInTextMode) {
  std::vector<QString> texts;
  // A builder may return null; the field then still has an input of its own, which the moves below
  // are sent to.
  make({.fieldBuilder = [](const NumberFieldInputContext&) -> DecoratedInput* { return nullptr; },
        .onTextChanged = [&](const QString& t) { texts.push_back(t); },
        .initialText = QStringLiteral("5"),
        .step = 1});
  press(input(), QPointF(40, 10));
  // Mostly vertical movement gives the press up for good: the next move, 80 pixels across, would
  // be plenty to scrub but must stay without effect until the release.
  moveTo(input(), QPointF(45, 29));  // 19 down, 5 across
  moveTo(input(), QPointF(120, 29));
  release(input(), QPointF(120, 29));
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(input()->text(), QStringLiteral("5"));

  // A fresh press works again, and 4 pixels of drift downward do not end it. The first move of 10
  // pixels brings no text of its own; at 40 pixels, 100 * 40 / 200 = 20 is added to 5.
  drag(QPointF(40, 10), {QPointF(10, 0), QPointF(40, 4)});
  EXPECT_EQ(input()->text(), QStringLiteral("25"));
  EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("25")});
}

TEST_F(NumberFieldTest, AFirstTapArmsAndASecondWithinTheHoldTimeOpensTyping) {
  make({.value = 3});
  EXPECT_FALSE(field->isArmed());
  // A single tap must not open the keyboard, since the same press could have been the start of a
  // scrub. It only arms the field.
  click(input(), mid());
  EXPECT_TRUE(field->isArmed());
  EXPECT_FALSE(field->isActive());
  EXPECT_FALSE(input()->hasFocus());

  // 1400 ms after the first tap the arm still holds, so this tap counts as the second one.
  clock.advance(1400ms);
  click(input(), mid());
  EXPECT_TRUE(input()->hasFocus());
  EXPECT_FALSE(input()->isReadOnly());

  // Away and back: the arm has run out, so the next tap arms again.
  input()->clearFocus();
  clock.advance(1600ms);
  EXPECT_FALSE(field->isArmed());
  click(input(), mid());
  EXPECT_TRUE(field->isArmed());
  EXPECT_FALSE(input()->hasFocus());
}

TEST_F(NumberFieldTest, StrictRangeReportsNothingOutsideAndClampsOnCommit) {
  make({.value = 50, .min = 0, .max = 100, .strictRange = true});
  click(input(), mid());
  click(input(), mid());
  ASSERT_TRUE(input()->hasFocus());
  // The typed digits replace the old 50 instead of being added to it.
  input()->selectAll();
  typeText(input(), QStringLiteral("150"));
  // Each keystroke is judged by itself: 1 and 15 lie in 0..100 and are reported, while 150 is held
  // back, though it stays in the input until the commit.
  EXPECT_EQ(changes, (std::vector<double>{1, 15}));
  input()->clearFocus();
  // Losing the focus commits: 150 is clamped to 100, reported as a change and as a commit, and
  // written back to the input.
  EXPECT_EQ(changes.back(), 100);
  EXPECT_EQ(commits, std::vector<double>{100});
  EXPECT_EQ(input()->text(), QStringLiteral("100"));
}

TEST_F(NumberFieldTest, TypedTextIsNormalizedAndNonNumbersAreIgnored) {
  make({.value = 0, .min = 0});
  click(input(), mid());
  click(input(), mid());
  input()->selectAll();
  // Normalizing has to come before the digit filter, or these full-width characters would not
  // survive as 12.5.
  typeText(input(), QString::fromUtf8("１２，５"));
  EXPECT_EQ(input()->text(), QStringLiteral("12.5"));
  EXPECT_EQ(changes.back(), 12.5);
  typeText(input(), QStringLiteral("-x"));  // neither is allowed without a negative min
  EXPECT_EQ(input()->text(), QStringLiteral("12.5"));
  // Not a number: ignored while typing, falls back to the value on commit.
  input()->setText(QStringLiteral("1.2.3"));
  typeText(input(), QStringLiteral("."));
  // Counted just before the focus leaves, so the comparison shows that committing an unreadable
  // text reports no number.
  const std::size_t reported = changes.size();
  input()->clearFocus();
  EXPECT_EQ(changes.size(), reported);
  EXPECT_EQ(input()->text(), QStringLiteral("12.5"));
}

TEST_F(NumberFieldTest, TheCaptionLineStaysForAnEmptyLabelAndTheStripMarksTheValue) {
  make({.label = QString(), .value = 90, .min = 0, .max = 360, .step = 0.1, .showFraction = true});
  auto* caption = field->findChild<QLabel*>(QStringLiteral("caption"));
  ASSERT_NE(caption, nullptr) << "fields in a row keep one caption height";
  // The input starts below the field's top edge only if the caption takes up height, even with
  // nothing to show.
  EXPECT_GT(input()->mapTo(field, QPoint(0, 0)).y(), 0);
  const ScaleStripPainter strip = field->scaleStrip();
  // An ASSERT, because the next line dereferences the optional. The fraction is the value's place
  // in the range: 90 of 0..360 is 0.25.
  ASSERT_TRUE(strip.fraction);
  EXPECT_DOUBLE_EQ(*strip.fraction, 0.25);
  EXPECT_NEAR(strip.markerColor.alphaF(), 0.6, 0.01);
  const QRectF box = field->scaleStripBox();
  EXPECT_DOUBLE_EQ(box.left(), 12);
  EXPECT_DOUBLE_EQ(box.height(), 5);
  // The strip ends 3 pixels above the lower edge of the decorated input, not of the whole field
  // with its caption.
  EXPECT_DOUBLE_EQ(box.bottom(), field->decoratedInput()->height() - 3.0);

  // With min equal to max, (value - min) / (max - min) would divide by zero. The comparison with
  // 0.0 also demands that a fraction is present, unlike the case after it.
  make({.value = 5, .min = 10, .max = 10, .showFraction = true});
  EXPECT_EQ(field->scaleStrip().fraction, 0.0) << "no range: the marker sits at the start";
  make({.value = 5});
  EXPECT_FALSE(field->scaleStrip().fraction) << "without showFraction the strip has no marker";
}

TEST_F(NumberFieldTest, UpDownAndTheMouseWheelStepTheNumberWhileTyping) {
  make({.value = 49, .min = 0, .max = 50, .step = 1});
  // Sends one wheel movement and tells whether the input used it. Qt counts 120 units for one
  // notch, positive for turning away from the user.
  auto notch = [&](int angle) {
    QWheelEvent event(QPointF(10, 10), input()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(input(), &event) && event.isAccepted();
  };
  // Closed for typing: the keys and the wheel belong to the page.
  QTest::keyClick(input(), Qt::Key_Up);
  EXPECT_TRUE(changes.empty());
  // Focus through the node opens typing directly, without the two taps.
  field->focusNode().requestFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(input()->hasFocus());
  QTest::keyClick(input(), Qt::Key_Up);
  EXPECT_EQ(changes, std::vector<double>{50});
  EXPECT_EQ(input()->text(), QStringLiteral("50"));
  QTest::keyClick(input(), Qt::Key_Up);
  // At the maximum the key changes nothing, so there is no second report of 50.
  EXPECT_EQ(changes, std::vector<double>{50}) << "held at max";
  QTest::keyClick(input(), Qt::Key_Down);
  QTest::keyClick(input(), Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<double>{50, 49, 48}));
  // The event must be accepted as well as acted on, because Qt passes an ignored wheel event on to
  // the parent, and the page would scroll too.
  EXPECT_TRUE(notch(120));
  EXPECT_EQ(changes.back(), 49);
  EXPECT_TRUE(notch(-120));
  EXPECT_EQ(changes.back(), 48);
  // Typed text steps from where it stands, on the step's grid.
  input()->selectAll();
  typeText(input(), QStringLiteral("7.6"));
  QTest::keyClick(input(), Qt::Key_Up);
  EXPECT_EQ(input()->text(), QStringLiteral("9")) << "7.6 rounds to 8, one step up";
}

TEST_F(NumberFieldTest, StepsInTextModeGoThroughTheFiltersAndAreReportedAsText) {
  std::vector<QString> texts;
  // A builder has to pass on the controller, the focus node and onTap itself; the field reaches
  // the input it makes through these.
  make({.fieldBuilder = [](const NumberFieldInputContext& context) {
          auto* input = new DecoratedInput(context.controller, context.focusNode, context.decorate({}));
          input->setTapAction(context.onTap);
          return input;
        },
        .onTextChanged = [&](const QString& t) { texts.push_back(t); },
        .inputFormatters = numericInputFilters(false),
        .initialText = QStringLiteral("0.1"),
        .min = 0,
        .step = 0.1});
  field->focusNode().requestFocus();
  QCoreApplication::processEvents();
  // The first press takes 0.1 to 0, written "0.0" with the one decimal of the step. The second is
  // held at min and reports no text.
  QTest::keyClick(input(), Qt::Key_Down);
  QTest::keyClick(input(), Qt::Key_Down);
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("0.0")})) << "held at min 0";
  QTest::keyClick(input(), Qt::Key_Up);
  EXPECT_EQ(texts.back(), QStringLiteral("0.1"));
  EXPECT_TRUE(changes.empty()) << "text mode reports texts";
}

TEST_F(NumberFieldTest, ClearWithABlankValueReportsItAndShowsNothing) {
  // blankValue is the number that stands for an empty field: clear() reports it, format() writes
  // it as nothing, and typedValue() reads it back from the empty text.
  make({.value = 7, .blankValue = 0.0});
  ASSERT_TRUE(field->clearButtonVisible());
  field->clear();
  EXPECT_EQ(changes, std::vector<double>{0});
  EXPECT_EQ(input()->text(), QString());
  EXPECT_EQ(field->format(0), QString());
  // An empty field has nothing left to clear, so the button goes.
  EXPECT_FALSE(field->clearButtonVisible());
  EXPECT_EQ(field->typedValue(), 0.0);
}

TEST_F(NumberFieldTest, APlainFieldNeitherArmsNorScrubs) {
  make({.scrubbable = false, .value = 4});
  EXPECT_FALSE(field->clearButtonVisible());
  // In a scrubbable field these 80 pixels would add 40. Here the press is an ordinary one, which
  // places the focus.
  drag(QPointF(20, 10), {QPointF(80, 0)});
  EXPECT_FALSE(field->isArmed());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(input()->hasFocus()) << "an ordinary input takes focus at once";
}

TEST_F(NumberFieldTest, ACallersControllerAndFocusNodeCarryTheTextAndFocus) {
  auto controller = std::make_shared<TextController>(QStringLiteral("12"));
  auto focus = std::make_shared<FocusNode>();
  make({.controller = controller, .focusNode = focus, .value = 12, .step = 1});
  EXPECT_EQ(input()->text(), QStringLiteral("12"));

  // The caller's node opens typing; the whole text is selected, so typing replaces it.
  focus->requestFocus();
  EXPECT_TRUE(input()->hasFocus());
  EXPECT_TRUE(field->isActive());
  // The selection runs from 0 to 2, the whole of "12".
  EXPECT_EQ(controller->value(), (TextController::Value{QStringLiteral("12"), 0, 2}));
  typeText(input(), QStringLiteral("30"));
  EXPECT_EQ(controller->text(), QStringLiteral("30"));
  EXPECT_EQ(changes.back(), 30);
  // Taking the focus away through the node commits.
  focus->unfocus();
  EXPECT_EQ(commits, std::vector<double>{30});

  // The caller writes the text; the field shows it, and scrubs from it.
  controller->setText(QStringLiteral("40"));
  EXPECT_EQ(input()->text(), QStringLiteral("40"));
  // Writing to the controller changes the text only; the owner hands over the matching number as
  // well. The drag then adds 100 * 40 / 200 = 20.
  field->setValue(40);
  drag(QPointF(40, 10), {QPointF(40, 0)});
  EXPECT_EQ(changes.back(), 60);
  EXPECT_EQ(controller->text(), QStringLiteral("60"));

  // Both outlive the field, released from it.
  window.reset();
  EXPECT_EQ(controller->text(), QStringLiteral("60"));
  // The node must let go of the destroyed input, or requestFocus() below would work on a dangling
  // widget.
  EXPECT_EQ(focus->widget(), nullptr);
  // No expectation follows: these calls have to get through without reaching a listener of the
  // field that is gone.
  controller->setText(QStringLiteral("1"));
  focus->requestFocus();
}

TEST_F(NumberFieldTest, ABuilderMakesTheInputWhichFollowsActiveAndTapsThroughTheField) {
  // Set by the builder while make() runs, then used to compare with the input the field holds.
  DecoratedInput* built = nullptr;
  std::vector<bool> activeSeen;
  std::vector<QString> texts;
  make({.fieldBuilder =
            [&](const NumberFieldInputContext& context) {
              built = new DecoratedInput(context.controller, context.focusNode,
                                         context.decorate({.suffixText = QStringLiteral("mm")}));
              built->setTapAction(context.onTap);
              built->lockUnless(context.active);
              // Bound by itself so that the listener captures this object and not the context
              // argument.
              auto& active = context.active;
              active.addListener([&activeSeen, &active] { activeSeen.push_back(active.value()); }).release();
              return built;
            },
        .onTextChanged = [&](const QString& t) { texts.push_back(t); },
        .initialText = QStringLiteral("5"),
        .step = 1});
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(field->isTextMode());
  EXPECT_EQ(field->decoratedInput(), built);
  EXPECT_EQ(input()->text(), QStringLiteral("5"));
  // decorate put the clear button at the input's end.
  ASSERT_NE(field->clearButton(), nullptr);
  ASSERT_NE(built->decoration().suffixIcon, nullptr);
  EXPECT_TRUE(built->decoration().suffixIcon->isAncestorOf(field->clearButton()));

  // The first tap arms, the second (through the input's tap action) opens typing.
  EXPECT_TRUE(built->isLocked());
  // Arming is not yet active, so the lock stays; only the second tap lifts it.
  click(input(), mid());
  EXPECT_TRUE(built->isLocked());
  click(input(), mid());
  EXPECT_FALSE(built->isLocked());
  EXPECT_TRUE(input()->hasFocus());
  input()->clearFocus();
  EXPECT_TRUE(built->isLocked());
  // One entry for opening and one for closing: the arming tap must not notify.
  EXPECT_EQ(activeSeen, (std::vector<bool>{true, false}));

  // Scrubbed texts land in the controller and are reported as texts.
  drag(QPointF(40, 10), {QPointF(40, 0)});
  // Scrubbing works though the input is locked against typing: 5 + 20 = 25.
  EXPECT_EQ(input()->text(), QStringLiteral("25"));
  EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("25")});
}

TEST_F(NumberFieldTest, WithTapToArmOverlayTheFieldTakesTapsAndItsClearButtonCoversTheRoom) {
  std::vector<QString> texts;
  make({.fieldBuilder = [](const NumberFieldInputContext&) -> DecoratedInput* { return nullptr; },
        .onTextChanged = [&](const QString& t) { texts.push_back(t); },
        .initialText = QStringLiteral("5"),
        .tapToArmOverlay = true});
  QWidget* clear = field->clearButton();
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isVisible());
  EXPECT_FALSE(field->decoratedInput()->isAncestorOf(clear)) << "the button lies over the input, not in it";
  // It sits over the room the decoration left at the input's end.
  const QRect room = QRect(clear->mapTo(window.get(), QPoint(0, 0)), clear->size());
  // 200 - 12 - 26 - 8 = 154, so the button has to begin within the last 46 pixels of the window.
  EXPECT_GT(room.left(), window->width() - 12 - 26 - 8);

  // Taps on the input (delivered where the window finds them) reach the
  // field: the first arms, the second opens typing.
  const QPoint onInput = input()->mapTo(window.get(), QPoint(20, input()->height() / 2));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onInput);
  EXPECT_TRUE(field->isArmed());
  EXPECT_FALSE(input()->hasFocus());
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onInput);
  EXPECT_TRUE(input()->hasFocus());
  EXPECT_EQ(input()->selectedText(), QStringLiteral("5")) << "focus selects the whole text";

  // The middle of a button 26 pixels square.
  click(clear, QPointF(13, 13));
  EXPECT_EQ(field->controller().text(), QString());
  EXPECT_EQ(texts, std::vector<QString>{QString()});
}

// Calls decorate() with a suffix and an icon of the caller's own and checks where the clear button
// and the field's suffix end up, and that the caller's widgets are kept.
TEST(NumberFieldDecorate, PlacesTheClearButtonAndSuffix) {
  struct Case {
    const char* name;
    NumberFieldParams params;
    bool withFieldSuffix;
    bool decorationHasSuffix;
    // Where the clear button (or its room) lands: "suffix", "suffixIcon" or "" for nowhere.
    const char* clearIn;
    // A default QSize is invalid, which the loop takes to mean that a real button is expected
    // instead of an empty room.
    QSize room;  // the room left for the overlay's clear button, when there is one
  };
  const std::vector<Case> cases = {
      {"clear at the end", {}, false, false, "suffixIcon", {}},
      {"clear beside the decoration's suffix", {.clearBesideSuffix = true}, true, true, "suffix", {}},
      {"beside asked, but no suffix element", {.clearBesideSuffix = true}, false, false, "suffixIcon", {}},
      {"not clearable, no suffix: unchanged", {.clearable = false}, false, true, "", {}},
      {"not clearable, a suffix", {.clearable = false}, true, false, "", {}},
      {"plain input: unchanged", {.scrubbable = false}, false, false, "", {}},
      {"overlay: room for its button", {.tapToArmOverlay = true}, false, false, "suffixIcon", {38, 26}},
      {"overlay with a suffix", {.tapToArmOverlay = true}, true, false, "suffixIcon", {26, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the field, so it is destroyed after it and still owns the labels made for
    // the case.
    QWidget holder;
    NumberFieldParams params = c.params;
    auto* fieldSuffix = c.withFieldSuffix ? new QLabel(QStringLiteral("°")) : nullptr;
    params.suffix = fieldSuffix;
    NumberField field(std::move(params), &holder);
    auto* ownSuffix = c.decorationHasSuffix ? new QLabel(QStringLiteral("km"), &holder) : nullptr;
    auto* ownIcon = new QLabel(QStringLiteral("i"), &holder);
    const InputDecoration decorated = field.decorate({.suffix = ownSuffix, .suffixIcon = ownIcon});
    // Rows that decorate() returns without a parent would belong to nobody; the holder takes them
    // and frees them.
    for (QWidget* w : {decorated.suffix, decorated.suffixIcon}) {
      if (w != nullptr && w->parent() == nullptr) w->setParent(&holder);
    }
    const bool unchanged = decorated.suffix == ownSuffix && decorated.suffixIcon == ownIcon;
    // A missing clear button is not enough for an unchanged decoration: the field's own suffix
    // still has to be added.
    const bool expectUnchanged = std::string(c.clearIn).empty() && !c.withFieldSuffix;
    EXPECT_EQ(unchanged, expectUnchanged);
    if (expectUnchanged) continue;

    // With an empty clearIn, only the case with a field suffix gets this far, and that suffix is
    // looked for in suffixIcon.
    QWidget* target = std::string(c.clearIn) == "suffix" ? decorated.suffix : decorated.suffixIcon;
    ASSERT_NE(target, nullptr);
    // The row keeps what the decoration had there and ends with the field's suffix.
    QWidget* kept = target == decorated.suffix ? static_cast<QWidget*>(ownSuffix) : ownIcon;
    EXPECT_TRUE(target->isAncestorOf(kept));
    if (fieldSuffix != nullptr) {
      EXPECT_TRUE(target->isAncestorOf(fieldSuffix));
    }
    if (std::string(c.clearIn).empty()) continue;
    if (c.room.isValid()) {
      // The overlay's button lies outside the decoration, so the row holds an empty child of the
      // right minimum size in its place. Direct children only, so that a match deeper inside does
      // not count.
      const auto rooms = target->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](QWidget* w) { return w->minimumSize() == c.room; }));
    } else {
      ASSERT_NE(field.clearButton(), nullptr);
      EXPECT_TRUE(target->isAncestorOf(field.clearButton()));
    }
  }
}

TEST_F(NumberFieldTest, ScrubbingTicksOnceAtTheStartAndOnceForEveryNewValue) {
  int ticks = 0;
  platform::services::setHapticFeedback([&](platform::services::HapticKind kind) {
    // A wrong kind adds 100, so even one of them spoils the expected total of 4.
    ticks += kind == platform::services::HapticKind::light ? 1 : 100;
  });
  // At 0.5 per pixel, 30 pixels make 15 and round up to 20, 50 make 25 and give 30, 90 make 45 and
  // give 50, and 91 make 45.5, which is 50 again. Three new values and the start make four ticks.
  make({.value = 0, .step = 10});
  // 200 pixels for a range of 100: the moves put the value at 20, 30, 50, then 50 again.
  drag(QPointF(20, 10), {QPointF(30, 0), QPointF(50, 0), QPointF(90, 0), QPointF(91, 0)});
  // The handler is global and refers to the local ticks, so it is taken out before the test ends.
  platform::services::setHapticFeedback({});
  EXPECT_EQ(changes, (std::vector<double>{20, 30, 50}));
  EXPECT_EQ(ticks, 4);
}

TEST(NumberFieldFormat, WholeNumbersShortDecimalsAndTheFormatter) {
  NumberField plain({});
  EXPECT_EQ(plain.format(3), QStringLiteral("3"));
  EXPECT_EQ(plain.format(-0.25), QStringLiteral("-0.25"));
  // The shortest text that reads back as the same double; cutting it to 0.3 would change the
  // number.
  EXPECT_EQ(plain.format(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
  NumberField custom({.formatter = [](double v) { return QStringLiteral("f/%1").arg(v); }});
  // A formatter takes over the whole text, with no rounding before it.
  EXPECT_EQ(custom.format(2.8), QStringLiteral("f/2.8"));
}

}  // namespace
}  // namespace orvane::common
