#pragma once

#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/core/nd_filter_steps.h"

namespace orvane::planning {

// The ND filter page's two filter choices, kept under "nd." as their stops.
class NdFilterPageState {
 public:
  common::PrefixedPrefs& prefs() { return prefs_; }
  NdFilterOption firstFilter() const { return first_; }
  NdFilterOption secondFilter() const { return second_; }

  // Loads the preferences and applies the stored "f1" and "f2"; a missing
  // value or one that names no list entry keeps the default.
  void restore();
  // Sets a filter and stores its stops.
  void setFirstFilter(NdFilterOption step);
  void setSecondFilter(NdFilterOption step);

 private:
  common::PrefixedPrefs prefs_{"nd."};
  NdFilterOption first_{10};
  NdFilterOption second_{0};
};

}  // namespace orvane::planning
