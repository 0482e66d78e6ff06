/*
 * Checks the test-fire button against a fake camera trigger: fire, hold for a moment, release. The
 * fake's fire step waits on a completer, so a test can look at the control in the middle of a fire
 * and then end it with success or an error through finishFire(). A release happens after a
 * successful fire and needs the event loop to run, while a failed fire ends the test at once.
 */
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/widgets/device/test_fire_control.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "support/async_test_helpers.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::ViewTest;

// A trigger whose fire step waits until the test lets it finish.
class FakeTrigger : public CameraTrigger {
 public:
  bool isReady() const override { return ready; }
  void setReady(bool value) {
    ready = value;
    listeners.notify();
  }
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners.add(std::move(listener));
  }
  QCoro::Task<> fire() override {
    ++fires;
    pendingFire = platform::Completer<void>();
    // The coroutine waits on its own copy, because finishFire() empties pendingFire before it
    // completes. Copies share one state: completing finishFire()'s copy ends this wait.
    platform::Completer<void> wait = *pendingFire;
    co_await wait;
  }
  QCoro::Task<> release() override {
    ++releases;
    co_return;
  }
  // Call it only while a fire is waiting, since pendingFire is dereferenced unchecked. The slot is
  // emptied first, so a new fire started by the resumed code would not be wiped afterwards.
  void finishFire(bool ok) {
    auto wait = *pendingFire;
    pendingFire.reset();
    if (ok) {
      wait.complete();
    } else {
      wait.completeError(std::make_exception_ptr(std::runtime_error("busy")));
    }
  }

  bool ready = true;
  int fires = 0;
  int releases = 0;
  std::optional<platform::Completer<void>> pendingFire;
  platform::ListenerList<> listeners;
};

class TestFireControlTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The real texts of both namespaces, so that the lookup order shows.
    testing::provideTestMessages(window.get(), testing::MissingKey::kThrow);
    trigger = std::make_shared<FakeTrigger>();
    control = new TestFireControl(trigger, 20ms, {}, {}, home);
    control->resize(control->sizeHint());
    control->show();
  }

  std::shared_ptr<FakeTrigger> trigger;
  // A QPointer, because one test deletes the control itself; it then turns null instead of
  // dangling.
  QPointer<TestFireControl> control;
};

TEST_F(TestFireControlTest, TwoQuickPressesFireOnceThenHoldAndRelease) {
  EXPECT_EQ(control->currentText(), QStringLiteral("Test fire"));
  click(control);
  // The first press has already disabled the control, so this one does not reach the trigger.
  click(control);
  EXPECT_EQ(trigger->fires, 1);
  EXPECT_TRUE(control->isFiring());
  EXPECT_FALSE(control->isEnabled());
  EXPECT_EQ(control->currentText(), QStringLiteral("Firing…"));

  trigger->finishFire(true);
  EXPECT_EQ(trigger->releases, 0);  // held first
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return trigger->releases == 1; }));
  EXPECT_FALSE(control->isFiring());
  EXPECT_TRUE(control->isEnabled());
}

TEST_F(TestFireControlTest, AFailedFireEndsTheTestWithoutRelease) {
  control->fire();
  trigger->finishFire(false);
  EXPECT_FALSE(control->isFiring());
  EXPECT_EQ(trigger->releases, 0);
  control->fire();
  EXPECT_EQ(trigger->fires, 2);
  // Ends the second fire too, so that no coroutine is left waiting when the fixture goes.
  trigger->finishFire(false);
}

TEST_F(TestFireControlTest, FollowsTheTriggersReadiness) {
  trigger->setReady(false);
  EXPECT_FALSE(control->isEnabled());
  // Called directly, past the disabled button: fire() itself must refuse while the trigger is not
  // ready.
  control->fire();
  EXPECT_EQ(trigger->fires, 0);
  trigger->setReady(true);
  EXPECT_TRUE(control->isEnabled());
}

TEST_F(TestFireControlTest, ReleasesEvenWhenTheViewWent) {
  control->fire();
  // Deleted in the middle of the fire. The trigger must still be let go afterwards, so the rest of
  // the sequence cannot depend on the widget.
  delete control.data();
  trigger->finishFire(true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return trigger->releases == 1; }));
}

TEST_F(TestFireControlTest, Snapshot) {
  auto* firing = new TestFireControl(trigger, 20ms, {}, {}, home);
  firing->move(0, 50);
  firing->resize(firing->sizeHint());
  firing->show();
  firing->fire();
  control->move(0, 0);
  EXPECT_TRUE(home->grab(QRect(0, 0, 200, 100)).save(testing::snapshotDir() + QStringLiteral("/test_fire_control.png")));
  trigger->finishFire(false);
}

}  // namespace
}  // namespace orvane::common
