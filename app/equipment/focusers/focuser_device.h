#pragma once

#include <memory>
#include <string>

namespace orvane::equipment {

class FocusRunController;

// One focuser as the application knows it: the object that every view of
// that focuser shares. It carries the focus-run controller registered for it
// (see focus_run_registry.h), which lives exactly as long as the device.
class FocuserDevice {
 public:
  explicit FocuserDevice(std::string id);
  ~FocuserDevice();
  FocuserDevice(const FocuserDevice&) = delete;
  FocuserDevice& operator=(const FocuserDevice&) = delete;

  // The focuser id ("virtual:" for the simulated rig's focuser).
  const std::string& id() const { return id_; }

 private:
  friend class FocusRunRegistry;

  std::string id_;
  std::unique_ptr<FocusRunController> focusRun_;
};

}  // namespace orvane::equipment
