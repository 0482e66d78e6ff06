/*
 * Runs the life of one Bluetooth link for the makes' remotes. connect opens it, discovers the
 * services and hands them to the make's pair; later commands go through writeCommand. The shared
 * state is connection_: it is set before pairing, because pair already works through link(), and
 * is emptied by close, dispose and a failed connect. The link reports its end through a callback
 * that reaches the remote by a weak handle.
 */
#include "camera/ble/drivers/ble_camera_remote.h"

#include "camera/ble/core/ble_bond_state.h"
#include "camera/camera_error.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

BleWriteTarget writeTargetOf(const platform::BleServiceInfo& service,
                             const platform::BleCharacteristicInfo& characteristic) {
  // A characteristic that declares neither kind of write is also written with a response.
  const bool acknowledged = characteristic.properties.write || !characteristic.properties.writeWithoutResponse;
  return {service.uuid, characteristic.uuid,
          acknowledged ? platform::BleWriteMode::withResponse : platform::BleWriteMode::withoutResponse};
}

BleCameraRemote::BleCameraRemote(platform::BleCentral& central, std::optional<platform::BleDeviceInfo> device,
                                 BleRemotePause pause)
    : central_(central),
      device_(std::move(device)),
      pause_(pause ? std::move(pause) : BleRemotePause(platform::delay)),
      self_(std::make_shared<BleCameraRemote*>(this)) {}

// The shared handle is emptied before the callback is dropped, so a callback still held elsewhere
// finds null and returns.
BleCameraRemote::~BleCameraRemote() {
  *self_ = nullptr;
  if (connection_) connection_->onDisconnected({});
}

std::string BleCameraRemote::cameraName() const {
  if (!device_) return {};
  return device_->name.isEmpty() ? device_->id.toStdString() : device_->name.toStdString();
}

void BleCameraRemote::log(const std::string& text) const { platform::logLine(logPrefix() + text); }

QCoro::Task<> BleCameraRemote::pause(std::chrono::milliseconds span) { co_await pause_(span); }

QCoro::Task<bool> BleCameraRemote::isBonded() {
  std::optional<QString> state;
  try {
    state = co_await link().bondState();
  } catch (const std::exception&) {
    co_return false;
  }
  // The temporary string lives until the whole expression ends, which covers the view that
  // isBondedState reads.
  co_return isBondedState(state ? std::optional<std::string>(state->toStdString()) : std::nullopt);
}

QCoro::Task<> BleCameraRemote::connect() {
  if (!device_) throw CameraError(CameraErrorKind::state, "no device selected");
  checkBeforeConnect(*device_);
  const QString id = device_->id;
  std::unique_ptr<platform::BleConnection> opened = co_await central_.connect(id, kConnectTimeout);
  connection_ = std::move(opened);
  connection_->onDisconnected([self = std::weak_ptr<BleCameraRemote*>(self_)] {
    const auto alive = self.lock();
    if (!alive || *alive == nullptr) return;
    BleCameraRemote& remote = **alive;
    // While watching_ is false the end is not logged, but linkLost still runs, so a make waiting
    // inside pair can fail its wait.
    if (remote.watching_) remote.log(remote.device_->id.toStdString() + " disconnected");
    remote.linkLost();
  });
  try {
    try {
      co_await connection_->requestMtu(kMtu);
    } catch (const std::exception&) {
      // A larger MTU only helps; the remotes' commands fit the smallest one.
    }
    const std::vector<platform::BleServiceInfo> services = co_await connection_->discoverServices();
    co_await pair(services);
  } catch (...) {
    // close or dispose may have emptied connection_ during a wait. The callback is dropped before
    // disconnecting, so a failed connect does not run linkLost as well; the caller gets the
    // original error.
    if (connection_) {
      auto failed = std::move(connection_);
      failed->onDisconnected({});
      failed->disconnect();
    }
    throw;
  }
  watchLink();
  publishStatus(held_);
}

void BleCameraRemote::watchLink() {
  // The link's state as a stream would give it: connected now, then the end.
  watching_ = true;
  log(device_->id.toStdString() + " connected");
}

QCoro::Task<> BleCameraRemote::close() {
  if (!connection_) co_return;
  // Released before the call: its callback logs the end and may run the
  // make's clean-up.
  auto closing = std::move(connection_);
  closing->disconnect();
  // Cleared only after the call, so an end reported during disconnect is still logged.
  watching_ = false;
}

// Unlike close, this drops the callback first, so neither the log line nor linkLost follows.
void BleCameraRemote::dispose() {
  if (connection_) {
    connection_->onDisconnected({});
    connection_->disconnect();
    connection_.reset();
  }
  CameraDriver::dispose();
}

bool BleCameraRemote::connected() const { return connection_ != nullptr && connection_->connected(); }

QCoro::Task<CameraStatus> BleCameraRemote::readStatus() {
  publishStatus(held_);
  CameraStatus status = held_;
  co_return status;
}

void BleCameraRemote::recordMovieRecording(bool recording) {
  held_.movieRecording = recording;
  publishStatus(held_);
}

void BleCameraRemote::refuseUnsupported(const std::string& operation) const {
  throw CameraError(CameraErrorKind::unsupported, operation + refusalSuffix());
}

platform::BleConnection& BleCameraRemote::link() {
  if (!connection_) throw CameraError(CameraErrorKind::notConnected, "BLE not connected");
  return *connection_;
}

// Both arguments are taken by value, so they stay valid while the coroutine is suspended between
// attempts.
QCoro::Task<> BleCameraRemote::writeCommand(std::optional<BleWriteTarget> target, QByteArray value) {
  if (!target || !connection_) throw CameraError(CameraErrorKind::state, "BLE not connected");
  for (int attempt = 1;; ++attempt) {
    std::exception_ptr failure;
    try {
      // link() is asked again on each attempt: if the link was closed during a pause, it throws
      // and counts as a failed attempt, and no old reference is used.
      co_await link().write(target->service, target->characteristic, value, target->mode);
      co_return;
    } catch (...) {
      // Kept for use after the handler, because C++ does not allow co_await inside a catch block.
      failure = std::current_exception();
    }
    log("write attempt " + std::to_string(attempt) + " failed: " + platform::describeError(failure));
    // The pauses are 300 ms after the first failure and 600 ms after the second; the third is
    // rethrown without a pause.
    if (attempt >= kWriteAttempts) std::rethrow_exception(failure);
    co_await pause(kWriteRetryStep * attempt);
  }
}

}  // namespace orvane::camera
