/*
 * Checks the short-lived hints on the model controls: they appear on the first show, go on a hide,
 * and stay away after that. The hints object is a child of the controls' view and reaches its
 * surroundings through two callbacks, one telling whether the controls are on screen and one
 * asking for a rebuild. The tests call hide directly instead of waiting for the timer.
 */
#include "map/overlays/model_control_hints.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/widgets/test_messages.h"

namespace orvane::map {
namespace {

// The controls' view with echoing test messages, so a hint shows its key.
struct Controls {
  // The callbacks capture this, so a Controls object must stay where it was built. The messages
  // are provided before the hints are created, and the view owns the hints.
  explicit Controls(bool offerRotateAndScale) : view(std::make_unique<QWidget>()) {
    common::testing::provideTestMessages(view.get(), common::testing::MissingKey::kEchoKey);
    hints = new ModelControlHints(
        view.get(), offerRotateAndScale, [this] { return onScreen; }, [this] { ++rebuilds; });
  }
  std::unique_ptr<QWidget> view;
  ModelControlHints* hints = nullptr;
  bool onScreen = true;
  int rebuilds = 0;
};

TEST(ModelControlHints, FirstAppearanceShowsTheStickHintsAndStartsTheTimer) {
  struct Case {
    bool offerRotateAndScale;
    std::optional<QString> rotateHint;
  };
  for (const Case& c : {Case{true, QString("hmsel_rotate_and_scale")}, Case{false, std::nullopt}}) {
    SCOPED_TRACE(c.offerRotateAndScale);
    Controls controls(c.offerRotateAndScale);
    EXPECT_FALSE(controls.hints->moveHint().has_value());
    showModelControlHints(*controls.hints);
    EXPECT_TRUE(controls.hints->shown());
    EXPECT_EQ(controls.hints->moveHint(), QString("hmsel_move"));
    EXPECT_EQ(controls.hints->rotateAndScaleHint(), c.rotateHint);
    EXPECT_TRUE(controls.hints->hideTimerPending());
  }
}

TEST(ModelControlHints, HidingClearsBothHintsOnceAndALaterShowDoesNotBringThemBack) {
  Controls controls(true);
  showModelControlHints(*controls.hints);
  // A rebuild within the two seconds asks again: nothing restarts.
  showModelControlHints(*controls.hints);
  EXPECT_TRUE(controls.hints->hideTimerPending());

  hideModelControlHints(*controls.hints);
  EXPECT_FALSE(controls.hints->hideTimerPending());
  EXPECT_FALSE(controls.hints->moveHint().has_value());
  EXPECT_FALSE(controls.hints->rotateAndScaleHint().has_value());
  // Both hints go in one step, so one hide asks for one rebuild, not two.
  EXPECT_EQ(controls.rebuilds, 1);

  showModelControlHints(*controls.hints);
  EXPECT_FALSE(controls.hints->moveHint().has_value());
  EXPECT_FALSE(controls.hints->hideTimerPending());
  // No event loop runs here, so objects waiting in deleteLater() are deleted only when their
  // events are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ModelControlHints, ControlsThatWentAwayAreNotRebuilt) {
  Controls hidden(true);
  showModelControlHints(*hidden.hints);
  // The hide still stops the timer, but with the controls off screen it must not ask for a
  // rebuild.
  hidden.onScreen = false;
  hideModelControlHints(*hidden.hints);
  EXPECT_EQ(hidden.rebuilds, 0);
  EXPECT_FALSE(hidden.hints->hideTimerPending());

  // Removing the controls takes the hints and their timer with them.
  Controls removed(true);
  showModelControlHints(*removed.hints);
  // Deleting the view leaves the raw hints pointer dangling; QPointer turns null instead and can
  // still be checked.
  QPointer<ModelControlHints> alive(removed.hints);
  removed.view.reset();
  EXPECT_TRUE(alive.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(removed.rebuilds, 0);
}

}  // namespace
}  // namespace orvane::map
