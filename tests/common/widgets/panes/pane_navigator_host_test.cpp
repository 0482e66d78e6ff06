#include "common/widgets/panes/pane_navigator_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <memory>

#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/modal_barrier.h"
#include "platform/ui/page_route.h"

namespace orvane::common {
namespace {

using testing::SizedPage;

class PaneNavigatorHostTest : public testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    host = new PaneNavigatorHost([this] { return content = new SizedPage; }, true, home);
    host->setGeometry(400, 0, 500, 700);
    host->show();
    settle();
  }
  void frame() {
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }

  PaneNavigatorHost* host = nullptr;
  QPointer<QWidget> content;
};

TEST_F(PaneNavigatorHostTest, ThePaneShowsItsContentOnItsOwnPageAndKeepsItsDialogsAndSheets) {
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(host->content(), content.data());
  ASSERT_EQ(host->navigator()->routes().size(), 1u);
  const platform::ui::Route* page = host->navigator()->routes().front();
  EXPECT_EQ(page->name(), kPaneContentRouteName);
  EXPECT_EQ(host->routeTracker().routes(), host->navigator()->routes());
  EXPECT_TRUE(content->isVisibleTo(host));

  auto sheet = showAppModalSheet([] { return new SizedPage; }, content);
  settle();
  EXPECT_EQ(host->navigator()->routes().size(), 2u) << "the sheet stays in the pane";
  EXPECT_EQ(navigator->routes().size(), 1u);
  EXPECT_EQ(host->navigator()->currentRoute()->barrierColor(), QColor(Qt::transparent))
      << "a sheet opened from a pane route is nested";
  EXPECT_EQ(host->routeTracker().routes(), host->navigator()->routes());
  auto mapSheet = showAppModalSheet([] { return new SizedPage; }, home);
  settle();
  EXPECT_EQ(navigator->currentRoute()->barrierColor(), platform::ui::defaultBarrierColor())
      << "the map screen's sheet is not";
  navigator->pop();
  host->navigator()->pop();
  settle();
  EXPECT_EQ(host->routeTracker().routes().size(), 1u);
}

TEST_F(PaneNavigatorHostTest, TurningInactiveClosesThePanesDialogsAndSheetsAfterTheFrame) {
  auto sheet = showAppModalSheet([] { return new SizedPage; }, content);
  settle();
  auto dialog = showAdaptiveDialog([] { return new SizedPage; }, host->navigator()->currentRoute()->page());
  settle();
  ASSERT_EQ(host->navigator()->routes().size(), 3u);
  auto* menu = new QMenu(content);
  menu->addAction(QStringLiteral("Share"));
  menu->popup(content->mapToGlobal(QPoint(10, 10)));
  ASSERT_EQ(QApplication::activePopupWidget(), menu);

  // Inactive and active again within the frame: nothing closes.
  host->setActive(false);
  host->setActive(true);
  frame();
  EXPECT_EQ(host->navigator()->routes().size(), 3u);

  host->setActive(false);
  EXPECT_EQ(host->navigator()->routes().size(), 3u) << "not before the frame";
  frame();
  ASSERT_EQ(host->navigator()->routes().size(), 1u);
  EXPECT_EQ(host->navigator()->routes().front()->name(), kPaneContentRouteName);
  EXPECT_FALSE(menu->isVisible()) << "its pop-up menu is closed";
  EXPECT_EQ(host->routeTracker().routes().size(), 1u);

  host->setActive(true);
  frame();
  ASSERT_NE(content, nullptr) << "the pane's page is as it was";
  EXPECT_TRUE(content->isVisibleTo(host));
}

}  // namespace
}  // namespace orvane::common
