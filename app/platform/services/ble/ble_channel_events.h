#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/stream.h"
#include "platform/services/ble/ble_device.h"

namespace orvane::platform {

// The application's own channel to the native Bluetooth LE side, which only
// HarmonyOS answers: calls go out on it and the native side reports back on it.
inline constexpr const char* kBleChannel = "orvane/ble_camera";

// The receiver of the native side's reports: connection changes
// ("onConnectionStateChanged") and characteristic values
// ("onCharacteristicChanged"). It answers the channel from its creation on;
// reports before that, and reports for a device or characteristic no stream
// was asked for, are dropped. Streams are broadcast and never closed.
class BleChannelEvents {
 public:
  // The connection changes of a device from now on.
  Stream<BleConnectionState> connectionStates(const QString& deviceId);
  // The last state reported for a device; none when nothing was reported.
  std::optional<BleConnectionState> lastState(const QString& deviceId) const;
  // The values of a characteristic from now on.
  Stream<QByteArray> values(const QString& deviceId, const BleUuid& service, const BleUuid& characteristic);

  // How a characteristic is keyed: device id, service and characteristic UUID joined by "|".
  static QString characteristicKey(const QString& deviceId, const BleUuid& service, const BleUuid& characteristic);

 private:
  friend BleChannelEvents& bleChannelEvents();
  BleChannelEvents();
  void received(const std::string& method, const nlohmann::json& args);

  std::map<QString, Stream<BleConnectionState>> connectionStreams_;
  std::map<QString, BleConnectionState> lastStates_;
  std::map<QString, Stream<QByteArray>> valueStreams_;
};

// The process's receiver, made (and answering the channel) on first use, kept
// for the process.
BleChannelEvents& bleChannelEvents();

}  // namespace orvane::platform
