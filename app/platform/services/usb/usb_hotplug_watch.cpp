#include "platform/services/usb/usb_hotplug_watch.h"

#include <libusb.h>

#include "platform/services/usb/libusb_errors.h"
#include "platform/services/usb/usb_context.h"
#include "platform/services/usb/usb_device.h"

namespace orvane::platform {

// Kept at one address for libusb, which holds a pointer to it.
struct UsbHotplugWatch::Registration {
  std::shared_ptr<UsbContext> context;
  Callback callback;
  libusb_hotplug_callback_handle handle = 0;

  static int LIBUSB_CALL notice(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* data) {
    auto* self = static_cast<Registration*>(data);
    self->callback(UsbDevice(self->context, device), event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
    return 0;
  }
};

UsbHotplugWatch::UsbHotplugWatch(std::shared_ptr<UsbContext> context, Callback callback)
    : registration_(std::make_unique<Registration>()) {
  registration_->context = std::move(context);
  registration_->callback = std::move(callback);
  const auto events =
      static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT);
  checkLibusb(libusb_hotplug_register_callback(registration_->context->context_, events, LIBUSB_HOTPLUG_ENUMERATE,
                                               LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                                               LIBUSB_HOTPLUG_MATCH_ANY, &Registration::notice, registration_.get(),
                                               &registration_->handle),
              "registering for hot-plug notices");
}

UsbHotplugWatch::~UsbHotplugWatch() {
  libusb_hotplug_deregister_callback(registration_->context->context_, registration_->handle);
}

}  // namespace orvane::platform
