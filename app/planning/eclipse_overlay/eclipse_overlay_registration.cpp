#include "planning/eclipse_overlay/eclipse_overlay_registration.h"

#include <memory>

#include "map/state/map_layer_registry.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"

namespace orvane::planning {
namespace {

// The controller is the process's; the layer starts it once.
class EclipseMapLayer : public map::MapLayer {
 public:
  EclipseMapLayer() {
    loadEclipsePathLayerPreference(EclipseOverlayInputs::instance());
    EclipseOverlayController::instance().startEclipseOverlay();
  }
};

}  // namespace

void registerEclipseOverlay() {
  // The registry is the process's; a second start-up (tests) finds it there.
  [[maybe_unused]] static const bool kRegistered = [] {
    map::MapLayerRegistry::instance().add({
        .key = "eclipse",
        .place = map::MapLayerPlace::afterFirstFrame,
        .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
          return std::make_unique<EclipseMapLayer>();
        },
    });
    return true;
  }();
}

}  // namespace orvane::planning
