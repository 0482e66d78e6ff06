/*
 * Pairs with a Nikon body by request and answer, then writes button commands to its shutter
 * characteristic. An answer arrives as a notification, not as the result of the write:
 * pairingStage sets up stageAnswer_ and writes the request, and the handler subscribed in pair
 * completes it. linkLost fails a stage that is still waiting. The buttons need shutter_, which
 * pair stores once both stages are accepted.
 */
#include "camera/ble/drivers/nikon_ble_remote.h"

#include "camera/ble/ble_gatt_lookup.h"
#include "camera/ble/core/ble_remote_uuids.h"
#include "camera/ble/core/nikon_snapbridge_name.h"
#include "camera/camera_error.h"
#include "platform/services/ble/core/ble_uuid.h"

namespace orvane::camera {

namespace uuids = ble_remote_uuids;

namespace {

// The body accepts a stage by answering [stage + 1, 0x01].
constexpr char kStageAccepted = 0x01;

}  // namespace

CameraError snapBridgeOnlyNikonError() {
  return CameraError(CameraErrorKind::unsupported,
                     "This Nikon exposes SnapBridge Bluetooth only; direct BLE shutter control requires ML-L7 support");
}

void NikonBleRemote::checkBeforeConnect(const platform::BleDeviceInfo& device) const {
  if (isSnapBridgeOnlyNikonName(device.name.toStdString())) throw snapBridgeOnlyNikonError();
}

QCoro::Task<> NikonBleRemote::pair(const std::vector<platform::BleServiceInfo>& services) {
  const auto* remote = findBleService(services, uuids::kNikonRemoteService);
  if (remote == nullptr) throw CameraError(CameraErrorKind::state, "Nikon Bluetooth remote service not found");
  std::string listed;
  for (const auto& characteristic : remote->characteristics) {
    if (!listed.empty()) listed += ' ';
    listed += platform::bleUuidShortId(characteristic.uuid.toStdString());
  }
  log("remote service characteristics: " + listed);

  const auto* pairing = findBleCharacteristic(*remote, uuids::kNikonPairing);
  if (pairing == nullptr) {
    // The marker tells the two failures apart: a body that has it gets unsupported, one without it
    // gets state.
    if (findBleCharacteristic(*remote, uuids::kNikonSnapBridgeMarker) != nullptr) throw snapBridgeOnlyNikonError();
    throw CameraError(CameraErrorKind::state, "This Nikon does not expose the ML-L7 pairing characteristic");
  }
  // Looked up before the first stage, so a body without it is turned away before any pairing
  // request is written.
  const auto* shutter = findBleCharacteristic(*remote, uuids::kNikonShutter);
  if (shutter == nullptr) throw CameraError(CameraErrorKind::state, "Nikon ML-L7 shutter characteristic missing");
  if (const auto* notifying = findBleCharacteristic(*remote, uuids::kNikonNotifying)) {
    co_await link().subscribe(remote->uuid, notifying->uuid, [](const QByteArray&) {});
  }
  // Subscribed before the first request, or a quick answer could be missed. Between stages
  // stageAnswer_ is empty and a notification does nothing.
  co_await link().subscribe(remote->uuid, pairing->uuid, [this](const QByteArray& value) {
    // The first notification answers the stage; later ones are ignored.
    if (stageAnswer_ && !stageAnswer_->isCompleted()) stageAnswer_->complete(value);
  });

  const BleWriteTarget request = writeTargetOf(*remote, *pairing);
  // Sends [0x01] and needs exactly [0x02, 0x01] back; the next stage sends [0x03] and needs [0x04,
  // 0x01]. A timeout gives an empty array, which matches neither, so it is thrown as refused, not
  // timedOut.
  if ((co_await pairingStage(request, 1)) != QByteArray("\x02", 1) + kStageAccepted) {
    throw CameraError(CameraErrorKind::refused, "Nikon ML-L7 pairing stage 2 was rejected");
  }
  if ((co_await pairingStage(request, 3)) != QByteArray("\x04", 1) + kStageAccepted) {
    throw CameraError(CameraErrorKind::refused, "Nikon ML-L7 pairing stage 4 was rejected");
  }
  shutter_ = writeTargetOf(*remote, *shutter);
  log("ML-L7 ready for " + cameraName());
}

QCoro::Task<QByteArray> NikonBleRemote::pairingStage(const BleWriteTarget& target, char stage) {
  // Set up before the write, because the answer can come while the write is still awaited; it also
  // replaces what a failed stage left behind.
  stageAnswer_.emplace();
  // The handler and linkLost complete the member while awaitAnswer watches this copy, so both have
  // to share one completion.
  const platform::Completer<QByteArray> waiting = *stageAnswer_;
  co_await writeCommand(target, QByteArray(1, stage));
  // No answer counts as a rejection of the stage.
  const std::optional<QByteArray> answer = co_await awaitAnswer(waiting, kPairingStageWait);
  stageAnswer_.reset();
  co_return answer.value_or(QByteArray());
}

void NikonBleRemote::linkLost() {
  if (stageAnswer_ && !stageAnswer_->isCompleted()) {
    stageAnswer_->completeError(
        std::make_exception_ptr(CameraError(CameraErrorKind::notConnected, "BLE link lost while pairing")));
  }
}

QCoro::Task<> NikonBleRemote::writeButton(char command, bool pressed) {
  co_await writeCommand(shutter_, QByteArray(1, command) + char(pressed ? 2 : 0));
}

QCoro::Task<> NikonBleRemote::pressShutter(bool pressed, bool) { co_await writeButton(kShutterCommand, pressed); }

QCoro::Task<> NikonBleRemote::pressAutofocus(bool on) { co_await writeButton(kFocusCommand, on); }

QCoro::Task<> NikonBleRemote::setMovieRecord(bool) {
  refuseUnsupported("setMovieRecord");
  co_return;
}

}  // namespace orvane::camera
