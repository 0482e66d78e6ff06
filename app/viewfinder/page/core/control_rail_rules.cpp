/*
 * Decides what the viewfinder's control rail offers, from the page state alone. Availability is
 * settled first; being shown builds on it, adding a pin or an active mode, and the group panels,
 * overlay sub-controls and compact plan all filter through that one answer. The compact plan walks
 * the same group list twice, once for the overflow menu and once for the rail, so a control shown
 * in one place is shown in the other. Pop-out fitting and rail height are plain arithmetic that
 * reads no page state.
 */
#include "viewfinder/page/core/control_rail_rules.h"

#include <algorithm>
#include <array>

namespace orvane::viewfinder {
namespace {

namespace ids = control_ids;
using enum ViewfinderBackground;

constexpr std::array<std::string_view, 3> kTrailingOverlayGroups{"celestial", "conditions", "manMade"};

bool isOneOf(std::string_view id, std::initializer_list<std::string_view> set) {
  return std::ranges::find(set, id) != set.end();
}

bool isBuildingModelControl(std::string_view id) {
  return isOneOf(id, {ids::kOnlineBuildingModels, ids::kMyBuildingModels, ids::kModelEdges});
}

// A 3D-tiles background the page can show: a camera point and a provider.
bool threeDTilesUsable(const ViewfinderControlState& state) {
  // All three must hold; a 3D-tiles background without a camera point or provider restricts
  // controls less than a usable one does.
  return state.background == google3dTiles && state.hasCameraPosition && state.threeDTilesProviderUsable;
}

}  // namespace

std::vector<ControlGroup> viewfinderControlGroups() {
  // Copies the ids into owned strings, so a caller may keep or change its list freely.
  auto group = [](std::string_view name, std::initializer_list<std::string_view> members) {
    ControlGroup out{std::string(name), {}};
    for (const std::string_view id : members) out.ids.emplace_back(id);
    return out;
  };
  return {
      group(kGroupBackground, {ids::kBackground}),
      group(kGroupControls, {ids::kSearch, ids::kPlay, ids::kAimScene, ids::kFullscreen, ids::kSkyDrag,
                             ids::kCameraHeight, ids::kCapture, ids::kDofBokeh, ids::kAerialSimulation,
                             ids::kPanoramaSimulation, ids::kSharpen}),
      group(kGroupTerrain, {ids::kTerrainMode, ids::kElevationSource, ids::kFarTerrain, ids::kPeaks}),
      group(kGroupMapObjects, {ids::kOnlineBuildingModels, ids::kMyBuildingModels, ids::kOsm, ids::kModelEdges}),
  };
}

std::span<const std::string_view> trailingOverlayGroups() { return kTrailingOverlayGroups; }

bool isSceneDrawn(const ViewfinderControlState& state) {
  if (state.background == synthetic) return true;
  // Does not look at the background's kind: the calibration flags alone decide here.
  return state.pictureCalibrating && !state.pictureIsPanorama && state.calibrationGhostOn;
}

bool isFullscreenAvailable(const ViewfinderControlState& state) {
  if (state.skyOnly || state.skySearchOpen || state.pictureCalibrating) return false;
  if (state.background == streetView && state.backgroundViewActive) return false;
  if (state.background == picture) return false;  // a 360 picture, or a flat one outside calibration
  // Calibration was ruled out above, so at this point only the synthetic background can still
  // answer true.
  return isSceneDrawn(state);
}

// The order of the tests matters: each earlier rule overrides the ones after it. With usable 3D
// tiles and the model overlay on, the building model controls are accepted before the scene test
// and the exclusion list, both of which would refuse them.
bool isControlAvailable(const ViewfinderControlState& state, std::string_view id) {
  if (id == ids::kFullscreen) return isFullscreenAvailable(state);
  if (id == ids::kCameraHeight) return state.hasCameraPosition && !state.aerialSimulationOn;
  if (threeDTilesUsable(state) && state.threeDTilesModelOverlayOn && isBuildingModelControl(id)) return true;
  // Without a drawn scene these controls go on every background; the rest are judged further down.
  if (!isSceneDrawn(state) && (isBuildingModelControl(id) || id == ids::kOsm)) return false;
  if (state.background != google3dTiles) return true;
  if (threeDTilesUsable(state)) {
    // The building model ids stay in this list for the case where the overlay is off.
    return !isOneOf(id, {ids::kTerrainMode, ids::kElevationSource, ids::kFarTerrain, ids::kOnlineBuildingModels,
                         ids::kMyBuildingModels, ids::kOsm, ids::kModelEdges, ids::kSharpen});
  }
  return true;
}

bool isControlShownOnRail(const ViewfinderControlState& state, std::string_view id) {
  // Availability comes before the pin, so a pinned control still disappears when the state rules
  // it out.
  if (!isControlAvailable(state, id) || id == ids::kCapture) return false;
  if (isControlPinned(state, id)) return true;
  // Unpinned, these simulations have a button only while running, and the background control only
  // while something other than the synthetic one is chosen.
  if (id == ids::kPanoramaSimulation) return state.panoramaSimulationOn;
  if (id == ids::kAerialSimulation) return state.aerialSimulationOn;
  if (id == ids::kBackground) return state.background != synthetic;
  return false;
}

std::map<std::string, std::vector<std::string>> shownOverlaySubControls(const ViewfinderControlState& state) {
  std::vector<std::string> shown;
  // Only the pairs' controls are gathered here, in pair order; overlaySubControls then builds the
  // map from them.
  for (const OverlaySubControlPair& pair : overlaySubControlPairs()) {
    if (isControlShownOnRail(state, pair.controlId)) shown.emplace_back(pair.controlId);
  }
  return overlaySubControls(shown);
}

std::vector<std::string> shownGroupIds(const ViewfinderControlState& state, const ControlGroup& group) {
  std::vector<std::string> out;
  for (const std::string& id : group.ids) {
    if (id != ids::kSearch && isControlShownOnRail(state, id)) out.push_back(id);
  }
  return out;
}

std::size_t fittingIdCount(std::span<const int> entriesPerId, double height) {
  // Counts down from all ids, so the first match is the largest. With 3, 2 and 4 entries and a
  // height of 220, nine entries need 388 and five need 216, which gives 2. Stopping at 1 keeps the
  // unsigned counter from wrapping below 0.
  for (std::size_t n = entriesPerId.size(); n >= 1; --n) {
    int entries = 0;
    for (std::size_t i = 0; i < n; ++i) entries += entriesPerId[i];
    if (entries * kPopOutEntryPitch + 1 <= height) return n;
  }
  return 0;
}

CompactRailPlan compactRailPlan(const ViewfinderControlState& state, const CompactRailContext& context) {
  CompactRailPlan plan;
  // Returns before either list is filled, whatever the context says.
  if (state.controlsCollapsed) {
    plan.collapsed = true;
    return plan;
  }
  using Entry = CompactRailEntryKind;
  using Overflow = CompactRailOverflowKind;
  const std::vector<ControlGroup> groups = viewfinderControlGroups();

  plan.overflow.push_back({Overflow::hideButtons, {}});
  if (context.showMapButton) plan.overflow.push_back({Overflow::adjustCameraPosition, {}});
  if (context.mountCanAim) plan.overflow.push_back({Overflow::goToAim, {}});
  // Group ids come first in group order, then the overlay sub-controls, and the filter below keeps
  // that order.
  std::vector<std::string> candidates;
  for (const ControlGroup& group : groups) candidates.insert(candidates.end(), group.ids.begin(), group.ids.end());
  for (const OverlaySubControlPair& pair : overlaySubControlPairs()) candidates.emplace_back(pair.controlId);
  for (const std::string& id : candidates) {
    if (id != ids::kSearch && isControlShownOnRail(state, id)) plan.overflow.push_back({Overflow::control, id});
  }
  // Overlay groups are listed whether or not any of their sub-controls is shown.
  plan.overflow.push_back({Overflow::overlayGroup, std::string(kOverlayGroupComposition)});
  for (const std::string_view group : kTrailingOverlayGroups) {
    plan.overflow.push_back({Overflow::overlayGroup, std::string(group)});
  }

  plan.entries.push_back({Entry::back, {}, {}});
  plan.entries.push_back({Entry::skySearch, {}, {}});
  if (context.workspaceLayoutMenu) plan.entries.push_back({Entry::workspaceLayout, {}, {}});
  plan.entries.push_back({Entry::layers, {}, {}});
  if (context.showMapButton) plan.entries.push_back({Entry::adjustCameraPosition, {}, {}});
  if (context.mountCanAim) plan.entries.push_back({Entry::goToAim, {}, {}});
  for (const ControlGroup& group : groups) {
    std::vector<std::string> shown = shownGroupIds(state, group);
    // A group with nothing shown gets no entry, so the rail has no empty panels.
    if (!shown.empty()) plan.entries.push_back({Entry::controlGroup, group.name, std::move(shown)});
    // Outside the test above: composition keeps its place even when the Controls group itself is
    // left out.
    if (group.name == kGroupControls) {
      plan.entries.push_back({Entry::overlayGroup, std::string(kOverlayGroupComposition), {}});
    }
  }
  for (const std::string_view group : kTrailingOverlayGroups) {
    plan.entries.push_back({Entry::overlayGroup, std::string(group), {}});
  }
  return plan;
}

int railToggleSize(bool collapsed) { return collapsed ? 42 : 30; }

ControlRailLayout layoutControlRail(double maxHeight, double bottomOccupancy, double bottomPadding,
                                    std::optional<double> bottomInset) {
  // The larger of the two counts, not their sum. Occupancy 100, padding 20 and inset 34 lose 66,
  // so a maximum of 800 leaves 734.
  const double taken = std::max(bottomOccupancy, bottomPadding);
  const double lost = std::max(0.0, taken - bottomInset.value_or(0.0));
  // An inset of 0 still selects the compact rail; only an absent one gives the side column.
  return {bottomInset.has_value(), maxHeight - lost};
}

}  // namespace orvane::viewfinder
