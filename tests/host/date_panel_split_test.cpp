#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/page/home_page.h"
#include "home/page/home_workspace_view.h"
#include "home/page/map_presentation.h"
#include "home/rail/home_control_rail.h"
#include "home/shell/ui/home_date_panel_host.h"
#include "host/host_app_fixture.h"

namespace orvane::host {
namespace {

class DatePanelSplitTest : public testing::HostAppTest {
 protected:
  // The layout and the panel's level are stored: the next test starts from
  // the map alone and a folded panel.
  void TearDown() override {
    if (home::HomePage* home = page()) home->setViewfinderMode(false);
    home::TimeSliderState::instance().setTimeScaleStep(4);
    settle();
    HostAppTest::TearDown();
  }
  home::HomePage* page() const { return dynamic_cast<home::HomePage*>(home::currentHomePage()); }
  // The panel host under `root` (it declares no meta-object, so it is told by its C++ type).
  static home::HomeDatePanelHost* panelHostIn(const QWidget* root) {
    for (QWidget* child : root->findChildren<QWidget*>()) {
      if (auto* host = dynamic_cast<home::HomeDatePanelHost*>(child)) return host;
    }
    return nullptr;
  }
};

// The panel's disposal ends a drag it had forwarded in a queued call; the
// split deletes the panel's host before that call runs.
TEST_F(DatePanelSplitTest, OpeningTheViewfinderBesideTheMapDuringAPanelDragEndsTheDragWithTheOldPanel) {
  window->resize(1400, 900);
  settle();
  home::HomePage* home = page();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->mapPresentation(), nullptr);
  auto* host = panelHostIn(home->mapPresentation());
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->panel(), nullptr);
  home::TimeSliderState& slider = home::TimeSliderState::instance();
  slider.setTimeScaleStep(0);
  settle();
  const double fullyOpen = slider.scaleStep();

  // Down from the panel's top edge, the button still held.
  QWidget* handle = host->panel()->findChild<QWidget*>(QStringLiteral("dateTimePanelHandle"));
  ASSERT_NE(handle, nullptr);
  const QPoint grip(handle->width() / 2, handle->height() / 2);
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  for (int down : {8, 24, 48}) QTest::mouseMove(handle, grip + QPoint(0, down));
  settle();
  ASSERT_TRUE(host->drags().levelDragActive) << "the host follows the drag";

  // A second finger on the rail's VR cell.
  QAbstractButton* vr = home->mapPresentation()->rail()->button(home::kRailVrAnchor);
  ASSERT_NE(vr, nullptr);
  vr->click();
  settle();
  ASSERT_TRUE(home->state().workspaceShowsBoth) << "the map and the viewfinder side by side";
  QWidget* mapPane = home->workspaceView()->pane(home::WorkspacePane::map);
  ASSERT_NE(mapPane, nullptr);
  auto* splitHost = panelHostIn(mapPane);
  ASSERT_NE(splitHost, nullptr);
  EXPECT_FALSE(splitHost->drags().levelDragActive);
  EXPECT_EQ(slider.scaleStep(), fullyOpen) << "the drag went with its panel and moved nothing";

  // The lifted button reaches no panel that is gone.
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(700, 450));
  settle();
}

}  // namespace
}  // namespace orvane::host
