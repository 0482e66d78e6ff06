/*
 * Takes the native side's reports from the channel and passes them to the stream of the device or
 * characteristic they name. Asking for a stream creates its entry, and a report finds it later by
 * the same key. Connection states are also stored, with or without a stream, so that lastState()
 * can answer without I/O.
 */
#include "platform/services/ble/ble_channel_events.h"

#include <string>

#include "platform/core/method_channel.h"

namespace orvane::platform {

namespace {

// A missing key and a value that is not text both give empty text.
std::string textOf(const nlohmann::json& args, const char* key) {
  const auto found = args.find(key);
  return found != args.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A list of numbers 0-255; none for anything else.
std::optional<QByteArray> bytesOf(const nlohmann::json& args) {
  const auto found = args.find("value");
  if (found == args.end() || !found->is_array()) return std::nullopt;
  QByteArray bytes;
  // One bad element rejects the whole value: [1, 300] gives none, not a single byte.
  for (const nlohmann::json& value : *found) {
    if (!value.is_number_integer()) return std::nullopt;
    const auto byte = value.get<long long>();
    if (byte < 0 || byte > 255) return std::nullopt;
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

}  // namespace

BleChannelEvents::BleChannelEvents() {
  // The handler captures this, so the receiver must live as long as the channel can call it.
  MethodChannel(kBleChannel)
      .setMethodCallHandler(
          [this](const std::string& method, const nlohmann::json& args) -> QCoro::Task<nlohmann::json> {
            received(method, args);
            // Each report is answered with null, even one that was dropped.
            co_return nlohmann::json();
          });
}

// received() and values() both build their keys here, so the two sides must agree on the UUID text
// or the value finds no stream.
QString BleChannelEvents::characteristicKey(const QString& deviceId, const BleUuid& service,
                                            const BleUuid& characteristic) {
  return deviceId + '|' + QString::fromStdString(service.text) + '|' + QString::fromStdString(characteristic.text);
}

void BleChannelEvents::received(const std::string& method, const nlohmann::json& args) {
  if (!args.is_object()) return;
  const QString deviceId = QString::fromStdString(textOf(args, "deviceId"));
  if (method == "onConnectionStateChanged") {
    const auto connected = args.find("connected");
    // Anything but a true boolean counts as disconnected, including a missing field.
    const bool isConnected = connected != args.end() && connected->is_boolean() && connected->get<bool>();
    const BleConnectionState state = isConnected ? BleConnectionState::connected : BleConnectionState::disconnected;
    // Stored before the stream is told, so a listener that asks lastState() reads the new state.
    lastStates_[deviceId] = state;
    if (const auto stream = connectionStreams_.find(deviceId); stream != connectionStreams_.end())
      stream->second.add(state);
  } else if (method == "onCharacteristicChanged") {
    const std::optional<QByteArray> value = bytesOf(args);
    // An empty list passes as an empty value; only a malformed one stops here.
    if (!value) return;
    const QString key =
        characteristicKey(deviceId, bleUuid(textOf(args, "service")), bleUuid(textOf(args, "characteristic")));
    if (const auto stream = valueStreams_.find(key); stream != valueStreams_.end()) stream->second.add(*value);
  }
}

Stream<BleConnectionState> BleChannelEvents::connectionStates(const QString& deviceId) {
  return connectionStreams_[deviceId];
}

std::optional<BleConnectionState> BleChannelEvents::lastState(const QString& deviceId) const {
  const auto found = lastStates_.find(deviceId);
  if (found == lastStates_.end()) return std::nullopt;
  return found->second;
}

Stream<QByteArray> BleChannelEvents::values(const QString& deviceId, const BleUuid& service,
                                            const BleUuid& characteristic) {
  return valueStreams_[characteristicKey(deviceId, service, characteristic)];
}

// The first call installs the channel handler, so make it before connecting if the first
// connection report matters.
BleChannelEvents& bleChannelEvents() {
  // Never released: the native side may report until the process ends.
  static BleChannelEvents* events = new BleChannelEvents();
  return *events;
}

}  // namespace orvane::platform
