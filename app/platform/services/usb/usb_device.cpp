/*
 * Wraps a counted libusb device reference together with the context it belongs to. Location and
 * interfaces come from what libusb holds about the device, while identity() and open() need to
 * open it. Raw libusb structures are copied into plain values and freed before a method returns.
 */
#include "platform/services/usb/usb_device.h"

#include <libusb.h>

#include <utility>

#include "platform/services/usb/libusb_errors.h"
#include "platform/services/usb/usb_device_handle.h"

namespace orvane::platform {

UsbDevice::UsbDevice(std::shared_ptr<UsbContext> context, libusb_device* device)
    : context_(std::move(context)), device_(libusb_ref_device(device)) {}

// A moved-from device has a null pointer, so copying one must skip the reference call.
UsbDevice::UsbDevice(const UsbDevice& other)
    : context_(other.context_), device_(other.device_ ? libusb_ref_device(other.device_) : nullptr) {}

UsbDevice& UsbDevice::operator=(const UsbDevice& other) {
  // The temporary takes the new reference, then the move assignment swaps it in, and the
  // temporary's destructor drops the old one.
  if (this != &other) *this = UsbDevice(other);
  return *this;
}

UsbDevice::UsbDevice(UsbDevice&& other) noexcept
    : context_(std::move(other.context_)), device_(std::exchange(other.device_, nullptr)) {}

// After the swap `other` holds the former device and releases it when it is destroyed.
UsbDevice& UsbDevice::operator=(UsbDevice&& other) noexcept {
  std::swap(context_, other.context_);
  std::swap(device_, other.device_);
  return *this;
}

UsbDevice::~UsbDevice() {
  // The destructor body runs before the members are destroyed, so the device is released while
  // context_ still keeps the session open.
  if (device_ != nullptr) libusb_unref_device(device_);
}

UsbDeviceLocation UsbDevice::location() const {
  UsbDeviceLocation location;
  location.bus = libusb_get_bus_number(device_);
  location.address = libusb_get_device_address(device_);
  // USB allows 7 tiers of hubs below the root.
  std::uint8_t ports[8];
  // An error is negative, so the loop is skipped and the ports stay empty.
  const int count = libusb_get_port_numbers(device_, ports, sizeof ports);
  for (int i = 0; i < count; ++i) location.ports.push_back(ports[i]);
  return location;
}

std::vector<UsbInterfaceDescriptor> UsbDevice::interfaces() const {
  libusb_config_descriptor* config = nullptr;
  // The first configuration is tried only if the active one cannot be read; the descriptor must be
  // freed whichever call supplied it.
  if (libusb_get_active_config_descriptor(device_, &config) != LIBUSB_SUCCESS &&
      libusb_get_config_descriptor(device_, 0, &config) != LIBUSB_SUCCESS) {
    return {};
  }
  std::vector<UsbInterfaceDescriptor> settings;
  for (int i = 0; i < config->bNumInterfaces; ++i) {
    const libusb_interface& interface = config->interface[i];
    for (int a = 0; a < interface.num_altsetting; ++a) {
      const libusb_interface_descriptor& raw = interface.altsetting[a];
      UsbInterfaceDescriptor setting{raw.bInterfaceNumber, raw.bAlternateSetting, raw.bInterfaceClass,
                                     raw.bInterfaceSubClass, raw.bInterfaceProtocol, {}};
      for (int e = 0; e < raw.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& endpoint = raw.endpoint[e];
        setting.endpoints.push_back({endpoint.bEndpointAddress, endpoint.bmAttributes, endpoint.wMaxPacketSize});
      }
      settings.push_back(std::move(setting));
    }
  }
  libusb_free_config_descriptor(config);
  return settings;
}

UsbDeviceIdentity UsbDevice::identity() const {
  // Zeroed so that a failed read leaves both ids and the string indexes at 0.
  libusb_device_descriptor descriptor{};
  libusb_get_device_descriptor(device_, &descriptor);
  UsbDeviceIdentity identity;
  identity.vendorId = descriptor.idVendor;
  identity.productId = descriptor.idProduct;
  libusb_device_handle* raw = nullptr;
  if (libusb_open(device_, &raw) == LIBUSB_SUCCESS) {
    // Owns the raw handle, so the device is closed again at the end of this block.
    const UsbDeviceHandle handle(raw);
    identity.manufacturer = handle.stringDescriptor(descriptor.iManufacturer);
    identity.product = handle.stringDescriptor(descriptor.iProduct);
    identity.serial = handle.stringDescriptor(descriptor.iSerialNumber);
  }
  return identity;
}

UsbDeviceHandle UsbDevice::open() const {
  libusb_device_handle* raw = nullptr;
  checkLibusb(libusb_open(device_, &raw), "open");
  return UsbDeviceHandle(raw);
}

}  // namespace orvane::platform
