/*
 * Ties a panorama view to three shared values: start runs the loads chosen by the subclass, then
 * listens to each value given, and a change reaches the view's callback through rebuildOnChange.
 */
#include "planning/exposure/panorama_planner_startup.h"

#include <utility>

#include "common/settings/camera_preferences.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"

namespace orvane::planning {

namespace {

// Calling an empty std::function throws, so a load that was not supplied is skipped.
void startIfGiven(const std::function<void()>& load) {
  if (load) load();
}

}  // namespace

PanoramaPlannerSources appPanoramaPlannerSources() {
  return {&panoramaSettingsNotifier(), &common::selectedCameraNotifier(), &common::lensFocalLengthMm(),
          &loadPanoramaSettings, &common::loadCameraBodyPrefs, &common::restoreFocalLengthPref};
}

PanoramaPlannerViewState::PanoramaPlannerViewState(std::function<void()> requestRebuild)
    : requestRebuild_(std::move(requestRebuild)) {}

void PanoramaPlannerViewState::start(const PanoramaPlannerSources& sources) {
  if (started_) return;
  // Set before the loads run, so a start called from within one of them returns at once.
  started_ = true;
  startLoads(sources);
  // One listener on all three values; disposal removes it from each.
  const auto listener = [this] { rebuildOnChange(); };
  for (platform::Listenable* value : {sources.panoramaSettings, sources.cameraBody, sources.focalLength}) {
    // The listener holds a bare this, so its handle is kept in a member of the same object.
    if (value) listeners_.push_back(value->addListener(listener));
  }
}

void PanoramaPlannerViewState::rebuildOnChange() {
  if (mounted_ && requestRebuild_) requestRebuild_();
}

void PanoramaPlannerViewState::removePanoramaListeners() {
  listeners_.clear();
  // Final: nothing sets this back to true, and started_ stays set, so a removed state cannot be
  // started again.
  mounted_ = false;
}

void PanoramaCalculatorPageState::startLoads(const PanoramaPlannerSources& sources) {
  startIfGiven(sources.ensurePanoramaSettingsLoaded);
}

void PanoramaSettingsSectionState::startLoads(const PanoramaPlannerSources& sources) {
  startIfGiven(sources.loadCameraBodyPrefs);
  startIfGiven(sources.restoreFocalLengthPref);
  startIfGiven(sources.ensurePanoramaSettingsLoaded);
}

}  // namespace orvane::planning
