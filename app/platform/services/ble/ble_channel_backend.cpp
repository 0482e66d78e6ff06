/*
 * Carries Bluetooth LE calls to the native side as JSON over one method channel and turns the
 * answers back into device, service and characteristic handles. Each call builds its arguments
 * from the ids a handle holds, awaits the answer and checks its shape before using it. Discovery
 * on a device yields the services, whose characteristics then read, write and notify. Connection
 * changes and characteristic values are not answers to calls: the handles take them from
 * bleChannelEvents().
 */
#include "platform/services/ble/ble_channel_backend.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/services/ble/ble_channel_events.h"
#include "platform/services/ble/ble_error.h"

namespace orvane::platform {

namespace {

// Kept out of the coroutines' frames, where this compiler mishandles string literals.
const std::string kIsSupported = "isSupported";
const std::string kAdapterState = "adapterState";
const std::string kScan = "scan";
const std::string kStopScan = "stopScan";
const std::string kBondedDevices = "bondedDevices";
const std::string kConnect = "connect";
const std::string kDisconnect = "disconnect";
const std::string kCreateBond = "createBond";
const std::string kRequestMtu = "requestMtu";
const std::string kBondState = "bondState";
const std::string kDiscoverServices = "discoverServices";
// This text is the method name sent on the channel and also the name shown in badAnswer messages,
// so it has to match what the native side answers to.
const std::string kRead = "readCharacteristic";
const std::string kWrite = "writeCharacteristic";
const std::string kSetNotify = "setNotify";
const std::string kLogPrefix = "ridizu[ble]: ";
const std::string kFailed = " failed — ";

void logFailure(const std::string& method, const std::exception& error) {
  logLine(kLogPrefix + method + kFailed + error.what());
}

// Built on the first call and shared by all calls made here.
const MethodChannel& channel() {
  static const MethodChannel ble(kBleChannel);
  return ble;
}

// Only the exact text "off" counts. Null, a number or any other text means not off, so an unclear
// answer does not report the adapter as switched off.
bool meansOff(const nlohmann::json& adapterState) {
  return adapterState.is_string() && adapterState.get<std::string>() == "off";
}

// The double braces matter: a list holding one name and value pair becomes a JSON object, so 12
// seconds gives {"timeoutMs": 12000}. Single braces would give a plain array.
nlohmann::json scanArgs(std::chrono::milliseconds timeout) { return {{"timeoutMs", timeout.count()}}; }

nlohmann::json deviceArgs(const QString& deviceId) { return {{"deviceId", deviceId.toStdString()}}; }

nlohmann::json characteristicArgs(const BleCharacteristic& characteristic) {
  return {{"deviceId", characteristic.deviceId().toStdString()},
          {"service", characteristic.serviceUuid().text},
          {"characteristic", characteristic.uuid().text}};
}

nlohmann::json connectArgs(const QString& deviceId, std::chrono::milliseconds timeout, int mtu) {
  nlohmann::json args = deviceArgs(deviceId);
  args["timeoutMs"] = timeout.count();
  args["mtu"] = mtu;
  return args;
}

nlohmann::json mtuArgs(const QString& deviceId) {
  nlohmann::json args = deviceArgs(deviceId);
  args["mtu"] = kBleDefaultMtu;
  return args;
}

nlohmann::json writeArgs(const BleCharacteristic& characteristic, const QByteArray& value, bool withoutResponse) {
  nlohmann::json args = characteristicArgs(characteristic);
  nlohmann::json bytes = nlohmann::json::array();
  // char may be signed, so the cast keeps bytes in 0-255: 0xFF is sent as 255, where a signed char
  // would be sent as -1.
  for (const char byte : value) bytes.push_back(static_cast<unsigned char>(byte));
  args["value"] = std::move(bytes);
  args["withoutResponse"] = withoutResponse;
  return args;
}

nlohmann::json notifyArgs(const BleCharacteristic& characteristic) {
  nlohmann::json args = characteristicArgs(characteristic);
  args["enable"] = true;
  return args;
}

// Never returns, so the callers can use the answer right after their check without an else branch.
[[noreturn]] void badAnswer(const std::string& method, const nlohmann::json& answer) {
  throw BleError(BleErrorKind::operationFailed, "Bluetooth " + method + ": unexpected answer " + answer.dump());
}

// Null and an empty list both give no bytes, and the caller cannot tell them apart. A single bad
// element, such as 256, -1 or 1.5, fails the whole read with a BleError.
QByteArray bytesOfAnswer(const nlohmann::json& answer) {
  QByteArray bytes;
  if (answer.is_null()) return bytes;
  if (!answer.is_array()) badAnswer(kRead, answer);
  for (const nlohmann::json& value : answer) {
    // The range is checked on the wide type before the narrowing below, otherwise 256 would
    // silently become 0.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 255)
      badAnswer(kRead, answer);
    bytes.append(static_cast<char>(value.get<int>()));
  }
  return bytes;
}

// Bonded devices arrive in the same form as scan results; only the id and the name are carried
// into the handle.
std::vector<std::shared_ptr<BleDevice>> devicesOf(const std::vector<BleScanResult>& listed) {
  std::vector<std::shared_ptr<BleDevice>> devices;
  for (const BleScanResult& entry : listed) {
    devices.push_back(std::make_shared<BleChannelDevice>(QString::fromStdString(entry.device.platformId),
                                                         QString::fromStdString(entry.device.name)));
  }
  return devices;
}

}  // namespace

BleChannelCharacteristic::BleChannelCharacteristic(QString deviceId, BleUuid service,
                                                   BleCharacteristicDescription description)
    : deviceId_(std::move(deviceId)),
      service_(std::move(service)),
      uuid_(std::move(description.uuid)),
      properties_(description.properties) {}

QCoro::Task<QByteArray> BleChannelCharacteristic::read() {
  const nlohmann::json answer = co_await channel().invokeMethod(kRead, characteristicArgs(*this));
  co_return bytesOfAnswer(answer);
}

QCoro::Task<> BleChannelCharacteristic::write(QByteArray value, bool withoutResponse) {
  co_await channel().invokeMethod(kWrite, writeArgs(*this, value, withoutResponse));
}

// Only switches the sending on. Ask for values() first, because a value reported before its stream
// exists is dropped.
QCoro::Task<> BleChannelCharacteristic::enableNotifications() {
  co_await channel().invokeMethod(kSetNotify, notifyArgs(*this));
}

Stream<QByteArray> BleChannelCharacteristic::values() { return bleChannelEvents().values(deviceId_, service_, uuid_); }

// Each characteristic gets its own copy of the device id and service UUID, so it stays usable
// after the service object is gone.
BleChannelService::BleChannelService(const QString& deviceId, const BleServiceDescription& description)
    : uuid_(description.uuid) {
  for (const BleCharacteristicDescription& characteristic : description.characteristics) {
    characteristics_.push_back(std::make_shared<BleChannelCharacteristic>(deviceId, uuid_, characteristic));
  }
}

QCoro::Task<> BleChannelDevice::connect(std::chrono::milliseconds timeout, int mtu) {
  co_await channel().invokeMethod(kConnect, connectArgs(id_, timeout, mtu));
}

QCoro::Task<> BleChannelDevice::disconnect() { co_await channel().invokeMethod(kDisconnect, deviceArgs(id_)); }

QCoro::Task<> BleChannelDevice::createBond() { co_await channel().invokeMethod(kCreateBond, deviceArgs(id_)); }

QCoro::Task<int> BleChannelDevice::requestMtu() {
  const nlohmann::json answer = co_await channel().invokeMethod(kRequestMtu, mtuArgs(id_));
  // The type is checked before the conversion: 247 is accepted, while 247.0, text or null throws
  // operationFailed.
  if (!answer.is_number_integer()) badAnswer(kRequestMtu, answer);
  co_return answer.get<int>();
}

QCoro::Task<QString> BleChannelDevice::bondState() {
  const nlohmann::json answer = co_await channel().invokeMethod(kBondState, deviceArgs(id_));
  if (!answer.is_string()) badAnswer(kBondState, answer);
  co_return QString::fromStdString(answer.get<std::string>());
}

// With no report yet the last state is none, which does not equal connected, so the result is
// false. A finished connect() does not change this by itself; only a reported connection change
// does.
bool BleChannelDevice::isConnected() const {
  return bleChannelEvents().lastState(id_) == BleConnectionState::connected;
}

Stream<BleConnectionState> BleChannelDevice::connectionState() { return bleChannelEvents().connectionStates(id_); }

QCoro::Task<std::vector<std::shared_ptr<BleService>>> BleChannelDevice::discoverServices(std::vector<BleUuid>) {
  const nlohmann::json answer = co_await channel().invokeMethod(kDiscoverServices, deviceArgs(id_));
  std::vector<std::shared_ptr<BleService>> services;
  // id_ is read again here after the await, so the device must stay alive until the task finishes.
  for (const BleServiceDescription& service : parseBleServicesAnswer(answer)) {
    services.push_back(std::make_shared<BleChannelService>(id_, service));
  }
  co_return services;
}

QCoro::Task<bool> BleChannelBackend::isSupported() {
  try {
    const nlohmann::json answer = co_await channel().invokeMethod(kIsSupported);
    // An answer that is not a boolean counts as unsupported and is not logged; only a thrown
    // failure is.
    co_return answer.is_boolean() && answer.get<bool>();
  } catch (const std::exception& error) {
    logFailure(kIsSupported, error);
    co_return false;
  }
}

QCoro::Task<bool> BleChannelBackend::isAdapterOff() {
  try {
    const nlohmann::json answer = co_await channel().invokeMethod(kAdapterState);
    co_return meansOff(answer);
  } catch (const std::exception& error) {
    logFailure(kAdapterState, error);
    // False here means not known to be off, so a caller cannot take it as proof that the adapter
    // is on.
    co_return false;
  }
}

QCoro::Task<std::vector<BleScanResult>> BleChannelBackend::scan(std::chrono::milliseconds timeout, BleScanStop,
                                                                BleScanResults) {
  // Declared outside the try so that parsing happens after it: a failure of the native scan
  // becomes an empty list, while an error thrown by the parser reaches the caller.
  nlohmann::json answer;
  try {
    answer = co_await channel().invokeMethod(kScan, scanArgs(timeout));
  } catch (const PlatformError& error) {
    logFailure(kScan, error);
    co_return std::vector<BleScanResult>{};
  }
  co_return parseBleScanAnswer(answer);
}

QCoro::Task<> BleChannelBackend::stopScan() {
  try {
    co_await channel().invokeMethod(kStopScan);
  } catch (const PlatformError& error) {
    logFailure(kStopScan, error);
  }
}

QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> BleChannelBackend::bondedDevices() {
  nlohmann::json answer;
  try {
    answer = co_await channel().invokeMethod(kBondedDevices);
  } catch (const PlatformError& error) {
    logFailure(kBondedDevices, error);
    co_return std::vector<std::shared_ptr<BleDevice>>{};
  }
  // Parsed outside the try, as in scan(), so that a malformed answer is not mistaken for having no
  // bonded devices.
  co_return devicesOf(parseBleScanAnswer(answer));
}

QCoro::Task<std::vector<std::shared_ptr<BleDevice>>> BleChannelBackend::connectedDevices() {
  co_return std::vector<std::shared_ptr<BleDevice>>{};
}

// The id is not checked and nothing is sent, so an unknown id shows up only when a later call on
// the handle fails. The name stays empty even if a scan saw one.
std::shared_ptr<BleDevice> BleChannelBackend::deviceForId(const QString& id) {
  return std::make_shared<BleChannelDevice>(id, QString());
}

}  // namespace orvane::platform
