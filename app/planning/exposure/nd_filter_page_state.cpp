/*
 * Keeps the two filter choices and their stored stop counts in step: loading matches each count
 * against the option list, and the setters write a new choice straight to the preferences.
 */
#include "planning/exposure/nd_filter_page_state.h"

namespace orvane::planning {

void NdFilterPageState::restore() {
  prefs_.load();
  if (const auto step = ndOptionForStops(prefs_.getInt("f1"))) first_ = *step;
  if (const auto step = ndOptionForStops(prefs_.getInt("f2"))) second_ = *step;
}

void NdFilterPageState::setFirstFilter(NdFilterOption step) {
  first_ = step;
  prefs_.setInt("f1", step.stops);
}

void NdFilterPageState::setSecondFilter(NdFilterOption step) {
  second_ = step;
  prefs_.setInt("f2", step.stops);
}

}  // namespace orvane::planning
