/*
 * Installs context providers for the overlay's messages, triggers a message and reads its text
 * back from the messenger. The home context is tried with a null root, then the root with a null
 * home, then the root with its page hidden. Each message is hidden and settled before the next
 * step, so a text cannot be left over from an earlier one.
 */
#include <gtest/gtest.h>

#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/view_test_fixture.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"

namespace orvane::planning {
namespace {

using common::testing::SizedPage;

// The overlay's messages show as snack messages of the home page (the test
// catalogue echoes the message keys), and not at all without a shown page.
class EclipseOverlayMessageTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({800, 600}, new SizedPage); }
  void TearDown() override {
    // The installed providers capture the fixture, so they are removed before it is torn down.
    setEclipseOverlayMessageContexts({});
    MessengerViewTest::TearDown();
  }
  QString snackText() const { return messenger->current() ? messenger->current()->text() : QString(); }
};

TEST_F(EclipseOverlayMessageTest, MessagesShowOverTheHomePageElseTheRootAndNeverOverAHiddenView) {
  setEclipseOverlayMessageContexts({.homeScreenContextProvider = [this] { return static_cast<QWidget*>(home); },
                                    .rootContext = [] { return static_cast<QWidget*>(nullptr); }});
  showEclipseOverlayMessage(true);
  EXPECT_EQ(snackText(), "ekml_overlay_shown");
  messenger->hideCurrent();
  settle();

  setEclipseOverlayMessageContexts({.homeScreenContextProvider = [] { return static_cast<QWidget*>(nullptr); },
                                    .rootContext = [this] { return static_cast<QWidget*>(home); }});
  showEclipseOverlayMessage(false);
  EXPECT_EQ(snackText(), "ekml_overlay_unavailable");
  messenger->hideCurrent();
  settle();

  // The root provider still returns home here, so the empty text comes from the page being hidden.
  home->hide();
  showEclipseOverlayMessage(true);
  EXPECT_EQ(snackText(), QString());
}

}  // namespace
}  // namespace orvane::planning
