/*
 * Checks the resizable split of two workspace halves: the host size it needs, the geometry it
 * gives the halves and the share it remembers. Dragging moves the divider at once, the share is
 * read back after the drag has ended, and resetting removes it. That share is stored outside the
 * widgets, so each test clears it before and after.
 */
#include "home/shell/ui/workspace_halves_split.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "home/shell/side_pane.h"
#include "home/shell/ui/split_divider.h"
#include "platform/ui/route.h"

namespace orvane::home {
namespace {

class WorkspaceHalvesSplitTest : public ::testing::Test {
 protected:
  void SetUp() override { saveSplitFraction(std::nullopt); }
  void TearDown() override {
    saveSplitFraction(std::nullopt);
    host.reset();
  }
  QWidget* sizedHost(QSize size) {
    host = std::make_unique<QWidget>();
    host->resize(size);
    return host.get();
  }

  std::unique_ptr<QWidget> host;
};

TEST_F(WorkspaceHalvesSplitTest, ASplitIsOfferedFrom840By480Only) {
  const struct {
    QSize size;
    bool available;
  } cases[] = {{{840, 480}, true}, {{839, 800}, false}, {{1200, 479}, false}, {{1200, 800}, true}};
  for (const auto& c : cases) {
    QWidget* parent = sizedHost(c.size);
    EXPECT_EQ(workspaceSplitAvailable(parent), c.available) << c.size.width() << "x" << c.size.height();
    auto* first = new QWidget;
    auto* second = new QWidget;
    // Ownership follows the result: a built split takes both halves with it, a null one leaves
    // them to the caller. The split dies at the end of each pass, before sizedHost replaces the
    // host that is its parent.
    std::unique_ptr<QWidget> split(buildWorkspaceSplit(parent, first, second));
    EXPECT_EQ(split != nullptr, c.available);
    if (split == nullptr) {
      delete first;
      delete second;
    }
  }
}

TEST_F(WorkspaceHalvesSplitTest, TheHalvesShareTheWidthAndADragIsKept) {
  auto* first = new QWidget;
  auto* second = new QWidget;
  auto* split = new WorkspaceHalvesSplit(first, second, sizedHost({1000, 600}));
  split->resize(1000, 600);
  host->show();
  QApplication::processEvents();
  // 58 % of 1000 is 580, and the 8 px divider lies around it from 576 to 584.
  EXPECT_EQ(first->geometry(), QRect(0, 0, 576, 600)) << "58 % less half the divider";
  EXPECT_EQ(second->geometry().left(), 584);
  EXPECT_EQ(second->geometry().right(), 999);

  // The pointer marks the divider's middle: 400 - 4 leaves 396 px, and 400 / 1000 is the stored
  // 0.4.
  split->dragDivider(split->mapToGlobal(QPointF(400, 300)));
  EXPECT_EQ(first->width(), 396);
  split->endDividerDrag();
  ASSERT_TRUE(loadSplitFraction());
  EXPECT_DOUBLE_EQ(*loadSplitFraction(), 0.4);
  split->resetDivider();
  EXPECT_FALSE(loadSplitFraction());
  EXPECT_EQ(first->width(), 576);
}

}  // namespace
}  // namespace orvane::home
