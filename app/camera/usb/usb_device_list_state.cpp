#include "camera/usb/usb_device_list_state.h"

#include <QScopeGuard>

#include "camera/usb/ports.h"

namespace orvane::camera {

namespace {

bool sameDevice(const UsbDeviceInfo& a, const UsbDeviceInfo& b) {
  return usbDeviceIdText(a) == usbDeviceIdText(b) && a.systemId == b.systemId;
}

}  // namespace

QCoro::Task<> rescanUsbDevices(std::shared_ptr<UsbDeviceListState> state) {
  state->scanning = true;
  state->notifyChanged();
  UsbScanResult result;
  {
    const auto done = qScopeGuard([&state] {
      state->scanning = false;
      state->notifyChanged();
    });
    if (const auto& scan = usbCameraChannelPort.get().scan) result = co_await scan();
    state->result = result;
  }
  for (const UsbDeviceInfo& device : result.devices) {
    if (device.hasPermission) co_await readUsbDeviceDetails(state, device, /*ask=*/false);
  }
}

QCoro::Task<> readUsbDeviceDetails(std::shared_ptr<UsbDeviceListState> state, UsbDeviceInfo device, bool ask) {
  const std::string id = usbDeviceIdText(device);
  if (state->readingIds.contains(id)) co_return;
  state->readingIds.insert(id);
  state->notifyChanged();
  const auto done = qScopeGuard([&state, &id] {
    state->readingIds.erase(id);
    state->notifyChanged();
  });
  const UsbCameraChannelPort& channel = usbCameraChannelPort.get();
  if (ask && !device.hasPermission) {
    if (!channel.requestAccess || !co_await channel.requestAccess(device)) co_return;
    device.hasPermission = true;
  }
  if (!channel.readLinkDetails) co_return;
  const std::optional<UsbLinkInfo> link = co_await channel.readLinkDetails(device);
  if (!state->pageShown || !link || !state->result) co_return;
  for (UsbDeviceInfo& entry : state->result->devices) {
    if (sameDevice(entry, device)) {
      entry = device;
      entry.link = link;
    }
  }
}

}  // namespace orvane::camera
