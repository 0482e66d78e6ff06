// The home workspace on the user's path: in a wide window the rail's VR
// button puts the viewfinder beside the map; a message raised in a pane
// shows in that pane's corner, and a sheet opened there covers only it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "common/widgets/messages/anchored_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "home/page/home_page.h"
#include "home/page/home_workspace_view.h"
#include "home/page/map_presentation.h"
#include "home/rail/home_control_rail.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

using home::WorkspacePane;

// Starts the app in a 1400 by 900 view and gives the tests a way down to the home page through the
// widgets that wrap it.
class WorkspacePanePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {1400, 900}; }
  // Pumps one scheduled frame by hand, then settles whatever that frame set going.
  void frame() {
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }
  // The home page behind the accepted privacy terms.
  home::HomePage* homePage() {
    settle();
    // Each dynamic_cast gives null when the layer is not the expected type, so the caller's one
    // null check covers the whole descent from route to split, gate and page.
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    // The consent screen is absent once the terms are accepted, so the click is made only when it
    // shows; the gate's content is read after settling.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
};

TEST_F(WorkspacePanePathTest, APaneKeepsItsMessagesAndSheetsToItself) {
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->mapPresentation(), nullptr);
  ASSERT_NE(page->mapPresentation()->rail(), nullptr);
  QAbstractButton* vr = page->mapPresentation()->rail()->button(home::kRailVrAnchor);
  ASSERT_NE(vr, nullptr);
  QTest::mouseClick(vr, Qt::LeftButton);
  frame();
  home::HomeWorkspaceView* workspace = page->workspaceView();
  ASSERT_NE(workspace, nullptr) << "the wide window shows the viewfinder beside the map";
  frame();

  common::showSnackMessage(workspace->pane(WorkspacePane::vr), QStringLiteral("Shot saved"));
  frame();
  // The message is looked up by the pane's panel controller; the same lookup with the map pane's
  // controller must find nothing.
  common::ToastCard* message = common::anchoredMessagePanel(workspace->panelController(WorkspacePane::vr));
  ASSERT_NE(message, nullptr);
  const QRect pane = workspace->paneHost(WorkspacePane::vr)->geometry();
  // The message's point goes up to its window and down into the workspace, to be compared with the
  // pane's geometry. (1, 1) lies just inside its top-left corner, the only point tested.
  EXPECT_TRUE(pane.contains(workspace->mapFrom(message->window(), message->mapTo(message->window(), QPoint(1, 1)))));
  EXPECT_EQ(common::anchoredMessagePanel(workspace->panelController(WorkspacePane::map)), nullptr);
  snapshot("workspace_pane_message");

  // Counted before the sheet opens, so that a sheet pushed on the root navigator would show as one
  // more route.
  const std::size_t rootRoutes = root->navigator().routes().size();
  // The pane is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures would go with the temporary lambda as the coroutine waits on the sheet.
  platform::runDetached([](const QWidget* context) -> QCoro::Task<> {
    co_await common::showAppModalSheet([] { return new QLabel(QStringLiteral("In the viewfinder pane")); }, context);
  }(workspace->pane(WorkspacePane::vr)));
  frame();
  // Two routes: the pane's own and the sheet over it.
  EXPECT_EQ(workspace->paneHost(WorkspacePane::vr)->navigator()->routes().size(), 2u);
  EXPECT_EQ(root->navigator().routes().size(), rootRoutes) << "the rest of the window stays free";
  snapshot("workspace_pane_sheet");
}

}  // namespace
}  // namespace orvane::root
