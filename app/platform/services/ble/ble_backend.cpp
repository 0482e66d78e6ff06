#include "platform/services/ble/ble_backend.h"

#include <QSysInfo>

#include "platform/services/ble/ble_channel_backend.h"
#include "platform/services/ble/ble_library_backend.h"

namespace orvane::platform {

BleBackendKind bleBackendKindFor(const QString& productType) {
  return productType == QLatin1String("ohos") ? BleBackendKind::channel : BleBackendKind::library;
}

BleBackend& bleBackend() {
  static const std::unique_ptr<BleBackend> backend = []() -> std::unique_ptr<BleBackend> {
    if (bleBackendKindFor(QSysInfo::productType()) == BleBackendKind::channel)
      return std::make_unique<BleChannelBackend>();
    return std::make_unique<BleLibraryBackend>();
  }();
  return *backend;
}

}  // namespace orvane::platform
