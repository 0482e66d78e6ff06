#include "common/widgets/controls/number_field.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/widgets/controls/number_input_normalizer.h"
#include "platform/ui/manual_animation_clock.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using platform::ui::ManualAnimationClock;
using namespace testing;

// A window with one field 200 pixels wide that records what it reports.
class NumberFieldTest : public ::testing::Test {
 protected:
  NumberField& make(NumberFieldParams params) {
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
    field = new NumberField(std::move(params), window.get());
    layout->addWidget(field);
    auto* other = new QLineEdit(window.get());
    layout->addWidget(other);
    window->setFixedWidth(200);
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *field;
  }

  void TearDown() override { window.reset(); }

  QLineEdit* input() const { return field->input(); }
  QPointF mid() const { return QPointF(input()->width() / 2.0, input()->height() / 2.0); }

  // A press, moves to each x offset (y offsets alongside) and a release, on the input.
  void drag(QPointF from, const std::vector<QPointF>& offsets) {
    press(input(), from);
    for (const QPointF& d : offsets) moveTo(input(), from + d);
    release(input(), from + offsets.back());
  }

  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  NumberField* field = nullptr;
  std::vector<double> changes;
  std::vector<double> commits;
};

TEST(NumberFieldDecimals, FollowTheStep) {
  const std::vector<std::pair<double, int>> cases = {{0.01, 2}, {0.5, 1}, {1, 0}, {5, 0}, {0.001, 3}, {1e-20, 15}};
  for (const auto& [step, decimals] : cases) EXPECT_EQ(NumberField::decimalsForStep(step), decimals) << step;
}

TEST(NumberInputNormalizer, WritesFullWidthDigitsAndCommasAsAscii) {
  EXPECT_EQ(normalizeNumberInput(QString::fromUtf8("１２，５")), QStringLiteral("12.5"));
  EXPECT_EQ(normalizeNumberInput(QString::fromUtf8("−３。０")), QStringLiteral("-3.0"));
  const TextEditValue plain{QStringLiteral("7.5"), 2};
  EXPECT_EQ(numberInputNormalizer({}, plain), plain);
  // Digits only: the sign goes when no negative values are allowed, the cursor follows.
  EXPECT_EQ(applyInputFilters(numericInputFilters(false), {}, {QStringLiteral("-4a2"), 4}),
            (TextEditValue{QStringLiteral("42"), 2}));
  EXPECT_EQ(applyInputFilters(numericInputFilters(true), {}, {QStringLiteral("-4a2"), 4}),
            (TextEditValue{QStringLiteral("-42"), 3}));
}

TEST_F(NumberFieldTest, HorizontalDragScrubsByTheRangeAcrossTheWidth) {
  struct Case {
    const char* name;
    NumberFieldParams params;
    double dx;
    double expected;
  };
  const std::vector<Case> cases = {
      {"range 100 over 200 px, 20 px right", {.value = 50, .step = 0.01}, 20, 60},
      {"to the left", {.value = 50, .step = 1}, -20, 40},
      {"no range: half of min..max", {.value = 5, .min = 0, .max = 10, .step = 0.01, .scrubRange = std::nullopt}, 20,
       5.5},
      {"clamped at min", {.value = 3, .min = 0, .step = 1}, -100, 0},
      {"rounded to the step", {.value = 0, .step = 4}, 26, 12},
  };
  for (const auto& c : cases) {
    changes.clear();
    commits.clear();
    make(c.params);
    ASSERT_EQ(window->width(), 200);
    drag(QPointF(60, 10), {QPointF(c.dx, 0)});
    ASSERT_FALSE(changes.empty()) << c.name;
    EXPECT_NEAR(changes.back(), c.expected, 1e-9) << c.name;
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
  for (int x = 21; x <= 60; ++x) moveTo(input(), QPointF(x, 10));
  EXPECT_TRUE(field->isScrubbing());
  release(input(), QPointF(60, 10));
  EXPECT_DOUBLE_EQ(changes.back(), 30.0);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NE(changes[i], changes[i - 1]);

  changes.clear();
  make({.value = 10, .step = 1, .scrubRange = std::nullopt});
  drag(QPointF(20, 10), {QPointF(60, 0)});
  EXPECT_TRUE(changes.empty());
}

TEST_F(NumberFieldTest, ADownwardMoveAbandonsThePressInTextMode) {
  std::vector<QString> texts;
  make({.textMode = true,
        .onTextChanged = [&](const QString& t) { texts.push_back(t); },
        .initialText = QStringLiteral("5"),
        .step = 1});
  press(input(), QPointF(40, 10));
  moveTo(input(), QPointF(45, 29));  // 19 down, 5 across
  moveTo(input(), QPointF(120, 29));
  release(input(), QPointF(120, 29));
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(input()->text(), QStringLiteral("5"));

  drag(QPointF(40, 10), {QPointF(10, 0), QPointF(40, 4)});
  EXPECT_EQ(input()->text(), QStringLiteral("25"));
  EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("25")});
}

TEST_F(NumberFieldTest, AFirstTapArmsAndASecondWithinTheHoldTimeOpensTyping) {
  make({.value = 3});
  EXPECT_FALSE(field->isArmed());
  click(input(), mid());
  EXPECT_TRUE(field->isArmed());
  EXPECT_FALSE(field->isActive());
  EXPECT_FALSE(input()->hasFocus());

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
  input()->selectAll();
  typeText(input(), QStringLiteral("150"));
  EXPECT_EQ(changes, (std::vector<double>{1, 15}));
  input()->clearFocus();
  EXPECT_EQ(changes.back(), 100);
  EXPECT_EQ(commits, std::vector<double>{100});
  EXPECT_EQ(input()->text(), QStringLiteral("100"));
}

TEST_F(NumberFieldTest, TypedTextIsNormalizedAndNonNumbersAreIgnored) {
  make({.value = 0, .min = 0});
  click(input(), mid());
  click(input(), mid());
  input()->selectAll();
  typeText(input(), QString::fromUtf8("１２，５"));
  EXPECT_EQ(input()->text(), QStringLiteral("12.5"));
  EXPECT_EQ(changes.back(), 12.5);
  typeText(input(), QStringLiteral("-x"));  // neither is allowed without a negative min
  EXPECT_EQ(input()->text(), QStringLiteral("12.5"));
  // Not a number: ignored while typing, falls back to the value on commit.
  input()->setText(QStringLiteral("1.2.3"));
  typeText(input(), QStringLiteral("."));
  const std::size_t reported = changes.size();
  input()->clearFocus();
  EXPECT_EQ(changes.size(), reported);
  EXPECT_EQ(input()->text(), QStringLiteral("12.5"));
}

TEST_F(NumberFieldTest, ClearWithABlankValueReportsItAndShowsNothing) {
  make({.value = 7, .blankValue = 0.0});
  ASSERT_TRUE(field->clearButtonVisible());
  field->clear();
  EXPECT_EQ(changes, std::vector<double>{0});
  EXPECT_EQ(input()->text(), QString());
  EXPECT_EQ(field->format(0), QString());
  EXPECT_FALSE(field->clearButtonVisible());
  EXPECT_EQ(field->typedValue(), 0.0);
}

TEST_F(NumberFieldTest, APlainFieldNeitherArmsNorScrubs) {
  make({.scrubbable = false, .value = 4});
  EXPECT_FALSE(field->clearButtonVisible());
  drag(QPointF(20, 10), {QPointF(80, 0)});
  EXPECT_FALSE(field->isArmed());
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(input()->hasFocus()) << "an ordinary input takes focus at once";
}

TEST(NumberFieldFormat, WholeNumbersShortDecimalsAndTheFormatter) {
  NumberField plain({});
  EXPECT_EQ(plain.format(3), QStringLiteral("3"));
  EXPECT_EQ(plain.format(-0.25), QStringLiteral("-0.25"));
  EXPECT_EQ(plain.format(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
  NumberField custom({.formatter = [](double v) { return QStringLiteral("f/%1").arg(v); }});
  EXPECT_EQ(custom.format(2.8), QStringLiteral("f/2.8"));
}

}  // namespace
}  // namespace orvane::common
