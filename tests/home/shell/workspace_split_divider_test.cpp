/*
 * Drives the divider between map and viewfinder with mouse events and accessibility actions, and
 * checks the share that ends up in the workspace state and the preferences. A hand-made layout
 * gives the divider its rectangle, axis and starting share; dragging changes the state live and
 * the release stores it. The remaining tests cover the widgets around it: the slot for the menu
 * button, the menu rows, the builder that solves a layout for its own size, and the rule for
 * publishing a pane's geometry.
 */
#include "home/shell/ui/workspace_split_divider.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QVBoxLayout>

#include "common/widgets/view_test_support.h"
#include "home/shell/home_workspace_scope.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/ui/workspace_layout_builder.h"
#include "home/shell/ui/workspace_menu_button_slot.h"
#include "home/shell/ui/workspace_menu_row.h"
#include "home/shell/workspace_pane_geometry.h"
#include "platform/core/preferences.h"
#include "platform/ui/scope.h"
#include "support/test_isolation.h"

namespace orvane::home {
namespace {

using common::testing::moveTo;
using common::testing::press;
using common::testing::release;

class WorkspaceSplitDividerTest : public ::testing::Test {
 protected:
  WorkspaceSplitDividerTest() { window.resize(1008, 500); }

  // Map and viewfinder side by side (or stacked), 500 px each, 8 px between.
  WorkspaceLayout split(WorkspaceAxis axis, std::optional<double> fraction = 0.5) {
    // The pane order comes from the state, so a test that wants the viewfinder first has to swap
    // the order before it calls this. Stacked panes are 246 px high each, which with the 8 px
    // divider fills the 500 px of the window.
    WorkspaceLayout layout;
    layout.presentation = WorkspacePresentation::split;
    layout.axis = axis;
    const bool mapFirst = state.settings().paneOrder == WorkspacePaneOrder::mapFirst;
    const WorkspacePane first = mapFirst ? WorkspacePane::map : WorkspacePane::vr;
    const WorkspacePane second = mapFirst ? WorkspacePane::vr : WorkspacePane::map;
    if (axis == WorkspaceAxis::horizontal) {
      layout.paneRects[first] = {0, 0, 500, 500};
      layout.paneRects[second] = {508, 0, 1008, 500};
      layout.dividerRect = map::SurfaceRect{500, 0, 508, 500};
    } else {
      layout.paneRects[first] = {0, 0, 1008, 246};
      layout.paneRects[second] = {254, 0, 1008, 500};
      layout.dividerRect = map::SurfaceRect{0, 246, 1008, 254};
    }
    layout.mapFraction = fraction;
    return layout;
  }

  WorkspaceSplitDivider* divider(const WorkspaceLayout& layout) {
    // The layout must have a divider, since the result is dereferenced unchecked; a single pane
    // yields none. The window owns the new widget.
    auto* made = new WorkspaceSplitDivider(*workspaceDividerFor(layout, state), &window);
    made->show();
    return made;
  }

  platform::Preferences preferences{testing::testHome() / "workspace_divider.json"};
  HomeWorkspaceState state{preferences};
  // Declared last so that it is destroyed first, together with its dividers, while the state they
  // work on still exists.
  QWidget window;
};

TEST_F(WorkspaceSplitDividerTest, LiesOnTheDividerRectangleWithTheCursorOfItsAxis) {
  WorkspaceSplitDivider* upright = divider(split(WorkspaceAxis::horizontal));
  EXPECT_EQ(upright->geometry(), QRect(500, 0, 8, 500));
  EXPECT_EQ(upright->cursor().shape(), Qt::SplitHCursor);
  WorkspaceSplitDivider* across = divider(split(WorkspaceAxis::vertical));
  EXPECT_EQ(across->geometry(), QRect(0, 246, 1008, 8));
  EXPECT_EQ(across->cursor().shape(), Qt::SplitVCursor);
  EXPECT_FALSE(workspaceDividerFor(WorkspaceLayout{}, state)) << "a single pane has no divider";
}

TEST_F(WorkspaceSplitDividerTest, DraggingSharesTheSpaceLiveAndStoresItAtTheEnd) {
  WorkspaceSplitDivider* bar = divider(split(WorkspaceAxis::horizontal));
  press(bar, {4, 200});
  // The pointer travels 50 px in each of two moves, so the share must reflect the whole 100 px
  // since the press. The 60 px it drifts downwards do not count for a divider between side-by-side
  // panes.
  moveTo(bar, {54, 230});
  moveTo(bar, {104, 260});
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.5 + 100.0 / 1000) << "only the movement along the axis";
  EXPECT_FALSE(preferences.containsKey(kWorkspaceHorizontalFractionKey));
  release(bar, {104, 260});
  EXPECT_DOUBLE_EQ(*preferences.getDouble(kWorkspaceHorizontalFractionKey), 0.6);
}

TEST_F(WorkspaceSplitDividerTest, WithTheViewfinderFirstDraggingRightShrinksTheMap) {
  // Has to come before the layout is built, as split() reads the order from the state. The 100 px
  // to the right then take 0.1 from the map: 0.5 - 0.1 = 0.4.
  swapWorkspacePaneOrder(state);
  WorkspaceSplitDivider* bar = divider(split(WorkspaceAxis::horizontal));
  press(bar, {4, 200});
  moveTo(bar, {54, 200});
  moveTo(bar, {104, 200});
  release(bar, {104, 200});
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.4);
}

TEST_F(WorkspaceSplitDividerTest, ADoubleTapEvensTheSplitOfItsAxisOnly) {
  // Both axes start uneven and stored, so evening the wrong one would show.
  commitWorkspaceMapFraction(state, WorkspaceAxis::horizontal, 0.3);
  commitWorkspaceMapFraction(state, WorkspaceAxis::vertical, 0.8);
  WorkspaceSplitDivider* bar = divider(split(WorkspaceAxis::vertical, 0.8));
  // Two clicks at the same spot make the double tap; the divider of the stacked layout resets the
  // vertical share only.
  common::testing::click(bar, {300, 4});
  common::testing::click(bar, {300, 4});
  EXPECT_EQ(state.settings().verticalMapFraction, 0.5);
  EXPECT_EQ(preferences.getDouble(kWorkspaceVerticalFractionKey), 0.5);
  EXPECT_EQ(state.settings().horizontalMapFraction, 0.3);
}

TEST_F(WorkspaceSplitDividerTest, IsAnAdjustableSliderInPercentsThatMovesByTwentyFourPixels) {
  WorkspaceSplitDivider* even = divider(split(WorkspaceAxis::horizontal, std::nullopt));
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(even);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->role(), QAccessible::Slider);
  EXPECT_EQ(slider->text(QAccessible::Value), "50%") << "a layout without a fraction";
  // The announced next value is five points higher and stops at 100: 98 + 5 would be 103.
  EXPECT_EQ(divider(split(WorkspaceAxis::horizontal, 0.98))->increasedValueText(), "100%");

  QAccessibleActionInterface* actions = slider->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->localizedActionDescription(QAccessibleActionInterface::increaseAction()), "55%");
  // The step itself is 24 px of the 1000 px both panes share, so 0.5 becomes 0.524 and not the
  // announced 55 %. With no release to wait for, it is stored right away.
  actions->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.5 + 24.0 / 1000);
  EXPECT_DOUBLE_EQ(*preferences.getDouble(kWorkspaceHorizontalFractionKey), 0.524) << "committed at once";

  swapWorkspacePaneOrder(state);
  WorkspaceSplitDivider* vrFirst = divider(split(WorkspaceAxis::horizontal, 0.524));
  // Unlike a drag, whose direction follows the pane order, increasing means a larger map on either
  // side: 0.524 + 0.024 = 0.548.
  vrFirst->increase();
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.548) << "the map pane grows whichever side it is on";
  vrFirst->decrease();
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.524);
}

TEST_F(WorkspaceSplitDividerTest, Snapshot) {
  window.setAutoFillBackground(true);
  divider(split(WorkspaceAxis::horizontal));
  auto* slotHost = new QWidget(&window);
  slotHost->setGeometry(940, 10, 60, 80);
  HomeWorkspaceScope scope{.buildWorkspaceMenuButton = [](QWidget* parent) {
                             auto* button = new QWidget(parent);
                             button->setAutoFillBackground(true);
                             button->setStyleSheet("background: #555; border-radius: 21px;");
                             return button;
                           },
                           .splitPossible = true};
  // The scope is set before the slot is created, so the slot can find its button factory on the
  // way up to the window.
  platform::ui::provideScope(&window, &scope);
  new WorkspaceMenuButtonSlot(6, slotHost);
  window.show();
  // Only the saving is checked; the picture is not compared with another one.
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/workspace_split_divider.png"));
}

TEST(WorkspaceMenuButtonSlot, TakesRoomOnlyWhereTheWorkspaceOffersItsMenu) {
  QWidget workspace;
  HomeWorkspaceScope scope{.buildWorkspaceMenuButton = [](QWidget* parent) { return new QWidget(parent); },
                           .splitPossible = false};
  auto* outside = new WorkspaceMenuButtonSlot(6);
  EXPECT_EQ(outside->size(), QSize(0, 0)) << "no workspace";
  platform::ui::provideScope(&workspace, &scope);
  // Being placed in a workspace is not enough: with splitPossible false the slot stays empty and
  // creates no button.
  outside->setParent(&workspace);
  EXPECT_EQ(outside->size(), QSize(0, 0)) << "the menu is not offered";
  EXPECT_EQ(outside->button(), nullptr);
  scope.splitPossible = true;
  // The scope object was changed in place, so the slot has to be told to read it again. Its height
  // is then the 42 px button plus the gap of 6 passed to the constructor.
  outside->refresh();
  EXPECT_EQ(outside->size(), QSize(42, 48)) << "the button and the gap below it";
  ASSERT_NE(outside->button(), nullptr);
  EXPECT_EQ(outside->button()->geometry(), QRect(0, 0, 42, 42));
}

TEST(WorkspaceMenuRows, AChoiceRowChecksTheCurrentChoiceAndEveryRowRunsItsTap) {
  int tapped = 0;
  std::unique_ptr<WorkspaceMenuRow> current(workspaceMenuChoiceRow("Split", true, [&] { ++tapped; }));
  std::unique_ptr<WorkspaceMenuRow> other(workspaceMenuChoiceRow("Map", false, {}));
  std::unique_ptr<WorkspaceMenuRow> action(workspaceMenuActionRow("Swap panes", [&] { tapped += 10; }));
  EXPECT_TRUE(current->isCurrent());
  EXPECT_FALSE(other->isCurrent());
  EXPECT_FALSE(action->isCurrent());
  EXPECT_EQ(current->height(), 48);
  current->click();
  action->click();
  // The taps add different amounts, so 1 + 10 = 11 shows that each of the two rows ran its own
  // callback exactly once.
  EXPECT_EQ(tapped, 11);
}

TEST(WorkspaceLayoutBuilder, SolvesForTheSpaceItIsGiven) {
  QWidget window;
  window.resize(1200, 800);
  std::vector<QSize> solved;
  auto* builder = new WorkspaceLayoutBuilder([&](QSize available) { solved.push_back(available); }, &window);
  auto* view = new QWidget;
  builder->setChild(view);
  window.show();
  // Differs from the window's 1200 x 800 so that the last solved size tells which of the two the
  // builder used. Earlier solves may be recorded too, hence the look at the last entry only.
  builder->setGeometry(0, 0, 900, 700);
  ASSERT_FALSE(solved.empty());
  EXPECT_EQ(solved.back(), QSize(900, 700)) << "not the window's size";
  EXPECT_EQ(view->geometry(), QRect(0, 0, 900, 700));
}

TEST(WorkspacePaneGeometryRule, DependantsRebuildOnlyForAChangedPaneRectangleSizeOrOrientation) {
  const WorkspacePaneGeometry base{.pane = WorkspacePane::map,
                                   .paneRect = {0, 0, 500, 400},
                                   .paneSize = {500, 400},
                                   .portrait = false};
  EXPECT_FALSE(workspacePaneGeometryChanged(base, base));
  // Applies one change to a fresh copy of the base, so each expectation below depends on a single
  // field.
  auto changed = [&](const std::function<void(WorkspacePaneGeometry&)>& change) {
    WorkspacePaneGeometry next = base;
    change(next);
    return workspacePaneGeometryChanged(base, next);
  };
  EXPECT_TRUE(changed([](auto& g) { g.pane = WorkspacePane::vr; }));
  EXPECT_TRUE(changed([](auto& g) { g.paneRect.left = 8; }));
  EXPECT_TRUE(changed([](auto& g) { g.paneSize.width = 499; }));
  EXPECT_TRUE(changed([](auto& g) { g.paneSize.height = 401; }));
  EXPECT_TRUE(changed([](auto& g) { g.portrait = true; }));

  QWidget window;
  auto* pane = new QWidget(&window);
  // The window already offers an equal geometry to everything inside it. Publishing on the pane
  // must still report a change, because only a geometry of the pane's own is compared.
  platform::ui::provideScope(&window, std::make_shared<WorkspacePaneGeometry>(base));
  EXPECT_TRUE(publishWorkspacePaneGeometry(pane, base)) << "the pane's first own geometry";
  const WorkspacePaneGeometry* published = workspacePaneGeometryOf(pane);
  EXPECT_FALSE(publishWorkspacePaneGeometry(pane, base));
  EXPECT_EQ(workspacePaneGeometryOf(pane), published) << "an equal geometry keeps the published one";
  WorkspacePaneGeometry wider = base;
  wider.paneSize.width = 600;
  // After a real change the geometry is looked up anew, as the pointer taken before belongs to the
  // earlier one.
  EXPECT_TRUE(publishWorkspacePaneGeometry(pane, wider));
  EXPECT_EQ(workspacePaneGeometryOf(pane)->paneSize.width, 600);
}

}  // namespace
}  // namespace orvane::home
