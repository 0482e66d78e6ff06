/*
 * Switches the matching overlay item on when a selection differs from the one last acted on and
 * the viewfinder shows. The watched notifiers share one handler that reads the sources afresh, so
 * it need not know which of them changed. Sky targets are reduced to text keys, which makes
 * comparing two selections a string comparison.
 */
#include "home/shell/overlay_selection_watcher.h"

#include <memory>
#include <string_view>

namespace orvane::home {

namespace {

// Strips one tag at most, and only at the very end, so "ISS (TLE)" and "ISS (OEM)" both become
// "ISS" and a change of source alone does not make a new target.
std::string withoutSourceTag(std::string name) {
  for (std::string_view tag : {" (TLE)", " (OEM)"}) {
    if (name.size() >= tag.size() && name.compare(name.size() - tag.size(), tag.size(), tag) == 0) {
      name.resize(name.size() - tag.size());
      break;
    }
  }
  return name;
}

}  // namespace

std::optional<std::string> skyTargetKey(const std::optional<SkyTargetSelection>& firstTransit,
                                        const std::optional<SkyTargetSelection>& selectedPass) {
  if (firstTransit) {
    return "transit:" + withoutSourceTag(firstTransit->name) + "@" +
           std::to_string(firstTransit->time.millisecondsSinceEpoch());
  }
  if (selectedPass) {
    return "pass:" + selectedPass->name + "@" + std::to_string(selectedPass->time.millisecondsSinceEpoch());
  }
  return std::nullopt;
}

OverlaySelectionWatcher::OverlaySelectionWatcher(Sources sources) : sources_(std::move(sources)) {
  for (platform::Listenable* holder : sources_.watched) {
    // The listeners capture this, so the object must keep its address; the deleted copy operations
    // ensure that.
    if (holder != nullptr) listeners_.push_back(holder->addListener([this] { onSelectionsChanged(); }));
  }
  // Picks up a selection made before the watcher existed.
  onSelectionsChanged();
}

void OverlaySelectionWatcher::onSelectionsChanged() {
  const std::optional<std::string> aircraft = sources_.aircraftId ? sources_.aircraftId() : std::nullopt;
  const std::optional<std::string> key = sources_.skyTargetKey ? sources_.skyTargetKey() : std::nullopt;
  // Forgotten even while hidden, so that picking the same one again counts.
  if (!aircraft) aircraft_.reset();
  if (!key) skyTarget_.reset();
  // Returning before anything is remembered keeps a selection made while hidden new, so it takes
  // effect when the viewfinder opens.
  if (!sources_.viewfinderShown || !sources_.viewfinderShown()) return;
  if (aircraft && aircraft != aircraft_) {
    // Remembered before the callback, so a notification it sets off does not handle the same
    // aircraft twice.
    aircraft_ = aircraft;
    if (sources_.showAircraftItem) sources_.showAircraftItem();
  }
  if (key && key != skyTarget_) {
    skyTarget_ = key;
    if (sources_.showSatelliteItem) sources_.showSatelliteItem();
  }
}

OverlaySelectionWatcher& overlaySelectionWatcher(OverlaySelectionWatcher::Sources sources) {
  static std::unique_ptr<OverlaySelectionWatcher> watcher;
  // The call with the real sources has to come first, because a watcher made from empty ones would
  // listen to nothing and stay.
  if (!watcher) watcher = std::make_unique<OverlaySelectionWatcher>(std::move(sources));
  return *watcher;
}

}  // namespace orvane::home
