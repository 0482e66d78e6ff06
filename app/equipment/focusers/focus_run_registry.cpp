/*
 * Gives each focuser device its own focus-run controller, made when first asked for. The
 * controller is stored in the device's focusRun_ field, and the registry is the way to read and
 * set it.
 */
#include "equipment/focusers/focus_run_registry.h"

#include <stdexcept>
#include <utility>

#include "equipment/focusers/focus_run_controller.h"
#include "equipment/focusers/focuser_device.h"

namespace orvane::equipment {

FocusRunController* FocusRunRegistry::lookup(const FocuserDevice& device) const { return device.focusRun_.get(); }

FocusRunController& FocusRunRegistry::registerController(FocuserDevice& device,
                                                          std::unique_ptr<FocusRunController> controller) {
  // A controller moves the focuser it was built for; filing it under another would drive the wrong one.
  if (!controller || &controller->focuser != &device) {
    throw std::invalid_argument("a focus-run controller is registered only for its own focuser");
  }
  // Registering again replaces the earlier controller, so a reference from a previous call should
  // not be kept across it.
  device.focusRun_ = std::move(controller);
  return *device.focusRun_;
}

FocusRunRegistry& focusRunRegistry() {
  static FocusRunRegistry registry;
  return registry;
}

FocusRunController& autofocusSessionFor(FocuserDevice& device) {
  // An existing controller is returned as it is, so its run state and settings survive repeated
  // calls.
  if (FocusRunController* known = focusRunRegistry().lookup(device)) return *known;
  return focusRunRegistry().registerController(device, std::make_unique<FocusRunController>(device));
}

}  // namespace orvane::equipment
