/*
 * Pairs with a Canon body in one of two ways, then works its buttons by writing short codes. pair
 * prefers the BR-E1 service and otherwise tries the smart-device services; the way that succeeds
 * sets control_ and mode_, from which the button methods take their target and code set. During
 * smart-device pairing, pairingAnswer_ joins three sides: the coroutine waits on it, answerPairing
 * completes it from a notification, and linkLost fails it.
 */
#include "camera/ble/drivers/canon_ble_remote.h"

#include "camera/ble/ble_gatt_lookup.h"
#include "camera/ble/canon_remote_identity.h"
#include "camera/ble/core/ble_remote_uuids.h"
#include "camera/camera_error.h"

namespace orvane::camera {

namespace uuids = ble_remote_uuids;

namespace {

// The command byte before the identity in the smart-device pairing.
constexpr char kIdentityCommand = 0x03;

// The button codes this remote writes: one byte on the BR-E1 control
// characteristic, two on the smart-device shutter characteristic.
const QByteArray kBrE1Release("\x00", 1);
const QByteArray kBrE1Focus("\x04", 1);
const QByteArray kBrE1Shutter("\x0c", 1);
const QByteArray kBrE1Movie("\x10", 1);
// The explicit length is needed: a length taken from the C string would stop at the first zero
// byte.
const QByteArray kSmartRelease("\x00\x00", 2);
const QByteArray kSmartFocus("\x00\x01", 2);
const QByteArray kSmartShutter("\x00\x02", 2);

}  // namespace

QCoro::Task<> CanonBleRemote::pair(const std::vector<platform::BleServiceInfo>& services) {
  // Once this service is found there is no fallback: the branch ends in a return or an exception.
  if (const auto* remote = findBleService(services, uuids::kCanonBrE1Service)) {
    const auto& identity =
        requireBleCharacteristic(*remote, uuids::kCanonBrE1Identity, "Canon BR-E1 identity characteristic");
    const auto& control = requireBleCharacteristic(*remote, uuids::kCanonBrE1Control, "Canon BR-E1 control characteristic");
    // Written before control_ and mode_ are set, so a failed write leaves both as they were.
    co_await writeCommand(writeTargetOf(*remote, identity), canonRemoteIdentity(device()->id));
    control_ = writeTargetOf(*remote, control);
    mode_ = Mode::brE1Remote;
    co_return;
  }
  co_await pairAsSmartDevice(services);
}

QCoro::Task<> CanonBleRemote::pairAsSmartDevice(const std::vector<platform::BleServiceInfo>& services) {
  const auto* pairing = findBleService(services, uuids::kCanonPairingService);
  if (pairing == nullptr) throw CameraError(CameraErrorKind::state, "Canon Bluetooth remote service not found");
  const auto* shutter = findBleService(services, uuids::kCanonShutterService);
  if (shutter == nullptr) {
    throw CameraError(CameraErrorKind::state, "Canon smart-device shutter service is not available on this body");
  }
  // Every lookup before the first write.
  const auto& answer = requireBleCharacteristic(*pairing, uuids::kCanonPairing, "Canon pairing characteristic");
  const auto& identity = requireBleCharacteristic(*pairing, uuids::kCanonIdentity, "Canon identity characteristic");
  // Called only for its check; the characteristic it returns is not used.
  requireBleCharacteristic(*shutter, uuids::kCanonShootingMode, "Canon shooting-mode characteristic");
  const auto& button = requireBleCharacteristic(*shutter, uuids::kCanonShutter, "Canon shutter characteristic");

  // Where the system does not tell, the camera is asked to confirm.
  const bool bonded = co_await isBonded();

  // Created before the subscription, so that even the earliest notification finds something to
  // complete. `waiting` is a second handle on the same answer.
  pairingAnswer_.emplace();
  const platform::Completer<int> waiting = *pairingAnswer_;
  // Subscribed before the identity is written, since an answer sent right after that write could
  // otherwise be missed.
  co_await link().subscribe(pairing->uuid, answer.uuid, [this](const QByteArray& value) { answerPairing(value); });
  // The value is 17 bytes long: the command byte 0x03, then the 16 identity bytes.
  co_await writeCommand(writeTargetOf(*pairing, identity), QByteArray(1, kIdentityCommand) + canonRemoteIdentity(device()->id));
  if (!bonded) {
    // A time-out leaves `code` empty, which equals neither constant, so it ends in the "not
    // confirmed" error, as does an unknown code. A lost link throws from the wait itself.
    const std::optional<int> code = co_await awaitAnswer(waiting, kPairingWait);
    pairingAnswer_.reset();
    if (code == kPairingRejected) throw CameraError(CameraErrorKind::refused, "Canon Bluetooth pairing was rejected on the camera");
    if (code != kPairingConfirmed) {
      throw CameraError(CameraErrorKind::refused, "Canon Bluetooth pairing was not confirmed on the camera");
    }
  }
  // Reached by bonded bodies too, which are not waited for. From here on answerPairing ignores
  // notifications and linkLost has nothing to fail.
  pairingAnswer_.reset();
  control_ = writeTargetOf(*shutter, button);
  mode_ = Mode::smartDevice;
}

void CanonBleRemote::answerPairing(const QByteArray& value) {
  // The first non-empty notification answers; later ones are ignored.
  if (!pairingAnswer_ || pairingAnswer_->isCompleted() || value.isEmpty()) return;
  // Read as unsigned, so the byte 0x80 gives 128 and not a negative code where char is signed.
  pairingAnswer_->complete(static_cast<unsigned char>(value[0]));
}

// Ends a pairing wait at once; without it the wait would run until kPairingWait had passed.
void CanonBleRemote::linkLost() {
  if (pairingAnswer_ && !pairingAnswer_->isCompleted()) {
    pairingAnswer_->completeError(
        std::make_exception_ptr(CameraError(CameraErrorKind::notConnected, "BLE link lost while pairing")));
  }
}

QCoro::Task<> CanonBleRemote::pressShutter(bool pressed, bool halfPressFirst) {
  const bool remote = mode_ == Mode::brE1Remote;
  if (!pressed) {
    co_await writeCommand(control_, remote ? kBrE1Release : kSmartRelease);
    co_return;
  }
  // Each write is awaited, so the focus code goes out before the shutter code: 0x04 then 0x0c for
  // the BR-E1. The release is a separate call with `pressed` false.
  if (halfPressFirst) co_await writeCommand(control_, remote ? kBrE1Focus : kSmartFocus);
  co_await writeCommand(control_, remote ? kBrE1Shutter : kSmartShutter);
}

QCoro::Task<> CanonBleRemote::pressAutofocus(bool on) {
  const bool remote = mode_ == Mode::brE1Remote;
  // Switching off writes the same release code as pressShutter; there is no separate code for
  // focus alone.
  co_await writeCommand(control_, on ? (remote ? kBrE1Focus : kSmartFocus) : (remote ? kBrE1Release : kSmartRelease));
}

QCoro::Task<> CanonBleRemote::setMovieRecord(bool recording) {
  if (mode_ == Mode::smartDevice) refuseUnsupported("setMovieRecord");
  // `recording` does not reach the camera: start and stop write the same press and release. It
  // only sets the held status, and only after both writes have succeeded.
  co_await writeCommand(control_, kBrE1Movie);
  co_await writeCommand(control_, kBrE1Release);
  recordMovieRecording(recording);
}

}  // namespace orvane::camera
