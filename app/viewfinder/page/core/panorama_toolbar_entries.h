#pragma once

#include <string_view>
#include <vector>

namespace orvane::viewfinder {

// What a button of the panorama tool's toolbar does.
enum class PanoramaToolbarAction { backToResult, settings, photoAreas, adjustView, render };

// One button: its action, its icon's name, whether it shows as active and
// whether it takes taps.
struct PanoramaToolbarEntry {
  PanoramaToolbarAction action = PanoramaToolbarAction::settings;
  std::string_view icon;
  bool active = false;
  bool enabled = true;
  bool operator==(const PanoramaToolbarEntry&) const = default;
};

// What the toolbar is built from.
struct PanoramaToolbarInputs {
  bool openedFromResult = false;
  bool resultShown = false;
  bool photoAreasShown = false;
  bool full360 = false;
  bool rendering = false;
  bool syntheticBackground = true;
};

// The buttons after the title, in order: Back to Result only while the user
// came from the result and it is hidden, the settings, the photo areas, the
// view's coverage, and the render (only off a running render and on the
// synthetic background).
std::vector<PanoramaToolbarEntry> panoramaToolbarEntries(const PanoramaToolbarInputs& in);

}  // namespace orvane::viewfinder
