#pragma once

#include <functional>
#include <memory>

namespace orvane::platform {

class UsbContext;
class UsbDevice;

// Follows plugging in and out on a context that has hot-plug notices
// (UsbContext::hasHotplug). The devices plugged in already arrive first,
// from the constructor; later changes arrive from UsbContext::handleEvents,
// on the thread that calls it. The callback must not make USB requests.
class UsbHotplugWatch {
 public:
  using Callback = std::function<void(const UsbDevice& device, bool arrived)>;

  // UsbError when the system refuses the registration.
  UsbHotplugWatch(std::shared_ptr<UsbContext> context, Callback callback);
  ~UsbHotplugWatch();
  UsbHotplugWatch(const UsbHotplugWatch&) = delete;
  UsbHotplugWatch& operator=(const UsbHotplugWatch&) = delete;

 private:
  struct Registration;
  std::unique_ptr<Registration> registration_;
};

}  // namespace orvane::platform
