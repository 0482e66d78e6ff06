// The camera, equipment, viewfinder, community and translation areas after
// start-up: the ports their modules, the map's and the shell's registrations
// and their edges fill are filled whole, and the home menu keeps its
// viewfinder entries.

#include <gtest/gtest.h>

#include "camera/report/ports.h"
#include "common/widgets/cards/ports.h"
#include "community/feedback/current_plan.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/community_ports.h"
#include "community/feedback/ui/ports.h"
#include "equipment/mount/ports.h"
#include "home/menu/ports.h"
#include "home/page/ports.h"
#include "map/overlays/map_chrome/ports.h"
#include "support/app_start_fixture.h"
#include "translation/ports.h"
#include "translation/translation_editor_config.h"
#include "user_data/reminders/ports.h"
#include "viewfinder/ar/ports.h"
#include "viewfinder/painter/ports.h"

namespace orvane::root {
namespace {

class DeviceAndCommunityModulesStartupTest : public orvane::testing::AppStartTest {};

TEST_F(DeviceAndCommunityModulesStartupTest, ThePortsTheAreasFillHaveEveryMember) {
  settle();
  const equipment::MountGoToCataloguePort& goTo = equipment::mountGoToCataloguePort.get();
  EXPECT_TRUE(goTo.loadTargets && goTo.refreshPositions);
  const map::CameraActivityPort& activity = map::cameraActivityPort.get();
  // The camera remote is not part of this version: the chip opens nothing.
  EXPECT_TRUE(activity.heldShutterSince && activity.intervalPhase && activity.shotsTaken && activity.shotsPlanned &&
              activity.listen);
  EXPECT_TRUE(camera::cameraReportPort.get().cameraReportSender);
  EXPECT_TRUE(common::cardsHomePort.get().openFeedback);
  EXPECT_TRUE(community::feedbackCurrentPlanPort.get().snapshotCurrentPlan);
  EXPECT_TRUE(community::feedbackFormPagePort.get().buildPage);
  EXPECT_TRUE(community::feedbackAccountPagePort.get().pushAccountPage);
  EXPECT_TRUE(community::communityPostPagePort.get().openPublicPost);
  EXPECT_TRUE(community::feedbackUpdateCheckPort.get().checkForAppUpdate);
  const user_data::NotificationFeedbackPort& push = user_data::notificationFeedbackPort.get();
  EXPECT_TRUE(push.feedbackReplyEnabled && push.setFeedbackReplyEnabled && push.setReviewOrUpdateNotices &&
              push.openSubmittedModels);
  const home::HomePushTapPort& taps = home::homePushTapPort.get();
  EXPECT_TRUE(taps.openFeedbackReply && taps.openAppUpdate);
  EXPECT_TRUE(viewfinder::arCapturePort.get().playShutterCapture);
  EXPECT_TRUE(viewfinder::sceneOverlaysPort.get().dateTimePanel);
  EXPECT_TRUE(translation::translationFeedbackPort.get().submitSession);
  ASSERT_TRUE(translation::translationEditorConfigHook());
  EXPECT_EQ(translation::translationEditorConfigHook()->sources.size(), 2u);
}

// The home menu's own installer fills the menu's port whole; the viewfinder's
// entries must outlive it.
TEST_F(DeviceAndCommunityModulesStartupTest, TheHomeMenuOpensTheViewfinderAndTheArView) {
  settle();
  const home::HomeMenuPort& menu = home::homeMenuPort.get();
  EXPECT_TRUE(menu.openViewfinderMode);
  EXPECT_TRUE(menu.arPage) << "the menu would say the AR view is not available";
  EXPECT_TRUE(menu.resetArView);
}

}  // namespace
}  // namespace orvane::root
