/*
 * Tests that the height of a docked panel reaches the controller's obstruction store as a bottom
 * obstruction over the stretch the panel covers, and nowhere beside it. The first test feeds boxes
 * straight to the reporting function. The fixture tests put a real host in a window, let the event
 * loop finish the layout and read the same store back. They also count revisions, so that a
 * rebuild without a change of extent stays silent.
 */
#include "map/overlays/controller/ui/docked_panel_host.h"
#include "map/state/home_map_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>


namespace orvane::map {
namespace {

TEST(DockedPanelExtentTest, ReportsThePanelsHeightOverItsSpan) {
  struct Case {
    const char* name;
    bool shown;
    // The members are left, width and height: {100, 400, 250} covers 100 to 500, so a probe at 450
    // to 460 sees 250.
    std::optional<DockedPanelBox> box;
    double expectedHeight;
    double probeLeft, probeRight;  // a stretch that must see expectedHeight
  };
  const Case cases[] = {
      {"panel", true, DockedPanelBox{100, 400, 250}, 250, 450, 460},
      {"beside the panel", true, DockedPanelBox{100, 400, 250}, 0, 600, 700},
      {"no panel", true, std::nullopt, 0, 0, 2000},
      {"host hidden keeps the last report", false, DockedPanelBox{100, 400, 90}, 120, 150, 160},
      {"no size yet keeps the last report", true, DockedPanelBox{100, 0, 0}, 120, 150, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeMapController controller;
    // A first report of 120 makes the outcomes distinct: a second one that is ignored leaves 120,
    // one that clears the store gives 0.
    reportDockedPanelExtent(controller.obstructions(), true, DockedPanelBox{100, 400, 120});
    reportDockedPanelExtent(controller.obstructions(), c.shown, c.box);
    EXPECT_DOUBLE_EQ(controller.obstructions().bottomObstructionFor(c.probeLeft, c.probeRight), c.expectedHeight);
  }
}

class DockedPanelHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(900, 600);
    host = new DockedPanelHost(controller.obstructions(), &window);
    host->setGeometry(window.rect());
    window.show();
    settle();
  }
  static void settle() {
    // Several passes, so that layout work queued during one pass is done before the test reads a
    // result.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  static QWidget* panelOfHeight(int height) {
    auto* panel = new QLabel(QStringLiteral("Tracks"));
    // Equal minimum and maximum keep the layout from stretching the panel, so the reported height
    // is exactly this one.
    panel->setMinimumHeight(height);
    panel->setMaximumHeight(height);
    return panel;
  }
  int revision() const { return controller.obstructions().bottomObstructionRevision().value(); }

  // Declared before the window, so it is destroyed after the window and the host, which was given
  // its obstructions.
  HomeMapController controller;
  QWidget window;
  DockedPanelHost* host = nullptr;
};

TEST_F(DockedPanelHostTest, APanelCoversTheFootOverAtMost640Pixels) {
  host->showPanel(panelOfHeight(220));
  settle();
  EXPECT_EQ(host->panel()->width(), DockedPanelHost::kMaxPanelWidth);
  // QRect::bottom() is top + height - 1, so a panel flush with the foot ends at height() - 1.
  EXPECT_EQ(host->panel()->geometry().bottom(), host->height() - 1);
  // Obstructions are asked for in global coordinates, so the host's left edge is mapped first.
  const double left = host->mapToGlobal(QPoint(0, 0)).x();
  EXPECT_DOUBLE_EQ(controller.obstructions().bottomObstructionFor(left + 10, left + 20), 220);
  EXPECT_DOUBLE_EQ(controller.obstructions().bottomObstructionFor(left + 700, left + 800), 0) << "the map beside is free";

  host->showPanel(nullptr);
  settle();
  EXPECT_DOUBLE_EQ(controller.obstructions().bottomObstruction().value(), 0);
}

TEST_F(DockedPanelHostTest, ARebuildAtTheSameExtentDoesNotNotifyTheMap) {
  host->showPanel(panelOfHeight(180));
  settle();
  const int before = revision();
  // A new panel of the same size in the same place, then a repaint.
  host->showPanel(panelOfHeight(180));
  settle();
  host->panel()->update();
  settle();
  EXPECT_EQ(revision(), before);

  host->showPanel(panelOfHeight(260));
  settle();
  // Exactly one step: swapping panels must not publish a passing 0 between 180 and 260.
  EXPECT_EQ(revision(), before + 1);
  EXPECT_DOUBLE_EQ(controller.obstructions().bottomObstruction().value(), 260);
}

}  // namespace
}  // namespace orvane::map
