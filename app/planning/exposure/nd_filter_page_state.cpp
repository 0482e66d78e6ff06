#include "planning/exposure/nd_filter_page_state.h"

namespace orvane::planning {

void NdFilterPageState::restore() {
  prefs_.load();
  if (const auto step = ndStepForStops(prefs_.getInt("f1"))) first_ = *step;
  if (const auto step = ndStepForStops(prefs_.getInt("f2"))) stacked_ = *step;
}

void NdFilterPageState::setFirstFilter(NdFilterStep step) {
  first_ = step;
  prefs_.setInt("f1", step.stops);
}

void NdFilterPageState::setStackedFilter(NdFilterStep step) {
  stacked_ = step;
  prefs_.setInt("f2", step.stops);
}

}  // namespace orvane::planning
