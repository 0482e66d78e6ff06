#include "camera/ble/ble_gatt_lookup.h"

#include <algorithm>

#include "camera/camera_error.h"
#include "platform/services/ble/core/ble_uuid.h"

namespace orvane::camera {

namespace {

bool sameUuid(const QString& text, std::string_view uuid) { return platform::bleUuidEquals(text.toStdString(), uuid); }

}  // namespace

const platform::BleServiceInfo* findBleService(const std::vector<platform::BleServiceInfo>& services,
                                               std::string_view uuid) {
  const auto found = std::find_if(services.begin(), services.end(),
                                  [&](const platform::BleServiceInfo& each) { return sameUuid(each.uuid, uuid); });
  return found == services.end() ? nullptr : &*found;
}

const platform::BleCharacteristicInfo* findBleCharacteristic(const platform::BleServiceInfo& service,
                                                             std::string_view uuid) {
  const auto& all = service.characteristics;
  const auto found = std::find_if(
      all.begin(), all.end(), [&](const platform::BleCharacteristicInfo& each) { return sameUuid(each.uuid, uuid); });
  return found == all.end() ? nullptr : &*found;
}

std::optional<FoundBleCharacteristic> findBleCharacteristicAnywhere(
    const std::vector<platform::BleServiceInfo>& services, std::string_view uuid) {
  for (const platform::BleServiceInfo& service : services) {
    if (const auto* characteristic = findBleCharacteristic(service, uuid)) return FoundBleCharacteristic{&service, characteristic};
  }
  return std::nullopt;
}

const platform::BleCharacteristicInfo& requireBleCharacteristic(const platform::BleServiceInfo& service,
                                                                std::string_view uuid, const std::string& label) {
  const auto* characteristic = findBleCharacteristic(service, uuid);
  if (characteristic == nullptr) throw CameraError(CameraErrorKind::state, label + " missing");
  return *characteristic;
}

}  // namespace orvane::camera
