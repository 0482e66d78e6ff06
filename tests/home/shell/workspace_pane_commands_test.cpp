/*
 * Runs the commands that change how map and viewfinder share the workspace, and checks three
 * effects of each: the live settings, the listener calls and the stored preferences. Live changes
 * of the map's share stay in the state alone, while commits and resets also write the preferences.
 * Menu actions go through one function that calls the viewfinder switch or changes the settings.
 * Listeners are told through the microtask queue, so notifications are counted only after draining
 * it.
 */
#include "home/shell/workspace_pane_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "home/shell/home_workspace_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/test_isolation.h"

namespace orvane::home {
namespace {

class WorkspacePaneCommandsTest : public ::testing::Test {
 protected:
  // Must stay declared before the state, which is constructed from it.
  platform::Preferences preferences{testing::testHome() / "workspace_commands.json"};
  HomeWorkspaceState state{preferences};

  // Counts the listener calls that a change causes. The handle is held until the return so that
  // the listener stays registered, and the queue is drained before the count is read because
  // notifications arrive as microtasks.
  int notifications(const std::function<void()>& change) {
    int count = 0;
    const auto handle = state.addListener([&] { ++count; });
    change();
    platform::drainMicrotasks();
    return count;
  }

  // Map and viewfinder side by side, 600 + 400 wide, with an 8 px divider.
  static WorkspaceLayout sideBySide(WorkspacePaneOrder order) {
    WorkspaceLayout layout;
    layout.presentation = WorkspacePresentation::split;
    layout.axis = WorkspaceAxis::horizontal;
    const bool mapFirst = order == WorkspacePaneOrder::mapFirst;
    // The rectangles are left, top, right, bottom. The second pane starts behind the divider at
    // 608 and ends at 1008, so the two panes share 1000 px and the divider's 8 px belong to
    // neither.
    layout.paneRects[mapFirst ? WorkspacePane::map : WorkspacePane::vr] = {0, 0, 600, 500};
    layout.paneRects[mapFirst ? WorkspacePane::vr : WorkspacePane::map] = {608, 0, 1008, 500};
    layout.dividerRect = map::SurfaceRect{600, 0, 608, 500};
    layout.mapFraction = 0.6;
    return layout;
  }
};

TEST_F(WorkspacePaneCommandsTest, ALiveFractionIsNormalisedNotifiedOnceAndNotStored) {
  struct Case {
    std::optional<double> value;
    double stored;
  };
  // Finite values are clamped to 0..1, so 1.3 gives 1.0 and -0.2 gives 0.0. NaN, infinity and a
  // missing value have no nearest share and become an even 0.5; infinity is not treated as a very
  // large number.
  for (const Case& c : {Case{1.3, 1.0}, Case{-0.2, 0.0}, Case{std::numeric_limits<double>::quiet_NaN(), 0.5},
                        Case{std::numeric_limits<double>::infinity(), 0.5}, Case{std::nullopt, 0.5}, Case{0.3, 0.3}}) {
    // Starting from 0.42, which no case expects, shows that each call really replaced the value.
    setWorkspaceMapFraction(state, WorkspaceAxis::horizontal, 0.42);
    setWorkspaceMapFraction(state, WorkspaceAxis::horizontal, c.value);
    EXPECT_EQ(state.settings().horizontalMapFraction, c.stored) << c.value.value_or(-1);
  }
  EXPECT_EQ(notifications([&] {
              setWorkspaceMapFraction(state, WorkspaceAxis::vertical, 0.7);
              // Delivers the first notification before the same value is set again, so a second
              // one could not hide by merging with the first.
              platform::drainMicrotasks();
              setWorkspaceMapFraction(state, WorkspaceAxis::vertical, 0.7);
            }),
            1);
  EXPECT_FALSE(preferences.containsKey(kWorkspaceHorizontalFractionKey));
  EXPECT_FALSE(preferences.containsKey(kWorkspaceVerticalFractionKey));
}

TEST_F(WorkspacePaneCommandsTest, ResettingOneAxisStoresAnEvenSplitForItAlone) {
  setWorkspaceMapFraction(state, WorkspaceAxis::horizontal, 0.3);
  setWorkspaceMapFraction(state, WorkspaceAxis::vertical, 0.8);
  resetWorkspaceMapFraction(state, WorkspaceAxis::vertical);
  EXPECT_EQ(state.settings().verticalMapFraction, 0.5);
  EXPECT_EQ(preferences.getDouble(kWorkspaceVerticalFractionKey), 0.5);
  // The other axis keeps its live 0.3 and still has no stored key: a reset neither touches nor
  // saves it.
  EXPECT_EQ(state.settings().horizontalMapFraction, 0.3);
  EXPECT_FALSE(preferences.containsKey(kWorkspaceHorizontalFractionKey));
}

TEST_F(WorkspacePaneCommandsTest, MaximizingAndRestoringNotifyOnlyOnAChange) {
  EXPECT_EQ(notifications([&] { restoreWorkspacePanes(state); }), 0) << "nothing maximized";
  EXPECT_EQ(notifications([&] {
              maximizeWorkspaceViewfinder(state);
              platform::drainMicrotasks();
              maximizeWorkspaceViewfinder(state);
            }),
            1);
  EXPECT_EQ(state.settings().maximizedPane, WorkspacePane::vr);
  EXPECT_EQ(notifications([&] { restoreWorkspacePanes(state); }), 1);
  EXPECT_EQ(state.settings().maximizedPane, std::nullopt);
  // A second state read from the same preferences starts without a maximized pane, so maximizing
  // lasts only as long as the state object.
  EXPECT_FALSE(HomeWorkspaceState(preferences).settings().maximizedPane) << "never stored";
}

TEST_F(WorkspacePaneCommandsTest, SavesAPreferenceAsText) {
  saveWorkspaceValue(state, kWorkspacePresentationKey, "split");
  EXPECT_EQ(preferences.getString(kWorkspacePresentationKey), "split");
}

TEST_F(WorkspacePaneCommandsTest, TheDividerMovesTheMapShareByItsPaneOrderAndCommitsItAtTheEnd) {
  // 100 px of the 1000 px of both panes is a tenth of the split.
  setWorkspaceMapFraction(state, WorkspaceAxis::horizontal, 0.6);
  // The movement is added to the state's current share: 0.6 + 100 / 1000 = 0.7.
  dragWorkspaceDivider(state, sideBySide(WorkspacePaneOrder::mapFirst), 100);
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.7);
  EXPECT_FALSE(preferences.containsKey(kWorkspaceHorizontalFractionKey)) << "not stored while dragging";
  commitWorkspaceDivider(state, sideBySide(WorkspacePaneOrder::mapFirst));
  EXPECT_DOUBLE_EQ(*preferences.getDouble(kWorkspaceHorizontalFractionKey), 0.7);

  swapWorkspacePaneOrder(state);
  // With the map second, the same movement takes space from it: the live 0.7 - 0.1 gives 0.6. The
  // drag starts from the state's share, not from the 0.6 in the layout, which would end at 0.5.
  dragWorkspaceDivider(state, sideBySide(WorkspacePaneOrder::vrFirst), 100);
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.6) << "to the right shrinks a map that comes second";

  // A layout with one pane has neither axis nor divider rectangle, so both dragging and committing
  // must leave the share alone.
  WorkspaceLayout single;
  single.paneRects[WorkspacePane::map] = {0, 0, 1000, 500};
  dragWorkspaceDivider(state, single, 100);
  commitWorkspaceDivider(state, single);
  EXPECT_DOUBLE_EQ(state.settings().horizontalMapFraction, 0.6) << "no axis, nothing moves";
}

TEST_F(WorkspacePaneCommandsTest, EachMenuActionChangesWhatItNames) {
  struct Case {
    WorkspaceAction action;
    const char* expected;  // the viewfinder calls, then the settings changed
  };
  // Showing or maximizing the map just closes the viewfinder and leaves the settings at their
  // defaults. The actions that need the viewfinder open it and then set a presentation or the
  // maximized pane, while the last four never call the switch.
  const Case cases[] = {
      {WorkspaceAction::map, "close"},
      {WorkspaceAction::maximizeMap, "close"},
      {WorkspaceAction::vr, "open presentation=vr"},
      {WorkspaceAction::split, "open presentation=split"},
      {WorkspaceAction::maximizeVr, "open maximized=vr"},
      {WorkspaceAction::stacked, "arrangement=stacked"},
      {WorkspaceAction::sideBySide, "arrangement=sideBySide"},
      {WorkspaceAction::dateTimeOnVr, "dateTime=vr"},
      {WorkspaceAction::swap, "order=vrFirst"},
  };
  for (const Case& c : cases) {
    // Some actions store their setting, so the preferences are emptied before the next state reads
    // them; otherwise one case would leak into the next.
    preferences.clear();
    HomeWorkspaceState fresh(preferences);
    std::string calls;
    const WorkspaceViewfinderSwitch viewfinder{.openViewfinder = [&] { calls += "open "; },
                                               .closeViewfinder = [&] { calls += "close"; }};
    applyWorkspaceAction(fresh, viewfinder, c.action);
    const HomeWorkspaceSettings& s = fresh.settings();
    // Only settings that differ from their defaults are appended, so an unexpected side effect of
    // an action shows up as extra text.
    if (s.presentation != WorkspacePresentation::map)
      calls += "presentation=" + std::string(workspacePresentationName(s.presentation));
    if (s.maximizedPane) calls += "maximized=" + std::string(workspacePaneName(*s.maximizedPane));
    if (s.arrangement != WorkspaceArrangement::automatic)
      calls += "arrangement=" + std::string(workspaceArrangementName(s.arrangement));
    if (s.dateTimePane != WorkspacePane::map) calls += "dateTime=" + std::string(workspacePaneName(s.dateTimePane));
    if (s.paneOrder != WorkspacePaneOrder::mapFirst)
      calls += "order=" + std::string(workspacePaneOrderName(s.paneOrder));
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(WorkspacePaneCommandsTest, RestoreEndsAMaximisationAndResetEvensTheLastLayoutsAxis) {
  // Neither callback is set, as these actions concern the settings alone.
  const WorkspaceViewfinderSwitch none{};
  maximizeWorkspaceViewfinder(state);
  applyWorkspaceAction(state, none, WorkspaceAction::restore);
  EXPECT_EQ(state.settings().maximizedPane, std::nullopt);

  setWorkspaceMapFraction(state, WorkspaceAxis::horizontal, 0.3);
  setWorkspaceMapFraction(state, WorkspaceAxis::vertical, 0.3);
  applyWorkspaceAction(state, none, WorkspaceAction::reset);
  EXPECT_EQ(state.settings().horizontalMapFraction, 0.5) << "no layout yet: the horizontal split";
  EXPECT_EQ(state.settings().verticalMapFraction, 0.3);
  EXPECT_EQ(preferences.getDouble(kWorkspaceHorizontalFractionKey), 0.5);

  WorkspaceLayout stacked;
  stacked.axis = WorkspaceAxis::vertical;
  // Reset takes its axis from the last layout handed to the state. Now that this one is vertical,
  // the vertical share goes from 0.3 to 0.5, where the reset before it fell back to the horizontal
  // axis.
  setLastWorkspaceLayout(state, stacked);
  applyWorkspaceAction(state, none, WorkspaceAction::reset);
  EXPECT_EQ(state.settings().verticalMapFraction, 0.5);
}

}  // namespace
}  // namespace orvane::home
