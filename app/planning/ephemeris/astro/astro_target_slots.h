#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/state/coalesced_notifier.h"
#include "planning/ephemeris/astro/core/astro_target_panel_choice.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The process-wide slots of the five astro-target kinds: a shown-on-map flag
// and whether an item is chosen (the kinds' views own the items), the deep-sky
// list mode, and the page's astro-target-on-map flag that follows them.
class AstroTargetSlots {
 public:
  static AstroTargetSlots& instance();

  void setShown(AstroTargetKind kind, bool shown);
  void setChosen(AstroTargetKind kind, bool chosen);
  void setDeepSkyListMode(std::optional<std::string> mode);

  AstroTargetFlags flags() const { return flags_; }
  // Notifies when any flag, choice or the list mode changes.
  common::CoalescedNotifier& changes() { return changes_; }
  // True while any kind is shown on the map.
  platform::ValueNotifier<bool>& onMap() { return onMap_; }

  // Closing the astroTargets tool: every flag off, every choice and the list
  // mode cleared.
  void closeTool();
  // A sky-target request: every flag off; a deep-sky request selects the catalogue.
  void skyTargetRequest(bool deepSky);

  void resetForTesting();

 private:
  void changed();

  AstroTargetFlags flags_;
  common::CoalescedNotifier changes_;
  platform::ValueNotifier<bool> onMap_{false};
};

}  // namespace orvane::planning
