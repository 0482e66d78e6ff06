#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <set>
#include <vector>

#include "support/devices/ble/simulated_ble_peripheral.h"

namespace orvane::testing::devices {

// One write a camera body received from the central.
struct GattWrite {
  QString service;
  QString characteristic;
  QByteArray value;
};

// What a simulated camera body leaves out of its GATT table, and how it
// answers pairing.
struct CameraRemoteBodyOptions {
  // Characteristic (or whole service) UUIDs the body does not offer.
  std::set<QString> without;
  // Canon: the first byte of the pairing characteristic's answer to an
  // identity write of an unbonded body (4 confirms, 6 rejects); 0 gives no
  // answer.
  int canonPairingAnswer = 4;
  // Nikon: whether stage 2 and stage 4 of the ML-L7 pairing are accepted.
  bool nikonAcceptsStage2 = true;
  bool nikonAcceptsStage4 = true;
  // The body takes the pairing request (written without a response) and
  // then walks out of range instead of answering.
  bool dropsLinkWhenPairing = false;
  // Fujifilm: the geotag interval characteristic takes no writes.
  bool geotagReadOnly = false;
};

// A simulated camera body with the Bluetooth remote services of its maker,
// built from the makers' published service and characteristic tables. It
// records every write; the pairing characteristics answer as the options say.
class CameraRemoteBody {
 public:
  enum class Kind { canonBrE1, canonSmartDevice, fujifilmToken, fujifilmSecure, nikonMlL7, nikonSnapBridge, sony };

  CameraRemoteBody(Kind kind, QString id, QString name, CameraRemoteBodyOptions options = {});

  const std::shared_ptr<SimulatedBlePeripheral>& peripheral() const { return peripheral_; }
  // Every write, in order.
  const std::vector<GattWrite>& writes() const { return state_->writes; }
  // The values written to one characteristic, in order.
  std::vector<QByteArray> writesTo(const QString& characteristic) const;

 private:
  struct State {
    std::vector<GattWrite> writes;
  };
  void add(const QString& service, const QString& characteristic, platform::BleGattProperties properties);

  std::shared_ptr<SimulatedBlePeripheral> peripheral_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  CameraRemoteBodyOptions options_;
};

// The bytes of a hexadecimal text ("0200" -> {0x02, 0x00}).
QByteArray bytesOf(const char* hex);

}  // namespace orvane::testing::devices
