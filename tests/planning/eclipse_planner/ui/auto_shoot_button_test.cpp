/*
 * Checks when the Auto Shoot button is open or closed, and when it is offered at all. The first
 * test builds a button in a localized window with a fixed time and a counter in place of the
 * runner page, then clicks it. The second calls the free function that decides on showing the
 * button; its answer depends on process-wide ports, so TearDown puts those back to empty.
 */
#include "planning/eclipse_planner/ui/auto_shoot_button.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <memory>

#include "camera/astro_capture/astro_capture_source.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/view_test_support.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

class AutoShootButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(360, 80);
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    common::widgets::captureSourceActionsPort.exchange(std::nullopt);
    camera::activeCaptureSource().setValue(nullptr);
  }
  std::unique_ptr<QWidget> window_;
  const base::DateTime now = base::DateTime::utc(2027, 8, 2, 10, 0);
};

TEST_F(AutoShootButtonTest, ClosedWithoutAScheduleOrOnceItsLastTimeHasPassed) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> lastOffsetMs;  // from now; none: no schedule
    QString label;
    bool closed;
  };
  // The limit is exact: a last time one millisecond past closes the button, while one equal to now
  // still opens the runner.
  for (const Case& c : {Case{"no schedule", std::nullopt, "Auto Shoot", true},
                        Case{"a millisecond past", -1, "This window has already passed", true},
                        Case{"due now", 0, "Auto Shoot", false}, Case{"ahead", 60'000, "Auto Shoot", false}}) {
    SCOPED_TRACE(c.name);
    int opened = 0;
    std::optional<base::DateTime> last;
    if (c.lastOffsetMs) last = now.add(base::Duration::milliseconds(*c.lastOffsetMs));
    auto* button = new AutoShootButton(
        {.lastPlannedTime = last, .now = [this] { return now; }, .openRunner = [&opened] { ++opened; }}, window_.get());
    button->resize(340, 40);
    // A child added to a window already on screen stays hidden until it is shown itself.
    button->show();
    EXPECT_EQ(button->text(), c.label);
    EXPECT_EQ(button->closed(), c.closed);
    EXPECT_EQ(button->isEnabled(), !c.closed);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, c.closed ? 0 : 1);
    if (!c.closed) {
      const QString dir = ::orvane::common::testing::snapshotDir();
      QDir().mkpath(dir);
      EXPECT_TRUE(button->grab().save(dir + "/auto_shoot_button.png"));
    }
    // The window outlives the loop, so each case removes its button, and does so before the
    // counter its callback refers to goes out of scope.
    delete button;
  }
}

TEST_F(AutoShootButtonTest, ShownWithACaptureSourceOrAWayToConnectOne) {
  EXPECT_FALSE(autoShootButtonShown());
  common::widgets::captureSourceActionsPort.exchange(
      common::widgets::CaptureSourceActionsPort{.connectCamera = [](QWidget*) {}});
  EXPECT_TRUE(autoShootButtonShown());
  // Emptied again, so that the next check rests on the source alone.
  common::widgets::captureSourceActionsPort.exchange(std::nullopt);
  camera::activeCaptureSource().setValue(std::make_shared<camera::SharpCapCaptureSource>());
  EXPECT_TRUE(autoShootButtonShown());
}

}  // namespace
}  // namespace orvane::planning
