/*
 * Covers the payload that opens the aircraft transit panel and the owner id used while signed out.
 * Opening is delayed: the call waits for the next frame, and a request reaches HomePanelRequests
 * only if the home page is still shown then. pumpFrame supplies that frame by hand.
 */
#include "home/notifications/notification_links.h"

#include "common/widgets/view_test_fixture.h"
#include "platform/core/frame_scheduler.h"

namespace orvane::home {
namespace {

class NotificationLinksTest : public common::testing::ViewTest {
 protected:
  // Takes out a request left pending, since the queue is shared between tests.
  void TearDown() override {
    planning::HomePanelRequests::instance().take();
    ViewTest::TearDown();
  }
};

TEST_F(NotificationLinksTest, OnlyTheExactPayloadAsksForTheAircraftTransit) {
  const auto request = aircraftTransitLinkRequest("airplane_transit");
  ASSERT_TRUE(request);
  EXPECT_EQ(*request, (planning::HomePanelRequest{.featurePath = "ephemeris.aerospace.aircraft_transit",
                                                  .tabIndex = 3,
                                                  .openDirectly = true,
                                                  .option = false}));
  // The match is exact, with no trimming, case folding or prefix match.
  for (const char* other : {"airplane_transit ", " airplane_transit", "Airplane_transit", "", "airplane"}) {
    EXPECT_FALSE(aircraftTransitLinkRequest(other)) << "'" << other << "'";
  }
}

TEST_F(NotificationLinksTest, TheTransitOpensAfterTheNextFrameWhileTheHomePageIsShown) {
  openAircraftTransitWhenShown(home);
  EXPECT_FALSE(planning::HomePanelRequests::instance().pending()) << "not before the frame";
  platform::FrameScheduler::instance().pumpFrame();
  ASSERT_TRUE(planning::HomePanelRequests::instance().pending());
  EXPECT_EQ(planning::HomePanelRequests::instance().pending()->tabIndex, 3);

  // Removes the first request, so the last check can only see the second.
  planning::HomePanelRequests::instance().take();
  openAircraftTransitWhenShown(home);
  // Hidden after the call but before the frame, so visibility has to be read when the frame comes.
  home->hide();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_FALSE(planning::HomePanelRequests::instance().pending());
}

TEST_F(NotificationLinksTest, SignedOutNoticesBelongToTheLocalOwner) {
  EXPECT_EQ(currentPlanOwnerId(), "local");
}

}  // namespace
}  // namespace orvane::home
