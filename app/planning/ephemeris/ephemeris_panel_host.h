#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/context/core/scale_step_profile.h"

namespace orvane::planning {

// What the date-time panel gives its ephemeris page: its level, its drag
// handlers and the calls that move it. A member left empty does nothing
// (the page then sits in a panel that cannot move).
struct EphemerisPanelHost {
  // The panel's current level (0 open .. 4 collapsed).
  std::function<double()> level{};
  // The panel's own drag handlers: drags on the page's header, tab bar and
  // tool frames resize the panel. Deltas and velocities in pixels.
  std::function<void()> dragStart{};
  std::function<void(double delta)> dragUpdate{};
  std::function<void(double velocity)> dragEnd{};
  // To the rest level of the current profile (its saved one when it has
  // one); to level 4; to a given level.
  std::function<void()> restorePanelRest{};
  std::function<void()> expandPanelCompact{};
  std::function<void(double level)> setLevel{};
  // Tells the panel that sky-search results are shown or hidden.
  std::function<void(bool shown)> setResultsShown{};
  // The panel's level profile, and its replacement (with `snap` a level off
  // the new profile moves to the nearest allowed one).
  std::function<common::ScaleStepProfile()> profile{};
  std::function<void(const common::ScaleStepProfile& profile, bool snap)> setProfile{};
  // Remembers a profile key's rest level (memory at once, preferences later).
  std::function<void(const std::string& key, double level)> storeRestLevel{};
  // The panel's memory of rest levels by profile key (shared with
  // storeRestLevel): the one held for a key, and keeping one without
  // writing the preferences.
  std::function<std::optional<double>(const std::string& key)> heldRestLevel{};
  std::function<void(const std::string& key, double level)> holdRestLevel{};
};

}  // namespace orvane::planning
