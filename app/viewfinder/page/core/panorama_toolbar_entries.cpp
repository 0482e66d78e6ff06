/*
 * Builds the button list from the input flags alone. Only the back button comes and goes; the
 * other four keep their order.
 */
#include "viewfinder/page/core/panorama_toolbar_entries.h"

namespace orvane::viewfinder {

std::vector<PanoramaToolbarEntry> panoramaToolbarEntries(const PanoramaToolbarInputs& in) {
  using A = PanoramaToolbarAction;
  std::vector<PanoramaToolbarEntry> entries;
  if (in.openedFromResult && !in.resultShown) entries.push_back({A::backToResult, "panorama", true, true});
  entries.push_back({A::settings, "tune", false, true});
  entries.push_back({A::photoAreas, in.photoAreasShown ? "grid_on" : "grid_off", in.photoAreasShown, true});
  entries.push_back({A::adjustView, in.full360 ? "circle" : "crop_landscape", false, true});
  // A running render keeps its button listed and active but disabled, so a second one cannot be
  // started from it.
  entries.push_back(
      {A::render, in.rendering ? "hourglass_empty" : "refresh", in.rendering, !in.rendering && in.syntheticBackground});
  return entries;
}

}  // namespace orvane::viewfinder
