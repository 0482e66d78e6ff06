/*
 * Connects mounts over classic Bluetooth through a host method channel. One process-wide object
 * receives the host's calls and re-emits them as Qt signals, and each open link subscribes its
 * listener to those signals. Writes and closing go straight from the link to the channel. Incoming
 * data carries no address, so every link still subscribed receives each chunk.
 */
#include "equipment/mount/classic_bluetooth_mount_link.h"

#include <optional>
#include <stdexcept>

#include "platform/core/async.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::equipment {
namespace {

// Accepts a binary value or an array of integers from 0 to 255. One bad element rejects the whole
// list: [1, 256] gives none, not a shortened chunk.
std::optional<QByteArray> byteList(const nlohmann::json& argument) {
  if (argument.is_binary()) {
    const auto& bytes = argument.get_binary();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  }
  if (!argument.is_array()) return std::nullopt;
  QByteArray bytes;
  for (const auto& element : argument) {
    if (!element.is_number_integer()) return std::nullopt;
    const auto value = element.get<long long>();
    if (value < 0 || value > 255) return std::nullopt;
    bytes.append(static_cast<char>(value));
  }
  return bytes;
}

// Wraps the bytes as a JSON binary value, not as an array of numbers.
nlohmann::json byteArgument(const QByteArray& bytes) {
  return nlohmann::json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Takes the bytes by value because the task runs detached and may outlast the caller's buffer.
// Nobody awaits the result, so a failure is logged here instead of thrown.
QCoro::Task<> sendBytes(QByteArray bytes) {
  try {
    co_await platform::MethodChannel(kClassicBluetoothMountChannel).invokeMethod("write", byteArgument(bytes));
  } catch (const std::exception& error) {
    platform::logLine(std::string("mount[classic-bt]: write failed: ") + error.what());
  }
}

// One opened connection as a MountLink. It holds no socket: it keeps its signal subscriptions and
// a closed flag, and the host owns the connection.
class ClassicSppLink final : public MountLink {
 public:
  explicit ClassicSppLink(std::string address) : address_(std::move(address)) {}

  // The lambdas capture only the callbacks, not this link. The connections have no receiver object
  // that would end them automatically, so they are stored for close() and the destructor to
  // disconnect.
  void listen(Listener listener) override {
    auto& link = ClassicBluetoothMountLink::instance();
    connections_.push_back(QObject::connect(&link, &ClassicBluetoothMountLink::chunkReceived,
                                            [onData = listener.onData](const QByteArray& chunk) {
                                              if (onData) onData(chunk);
                                            }));
    connections_.push_back(QObject::connect(&link, &ClassicBluetoothMountLink::errorReceived,
                                            [onError = listener.onError](const QString& message) {
                                              if (onError) {
                                                // Listeners expect an exception pointer, so the
                                                // host's message is wrapped in a runtime_error.
                                                onError(std::make_exception_ptr(
                                                    std::runtime_error(message.toStdString())));
                                              }
                                            }));
  }

  void write(const QByteArray& bytes) override {
    // Bytes written after close() are dropped silently.
    if (closed_) return;
    platform::runDetached(sendBytes(bytes));
  }

  QCoro::Task<> close() override {
    if (closed_) co_return;
    // Set before the wait, so a second close() returns at once and sends no second request. The
    // listeners are disconnected before the host is asked, so nothing reaches them while closing
    // is under way.
    closed_ = true;
    for (const auto& connection : connections_) QObject::disconnect(connection);
    try {
      co_await platform::MethodChannel(kClassicBluetoothMountChannel).invokeMethod("close");
    } catch (const platform::MissingPluginError&) {
    }
  }

  std::string description() const override { return "classic SPP " + address_; }

  // Only ends the subscriptions, since a destructor cannot await the host's answer; close() is
  // what asks the host to disconnect. Repeating the disconnect after close() is harmless.
  ~ClassicSppLink() override {
    for (const auto& connection : connections_) QObject::disconnect(connection);
  }

 private:
  std::string address_;
  std::vector<QMetaObject::Connection> connections_;
  bool closed_ = false;
};

}  // namespace

ClassicBluetoothMountLink& ClassicBluetoothMountLink::instance() {
  // Never destroyed: the handler stays for the whole process.
  static auto* link = new ClassicBluetoothMountLink();
  return *link;
}

// The handler captures this object, which is valid for good because instance() never deletes it.
// Every host call is answered with null, including methods that handleHostCall ignores.
ClassicBluetoothMountLink::ClassicBluetoothMountLink() {
  platform::MethodChannel(kClassicBluetoothMountChannel)
      .setMethodCallHandler([this](const std::string& method, const nlohmann::json& argument) -> QCoro::Task<nlohmann::json> {
        handleHostCall(method, argument);
        co_return nlohmann::json();
      });
}

void ClassicBluetoothMountLink::handleHostCall(const std::string& method, const nlohmann::json& argument) {
  if (method == "onData") {
    if (const auto bytes = byteList(argument)) emit chunkReceived(*bytes);
  } else if (method == "onError") {
    // An argument that is not a text is reported as its JSON, so {"code":5} arrives as that text.
    emit errorReceived(QString::fromStdString(argument.is_string() ? argument.get<std::string>() : argument.dump()));
  }
}

// The link is created only after the host has connected; a failed connect throws before any link
// exists.
QCoro::Task<std::unique_ptr<MountLink>> ClassicBluetoothMountLink::open(std::string address) {
  co_await platform::MethodChannel(kClassicBluetoothMountChannel).invokeMethod("connect", {{"address", address}});
  co_return std::make_unique<ClassicSppLink>(std::move(address));
}

QCoro::Task<std::vector<PairedSerialDevice>> ClassicBluetoothMountLink::pairedSerialDevices() {
  nlohmann::json answer;
  try {
    answer = co_await platform::MethodChannel(kClassicBluetoothMountChannel).invokeMethod("pairedSerialDevices");
  } catch (const platform::MissingPluginError&) {
    // No classic Bluetooth on this host counts as no devices, while other host errors reach the
    // caller.
    co_return std::vector<PairedSerialDevice>{};
  }
  std::vector<PairedSerialDevice> devices;
  if (!answer.is_array()) co_return devices;
  for (const auto& entry : answer) {
    if (!entry.is_object()) continue;
    // A missing address reads as null and is skipped like one of the wrong type. A missing or
    // mistyped name only leaves the name empty.
    const auto address = entry.value("address", nlohmann::json());
    if (!address.is_string() || address.get<std::string>().empty()) continue;
    const auto name = entry.value("name", nlohmann::json());
    devices.push_back({address.get<std::string>(), name.is_string() ? name.get<std::string>() : ""});
  }
  co_return devices;
}

}  // namespace orvane::equipment
