/*
 * Drives a Sony body by writing button presses and releases to its command characteristic. pair
 * finds that characteristic, stores it in command_ and sends a first command; the button methods
 * build on writeButton, which needs command_ set. Notifications are subscribed to when offered,
 * but their values are dropped.
 */
#include "camera/ble/drivers/sony_ble_remote.h"

#include "camera/ble/ble_gatt_lookup.h"
#include "camera/ble/core/ble_remote_uuids.h"
#include "camera/camera_error.h"

namespace orvane::camera {

namespace uuids = ble_remote_uuids;

QCoro::Task<> SonyBleRemote::pair(const std::vector<platform::BleServiceInfo>& services) {
  const auto* remote = findBleService(services, uuids::kSonyRemoteService);
  if (remote == nullptr) throw CameraError(CameraErrorKind::state, "Sony remote service not found");
  const auto* command = findBleCharacteristic(*remote, uuids::kSonyCommand);
  if (command == nullptr) throw CameraError(CameraErrorKind::state, "command characteristic missing");
  if (const auto* notification = findBleCharacteristic(*remote, uuids::kSonyNotification)) {
    co_await link().subscribe(remote->uuid, notification->uuid, [](const QByteArray&) {});
  }
  command_ = writeTargetOf(*remote, *command);
  // A release of the half press: the body asks to pair with the remote on
  // its first command and takes no picture for it.
  co_await writeButton(kFocusButton, false);
  log("connected to " + cameraName());
}

QCoro::Task<> SonyBleRemote::writeButton(int code, bool pressing) {
  QByteArray value(2, '\x01');
  value[1] = static_cast<char>(pressing ? code + 1 : code);
  co_await writeCommand(command_, value);
}

// The release mirrors the press, so the half press encloses the full one. The second parameter is
// not read: the half press is sent each time.
QCoro::Task<> SonyBleRemote::pressShutter(bool pressed, bool) {
  if (pressed) {
    co_await writeButton(kFocusButton, true);
    co_await writeButton(kShutterButton, true);
  } else {
    co_await writeButton(kShutterButton, false);
    co_await writeButton(kFocusButton, false);
  }
}

QCoro::Task<> SonyBleRemote::pressAutofocus(bool on) { co_await writeButton(kAutofocusButton, on); }

// The argument is not read: starting and stopping send the same press and release, so two calls
// with true toggle twice.
QCoro::Task<> SonyBleRemote::setMovieRecord(bool) {
  co_await writeButton(kMovieButton, true);
  co_await pause(kMovieHold);
  co_await writeButton(kMovieButton, false);
}

}  // namespace orvane::camera
