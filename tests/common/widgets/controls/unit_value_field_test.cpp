#include "common/widgets/controls/unit_value_field.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

#include "common/widgets/controls/number_field.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/text_controller.h"

namespace orvane::common {
namespace {

using platform::ui::ManualAnimationClock;
using namespace testing;

std::optional<double> readNumber(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// Millimetres, and the horizontal angle of view on a 36 mm wide sensor.
std::vector<ValueUnit<double>> focalUnits() {
  return {
      {QStringLiteral("mm"), [](const double& mm) { return QString::number(mm); }, readNumber, QStringLiteral("mm"), 0.1},
      {QStringLiteral("Horizontal"),
       [](const double& mm) { return QString::number(2 * std::atan(18.0 / mm) * 180 / M_PI, 'f', 1); },
       [](const QString& t) -> std::optional<double> {
         const auto angle = readNumber(t);
         if (!angle || *angle <= 0 || *angle >= 180) return std::nullopt;
         return 18.0 / std::tan(*angle / 2 * M_PI / 180);
       },
       QStringLiteral("\u00B0"), 0.1},
  };
}

class UnitValueFieldTest : public ::testing::Test {
 protected:
  UnitValueField& make(std::optional<double> value, std::vector<ValueUnit<double>> units) {
    window = std::make_unique<QWidget>();
    provideTestMessages(window.get());
    auto* layout = new QVBoxLayout(window.get());
    field = makeUnitValueField<double>(value, std::move(units), [this](std::optional<double> v) { applied.push_back(v); },
                                       window.get());
    layout->addWidget(field);
    window->resize(360, 140);
    window->show();
    return *field;
  }
  QLineEdit* input() const { return field->field()->input(); }
  QString suffix() const { return field->findChild<QLabel*>(QStringLiteral("unit_suffix"))->text(); }

  ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  UnitValueField* field = nullptr;
  std::vector<std::optional<double>> applied;
};

TEST_F(UnitValueFieldTest, ASingleUnitShowsNoChipsAndOneUnitChipsStillMarkTheirChip) {
  make(50.0, {focalUnits().front()});
  EXPECT_EQ(field->chips(), nullptr);
  EXPECT_EQ(input()->text(), QStringLiteral("50"));
  EXPECT_EQ(suffix(), QStringLiteral("mm"));

  std::vector<int> taps;
  UnitChips one({QStringLiteral("mm")}, 0, [&](int i) { taps.push_back(i); });
  one.resize(200, 40);
  one.show();
  one.layout()->activate();
  ASSERT_EQ(one.count(), 1u);
  EXPECT_EQ(one.selectedIndex(), 0);
  click(one.chip(0), QPointF(5, 5));
  EXPECT_EQ(taps, std::vector<int>{0}) << "the selected chip reports its tap too";
}

TEST_F(UnitValueFieldTest, SwitchingTheUnitRewritesReadableTextAndKeepsTheRest) {
  make(50.0, focalUnits());
  ASSERT_NE(field->chips(), nullptr);
  click(field->chips()->chip(1), QPointF(5, 5));
  EXPECT_EQ(field->unitIndex(), 1);
  EXPECT_EQ(field->chips()->selectedIndex(), 1);
  EXPECT_EQ(input()->text(), QStringLiteral("39.6")) << "50 mm as its horizontal angle";
  EXPECT_EQ(input()->cursorPosition(), 4) << "caret at the end";
  EXPECT_EQ(suffix(), QStringLiteral("\u00B0"));
  field->selectUnit(1);
  EXPECT_EQ(input()->text(), QStringLiteral("39.6")) << "the current unit changes nothing";

  field->controller().setText(QStringLiteral("."));
  field->selectUnit(0);
  EXPECT_EQ(field->unitIndex(), 0) << "the unit changes although the text does not read";
  EXPECT_EQ(input()->text(), QStringLiteral("."));
  EXPECT_TRUE(applied.empty()) << "switching reports nothing";
}

TEST_F(UnitValueFieldTest, ApplyingReportsTheTextReadInTheUnitOrNone) {
  make(50.0, focalUnits());
  const struct {
    int unit;
    QString text;
    std::optional<double> value;
  } cases[] = {
      {0, QStringLiteral(" 85 "), 85.0},
      {0, QString(), std::nullopt},
      {0, QStringLiteral("."), std::nullopt},
      {1, QStringLiteral("90"), 18.0},
      {1, QStringLiteral("200"), std::nullopt},
  };
  for (const auto& c : cases) {
    field->selectUnit(c.unit);
    field->controller().setText(c.text);
    applied.clear();
    click(field->applyButton(), QPointF(20, 20));
    ASSERT_EQ(applied.size(), 1u) << c.text.toStdString();
    if (c.value) {
      ASSERT_TRUE(applied[0]) << c.text.toStdString();
      EXPECT_NEAR(*applied[0], *c.value, 1e-9) << c.text.toStdString();
    } else {
      EXPECT_FALSE(applied[0]) << c.text.toStdString();
    }
  }
}

TEST_F(UnitValueFieldTest, DraggingRewritesTheTextInStepsAndOnlyTheCheckButtonApplies) {
  make(50.0, focalUnits());
  QLineEdit* edit = input();
  const QPointF from(20, edit->height() / 2.0);
  press(edit, from);
  // Past the 18 px threshold (that move's own 19 px count), then a tenth of
  // the field's width: range 100 over the width.
  moveTo(edit, from + QPointF(19, 0));
  const double width = field->field()->width();
  moveTo(edit, from + QPointF(19 + width / 10.0, 0));
  release(edit, from + QPointF(19 + width / 10.0, 0));
  EXPECT_TRUE(applied.empty()) << "a drag reports nothing";
  const double dragged = input()->text().toDouble();
  EXPECT_NEAR(dragged, 50.0 + (19.0 + width / 10.0) / width * 100.0, 0.051);
  EXPECT_EQ(input()->text(), QString::number(dragged, 'f', 1)) << "steps of 0.1";
  click(field->applyButton(), QPointF(20, 20));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_DOUBLE_EQ(*applied[0], dragged);
}

TEST_F(UnitValueFieldTest, AFirstPressArmsASecondStartsTypingAndReturnApplies) {
  make(50.0, focalUnits());
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  click(input(), QPointF(10, 8));
  EXPECT_TRUE(field->field()->isArmed());
  EXPECT_FALSE(input()->hasFocus()) << "the first press only arms";
  click(input(), QPointF(10, 8));
  QCoreApplication::processEvents();
  clock.settle();
  QCoreApplication::processEvents();
  EXPECT_TRUE(field->field()->isActive());
  field->controller().setText(QStringLiteral("35"));
  QTest::keyClick(input(), Qt::Key_Return);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], 35.0);
}

}  // namespace
}  // namespace orvane::common
