/*
 * Pairs with a Fujifilm body in one of two ways, then sends each button as two writes to one
 * characteristic. pair has to finish first: it picks the way from the services found and the bond
 * state, and near its end stores the shutter target that writeShutter uses. Both buttons go
 * through writeShutter and share one release command. Movie recording is refused, and the status
 * is a constant.
 */
#include "camera/ble/drivers/fujifilm_ble_remote.h"

#include "camera/ble/ble_gatt_lookup.h"
#include "camera/ble/core/ble_remote_uuids.h"
#include "camera/camera_error.h"

namespace orvane::camera {

namespace uuids = ble_remote_uuids;

namespace {

// The explicit length keeps the zero bytes: without it QByteArray stops at the first zero, so this
// would hold one byte and kRelease none.
const QByteArray kCommandLead("\x01\x00", 2);
const QByteArray kRelease("\x00\x00", 2);
const QByteArray kShutter("\x02\x00", 2);
const QByteArray kFocus("\x03\x00", 2);
// Ten seconds between geotag requests: the body then asks no more often.
const QByteArray kGeotagInterval("\x0a\x00", 2);
// The name this application pairs under.
const QByteArray kClientName("Orvane Zuzur");

}  // namespace

// The services and characteristics found here are used after a co_await, so the caller's vector
// has to live until the task ends.
QCoro::Task<> FujifilmBleRemote::pair(const std::vector<platform::BleServiceInfo>& services) {
  const auto* secure = findBleService(services, uuids::kFujifilmSecurePairingService);
  const auto* token = findBleService(services, uuids::kFujifilmTokenPairingService);
  // Not told counts as not bonded: the token way, when the body offers it.
  const bool bonded = co_await isBonded();

  // With both services offered, a bonded body goes the secure way and an unbonded one the token
  // way; a bonded body with the token service alone still needs a token.
  if (secure != nullptr && bonded) {
    if (const auto* identity = findBleCharacteristic(*secure, uuids::kFujifilmIdentity)) {
      co_await writeCommand(writeTargetOf(*secure, *identity), kClientName);
    }
    pairing_ = Pairing::secure;
  } else if (token != nullptr) {
    const auto advertised = device()->manufacturerData.find(kFujifilmCompanyId);
    if (advertised == device()->manufacturerData.end() || advertised->second.isEmpty()) {
      throw CameraError(CameraErrorKind::state,
                        "Fujifilm pairing token was not found; start Bluetooth pairing on the camera and scan again");
    }
    const auto& tokenCharacteristic = requireBleCharacteristic(*token, uuids::kFujifilmToken, "Fujifilm token characteristic");
    co_await writeCommand(writeTargetOf(*token, tokenCharacteristic), advertised->second);
    if (const auto* identity = findBleCharacteristic(*token, uuids::kFujifilmIdentity)) {
      co_await writeCommand(writeTargetOf(*token, *identity), kClientName);
    }
    pairing_ = Pairing::token;
  } else if (secure != nullptr) {
    // A body that offers only the secure way bonds first.
    co_await link().createBond();
    pairing_ = Pairing::secure;
  } else {
    throw CameraError(CameraErrorKind::state, "Fujifilm Bluetooth pairing service not found");
  }

  if (const auto geotag = findBleCharacteristicAnywhere(services, uuids::kFujifilmGeotagInterval)) {
    try {
      co_await link().write(geotag->service->uuid, geotag->characteristic->uuid, kGeotagInterval,
                            writeTargetOf(*geotag->service, *geotag->characteristic).mode);
    } catch (const std::exception&) {
      // Geotagging is the body's extra; the remote works without it.
    }
  }
  // Checked after pairing, so a failure here leaves pairing_ already set while shutter_ keeps its
  // earlier value.
  const auto* shutterService = findBleService(services, uuids::kFujifilmShutterService);
  if (shutterService == nullptr) throw CameraError(CameraErrorKind::state, "Fujifilm shutter service missing");
  const auto* shutter = findBleCharacteristic(*shutterService, uuids::kFujifilmShutter);
  if (shutter == nullptr) throw CameraError(CameraErrorKind::state, "Fujifilm shutter characteristic missing");
  shutter_ = writeTargetOf(*shutterService, *shutter);
  log("shutter ready for " + cameraName());
}

QCoro::Task<> FujifilmBleRemote::writeShutter(QByteArray command) {
  co_await writeCommand(shutter_, kCommandLead);
  co_await writeCommand(shutter_, command);
}

QCoro::Task<> FujifilmBleRemote::pressShutter(bool pressed, bool) { co_await writeShutter(pressed ? kShutter : kRelease); }

QCoro::Task<> FujifilmBleRemote::pressAutofocus(bool on) { co_await writeShutter(on ? kFocus : kRelease); }

QCoro::Task<> FujifilmBleRemote::setMovieRecord(bool) {
  refuseUnsupported("setMovieRecord");
  // Not reached, since refuseUnsupported throws; it makes the function a coroutine, so the error
  // surfaces when the task is awaited, not at the call.
  co_return;
}

QCoro::Task<CameraStatus> FujifilmBleRemote::readStatus() {
  publishStatus(kEmptyCameraStatus);
  co_return kEmptyCameraStatus;
}

}  // namespace orvane::camera
