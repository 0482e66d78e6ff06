#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_driver.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/services/ble/ble_central.h"

namespace orvane::camera {

// Waits on the UI loop; tests pass one that records the pauses.
using BleRemotePause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

// A characteristic a remote writes its commands to.
struct BleWriteTarget {
  QString service;
  QString characteristic;
  platform::BleWriteMode mode = platform::BleWriteMode::withResponse;
};

// What the four Bluetooth remotes share: a camera driver for one selected
// device that works the way a wireless remote does. It opens the link (12 s
// time-out, a larger MTU, service discovery), lets the make pair, logs every
// change of the link's state, writes commands with three attempts and
// refuses exposure settings. Its status stays the empty one.
class BleCameraRemote : public CameraDriver, public CameraShutter {
 public:
  static constexpr std::chrono::milliseconds kConnectTimeout{12000};
  static constexpr int kMtu = 512;
  static constexpr int kWriteAttempts = 3;
  static constexpr std::chrono::milliseconds kWriteRetryStep{300};

  // `central` outlives the remote; without `device` connect fails "no
  // device selected".
  BleCameraRemote(platform::BleCentral& central, std::optional<platform::BleDeviceInfo> device,
                  BleRemotePause pause = {});
  ~BleCameraRemote() override;

  std::string cameraName() const override;
  QCoro::Task<> connect() override;
  QCoro::Task<> close() override;
  void dispose() override;
  bool connected() const override;
  CameraShutter* shutter() override { return this; }
  // The held status, published; the body is not asked.
  QCoro::Task<CameraStatus> readStatus() override;
  // Exposure settings and what else the link cannot carry:
  // CameraError unsupported "<operation><refusalSuffix>".
  [[noreturn]] void refuseUnsupported(const std::string& operation) const override;

  const std::optional<platform::BleDeviceInfo>& device() const { return device_; }

 protected:
  // "ridizu[canon-ble]: " and the like.
  virtual std::string logPrefix() const = 0;
  // " over Canon BLE is not supported" and the like.
  virtual std::string refusalSuffix() const = 0;
  // The make's steps after discovery: find the services, pair, keep the
  // command characteristic.
  virtual QCoro::Task<> pair(const std::vector<platform::BleServiceInfo>& services) = 0;
  // Checks before any link is opened (the device is selected).
  virtual void checkBeforeConnect(const platform::BleDeviceInfo&) const {}
  // The link ended (also by close); waits of the make fail.
  virtual void linkLost() {}

  // Writes `value`, tried up to three times, 300 ms times the attempt
  // number apart, each failure logged "write attempt <n> failed: <error>";
  // the third failure is thrown. Without a target: "BLE not connected".
  QCoro::Task<> writeCommand(std::optional<BleWriteTarget> target, QByteArray value);
  QCoro::Task<> pause(std::chrono::milliseconds span);
  // Whether the system reports the device bonded; a system that does not
  // tell (or fails to) counts as not bonded.
  QCoro::Task<bool> isBonded();
  // The answer `reply` completes with, or none when `limit` passes first; a
  // failure of the wait (the link lost) is thrown.
  template <typename T>
  static QCoro::Task<std::optional<T>> awaitAnswer(platform::Completer<T> reply, std::chrono::milliseconds limit) {
    try {
      co_return co_await platform::withTimeout(
          [](platform::Completer<T> answer) -> QCoro::Task<T> { co_return co_await answer; }(reply), limit);
    } catch (const platform::TimeoutError&) {
      co_return std::nullopt;
    }
  }
  // The open link; CameraError notConnected "BLE not connected" without one.
  platform::BleConnection& link();
  bool hasLink() const { return connection_ != nullptr; }
  void log(const std::string& text) const;
  // The held status with `recording` recorded, published.
  void recordMovieRecording(bool recording);

 private:
  void watchLink();

  platform::BleCentral& central_;
  std::optional<platform::BleDeviceInfo> device_;
  BleRemotePause pause_;
  std::unique_ptr<platform::BleConnection> connection_;
  CameraStatus held_;
  // The link's state changes are logged from the end of pairing on.
  bool watching_ = false;
  // Guards the link's callbacks against a remote that has gone.
  std::shared_ptr<BleCameraRemote*> self_;
};

// How a remote writes to a characteristic: with a response where it
// allows one, else without.
BleWriteTarget writeTargetOf(const platform::BleServiceInfo& service,
                             const platform::BleCharacteristicInfo& characteristic);

}  // namespace orvane::camera
