/*
 * Owns one libusb session, lists its devices and runs its event handling.
 */
#include "platform/services/usb/usb_context.h"

#include <libusb.h>

#include "platform/services/usb/libusb_errors.h"
#include "platform/services/usb/usb_device.h"

namespace orvane::platform {

std::shared_ptr<UsbContext> UsbContext::open() {
  libusb_context* context = nullptr;
  checkLibusb(libusb_init(&context), "starting libusb");
  // The constructor is private, out of reach of std::make_shared, hence the plain new.
  return std::shared_ptr<UsbContext>(new UsbContext(context));
}

UsbContext::~UsbContext() { libusb_exit(context_); }

std::vector<UsbDevice> UsbContext::devices() {
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &list);
  // This must come before the reserve: a negative count cast to size_t would be huge.
  checkLibusb(static_cast<int>(count), "listing the USB devices");
  std::vector<UsbDevice> found;
  found.reserve(static_cast<std::size_t>(count));
  for (ssize_t i = 0; i < count; ++i) found.push_back(UsbDevice(shared_from_this(), list[i]));
  // The 1 drops the list's own device references; each UsbDevice has taken its own by now.
  libusb_free_device_list(list, 1);
  return found;
}

bool UsbContext::hasHotplug() { return libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG) != 0; }

void UsbContext::handleEvents(std::chrono::microseconds wait) {
  // 1,500,000 microseconds become 1 second and 500,000 microseconds.
  timeval limit{static_cast<time_t>(wait.count() / 1000000), static_cast<suseconds_t>(wait.count() % 1000000)};
  libusb_handle_events_timeout_completed(context_, &limit, nullptr);
}

}  // namespace orvane::platform
