#pragma once

#include <memory>

namespace orvane::equipment {

class FocuserDevice;
class FocusRunController;

// Gives each focuser device its focus-run controller. The association keeps
// no device alive: the controller is held by its device and goes with it.
class FocusRunRegistry {
 public:
  // The controller registered for `device`, or none.
  FocusRunController* lookup(const FocuserDevice& device) const;
  // Registers `controller` for `device`, replacing an earlier one; throws
  // std::invalid_argument for a controller built for another device.
  FocusRunController& registerController(FocuserDevice& device, std::unique_ptr<FocusRunController> controller);
};

// The process's registry.
FocusRunRegistry& focusRunRegistry();

// The controller of `device`: the registered one, else a new one with the
// default tuning, registered first. The only way to obtain a controller.
FocusRunController& autofocusSessionFor(FocuserDevice& device);

}  // namespace orvane::equipment
