/*
 * Merges several settings notifiers into one listenable by passing each added listener on to all
 * of them. The merged object keeps no listeners itself; the handle it returns owns the
 * registrations.
 */
#include "map/selection/ui/lens_settings_follower.h"

#include <vector>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::map {
namespace {

class LensSettingsListenable : public platform::Listenable {
 public:
  LensSettingsListenable() {
    auto& camera = map::homeMapCameraState();
    sources_ = {&camera.cameraFocalMm, &camera.cameraFocusDistanceM, &common::exposureAperture(),
                &common::selectedCameraNotifier(), &common::cocPixelLevel()};
  }

  // The listener is registered once per source, so changing two settings runs it twice. Removing
  // the returned handle empties the shared vector and with it drops the registrations at all five
  // sources.
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    auto handles = std::make_shared<std::vector<platform::ListenerHandle>>();
    for (platform::Listenable* source : sources_) handles->push_back(source->addListener(listener));
    return platform::ListenerHandle([handles] { handles->clear(); });
  }

 private:
  std::vector<platform::Listenable*> sources_;
};

}  // namespace

platform::Listenable& lensSettingsChanges() {
  static LensSettingsListenable merged;
  return merged;
}

}  // namespace orvane::map
