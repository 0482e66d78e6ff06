#include <gtest/gtest.h>

#include <QWidget>
#include <optional>

#include "common/widgets/dialogs/popup_placement.h"
#include "common/widgets/dialogs/ports.h"
#include "platform/ui/scope.h"

namespace orvane::common {
namespace {

using platform::ui::provideScope;

class PopupPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1200, 800);
    child = new QWidget(&window);
    dialogsHomePort.fill(
        {.floatingPanelInsets = [this](const LayoutOverride& layout, QRect bounds, QSize screen, int width, int gap) {
          seenLayout = &layout;
          seenBounds = bounds;
          seenScreen = screen;
          return std::optional<QMargins>(QMargins(0, 10, width + gap, 20));
        }});
  }
  void TearDown() override { dialogsHomePort.clear(); }

  QWidget window;
  QWidget* child = nullptr;
  const LayoutOverride* seenLayout = nullptr;
  QRect seenBounds;
  QSize seenScreen;
};

TEST_F(PopupPlacementTest, NoneOutsideTheWorkspaceLayout) {
  EXPECT_EQ(placePopupNearAnchor(child, 300), std::nullopt);
  EXPECT_EQ(seenLayout, nullptr);
}

TEST_F(PopupPlacementTest, AsksTheLayoutWithTheWorkspaceBoundsOrTheWindow) {
  LayoutOverride layout{.floatingPanels = true, .wide = true};
  provideScope(&window, &layout);
  EXPECT_EQ(placePopupNearAnchor(child, 300), QMargins(0, 10, 303, 20));
  EXPECT_EQ(seenLayout, &layout);
  EXPECT_EQ(seenBounds, QRect(0, 0, 1200, 800));
  EXPECT_EQ(seenScreen, QSize(1200, 800));

  WorkspaceGeometryScope geometry{QRect(60, 0, 1140, 800)};
  provideScope(&window, &geometry);
  EXPECT_EQ(placePopupNearAnchor(child, 200, 8), QMargins(0, 10, 208, 20));
  EXPECT_EQ(seenBounds, QRect(60, 0, 1140, 800));
}

TEST_F(PopupPlacementTest, NoneWithoutAnInstalledLayout) {
  LayoutOverride layout{.floatingPanels = true, .wide = true};
  provideScope(&window, &layout);
  dialogsHomePort.clear();
  EXPECT_EQ(placePopupNearAnchor(child, 300), std::nullopt);
}

}  // namespace
}  // namespace orvane::common
