#pragma once

#include <memory>
#include <string>

#include "camera/drivers/virtual_optics_state.h"

namespace orvane::camera {

// The rig without hardware that the camera screen creates: a virtual camera
// and a virtual focuser looking at one synthetic target through shared
// optics. Its device key is the session key of its camera, under which the
// hardware registry reserves it.
class VirtualRig {
 public:
  explicit VirtualRig(std::string deviceKey = "virtual:rig")
      : deviceKey_(std::move(deviceKey)), optics_(std::make_shared<VirtualOpticsState>()) {}

  const std::string& deviceKey() const { return deviceKey_; }
  // The optics that every device of the rig shares.
  const std::shared_ptr<VirtualOpticsState>& optics() const { return optics_; }

 private:
  std::string deviceKey_;
  std::shared_ptr<VirtualOpticsState> optics_;
};

}  // namespace orvane::camera
