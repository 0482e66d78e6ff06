#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "viewfinder/page/core/viewfinder_controls.h"

namespace orvane::viewfinder {

// The viewfinder's control rail: the control groups, which controls are
// available and which get a button, how a group's pop-out fits a height, the
// entry order of the compact rail and the height each layout gets.

// A control group: its internal name (shown through controlGroupLabel) and its ids in order.
struct ControlGroup {
  std::string name;
  std::vector<std::string> ids;

  friend bool operator==(const ControlGroup&, const ControlGroup&) = default;
};
inline constexpr std::string_view kGroupBackground = "Background";
inline constexpr std::string_view kGroupControls = "Controls";
inline constexpr std::string_view kGroupTerrain = "Terrain";
inline constexpr std::string_view kGroupMapObjects = "Map objects";
// A group name with a label of its own, though no rail group uses it.
inline constexpr std::string_view kGroupSunMoon = "SunMoon";

// Background, Controls, Terrain, Map objects; a new list on each call.
std::vector<ControlGroup> viewfinderControlGroups();

// The overlay groups the rail shows: composition right after the Controls
// group, the other three after all groups.
inline constexpr std::string_view kOverlayGroupComposition = "composition";
std::span<const std::string_view> trailingOverlayGroups();

// The scene is drawn on the synthetic background, and over a flat picture
// being calibrated with the ghost on.
bool isSceneDrawn(const ViewfinderControlState& state);
// In effect only on the synthetic background of a full page with the sky search closed.
bool isFullscreenAvailable(const ViewfinderControlState& state);
bool isControlAvailable(const ViewfinderControlState& state, std::string_view id);
// Available, not "capture", and pinned or brought up by its mode ("search"
// answers here too, though it is placed by its own button).
bool isControlShownOnRail(const ViewfinderControlState& state, std::string_view id);

// The overlay sub-controls of the page: those of the nine pairs that get a button.
std::map<std::string, std::vector<std::string>> shownOverlaySubControls(const ViewfinderControlState& state);

// The ids of a group that its panel holds: shown, without "search".
std::vector<std::string> shownGroupIds(const ViewfinderControlState& state, const ControlGroup& group);

// Each button of a pop-out takes 43 pixels (42 and a hairline), plus one.
inline constexpr double kPopOutEntryPitch = 43;
// The largest n for which the entries of the first n ids fit `height`
// (entries x 43 + 1 <= height); `entriesPerId` is how many entries each id's
// panel part has. 0: nothing fits.
std::size_t fittingIdCount(std::span<const int> entriesPerId, double height);

// The compact rail's entries in order.
enum class CompactRailEntryKind {
  back,
  skySearch,
  workspaceLayout,
  layers,
  adjustCameraPosition,
  goToAim,
  controlGroup,  // `name` is the group, `ids` its shown ids
  overlayGroup,  // `name` is the overlay group
};
struct CompactRailEntry {
  CompactRailEntryKind kind{};
  std::string name{};
  std::vector<std::string> ids{};

  friend bool operator==(const CompactRailEntry&, const CompactRailEntry&) = default;
};

// The compact rail's "More" entries in order.
enum class CompactRailOverflowKind { hideButtons, adjustCameraPosition, goToAim, control, overlayGroup };
struct CompactRailOverflowEntry {
  CompactRailOverflowKind kind{};
  std::string name{};  // the control id or the overlay group

  friend bool operator==(const CompactRailOverflowEntry&, const CompactRailOverflowEntry&) = default;
};

// What the compact rail shows beyond the page state.
struct CompactRailContext {
  bool showMapButton = false;
  bool workspaceLayoutMenu = false;  // the page sits in a workspace whose layout menu is on
  bool mountCanAim = false;
};
struct CompactRailPlan {
  // Collapsed: only the "Show Buttons" toggle; entries and overflow are empty.
  bool collapsed = false;
  std::vector<CompactRailEntry> entries;
  std::vector<CompactRailOverflowEntry> overflow;
};
CompactRailPlan compactRailPlan(const ViewfinderControlState& state, const CompactRailContext& context);

// The show/hide toggle: 30 pixels while the controls show, 42 while collapsed.
int railToggleSize(bool collapsed);

// Which layout the rail takes and the height it is given: with layout insets
// the compact rail, else the side column; both lose what the bottom takes
// beyond the bottom inset.
struct ControlRailLayout {
  bool compact = false;
  double height = 0;

  friend bool operator==(const ControlRailLayout&, const ControlRailLayout&) = default;
};
ControlRailLayout layoutControlRail(double maxHeight, double bottomOccupancy, double bottomPadding,
                                    std::optional<double> bottomInset);

}  // namespace orvane::viewfinder
