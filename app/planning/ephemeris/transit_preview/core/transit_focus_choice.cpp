/*
 * Decides which sky target a preview centres on, from a state that the functions here update
 * between calls. Toggles and aircraft requests only record a wish; chooseTransitFocus later
 * resolves it against the current candidates, and writes the selection and focus it settles on
 * back into the state.
 */
#include "planning/ephemeris/transit_preview/core/transit_focus_choice.h"

#include <algorithm>

namespace orvane::planning::ephemeris {
namespace {

const TransitPreviewTarget* findTarget(const std::vector<TransitPreviewTarget>& candidates,
                                       const std::optional<std::string>& id) {
  if (!id) return nullptr;
  // The result points into the candidates vector, so it is valid only while that vector is
  // unchanged.
  auto it = std::find_if(candidates.begin(), candidates.end(),
                         [&](const TransitPreviewTarget& target) { return target.id == *id; });
  return it == candidates.end() ? nullptr : &*it;
}

}  // namespace

std::set<std::string> initialTransitSelection(const SkyTargetKinds& allowed) {
  if (allowed.count(SkyTargetKind::sun)) return {"sun"};
  if (allowed.count(SkyTargetKind::moon)) return {"moon"};
  return {};
}

TransitPreviewTarget aircraftFocusTarget(const AircraftFocus& focus) {
  // An empty id list also gets the single-flight icon, as the test is for fewer than two.
  return {"focus",
          focus.label,
          focus.azimuth,
          focus.altitude,
          focus.aircraftIds.size() < 2 ? "flight_rounded" : "connecting_airports_rounded",
          std::nullopt,
          focus.aircraftIds};
}

std::optional<TransitPreviewTarget> chooseTransitFocus(TransitFocusState& state,
                                                       const std::vector<TransitPreviewTarget>& candidates,
                                                       const std::optional<std::string>& feedTransitBody) {
  if (candidates.empty()) return std::nullopt;
  if (state.aircraftFocus) {
    // A feed body found among the candidates takes precedence even over an aircraft focus, which
    // stays stored for the next call.
    if (const auto* body = findTarget(candidates, feedTransitBody)) return *body;
    return aircraftFocusTarget(*state.aircraftFocus);
  }
  if (state.selectedIds.empty()) {
    state.selectedIds.insert(candidates.front().id);
    state.focusId = candidates.front().id;
  }
  std::vector<const TransitPreviewTarget*> selected;
  for (const auto& target : candidates) {
    if (state.selectedIds.count(target.id)) selected.push_back(&target);
  }
  // Corrects the focus after a deselection: with sun and moon selected, toggling the moon off
  // leaves focusId at "moon", and this moves it to "sun" before the pick is looked up.
  if (selected.size() == 1) state.focusId = selected.front()->id;
  // A user's pick outranks the feed body for one call only; with several targets selected, the
  // next call lets the feed take the focus again.
  if (state.userPicked) {
    state.userPicked = false;
    if (const auto* picked = findTarget(candidates, state.focusId)) return *picked;
  } else if (selected.size() != 1) {
    if (findTarget(candidates, feedTransitBody)) state.focusId = feedTransitBody;
    if (const auto* focused = findTarget(candidates, state.focusId)) return *focused;
  } else {
    return *selected.front();
  }
  return candidates.front();
}

void toggleTransitTarget(TransitFocusState& state, const TransitPreviewTarget& target) {
  const bool on = state.selectedIds.count(target.id) > 0;
  // The last selected target cannot be switched off, but tapping it still counts as a pick.
  if (on && state.selectedIds.size() > 1) {
    state.selectedIds.erase(target.id);
  } else if (!on) {
    state.selectedIds.insert(target.id);
  }
  state.focusId = target.id;
  state.userPicked = true;
  state.aircraftFocus.reset();
}

void applyAircraftFocusRequest(TransitFocusState& state, const std::optional<AircraftFocus>& request) {
  // A request clears the selection, so once the aircraft focus ends the first candidate is
  // selected anew; an empty request drops only the aircraft focus.
  if (request) {
    state.selectedIds.clear();
    state.focusId.reset();
    state.userPicked = false;
  }
  state.aircraftFocus = request;
}

}  // namespace orvane::planning::ephemeris
