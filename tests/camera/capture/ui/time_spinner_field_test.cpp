// The time picker's field column: the arrows step and wrap the field, the
// field takes two digits only, a click selects it whole and the filled
// callback runs once two digits are typed.
#include "camera/capture/ui/time_spinner_field.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::camera {
namespace {

class TimeSpinnerFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    root.resize(120, 200);
  }
  TimeSpinnerField* field(const QString& text, int largest) {
    auto* made = new TimeSpinnerField(
        text, largest, [this] { ++filled; }, &root);
    made->resize(made->sizeHint());
    root.show();
    return made;
  }
  QWidget root;
  int filled = 0;
};

TEST_F(TimeSpinnerFieldTest, ArrowsStepAndWrapAndLeaveTheCaretAtTheEnd) {
  const struct {
    const char* text;
    int largest;
    bool up;
    const char* stepped;
  } cases[] = {
      {"12", 12, true, "01"}, {"01", 12, false, "12"}, {"", 59, false, "59"},
      {"59", 59, true, "00"}, {"23", 23, true, "00"},  {"07", 23, false, "06"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TimeSpinnerField> shown(field(c.text, c.largest));
    QTest::mouseClick(c.up ? shown->upButton() : shown->downButton(), Qt::LeftButton);
    EXPECT_EQ(shown->edit()->text(), c.stepped) << c.text << " " << c.largest << (c.up ? " up" : " down");
    EXPECT_EQ(shown->edit()->cursorPosition(), 2);
  }
  EXPECT_EQ(filled, 0);  // stepping is no typing
}

TEST_F(TimeSpinnerFieldTest, TheFieldTakesTwoDigitsAndReportsWhenFilled) {
  TimeSpinnerField* shown = field("00", 59);
  QLineEdit* edit = shown->edit();
  edit->setFocus();
  QTest::mouseClick(edit, Qt::LeftButton);
  EXPECT_EQ(edit->selectedText(), "00");
  QTest::keyClicks(edit, "a4");  // the letter is refused
  EXPECT_EQ(edit->text(), "4");
  EXPECT_EQ(filled, 0);
  QTest::keyClicks(edit, "59");  // the third digit does not fit
  EXPECT_EQ(edit->text(), "45");
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(shown->upButton()->size(), QSize(36, 34));
  EXPECT_EQ(edit->font().pixelSize(), 26);
}

TEST(TimeColonSeparator, IsAColonOfTwentyTwoPixelsWithRoomAround) {
  QWidget root;
  std::unique_ptr<QLabel> colon(timeColonSeparator(&root));
  EXPECT_EQ(colon->text(), ":");
  EXPECT_EQ(colon->font().pixelSize(), 22);
  EXPECT_EQ(colon->contentsMargins(), QMargins(3, 0, 3, 0));
}

}  // namespace
}  // namespace orvane::camera
