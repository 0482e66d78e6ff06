/*
 * Builds simulated camera bodies: the constructor fills a SimulatedBlePeripheral with the
 * characteristics of the chosen kind, then installs a write handler that logs writes and plays the
 * camera's part in pairing. The handler runs inside the connection's write, ahead of the
 * acknowledgement, so a pairing answer reaches its listener before that write completes. A central
 * has to subscribe first, or the answer is merely stored. writesTo reads back the log, which the
 * handler and the body share through state_.
 */
#include "support/devices/camera_remote_sim/camera_remote_peripherals.h"

namespace orvane::testing::devices {

namespace {

// The makers' remote protocols: service and characteristic identifiers.
const QString kCanonBrE1Service = "00050000-0000-1000-0000-d8492fffa821";
const QString kCanonBrE1Identity = "00050002-0000-1000-0000-d8492fffa821";
const QString kCanonBrE1Control = "00050003-0000-1000-0000-d8492fffa821";
const QString kCanonPairingService = "00010000-0000-1000-0000-d8492fffa821";
const QString kCanonPairing = "00010006-0000-1000-0000-d8492fffa821";
const QString kCanonIdentity = "0001000a-0000-1000-0000-d8492fffa821";
const QString kCanonShutterService = "00030000-0000-1000-0000-d8492fffa821";
const QString kCanonShootingMode = "00030010-0000-1000-0000-d8492fffa821";
const QString kCanonShutter = "00030030-0000-1000-0000-d8492fffa821";

const QString kFujiTokenService = "91f1de68-dff6-466e-8b65-ff13b0f16fb8";
const QString kFujiToken = "aba356eb-9633-4e60-b73f-f52516dbd671";
const QString kFujiIdentity = "85b9163e-62d1-49ff-a6f5-054b4630d4a1";
const QString kFujiSecureService = "123d8f06-62a1-4935-9322-833c531ee225";
const QString kFujiSecureStatus = "f557d96b-8284-4667-8793-b971c1deca2a";
const QString kFujiGeotag = "c95d91ae-b247-4d6d-8661-7dd5d6a0f85b";
const QString kFujiShutterService = "6514eb81-4e8f-458d-aa2a-e691336cdfac";
const QString kFujiShutter = "7fcf49c6-4ff0-4777-a03d-1a79166af7a8";
// Fujifilm's Bluetooth company identifier, under which the body advertises
// its pairing token.
constexpr int kFujifilmCompany = 0x04d8;

const QString kNikonService = "0000de00-3dd4-4255-8d62-6dc7b9bd5561";
const QString kNikonPairing = "00002087-3dd4-4255-8d62-6dc7b9bd5561";
const QString kNikonShutter = "00002083-3dd4-4255-8d62-6dc7b9bd5561";
const QString kNikonNotifying = "00002084-3dd4-4255-8d62-6dc7b9bd5561";
const QString kNikonSnapBridge = "00002000-3dd4-4255-8d62-6dc7b9bd5561";

const QString kSonyService = "8000ff00-ff00-ffff-ffff-ffffffffffff";
const QString kSonyCommand = "0000ff01-0000-1000-8000-00805f9b34fb";
const QString kSonyNotification = "0000ff02-0000-1000-8000-00805f9b34fb";

platform::BleGattProperties writable() { return {.read = false, .write = true, .writeWithoutResponse = true}; }
platform::BleGattProperties writableNotifying() {
  return {.read = false, .write = true, .writeWithoutResponse = true, .notify = true};
}
platform::BleGattProperties notifying() { return {.notify = true}; }
platform::BleGattProperties unacknowledgedNotifying() {
  return {.read = false, .write = false, .writeWithoutResponse = true, .notify = true};
}

}  // namespace

// QByteArray::fromHex skips characters that are not hex digits, so spaces may separate the bytes.
QByteArray bytesOf(const char* hex) { return QByteArray::fromHex(hex); }

CameraRemoteBody::CameraRemoteBody(Kind kind, QString id, QString name, CameraRemoteBodyOptions options)
    : peripheral_(std::make_shared<SimulatedBlePeripheral>(std::move(id), std::move(name))), options_(std::move(options)) {
  switch (kind) {
    case Kind::canonBrE1:
      add(kCanonBrE1Service, kCanonBrE1Identity, writable());
      add(kCanonBrE1Service, kCanonBrE1Control, writable());
      break;
    case Kind::canonSmartDevice:
      add(kCanonPairingService, kCanonPairing, writableNotifying());
      // With the drop option the identity is set up for unacknowledged writes. Such a write
      // returns normally although the handler drops the link, so the central learns of the drop
      // from its onDisconnected callback or its next request.
      add(kCanonPairingService, kCanonIdentity,
          options_.dropsLinkWhenPairing ? platform::BleGattProperties{.writeWithoutResponse = true} : writable());
      add(kCanonShutterService, kCanonShootingMode, writable());
      add(kCanonShutterService, kCanonShutter, writable());
      break;
    case Kind::fujifilmToken:
      add(kFujiTokenService, kFujiToken, writable());
      add(kFujiTokenService, kFujiIdentity, writable());
      // The geotag sits in the shutter service here, but in the secure service on a fujifilmSecure
      // body.
      add(kFujiShutterService, kFujiGeotag, options_.geotagReadOnly ? notifying() : writable());
      add(kFujiShutterService, kFujiShutter, writable());
      peripheral_->manufacturerData[kFujifilmCompany] = bytesOf("a1b2c3d4");
      break;
    case Kind::fujifilmSecure:
      add(kFujiSecureService, kFujiIdentity, writable());
      add(kFujiSecureService, kFujiSecureStatus, writableNotifying());
      add(kFujiSecureService, kFujiGeotag, writable());
      add(kFujiShutterService, kFujiShutter, writable());
      // Bonded from the start, so a central can connect to it without a scan.
      peripheral_->bonded = true;
      break;
    case Kind::nikonMlL7:
      add(kNikonService, kNikonSnapBridge, notifying());
      add(kNikonService, kNikonPairing, options_.dropsLinkWhenPairing ? unacknowledgedNotifying() : writableNotifying());
      add(kNikonService, kNikonShutter, writable());
      add(kNikonService, kNikonNotifying, notifying());
      break;
    case Kind::nikonSnapBridge:
      // The same service as on nikonMlL7 but without kNikonPairing and kNikonShutter, so using
      // either fails with characteristicNotFound after discovery.
      add(kNikonService, kNikonSnapBridge, notifying());
      add(kNikonService, kNikonNotifying, notifying());
      break;
    case Kind::sony:
      add(kSonyService, kSonyCommand, writable());
      add(kSonyService, kSonyNotification, notifying());
      peripheral_->advertisedServices.push_back(kSonyService);
      break;
  }

  // The pairing answers, sent from the write handler as a body notifies
  // after it took the write.
  std::weak_ptr<SimulatedBlePeripheral> weak = peripheral_;
  // The peripheral owns this handler, so capturing a shared pointer to it would form a cycle and
  // keep it alive for good; hence the weak one.
  peripheral_->onWrite([state = state_, weak, options = options_](const QString& service, const QString& characteristic,
                                                                   const QByteArray& value) {
    // Logged before anything else, so a write that drops the link still shows up in writesTo.
    // Writes the connection refuses do not get this far.
    state->writes.push_back({service, characteristic, value});
    const auto body = weak.lock();
    if (!body) return;
    if (options.dropsLinkWhenPairing && (characteristic == kCanonIdentity || characteristic == kNikonPairing)) {
      body->dropLink();
      return;
    }
    // Answers just an identity message that starts with 0x03, and not once bonded; a
    // canonPairingAnswer of 0 keeps the body silent.
    if (characteristic == kCanonIdentity && value.startsWith('\x03') && !body->bonded && options.canonPairingAnswer != 0) {
      // Bonds before notifying, so a listener that checks the bond state finds it already set.
      // Nonzero answers other than 4 are sent without bonding.
      if (options.canonPairingAnswer == 4) body->bonded = true;
      body->notify(kCanonPairingService, kCanonPairing, QByteArray(1, static_cast<char>(options.canonPairingAnswer)));
    }
    if (characteristic == kNikonPairing && !value.isEmpty()) {
      // The first byte selects the reply: 1 gets 0x02 and 3 gets 0x04, each followed by its option
      // as one byte. Stage 1 with nikonAcceptsStage2 at 1 thus answers 02 01, and other stages get
      // no answer.
      const char stage = value[0];
      if (stage == 1) body->notify(kNikonService, kNikonPairing, QByteArray("\x02", 1) + char(options.nikonAcceptsStage2));
      if (stage == 3) body->notify(kNikonService, kNikonPairing, QByteArray("\x04", 1) + char(options.nikonAcceptsStage4));
    }
  });
}

void CameraRemoteBody::add(const QString& service, const QString& characteristic,
                           platform::BleGattProperties properties) {
  // Leaving out a service identifier drops its characteristics and the service too, as
  // addCharacteristic creates a service along with its first characteristic.
  if (options_.without.contains(service) || options_.without.contains(characteristic)) return;
  peripheral_->addCharacteristic(service, characteristic, properties);
}

// Returns the values in the order written, repeats included, matching the characteristic whatever
// its service.
std::vector<QByteArray> CameraRemoteBody::writesTo(const QString& characteristic) const {
  std::vector<QByteArray> values;
  for (const GattWrite& write : state_->writes) {
    if (write.characteristic == characteristic) values.push_back(write.value);
  }
  return values;
}

}  // namespace orvane::testing::devices
