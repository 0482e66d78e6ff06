/*
 * Checks how the workspace settings are read, changed and stored, with a preferences file of the
 * fixture's own. A HomeWorkspaceState reads the preferences when it is built, so building another
 * one on the same preferences shows what a later start would see. The free functions change a
 * state, write the key concerned together with version 1, and notify listeners. Stored values
 * count under version 1 alone, and the last layout is kept in memory without being written.
 */
#include "home/shell/home_workspace_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/test_isolation.h"

namespace orvane::home {
namespace {

class HomeWorkspaceStateTest : public ::testing::Test {
 protected:
  platform::Preferences preferences{testing::testHome() / "workspace_preferences.json"};

  // Writes a value for each setting, with 1.7 deliberately outside the range of a fraction. The
  // version key is left out, so each test decides whether these values count.
  void storeAll() {
    preferences.setString(kWorkspacePresentationKey, "split");
    preferences.setString(kWorkspaceArrangementKey, "stacked");
    preferences.setString(kWorkspaceOrderKey, "vrFirst");
    preferences.setDouble(kWorkspaceHorizontalFractionKey, 0.3);
    preferences.setDouble(kWorkspaceVerticalFractionKey, 1.7);
    preferences.setString(kWorkspaceFocusedPaneKey, "vr");
    preferences.setString(kWorkspaceDateTimePaneKey, "vr");
  }

  // Counts the notifications one change causes. Queued work is drained before the count is read,
  // and the handle is held until then; being declared after count, it is also destroyed before it.
  int notifications(HomeWorkspaceState& state, const std::function<void()>& change) {
    int count = 0;
    const auto handle = state.addListener([&] { ++count; });
    change();
    platform::drainMicrotasks();
    return count;
  }
};

TEST_F(HomeWorkspaceStateTest, LoadsTheStoredSettingsOfVersionOne) {
  storeAll();
  preferences.setInt(kWorkspaceVersionKey, 1);
  const HomeWorkspaceSettings settings = HomeWorkspaceState(preferences).settings();
  EXPECT_EQ(settings.presentation, WorkspacePresentation::split);
  EXPECT_EQ(settings.arrangement, WorkspaceArrangement::stacked);
  EXPECT_EQ(settings.paneOrder, WorkspacePaneOrder::vrFirst);
  EXPECT_EQ(settings.horizontalMapFraction, 0.3);
  // The stored 1.7 is brought down to the upper limit of 1.0, while 0.3 is within range and read
  // as it is.
  EXPECT_EQ(settings.verticalMapFraction, 1.0);
  EXPECT_EQ(settings.focusedPane, WorkspacePane::vr);
  EXPECT_EQ(settings.dateTimePane, WorkspacePane::vr);
  EXPECT_FALSE(settings.maximizedPane);
}

TEST_F(HomeWorkspaceStateTest, StartsFromTheDefaultsWithoutVersionOne) {
  storeAll();
  // The missing version has to come first: the second pass writes version 2, and that key then
  // stays in the preferences.
  for (const std::optional<std::int64_t> version : {std::optional<std::int64_t>(), std::optional<std::int64_t>(2)}) {
    if (version) preferences.setInt(kWorkspaceVersionKey, *version);
    const HomeWorkspaceSettings settings = HomeWorkspaceState(preferences).settings();
    EXPECT_EQ(settings.presentation, WorkspacePresentation::map);
    EXPECT_EQ(settings.arrangement, WorkspaceArrangement::automatic);
    EXPECT_EQ(settings.paneOrder, WorkspacePaneOrder::mapFirst);
    EXPECT_EQ(settings.horizontalMapFraction, 0.5);
    EXPECT_EQ(settings.verticalMapFraction, 0.5);
    EXPECT_EQ(settings.focusedPane, WorkspacePane::map);
  }
}

TEST_F(HomeWorkspaceStateTest, UnknownStoredNamesKeepTheirDefaults) {
  preferences.setInt(kWorkspaceVersionKey, 1);
  // An unknown name costs its own setting and no other: "both" falls back to the map, while the
  // valid "sideBySide" next to it is still read.
  preferences.setString(kWorkspacePresentationKey, "both");
  preferences.setString(kWorkspaceArrangementKey, "sideBySide");
  preferences.setString(kWorkspaceFocusedPaneKey, "Map");
  const HomeWorkspaceSettings settings = HomeWorkspaceState(preferences).settings();
  EXPECT_EQ(settings.presentation, WorkspacePresentation::map);
  EXPECT_EQ(settings.arrangement, WorkspaceArrangement::sideBySide);
  EXPECT_EQ(settings.focusedPane, WorkspacePane::map);
}

TEST_F(HomeWorkspaceStateTest, StoresTheSplitFractionOfOneAxis) {
  HomeWorkspaceState state(preferences);
  // The value is limited before it is kept, so 1.3 becomes 1.0 in the state and in the preferences
  // alike; the other axis is neither changed nor written.
  EXPECT_EQ(notifications(state, [&] { commitWorkspaceMapFraction(state, WorkspaceAxis::vertical, 1.3); }), 1);
  EXPECT_EQ(state.settings().verticalMapFraction, 1.0);
  EXPECT_EQ(state.settings().horizontalMapFraction, 0.5);
  EXPECT_EQ(preferences.getDouble(kWorkspaceVerticalFractionKey), 1.0);
  EXPECT_FALSE(preferences.containsKey(kWorkspaceHorizontalFractionKey));
  EXPECT_EQ(preferences.getInt(kWorkspaceVersionKey), 1);

  // The same value again: stored, but nothing changed to notify.
  EXPECT_EQ(notifications(state, [&] { commitWorkspaceMapFraction(state, WorkspaceAxis::vertical, 1.0); }), 0);
  // Every ordered comparison with NaN is false, so a plain clamp would let it through. It is
  // stored as the default 0.5 instead.
  commitWorkspaceMapFraction(state, WorkspaceAxis::horizontal, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(preferences.getDouble(kWorkspaceHorizontalFractionKey), 0.5);

  // What was stored is what a later start reads.
  EXPECT_EQ(HomeWorkspaceState(preferences).settings().verticalMapFraction, 1.0);
}

TEST_F(HomeWorkspaceStateTest, SwapsThePaneOrderBackAndForth) {
  HomeWorkspaceState state(preferences);
  EXPECT_EQ(notifications(state, [&] { swapWorkspacePaneOrder(state); }), 1);
  EXPECT_EQ(state.settings().paneOrder, WorkspacePaneOrder::vrFirst);
  EXPECT_EQ(preferences.getString(kWorkspaceOrderKey), "vrFirst");
  EXPECT_EQ(preferences.getInt(kWorkspaceVersionKey), 1);
  // Swapping back writes "mapFirst" explicitly; the key is not removed for being the default
  // again.
  swapWorkspacePaneOrder(state);
  EXPECT_EQ(preferences.getString(kWorkspaceOrderKey), "mapFirst");
  EXPECT_EQ(HomeWorkspaceState(preferences).settings().paneOrder, WorkspacePaneOrder::mapFirst);
}

TEST_F(HomeWorkspaceStateTest, EachSetterNotifiesAndStoresOnlyAnEffectiveChange) {
  struct Case {
    const char* name;
    std::function<void(HomeWorkspaceState&)> set;
    const char* key;
    const char* stored;
  };
  const Case cases[] = {
      {"presentation", [](auto& s) { setWorkspacePresentation(s, WorkspacePresentation::split); },
       kWorkspacePresentationKey, "split"},
      {"arrangement", [](auto& s) { setWorkspaceArrangement(s, WorkspaceArrangement::stacked); },
       kWorkspaceArrangementKey, "stacked"},
      {"focused pane", [](auto& s) { setFocusedWorkspacePane(s, WorkspacePane::vr); }, kWorkspaceFocusedPaneKey,
       "vr"},
      {"date-time pane", [](auto& s) { setDateTimePane(s, WorkspacePane::vr); }, kWorkspaceDateTimePaneKey, "vr"},
  };
  for (const Case& c : cases) {
    // Each case starts from the defaults and without a version key, so the version check below
    // proves that this setter writes it by itself.
    preferences.clear();
    HomeWorkspaceState state(preferences);
    EXPECT_EQ(notifications(state, [&] { c.set(state); }), 1) << c.name;
    EXPECT_EQ(preferences.getString(c.key), c.stored) << c.name;
    EXPECT_EQ(preferences.getInt(kWorkspaceVersionKey), 1) << c.name;
    // Taking the key out makes a second write visible: if setting the same value stored it again,
    // the key would be back.
    preferences.remove(c.key);
    EXPECT_EQ(notifications(state, [&] { c.set(state); }), 0) << c.name << " again";
    EXPECT_FALSE(preferences.containsKey(c.key)) << c.name << ": the same value is not written again";
  }
}

TEST_F(HomeWorkspaceStateTest, AnotherPresentationEndsAMaximisedViewfinder) {
  HomeWorkspaceState state(preferences);
  setWorkspacePresentation(state, WorkspacePresentation::split);
  maximizeWorkspaceViewfinder(state);
  // Repeats the presentation already set, so the maximised pane has to survive; the change to the
  // viewfinder alone then ends it.
  setWorkspacePresentation(state, WorkspacePresentation::split);
  EXPECT_EQ(state.settings().maximizedPane, WorkspacePane::vr) << "the same presentation changes nothing";
  setWorkspacePresentation(state, WorkspacePresentation::vr);
  EXPECT_EQ(state.settings().maximizedPane, std::nullopt);
}

TEST_F(HomeWorkspaceStateTest, TheLastLayoutNotifiesOnlyWhenItDiffers) {
  HomeWorkspaceState state(preferences);
  WorkspaceLayout layout;
  layout.paneRects[WorkspacePane::map] = {0, 0, 800, 600};
  EXPECT_EQ(notifications(state, [&] { setLastWorkspaceLayout(state, layout); }), 1);
  EXPECT_EQ(notifications(state, [&] { setLastWorkspaceLayout(state, layout); }), 0);
  // Layouts are compared by value, down to one edge of one rectangle: passing the same layout
  // again is silent, while moving the right edge from 800 to 801 notifies.
  layout.paneRects[WorkspacePane::map].right = 801;
  EXPECT_EQ(notifications(state, [&] { setLastWorkspaceLayout(state, layout); }), 1);
  EXPECT_TRUE(preferences.keys().empty()) << "never stored";
}

}  // namespace
}  // namespace orvane::home
