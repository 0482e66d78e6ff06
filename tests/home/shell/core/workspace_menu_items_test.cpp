/*
 * Checks the rows of the workspace menu and the choice of the pane that holds the date and time.
 * buildWorkspaceMenuItems builds the whole list from the settings, so the tests turn it into short
 * strings and compare order, check marks and disabled rows in one go. resolveDateTimePane goes by
 * the panes really shown and turns to the settings only when none are known.
 */
#include "home/shell/core/workspace_menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::home {
namespace {

// The rows as "key" for an action row, "key*" for a checked choice, "(key)"
// for a disabled row and "-" for a divider.
std::vector<std::string> rows(const HomeWorkspaceSettings& settings) {
  // An item without an action is a divider and is dealt with first. The star is added before the
  // brackets, so a row both checked and disabled would read "(key*)".
  std::vector<std::string> out;
  for (const WorkspaceMenuItem& item : buildWorkspaceMenuItems(settings)) {
    if (!item.action) {
      out.push_back("-");
      continue;
    }
    std::string row = item.labelKey + (item.checked ? "*" : "");
    out.push_back(item.enabled ? row : "(" + row + ")");
  }
  return out;
}

TEST(WorkspaceMenuItems, ChecksTheCurrentChoicesAndOffersSwapOnlyForASplit) {
  HomeWorkspaceSettings settings;
  // The defaults are the map alone, automatic arrangement, date and time on the map and nothing
  // maximized. Swap keeps its place but is disabled, as there is only one pane.
  EXPECT_EQ(rows(settings),
            (std::vector<std::string>{"text_map*", "text_vr", "workspace_split", "-", "text_auto*",
                                      "workspace_side_by_side", "workspace_stacked", "-",
                                      "workspace_datetime_on_map*", "workspace_datetime_on_vr", "-",
                                      "(workspace_swap)", "workspace_maximize_map", "workspace_maximize_vr",
                                      "workspace_reset_split"}));
  // The split enables swap. A maximized pane puts the single restore row where the two maximize
  // rows were, so the list gets one row shorter.
  settings.presentation = WorkspacePresentation::split;
  settings.arrangement = WorkspaceArrangement::stacked;
  settings.dateTimePane = WorkspacePane::vr;
  settings.maximizedPane = WorkspacePane::vr;
  EXPECT_EQ(rows(settings),
            (std::vector<std::string>{"text_map", "text_vr", "workspace_split*", "-", "text_auto",
                                      "workspace_side_by_side", "workspace_stacked*", "-",
                                      "workspace_datetime_on_map", "workspace_datetime_on_vr*", "-",
                                      "workspace_swap", "workspace_restore", "workspace_reset_split"}))
      << "a maximised pane offers restore and no maximise rows";
}

TEST(WorkspaceMenuItems, SwapAndTheMaximiseRowsAreActionsWithoutCheckMarks) {
  HomeWorkspaceSettings settings;
  settings.presentation = WorkspacePresentation::split;
  for (const WorkspaceMenuItem& item : buildWorkspaceMenuItems(settings)) {
    // Dividers have to be skipped here, because the next line reads the action through the
    // optional.
    if (!item.action) continue;
    // Restore is not in this list because nothing is maximized in this test, so no such row is
    // built. With a maximized pane it would have to be added.
    const bool action = *item.action == WorkspaceAction::swap || *item.action == WorkspaceAction::maximizeMap ||
                        *item.action == WorkspaceAction::maximizeVr || *item.action == WorkspaceAction::reset;
    // Every other row with an action must be a choice, whether it is checked at the moment or not.
    EXPECT_EQ(item.choice, !action) << item.labelKey;
  }
}

TEST(ResolveDateTimePane, FollowsTheShownPanesThenTheRequest) {
  WorkspaceLayout mapOnly;
  mapOnly.paneRects[WorkspacePane::map] = {0, 0, 800, 600};
  WorkspaceLayout vrOnly;
  vrOnly.paneRects[WorkspacePane::vr] = {0, 0, 800, 600};
  WorkspaceLayout both = mapOnly;
  both.paneRects[WorkspacePane::vr] = {808, 0, 1600, 600};
  // A layout that exists but has no panes yet; it must be treated like having no layout.
  const WorkspaceLayout empty;
  using P = WorkspacePane;
  using S = WorkspacePresentation;
  struct Case {
    const char* name;
    std::optional<WorkspaceLayout> layout;
    std::optional<P> maximized;
    P dateTime;
    S presentation;
    P expected;
  };
  // The order of precedence is shown panes, then the maximized pane, then the presentation. If the
  // pane asked for is not shown, the one that is shown gets the date and time. With no panes
  // known, map or viewfinder alone decides by itself, and only a split leaves the request
  // standing. In the last row the maximized viewfinder beats both the map presentation and the
  // request for the map.
  const Case cases[] = {
      {"asked-for pane shown", both, std::nullopt, P::vr, S::split, P::vr},
      {"asked-for viewfinder hidden goes to the map", mapOnly, std::nullopt, P::vr, S::split, P::map},
      {"only the viewfinder shown", vrOnly, std::nullopt, P::map, S::vr, P::vr},
      {"no layout yet, viewfinder alone", std::nullopt, std::nullopt, P::map, S::vr, P::vr},
      {"no layout yet, split", std::nullopt, std::nullopt, P::vr, S::split, P::vr},
      {"no layout yet, map", std::nullopt, std::nullopt, P::vr, S::map, P::map},
      {"layout without panes, maximised wins", empty, P::vr, P::map, S::map, P::vr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveDateTimePane(c.layout, c.maximized, c.dateTime, c.presentation), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvane::home
