#include <QPointer>
#include <QVBoxLayout>
#include <optional>

#include "common/widgets/dialogs/time_of_day_picker.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;
using testing::ViewTest;

class TimeOfDayPickerTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    testing::provideTestMessages(window.get(), testing::MissingKey::kThrow);
  }
  TimePickerPanel* panel() const {
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<TimePickerPanel*>(w)) return found;
    }
    return nullptr;
  }
  void clickDial(TimeDial::Mode mode, int value) {
    TimeDial* dial = panel()->dial();
    click(dial, dial->pointFor(mode, value).toPoint());
  }
};

TEST_F(TimeOfDayPickerTest, TheHourThenTheMinuteOnTheDial) {
  auto task = showTimeOfDayPicker(home, QTime(7, 30, 45));
  settle();
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->dial()->time(), QTime(7, 30));
  clickDial(TimeDial::Mode::hour, 18);  // the inner ring
  EXPECT_EQ(panel()->dial()->time(), QTime(18, 30));
  EXPECT_EQ(panel()->dial()->mode(), TimeDial::Mode::minute);
  clickDial(TimeDial::Mode::minute, 47);
  EXPECT_EQ(panel()->dial()->time(), QTime(18, 47));
  click(panel()->doneButton());
  settle();
  EXPECT_EQ(runTask(std::move(task)), std::optional<QTime>(QTime(18, 47)));
}

TEST_F(TimeOfDayPickerTest, OuterRingHoursAndMidnight) {
  auto task = showTimeOfDayPicker(home, QTime(12, 0));
  settle();
  for (int hour : {0, 3, 11, 12, 23}) {
    panel()->dial()->setMode(TimeDial::Mode::hour);
    clickDial(TimeDial::Mode::hour, hour);
    EXPECT_EQ(panel()->dial()->time().hour(), hour);
  }
  click(panel()->cancelButton());
  settle();
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

TEST_F(TimeOfDayPickerTest, TheWrapperFramesThePageAndATapOutsideGivesNone) {
  QPointer<QWidget> frame;
  auto task = showTimeOfDayPicker(home, QTime(6, 5), [&](QWidget* picker) {
    frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(picker);
    return frame.data();
  });
  settle();
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->parentWidget(), frame.data());
  click(QPoint(3, 3));
  settle();
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

TEST_F(TimeOfDayPickerTest, Snapshot) {
  auto task = showTimeOfDayPicker(home, QTime(21, 40));
  settle();
  EXPECT_TRUE(window->grab().save(testing::snapshotDir() + QStringLiteral("/time_of_day_picker.png")));
  click(panel()->cancelButton());
  settle();
  runTask(std::move(task));
}

}  // namespace
}  // namespace orvane::common
